#include "ooxml/chart/read_chart.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "ooxml/chart/collect.hpp"
#include "ooxml/chart/kept_xml.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/chart/read_formats.hpp"
#include "ooxml/chart/read_labels.hpp"
#include "ooxml/chart/read_series.hpp"
#include "ooxml/chart/read_title_axis.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {
namespace {

void drop_unless_quiet(const XmlElement& el, ChartReadContext& ctx) {
  if (!is_chart_quiet(el.name)) ctx.drop(el.name);
}

std::optional<double> number_child(const XmlElement& parent, std::string_view name) {
  const XmlElement* e = xml_child(parent, name);
  return e ? chart_number(xml_attr_val(*e)) : std::nullopt;
}

bool is_hidden_line(const std::optional<LineFormat>& l) {
  return l && l->none && !l->color && !l->width && !l->dash;
}

bool is_plain_none_marker(const std::optional<Marker>& m) {
  return m && m->symbol == MarkerSymbol::none && !m->size && !m->fill && !m->line;
}

// serLines, dropLines and hiLowLines whose a:ln has no fill draw nothing.
bool lines_element_hidden(const XmlElement& el) {
  const XmlElement* sp = xml_child(el, "spPr");
  const XmlElement* ln = sp ? xml_child(*sp, "ln") : nullptr;
  return ln && read_line(*ln).none;
}

std::optional<std::uint8_t> style_number(const XmlElement* el, std::uint64_t max) {
  if (!el) return std::nullopt;
  auto v = chart_unsigned(xml_attr_val(*el), max);
  if (!v) return std::nullopt;
  return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint16_t> alternate_style(const XmlElement& ac) {
  if (const XmlElement* fb = xml_child(ac, "Fallback"))
    if (auto v = style_number(xml_child(*fb, "style"), 255)) return *v;
  const XmlElement* choice = xml_child(ac, "Choice");
  const XmlElement* style = choice ? xml_child(*choice, "style") : nullptr;
  if (!style) return std::nullopt;
  auto v = chart_unsigned(xml_attr_val(*style), 65535);
  if (!v) return std::nullopt;
  std::uint64_t s = *v >= 101 ? *v - 100 : *v;
  if (s > 255) return std::nullopt;
  return static_cast<std::uint16_t>(s);
}

// The chart area keeps no explicit "no fill, no line" format: that is what
// an absent one draws.
bool is_blank_chart_area(const ShapeFormat& f) {
  return f.fill && std::holds_alternative<AreaFillNone>(*f.fill) && is_hidden_line(f.line) && !f.shadow;
}

void read_chart_space_children(const XmlElement& root, Chart& chart, ChartRead& out, ChartReadContext& ctx) {
  const bool has_style = xml_child(root, "style") != nullptr;
  for (const XmlElement& c : xml_child_elements(root)) {
    if (c.name == "spPr") {
      ShapeFormat f = read_shape_format(c, &ctx);
      if (shape_format_is_empty(f) || is_blank_chart_area(f))
        chart.chart_area.reset();
      else
        chart.chart_area = std::move(f);
    } else if (c.name == "txPr") {
      chart.text_format = read_text_format(c);
    } else if (c.name == "chart" || c.name == "externalData") {
    } else if (c.name == "style") {
      if (auto v = style_number(&c, 255)) chart.style = *v;
    } else if (c.name == "AlternateContent" && !has_style) {
      if (auto v = alternate_style(c)) chart.style = static_cast<std::uint8_t>(*v);
    } else if (c.name == "roundedCorners") {
      auto val = xml_attr_val(c);
      chart.rounded_corners = val && xml_parse_bool(*val).value_or(false);
    } else if (c.name == "userShapes") {
      out.notes.emplace_back(kChartNoteUserShapes);
    } else {
      drop_unless_quiet(c, ctx);
    }
  }
  if (chart.style < 1 || chart.style > 48) chart.style = kDefaultChartStyle;
}

struct AxisPairing {
  std::optional<std::pair<std::string_view, std::string_view>> primary;
  std::optional<std::string_view> secondary_val;
  std::vector<AxisGroup> group_axis;  // per collected group
};

AxisPairing pair_axes(const std::vector<const XmlElement*>& groups) {
  AxisPairing p;
  p.group_axis.assign(groups.size(), AxisGroup::primary);
  std::size_t primary_group = groups.size();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto ids = chart_collect_ax_ids(*groups[i]);
    if (ids.size() < 2) continue;
    if (!p.primary) {
      p.primary = std::pair{ids[0], ids[1]};
      primary_group = i;
    } else if (i > primary_group && ids[1] != p.primary->second) {
      p.group_axis[i] = AxisGroup::secondary;
      if (!p.secondary_val) p.secondary_val = ids[1];
    }
  }
  return p;
}

bool shows_marker(const Series& s) { return !s.marker || !is_plain_none_marker(s.marker); }

void normalise_group(ChartKind& kind, std::vector<Series>& series) {
  if (series.empty()) return;
  if (auto* line = std::get_if<LineChart>(&kind)) {
    line->markers = line->markers && std::ranges::any_of(series, shows_marker);
    if (!line->markers)
      for (Series& s : series)
        if (is_plain_none_marker(s.marker)) s.marker.reset();
    return;
  }
  auto* scatter = std::get_if<ScatterChart>(&kind);
  if (!scatter) {
    for (Series& s : series) s.smooth.reset();
    return;
  }
  const ScatterStyle read = scatter->style;
  const bool lines_hidden =
      read == ScatterStyle::marker || std::ranges::all_of(series, [](const Series& s) { return is_hidden_line(s.line); });
  const bool markers_shown =
      read != ScatterStyle::line && read != ScatterStyle::smooth && std::ranges::any_of(series, shows_marker);
  const bool style_smooth = read == ScatterStyle::smoothMarker || read == ScatterStyle::smooth;
  const bool all_smooth =
      std::ranges::all_of(series, [&](const Series& s) { return s.smooth.value_or(style_smooth); });
  ScatterStyle style;
  if (lines_hidden)
    style = ScatterStyle::marker;
  else if (all_smooth)
    style = markers_shown ? ScatterStyle::smoothMarker : ScatterStyle::smooth;
  else
    style = markers_shown ? ScatterStyle::lineMarker : ScatterStyle::line;
  const bool implied_smooth = style == ScatterStyle::smoothMarker || style == ScatterStyle::smooth;
  for (Series& s : series) {
    if (lines_hidden && is_hidden_line(s.line)) s.line.reset();
    if ((style == ScatterStyle::line || style == ScatterStyle::smooth) && is_plain_none_marker(s.marker))
      s.marker.reset();
    if (s.smooth && (lines_hidden || *s.smooth == implied_smooth)) s.smooth.reset();
  }
  scatter->style = style;
}

struct GroupRead {
  ChartKind kind;
  std::vector<Series> series;
  std::optional<DataLabels> labels;
};

GroupRead read_group(const XmlElement& g, ChartGroupKind gk, bool first, Chart& chart, ChartReadContext& ctx) {
  GroupRead r;
  switch (gk) {
    case ChartGroupKind::bar: {
      const XmlElement* dir = xml_child(g, "barDir");
      r.kind = BarChart{bar_direction_from_name(dir ? xml_attr_val(*dir) : std::nullopt),
                        fold_bar_grouping(read_grouping(g, BarGrouping::clustered))};
      if (first) {
        if (auto v = number_child(g, "gapWidth")) chart.gap_width = chart_clamp_trunc<std::uint16_t>(*v, 0, 500);
        if (auto v = number_child(g, "overlap")) chart.overlap = chart_clamp_trunc<std::int8_t>(*v, -100, 100);
      }
      break;
    }
    case ChartGroupKind::line: {
      const XmlElement* marker = xml_child(g, "marker");
      r.kind = LineChart{fold_line_grouping(read_grouping(g, BarGrouping::standard)), !marker || chart_bool(marker)};
      break;
    }
    case ChartGroupKind::area:
      r.kind = AreaChart{fold_line_grouping(read_grouping(g, BarGrouping::standard))};
      break;
    case ChartGroupKind::pie: r.kind = PieChart{}; break;
    case ChartGroupKind::doughnut:
      r.kind = DoughnutChart{};
      if (first)
        if (auto v = number_child(g, "holeSize")) {
          auto size = chart_clamp_trunc<std::uint8_t>(*v, 10, 90);
          if (size != 50) chart.hole_size = size;
        }
      break;
    case ChartGroupKind::scatter: {
      const XmlElement* style = xml_child(g, "scatterStyle");
      r.kind = ScatterChart{scatter_style_from_name(style ? xml_attr_val(*style) : std::nullopt)};
      break;
    }
    case ChartGroupKind::other: break;
  }
  if (first) {
    chart.vary_colors = chart_bool(xml_child(g, "varyColors"));
    if (gk == ChartGroupKind::pie || gk == ChartGroupKind::doughnut)
      if (auto v = number_child(g, "firstSliceAng"))
        chart.first_slice_angle = static_cast<std::uint16_t>(chart_clamp_trunc<int>(*v, 0, 360) % 360);
  }

  static constexpr std::array<std::string_view, 12> kAccepted = {
      "ser",     "dLbls",    "barDir",     "marker",       "smooth",      "overlap",
      "grouping", "gapWidth", "holeSize", "varyColors", "scatterStyle", "firstSliceAng"};
  const bool first_line = first && gk == ChartGroupKind::line;
  for (const XmlElement& c : xml_child_elements(g)) {
    if (std::ranges::find(kAccepted, std::string_view(c.name)) != kAccepted.end()) continue;
    if (c.name == "serLines" || c.name == "dropLines") {
      if (!lines_element_hidden(c)) ctx.drop(c.name);
    } else if (c.name == "hiLowLines") {
      if (lines_element_hidden(c)) continue;
      if (!first_line) {
        ctx.drop(c.name);
        continue;
      }
      const XmlElement* sp = xml_child(c, "spPr");
      const XmlElement* ln = sp ? xml_child(*sp, "ln") : nullptr;
      chart.high_low_lines = ln ? read_line(*ln) : LineFormat{};
    } else if (c.name == "upDownBars") {
      if (!first_line) {
        ctx.drop(c.name);
        continue;
      }
      UpDownBars bars;
      if (auto v = number_child(c, "gapWidth")) bars.gap_width = chart_clamp_trunc<std::uint16_t>(*v, 0, 500);
      if (const XmlElement* up = xml_child(c, "upBars")) bars.up = read_shape_format_opt(xml_child(*up, "spPr"), &ctx);
      if (const XmlElement* down = xml_child(c, "downBars"))
        bars.down = read_shape_format_opt(xml_child(*down, "spPr"), &ctx);
      chart.up_down_bars = std::move(bars);
    } else {
      drop_unless_quiet(c, ctx);
    }
  }

  if (const XmlElement* d = xml_child(g, "dLbls")) r.labels = read_data_labels(*d, ctx);
  auto ordered = chart_collect_series(g, gk == ChartGroupKind::scatter, ctx);
  std::ranges::stable_sort(ordered, {}, &std::pair<std::uint32_t, Series>::first);
  for (auto& [order, s] : ordered) r.series.push_back(std::move(s));
  normalise_group(r.kind, r.series);
  return r;
}

void share_categories(Chart& chart) {
  if (chart.series.empty()) return;
  const auto* first = chart.series[0].categories ? std::get_if<DataRefRef>(&*chart.series[0].categories) : nullptr;
  if (!first) return;
  for (const Series& s : chart.series) {
    const auto* ref = s.categories ? std::get_if<DataRefRef>(&*s.categories) : nullptr;
    if (!ref || !(*ref == *first)) return;
  }
  chart.categories = std::move(chart.series[0].categories);
  for (Series& s : chart.series) s.categories.reset();
}

std::optional<std::string_view> first_ax_id(const XmlElement& axis) {
  const XmlElement* id = xml_child(axis, "axId");
  return id ? xml_attr_val(*id) : std::nullopt;
}

void read_axes(const XmlElement& plot_area, const AxisPairing& pairing, Chart& chart, ChartReadContext& ctx) {
  auto axes = chart_collect_axes(plot_area);
  auto find = [&](std::optional<std::string_view> id) -> const XmlElement* {
    if (!id) return nullptr;
    for (const XmlElement* a : axes)
      if (first_ax_id(*a) == *id) return a;
    return nullptr;
  };
  if (pairing.primary) {
    if (const XmlElement* a = find(pairing.primary->first)) chart.axes.cat = read_chart_axis(*a, ctx);
    if (const XmlElement* a = find(pairing.primary->second)) chart.axes.val = read_chart_axis(*a, ctx);
  }
  if (const XmlElement* a = find(pairing.secondary_val)) chart.axes.second_val = read_chart_axis(*a, ctx);
  for (const XmlElement* a : axes)
    if (a->name == "serAx") ctx.drop("serAx");
}

void read_plot_area_children(const XmlElement& plot_area, Chart& chart, ChartReadContext& ctx) {
  for (const XmlElement& c : xml_child_elements(plot_area)) {
    if (c.name == "spPr") {
      chart.plot_area = read_shape_format_opt(&c, &ctx);
    } else if (c.name == "layout") {
      chart.plot_layout = read_manual_layout(c);
    } else if (c.name == "dTable") {
      DataTable t;
      t.horizontal = chart_bool(xml_child(c, "showHorzBorder"));
      t.vertical = chart_bool(xml_child(c, "showVertBorder"));
      t.outline = chart_bool(xml_child(c, "showOutline"));
      t.keys = chart_bool(xml_child(c, "showKeys"));
      if (const XmlElement* tx = xml_child(c, "txPr")) t.text_format = read_text_format(*tx);
      chart.data_table = std::move(t);
    } else if (is_chart_group_name(c) ||
               std::ranges::find(kChartAxisNames, std::string_view(c.name)) != kChartAxisNames.end()) {
    } else {
      drop_unless_quiet(c, ctx);
    }
  }
}

void read_legend(const XmlElement& el, Chart& chart, ChartReadContext& ctx) {
  Legend legend;
  const XmlElement* pos = xml_child(el, "legendPos");
  legend.position = legend_position_from_name(pos ? xml_attr_val(*pos) : std::nullopt);
  legend.overlay = chart_bool(xml_child(el, "overlay"));
  chart.legend = legend;
  const XmlElement* tx = xml_child(el, "txPr");
  chart.legend_text_format = tx ? read_text_format(*tx) : std::nullopt;
  const XmlElement* layout = xml_child(el, "layout");
  chart.legend_layout = layout ? read_manual_layout(*layout) : std::nullopt;
  for (const XmlElement& c : xml_child_elements(el))
    if (c.name != "legendPos" && c.name != "overlay" && c.name != "txPr" && c.name != "layout")
      drop_unless_quiet(c, ctx);
}

// The chart's own children besides the plot area; returns autoTitleDeleted.
bool read_chart_children(const XmlElement& chart_el, Chart& chart, ChartReadContext& ctx) {
  bool auto_title_deleted = false;
  for (const XmlElement& c : xml_child_elements(chart_el)) {
    if (c.name == "title") {
      chart.title = read_chart_title(c, ctx);
    } else if (c.name == "floor" || c.name == "plotArea" || c.name == "sideWall" || c.name == "backWall") {
    } else if (c.name == "legend") {
      read_legend(c, chart, ctx);
    } else if (c.name == "plotVisOnly") {
      chart.plot_visible_only = chart_bool(&c);
    } else if (c.name == "dispBlanksAs") {
      chart.display_blanks_as = display_blanks_from_name(xml_attr_val(c));
    } else if (c.name == "autoTitleDeleted") {
      auto_title_deleted = chart_bool(&c);
    } else {
      drop_unless_quiet(c, ctx);
    }
  }
  return auto_title_deleted;
}

ChartRead read_unsupported(std::string_view text, std::string_view group_name) {
  ChartRead out;
  out.chart.kind = BarChart{BarDirection::column, BarGrouping::clustered};
  out.notes.push_back(std::string(group_name) + std::string(kChartNoteUnsupportedSuffix));
  std::string xml;
  if (auto kept = keep_chart_xml(text)) {
    if (kept->dropped_user_shapes) out.notes.emplace_back(kChartNoteUserShapes);
    if (kept->dropped_links) out.notes.emplace_back(kChartNoteLinks);
    xml = std::move(kept->text);
  } else {
    xml.assign(text);
  }
  out.chart.kind = UnsupportedChart{std::string(group_name), std::move(xml)};
  return out;
}

}  // namespace

