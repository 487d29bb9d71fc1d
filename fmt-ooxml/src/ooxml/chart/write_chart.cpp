#include "ooxml/chart/write_chart.hpp"

#include <algorithm>
#include <string>

#include "ooxml/chart/number_text.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/chart/write_parts.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {

void chart_write_val(XmlWriter& w, std::string_view name, std::string_view val) {
  xml_write_empty(w, name, {{"val", val}});
}

void chart_write_bool(XmlWriter& w, std::string_view name, bool v) {
  chart_write_val(w, name, v ? kChartTrue : kChartFalse);
}

void chart_write_number(XmlWriter& w, std::string_view name, double v) {
  chart_write_val(w, name, chart_number_text(v));
}

namespace {

constexpr std::string_view kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

constexpr BarChart kDefaultBars{BarDirection::column, BarGrouping::clustered};

// The kind a series is grouped by: its own in a combo chart, else the chart's;
// combo and unsupported count as clustered columns.
ChartKind group_kind(const ChartKind& k) {
  if (std::holds_alternative<ComboChart>(k) || std::holds_alternative<UnsupportedChart>(k)) return kDefaultBars;
  return k;
}

ChartKind effective_kind(const Chart& chart, const Series& s) {
  if (std::holds_alternative<ComboChart>(chart.kind)) return s.kind ? group_kind(*s.kind) : ChartKind{kDefaultBars};
  return group_kind(chart.kind);
}

bool is_pie_like(const ChartKind& k) {
  return std::holds_alternative<PieChart>(k) || std::holds_alternative<DoughnutChart>(k);
}

bool is_stacked(BarGrouping g) { return g == BarGrouping::stacked || g == BarGrouping::percentStacked; }

template <class T>
T at_most(T v, T hi) {
  return std::min(v, hi);
}

void write_group(XmlWriter& w, const ChartGroup& group, const Chart& chart, const ChartCacheLookup& cache,
                 bool first_line_group, ChartPictureRefs pictures) {
  // Chart-wide labels that show nothing still carry leader lines, a position,
  // a number or text format that the series inherit: written whenever any is set.
  const DataLabels& labels = chart.data_labels;
  const bool chart_labels = !data_labels_is_empty(labels) || labels.leader_lines || labels.position ||
                            labels.number_format || labels.text_format;
  auto middle = [&] {
    chart_write_bool(w, "c:varyColors", chart.vary_colors);
    write_chart_series(w, group, chart, cache);
    if (chart_labels) write_data_labels(w, chart.data_labels);
  };
  auto ax_ids = [&] {
    chart_write_val(w, "c:axId", group.secondary ? kChartSecondCatAxisId : kChartCatAxisId);
    chart_write_val(w, "c:axId", group.secondary ? kChartSecondValAxisId : kChartValAxisId);
  };
  std::visit(
      [&]<class K>(const K& k) {
        if constexpr (std::is_same_v<K, BarChart>) {
          xml_write_start(w, "c:barChart");
          chart_write_val(w, "c:barDir", chart_name_of(kBarDirectionXml, k.direction));
          chart_write_val(w, "c:grouping", bar_grouping_name(k.grouping));
          middle();
          if (chart.gap_width) chart_write_number(w, "c:gapWidth", at_most<std::uint16_t>(*chart.gap_width, 500));
          if (chart.overlap)
            chart_write_number(w, "c:overlap", std::clamp<int>(*chart.overlap, -100, 100));
          else if (is_stacked(k.grouping))
            chart_write_val(w, "c:overlap", "100");
          ax_ids();
          xml_write_end(w, "c:barChart");
        } else if constexpr (std::is_same_v<K, LineChart>) {
          xml_write_start(w, "c:lineChart");
          chart_write_val(w, "c:grouping", line_grouping_name(k.grouping));
          middle();
          if (first_line_group) {
            if (chart.high_low_lines) {
              xml_write_start(w, "c:hiLowLines");
              write_fill_and_line(w, std::nullopt, *chart.high_low_lines);
              xml_write_end(w, "c:hiLowLines");
            }
            if (chart.up_down_bars) {
              const UpDownBars& b = *chart.up_down_bars;
              xml_write_start(w, "c:upDownBars");
              chart_write_number(w, "c:gapWidth", at_most<std::uint16_t>(b.gap_width.value_or(150), 500));
              for (auto [name, format] : {std::pair{"c:upBars", &b.up}, std::pair{"c:downBars", &b.down}}) {
                if (*format) {
                  xml_write_start(w, name);
                  write_shape_properties(w, **format, pictures);
                  xml_write_end(w, name);
                } else {
                  xml_write_empty(w, name);
                }
              }
              xml_write_end(w, "c:upDownBars");
            }
          }
          chart_write_val(w, "c:marker", kChartTrue);
          ax_ids();
          xml_write_end(w, "c:lineChart");
        } else if constexpr (std::is_same_v<K, AreaChart>) {
          xml_write_start(w, "c:areaChart");
          chart_write_val(w, "c:grouping", line_grouping_name(k.grouping));
          middle();
          ax_ids();
          xml_write_end(w, "c:areaChart");
        } else if constexpr (std::is_same_v<K, ScatterChart>) {
          xml_write_start(w, "c:scatterChart");
          chart_write_val(w, "c:scatterStyle", scatter_style_name(k.style));
          middle();
          ax_ids();
          xml_write_end(w, "c:scatterChart");
        } else if constexpr (std::is_same_v<K, PieChart> || std::is_same_v<K, DoughnutChart>) {
          constexpr bool doughnut = std::is_same_v<K, DoughnutChart>;
          const std::string_view element = doughnut ? "c:doughnutChart" : "c:pieChart";
          xml_write_start(w, element);
          middle();
          if (chart.first_slice_angle)
            chart_write_number(w, "c:firstSliceAng", at_most<std::uint16_t>(*chart.first_slice_angle, 360));
          if constexpr (doughnut)
            chart_write_number(w, "c:holeSize", std::clamp<int>(chart.hole_size.value_or(50), 10, 90));
          xml_write_end(w, element);
        }
        // Combo and unsupported never reach a group (build_chart_groups).
      },
      static_cast<const ChartKind::variant&>(group.kind));
}

void write_axes(XmlWriter& w, const Chart& chart, const std::vector<ChartGroup>& groups,
                const ChartCacheLookup& cache) {
  const ChartKind& first = groups.front().kind;
  if (is_pie_like(first)) return;
  const bool horizontal = std::ranges::any_of(groups, [](const ChartGroup& g) {
    const auto* b = std::get_if<BarChart>(&g.kind);
    return b && b->direction == BarDirection::bar;
  });
  const bool bar_or_line = std::holds_alternative<BarChart>(first) || std::holds_alternative<LineChart>(first);
  const std::string_view cross = bar_or_line ? "between" : "midCat";
  const std::string_view first_element = std::holds_alternative<ScatterChart>(first) ? "c:valAx" : "c:catAx";
  const std::string_view cat_pos = horizontal ? "l" : "b";
  const std::string_view val_pos = horizontal ? "b" : "l";
  write_chart_axis(w, chart.axes.cat,
                   AxisSpec{first_element, kChartCatAxisId, kChartValAxisId, cat_pos, std::nullopt, horizontal},
                   cache);
  write_chart_axis(w, chart.axes.val,
                   AxisSpec{"c:valAx", kChartValAxisId, kChartCatAxisId, val_pos, cross, !horizontal}, cache);
  if (!std::ranges::any_of(groups, &ChartGroup::secondary)) return;
  Axis hidden;
  hidden.deleted = true;
  write_chart_axis(w, hidden,
                   AxisSpec{first_element, kChartSecondCatAxisId, kChartSecondValAxisId, cat_pos, std::nullopt,
                            horizontal},
                   cache);
  Axis second;
  second.crosses = CrossesMax{};
  write_chart_axis(w, chart.axes.second_val ? *chart.axes.second_val : second,
                   AxisSpec{"c:valAx", kChartSecondValAxisId, kChartSecondCatAxisId, horizontal ? "t" : "r", cross,
                            !horizontal},
                   cache);
}

void write_plot_area(XmlWriter& w, const Chart& chart, const ChartCacheLookup& cache, ChartPictureRefs pictures) {
  xml_write_start(w, "c:plotArea");
  write_manual_layout(w, chart.plot_layout, true);
  const std::vector<ChartGroup> groups = build_chart_groups(chart);
  bool line_seen = false;
  for (const ChartGroup& g : groups) {
    const bool is_line = std::holds_alternative<LineChart>(g.kind);
    write_group(w, g, chart, cache, is_line && !line_seen, pictures);
    line_seen = line_seen || is_line;
  }
  write_axes(w, chart, groups, cache);
  if (chart.data_table) {
    const DataTable& t = *chart.data_table;
    xml_write_start(w, "c:dTable");
    chart_write_bool(w, "c:showHorzBorder", t.horizontal);
    chart_write_bool(w, "c:showVertBorder", t.vertical);
    chart_write_bool(w, "c:showOutline", t.outline);
    chart_write_bool(w, "c:showKeys", t.keys);
    if (t.text_format) write_text_properties(w, *t.text_format, false);
    xml_write_end(w, "c:dTable");
  }
  if (chart.plot_area) write_shape_properties(w, *chart.plot_area, pictures);
  xml_write_end(w, "c:plotArea");
}

void write_chart_element(XmlWriter& w, const Chart& chart, const ChartCacheLookup& cache, ChartPictureRefs pictures) {
  xml_write_start(w, "c:chart");
  if (chart.title) {
    write_chart_title(w, *chart.title, false, cache);
    chart_write_val(w, "c:autoTitleDeleted", kChartFalse);
  } else {
    chart_write_val(w, "c:autoTitleDeleted", kChartTrue);
  }
  write_plot_area(w, chart, cache, pictures);
  if (chart.legend) {
    xml_write_start(w, "c:legend");
    chart_write_val(w, "c:legendPos", chart_name_of(kLegendPositionXml, chart.legend->position));
    if (chart.legend_layout) write_manual_layout(w, chart.legend_layout, false);
    chart_write_bool(w, "c:overlay", chart.legend->overlay);
    if (chart.legend_text_format) write_text_properties(w, *chart.legend_text_format, false);
    xml_write_end(w, "c:legend");
  }
  chart_write_bool(w, "c:plotVisOnly", chart.plot_visible_only);
  chart_write_val(w, "c:dispBlanksAs", chart_name_of(kDisplayBlanksAsXml, chart.display_blanks_as));
  xml_write_end(w, "c:chart");
}

Bytes write_supported(const Chart& chart, const ChartCacheLookup& cache, const ChartWriteOptions& options) {
  XmlWriter w = xml_writer_new();
  xml_write_start(w, "c:chartSpace", {{"xmlns:c", kChartNs}, {"xmlns:a", kMainNs}, {"xmlns:r", kRelNs}});
  chart_write_val(w, "c:date1904", kChartFalse);
  chart_write_bool(w, "c:roundedCorners", chart.rounded_corners);
  chart_write_number(w, "c:style", std::clamp<int>(chart.style, 1, 48));
  write_chart_element(w, chart, cache, options.pictures);
  if (chart.chart_area) {
    write_shape_properties(w, *chart.chart_area, options.pictures);
  } else if (options.no_fill_chart_area) {
    xml_write_start(w, "c:spPr");
    xml_write_empty(w, "a:noFill");
    xml_write_start(w, "a:ln");
    xml_write_empty(w, "a:noFill");
    xml_write_end(w, "a:ln");
    xml_write_end(w, "c:spPr");
  }
  if (chart.text_format) write_text_properties(w, *chart.text_format, false);
  if (options.external_data_id) {
    xml_write_start(w, "c:externalData", {{"r:id", *options.external_data_id}});
    chart_write_val(w, "c:autoUpdate", kChartFalse);
    xml_write_end(w, "c:externalData");
  }
  xml_write_end(w, "c:chartSpace");
  return xml_writer_into_bytes(std::move(w));
}

// One root element with nothing but white space, comments and processing
// instructions around it, every element closed and every attribute readable:
// what our tolerant parser would pass over (a second root, text after the
// root, an attribute without a value) other readers refuse.
bool is_single_rooted(std::string_view xml) {
  xml::Tokenizer tok(xml);
  int roots = 0;
  for (;;) {
    auto t = tok.next();
    if (!t) return false;
    const bool top = tok.open_depth() == 0;
    switch (t->kind) {
      case xml::TokenKind::EndOfInput:
        return roots == 1 && tok.open_depth() == 0;
      case xml::TokenKind::StartTag:
      case xml::TokenKind::EmptyTag:
        for (const xml::Attribute& a : tok.attributes())
          if (a.malformed) return false;
        // A start tag has already been pushed when it is reported.
        if ((t->kind == xml::TokenKind::StartTag ? tok.open_depth() == 1 : top) && ++roots > 1) return false;
        break;
      case xml::TokenKind::Text:
        if (top && !xml_trim_white_space(t->text).empty()) return false;
        break;
      case xml::TokenKind::CData:
      case xml::TokenKind::Reference:
      case xml::TokenKind::Doctype:
        if (top) return false;
        break;
      default:
        break;
    }
  }
}

// The kept text can stand as a chart part: it is one well-formed element, a
// chart space holding a chart.
bool is_chart_part_text(std::string_view xml) {
  if (xml.empty() || !is_single_rooted(xml)) return false;
  auto root = xml_parse_document(xml, "/chart.xml");
  return root && root->name == "chartSpace" && xml_child(*root, "chart") != nullptr;
}

bool same_kind_data(const ChartKind& a, const ChartKind& b) { return a == b; }

}  // namespace

