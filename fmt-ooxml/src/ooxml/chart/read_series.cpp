#include "ooxml/chart/read_series.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "ooxml/chart/collect.hpp"
#include "ooxml/chart/read_formats.hpp"
#include "ooxml/chart/read_labels.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {
namespace {

std::string trimmed_text(const XmlElement& el) { return std::string(xml_trim_white_space(xml_text(el))); }

}  // namespace

std::uint64_t chart_cache_length(const XmlElement& cache) {
  std::uint64_t length = 0;
  if (const XmlElement* count = xml_child(cache, "ptCount"))
    length = chart_unsigned(xml_attr_val(*count), UINT64_MAX).value_or(0);
  for (const XmlElement& pt : xml_child_elements(cache)) {
    if (pt.name != "pt") continue;
    auto idx = chart_unsigned(xml_attr(pt, "idx"), UINT64_MAX);
    if (idx && *idx >= length) length = *idx == UINT64_MAX ? UINT64_MAX : *idx + 1;
  }
  return std::min(length, kChartCacheMaxValues);
}

bool is_point_cache_name(std::string_view local_name) {
  return local_name == "numCache" || local_name == "strCache" || local_name == "numLit" || local_name == "strLit" ||
         local_name == "dlblRangeCache";
}

std::uint64_t chart_declared_cached_values(const XmlElement& root) {
  std::uint64_t total = 0;
  std::vector<const XmlElement*> todo{&root};
  while (!todo.empty()) {
    const XmlElement* el = todo.back();
    todo.pop_back();
    if (is_point_cache_name(el->name)) {
      std::uint64_t n = chart_cache_length(*el);
      total = n > UINT64_MAX - total ? UINT64_MAX : total + n;
    }
    for (const XmlElement& c : xml_child_elements(*el)) todo.push_back(&c);
  }
  return total;
}

std::vector<ChartValue> read_point_cache(const XmlElement& cache, bool numeric, ChartReadContext& ctx) {
  const std::uint64_t length = chart_cache_length(cache);
  if (!ctx.claim_cached_values(length)) return {};
  std::vector<ChartIdxEntry> entries = chart_collect_idx_entries(cache);
  std::vector<ChartValue> values(static_cast<std::size_t>(length), ChartValue{std::monostate{}});
  for (ChartIdxEntry& e : entries) {
    if (e.idx >= length) continue;
    ChartValue& v = values[static_cast<std::size_t>(e.idx)];
    if (numeric)
      if (auto n = chart_number(e.text)) {
        v = *n;
        continue;
      }
    v = std::move(e.text);
  }
  return values;
}

std::optional<DataRef> read_data_ref(const XmlElement& holder, ChartReadContext& ctx) {
  for (const XmlElement& c : xml_child_elements(holder)) {
    if (c.name == "numLit" || c.name == "strLit")
      return DataRefLiteral{read_point_cache(c, c.name == "numLit", ctx)};
    if (c.name == "numRef" || c.name == "strRef" || c.name == "multiLvlStrRef") {
      if (c.name == "multiLvlStrRef") ctx.drop("multi-level categories");
      const XmlElement* f = xml_child(c, "f");
      if (!f) return std::nullopt;
      DataRefRef ref{trimmed_text(*f), std::nullopt};
      for (const XmlElement& k : xml_child_elements(c)) {
        if (k.name == "numCache" || k.name == "strCache") {
          ref.cache = read_point_cache(k, k.name == "numCache", ctx);
          break;
        }
      }
      return ref;
    }
  }
  return std::nullopt;
}

std::optional<TextSource> read_text_source(const XmlElement& tx) {
  if (const XmlElement* ref = xml_child(tx, "strRef")) {
    const XmlElement* f = xml_child(*ref, "f");
    if (!f) return std::nullopt;
    TextSourceRef out{trimmed_text(*f), std::nullopt};
    if (const XmlElement* cache = xml_child(*ref, "strCache")) {
      std::string joined;
      bool first = true;
      for (const ChartIdxEntry& e : chart_collect_idx_entries(*cache)) {
        if (!first) joined += ' ';
        joined += e.text;
        first = false;
      }
      out.cache = std::move(joined);
    }
    return out;
  }
  if (const XmlElement* v = xml_child(tx, "v")) return TextSourceLiteral{xml_text(*v)};
  if (const XmlElement* rich = xml_child(tx, "rich")) return TextSourceLiteral{xml_paragraph_text_joined(*rich)};
  return std::nullopt;
}