std::string chart_too_many_values_detail(std::uint64_t limit) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, limit);
  return "chart caches hold more than " + std::string(digits, r.ptr) + " values";
}

std::expected<ChartRead, PackageError> read_chart(ByteView bytes, std::string_view part_name,
                                                  const ChartReadLimits& limits, const ChartPictureSource* pictures) {
  return read_chart(as_text(bytes), part_name, limits, pictures);
}

std::expected<ChartRead, PackageError> read_chart(std::string_view text, std::string_view part_name,
                                                  const ChartReadLimits& limits, const ChartPictureSource* pictures) {
  auto root = xml_parse_document(text, part_name, limits.max_tree_bytes);
  if (!root) return std::unexpected(std::move(root.error()));

  std::optional<std::string> external_data_id;
  if (const XmlElement* ext = xml_child(*root, "externalData"))
    if (auto id = xml_attr(*ext, "id")) external_data_id = std::string(*id);

  const XmlElement* chart_el = xml_child(*root, "chart");
  if (!chart_el) return std::unexpected(malformed(std::string(part_name), std::string(kChartErrorNoChart)));
  const XmlElement* plot_area = xml_child(*chart_el, "plotArea");
  std::vector<const XmlElement*> groups;
  if (plot_area) groups = chart_collect_groups(*plot_area);
  for (const XmlElement* g : groups)
    if (chart_group_kind(g->name) == ChartGroupKind::other) return read_unsupported(text, g->name);

  auto too_many_values = [&] {
    return std::unexpected(malformed(std::string(part_name), chart_too_many_values_detail(limits.max_cached_values)));
  };
  if (chart_declared_cached_values(*root) > limits.max_cached_values) return too_many_values();

  ChartRead out;
  out.external_data_id = std::move(external_data_id);
  Chart& chart = out.chart;
  chart.kind = BarChart{BarDirection::column, BarGrouping::clustered};
  ChartReadContext ctx;
  ctx.cache_budget = limits.max_cached_values;
  ctx.pictures = pictures;

  read_chart_space_children(*root, chart, out, ctx);

  const AxisPairing pairing = pair_axes(groups);
  std::vector<ChartKind> series_kinds;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const bool first = i == 0;
    GroupRead g = read_group(*groups[i], *chart_group_kind(groups[i]->name), first, chart, ctx);
    for (Series& s : g.series) s.axis = pairing.group_axis[i];
    if (first) {
      if (g.labels) chart.data_labels = std::move(*g.labels);
      chart.kind = g.kind;
    } else if (g.labels && !(*g.labels == chart.data_labels)) {
      for (Series& s : g.series)
        if (!s.data_labels) s.data_labels = *g.labels;
    }
    for (Series& s : g.series) {
      series_kinds.push_back(g.kind);
      chart.series.push_back(std::move(s));
    }
  }
  if (groups.empty()) out.notes.emplace_back(kChartNoteNoPlotArea);
  if (groups.size() >= 2) {
    chart.kind = ComboChart{};
    for (std::size_t i = 0; i < chart.series.size(); ++i) chart.series[i].kind = series_kinds[i];
  }
  // A series' index is kept only where it is not its place in the chart.
  for (std::size_t i = 0; i < chart.series.size(); ++i)
    if (chart.series[i].idx == i) chart.series[i].idx.reset();
  share_categories(chart);
  if (plot_area) {
    read_axes(*plot_area, pairing, chart, ctx);
    read_plot_area_children(*plot_area, chart, ctx);
  }
  const bool auto_title_deleted = read_chart_children(*chart_el, chart, ctx);
  if (!chart.title && !auto_title_deleted && chart.series.size() == 1) chart.title = ChartTitle{};

  if (ctx.over_budget) return too_many_values();  // cannot happen after the check above
  if (!ctx.dropped.empty()) {
    std::string note(kChartNoteDroppedPrefix);
    bool first = true;
    for (const std::string& name : ctx.dropped) {
      if (!first) note += ", ";
      note += name;
      first = false;
    }
    out.notes.push_back(std::move(note));
  }
  return out;
}

}  // namespace dravo::ooxml