Chart empty_default_chart() { return Chart{.kind = kDefaultBars}; }

std::vector<const Media*> chart_fill_pictures(const Chart& chart) {
  std::vector<const Media*> out;
  auto add = [&](const std::optional<ShapeFormat>& format) {
    const AreaFillPicture* picture = format && format->fill ? std::get_if<AreaFillPicture>(&*format->fill) : nullptr;
    if (picture && !picture->media.data.empty() && !picture->media.content_type.empty())
      out.push_back(&picture->media);
  };
  add(chart.chart_area);
  add(chart.plot_area);
  if (chart.up_down_bars) {
    add(chart.up_down_bars->up);
    add(chart.up_down_bars->down);
  }
  return out;
}

std::vector<ChartGroup> build_chart_groups(const Chart& chart) {
  std::vector<ChartGroup> groups;
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Series& s = chart.series[i];
    ChartKind kind = effective_kind(chart, s);
    const bool secondary = s.axis == AxisGroup::secondary && !is_pie_like(kind);
    auto it = std::ranges::find_if(
        groups, [&](const ChartGroup& g) { return g.secondary == secondary && same_kind_data(g.kind, kind); });
    if (it != groups.end()) {
      it->series.push_back(i);
    } else {
      ChartGroup& g = groups.emplace_back();
      g.series.push_back(i);
      g.kind = std::move(kind);
      g.secondary = secondary;
    }
  }
  if (groups.empty()) groups.emplace_back().kind = group_kind(chart.kind);
  return groups;
}

Bytes write_chart(const Chart& chart, const ChartCacheLookup& cache, const ChartWriteOptions& options) {
  if (const auto* kept = std::get_if<UnsupportedChart>(&chart.kind)) {
    if (is_chart_part_text(kept->xml)) return Bytes(kept->xml.begin(), kept->xml.end());
    return write_supported(empty_default_chart(), cache, options);
  }
  return write_supported(chart, cache, options);
}

}  // namespace dravo::ooxml