namespace {

// An explosion of exactly 0 is the default and says nothing.
bool explosion_is_zero(const XmlElement& e) {
  auto v = xml_attr_val(e);
  if (!v) return false;
  return xml_parse_i64(*v) == 0;
}

void read_data_point(const XmlElement& pt, Series& s, ChartReadContext& ctx) {
  const XmlElement* idx = xml_child(pt, "idx");
  if (!idx) return;
  auto i = chart_unsigned(xml_attr_val(*idx), UINT32_MAX);
  if (!i) return;
  DataPoint p;
  p.idx = static_cast<std::uint32_t>(*i);
  if (const XmlElement* sp = xml_child(pt, "spPr")) {
    std::tie(p.fill, p.line) = read_fill_and_line(*sp);
    if (has_picture_fill(*sp)) ctx.drop("blipFill");
  }
  if (const XmlElement* m = xml_child(pt, "marker")) p.marker = read_marker(*m);
  s.data_points.push_back(std::move(p));
  for (const XmlElement& c : xml_child_elements(pt)) {
    if (c.name == "idx" || c.name == "spPr" || c.name == "marker" || c.name == "bubble3D") continue;
    if (c.name == "explosion") {
      if (!explosion_is_zero(c)) ctx.drop(c.name);
      continue;
    }
    if (!is_chart_quiet(c.name)) ctx.drop(c.name);
  }
}

void read_label_range(const XmlElement& ext, Series& s, ChartReadContext& ctx) {
  const XmlElement* range = xml_find_descendant(ext, "datalabelsRange");
  if (!range) return;
  const XmlElement* f = xml_child(*range, "f");
  if (!f) return;
  DataRefRef ref{trimmed_text(*f), std::nullopt};
  if (const XmlElement* cache = xml_child(*range, "dlblRangeCache")) ref.cache = read_point_cache(*cache, false, ctx);
  if (!s.data_labels) s.data_labels = DataLabels{};
  s.data_labels->range = DataRef{std::move(ref)};
}

}  // namespace

Series read_series(const XmlElement& ser, bool scatter, ChartReadContext& ctx) {
  const std::string_view values_name = scatter ? "yVal" : "val";
  const std::string_view categories_name = scatter ? "xVal" : "cat";
  Series s{.values = DataRefLiteral{}};
  if (const XmlElement* v = xml_child(ser, values_name))
    if (auto ref = read_data_ref(*v, ctx)) s.values = std::move(*ref);
  if (const XmlElement* c = xml_child(ser, categories_name)) s.categories = read_data_ref(*c, ctx);
  if (const XmlElement* tx = xml_child(ser, "tx")) s.name = read_text_source(*tx);
  if (const XmlElement* sp = xml_child(ser, "spPr")) {
    std::tie(s.fill, s.line) = read_fill_and_line(*sp);
    if (has_picture_fill(*sp)) ctx.drop("blipFill");
  }
  if (const XmlElement* m = xml_child(ser, "marker")) s.marker = read_marker(*m);
  if (const XmlElement* d = xml_child(ser, "dLbls")) s.data_labels = read_data_labels(*d, ctx);
  if (const XmlElement* i = xml_child(ser, "idx"))
    if (auto v = chart_unsigned(xml_attr_val(*i), UINT32_MAX)) s.idx = static_cast<std::uint32_t>(*v);
  if (const XmlElement* sm = xml_child(ser, "smooth")) {
    bool smooth = chart_bool(sm);
    if (smooth || scatter) s.smooth = smooth;
  }
  static constexpr std::array<std::string_view, 9> kRead = {"tx",  "spPr", "marker", "dLbls", "smooth",
                                                             "val", "cat",  "xVal",   "yVal"};
  for (const XmlElement& c : xml_child_elements(ser)) {
    if (std::ranges::find(kRead, std::string_view(c.name)) != kRead.end()) continue;
    if (c.name == "dPt") {
      read_data_point(c, s, ctx);
    } else if (c.name == "extLst") {
      read_label_range(c, s, ctx);
    } else if (c.name == "errBars") {
      auto bars = s.error_bars.size() < 2 ? read_error_bars(c, ctx) : std::nullopt;
      if (bars)
        s.error_bars.push_back(std::move(*bars));
      else
        ctx.drop("errBars");
    } else if (c.name == "trendline") {
      if (s.trendline)
        ctx.drop("trendline");
      else
        s.trendline = read_trendline(c, ctx);
    } else if (c.name == "explosion") {
      if (!explosion_is_zero(c)) ctx.drop(c.name);
    } else if (!is_chart_quiet(c.name)) {
      ctx.drop(c.name);
    }
  }
  return s;
}

std::vector<std::pair<std::uint32_t, Series>> chart_collect_series(const XmlElement& group, bool scatter,
                                                                   ChartReadContext& ctx) {
  std::vector<std::pair<std::uint32_t, Series>> out;
  for (const XmlElement& c : xml_child_elements(group))
    if (c.name == "ser") out.emplace_back(chart_series_order(c), read_series(c, scatter, ctx));
  return out;
}

}  // namespace dravo::ooxml
