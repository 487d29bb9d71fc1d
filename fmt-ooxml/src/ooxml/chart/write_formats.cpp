// Shape properties, colours, lines and data references of a chart part.
#include <algorithm>
#include <cmath>
#include <string>

#include "coremodel/color/rgb.hpp"
#include "ooxml/chart/number_text.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/chart/write_parts.hpp"

namespace dravo::ooxml {
namespace {

std::string rounded_text(double v) { return std::to_string(static_cast<std::int64_t>(std::round(v))); }

void write_fill_choice(XmlWriter& w, const ChartFill& fill) {
  if (const auto* solid = std::get_if<ChartFillSolid>(&fill)) {
    xml_write_start(w, "a:solidFill");
    write_chart_color(w, solid->color);
    xml_write_end(w, "a:solidFill");
  } else {
    xml_write_empty(w, "a:noFill");
  }
}

void write_area_fill(XmlWriter& w, const AreaFill& fill, ChartPictureRefs pictures) {
  if (const auto* picture = std::get_if<AreaFillPicture>(&fill)) {
    const auto ref = std::ranges::find(pictures, &picture->media, &ChartPictureRef::media);
    if (ref != pictures.end() && !picture->media.data.empty()) {
      xml_write_start(w, "a:blipFill", {{"rotWithShape", "1"}});
      xml_write_empty(w, "a:blip", {{"r:embed", ref->id}});
      if (picture->tile) {
        xml_write_empty(w, "a:tile");
      } else {
        xml_write_start(w, "a:stretch");
        xml_write_empty(w, "a:fillRect");
        xml_write_end(w, "a:stretch");
      }
      xml_write_end(w, "a:blipFill");
      return;
    }
  }
  if (const auto* solid = std::get_if<AreaFillSolid>(&fill)) {
    xml_write_start(w, "a:solidFill");
    write_chart_color(w, solid->color);
    xml_write_end(w, "a:solidFill");
  } else if (const auto* g = std::get_if<AreaFillGradient>(&fill); g && g->stops.size() == 1) {
    // A gradient list holds at least two stops: one stop paints its colour.
    xml_write_start(w, "a:solidFill");
    write_chart_color(w, g->stops.front().color);
    xml_write_end(w, "a:solidFill");
  } else if (g && g->stops.size() >= 2) {
    xml_write_start(w, "a:gradFill", {{"rotWithShape", "1"}});
    xml_write_start(w, "a:gsLst");
    for (const ChartGradientStop& s : g->stops) {
      const double pos = std::isnan(s.pos) ? 0 : std::clamp(s.pos, 0.0, 1.0);
      xml_write_start(w, "a:gs", {{"pos", rounded_text(pos * 100000.0)}});
      write_chart_color(w, s.color);
      xml_write_end(w, "a:gs");
    }
    xml_write_end(w, "a:gsLst");
    if (g->radial) {
      xml_write_start(w, "a:path", {{"path", "circle"}});
      xml_write_empty(w, "a:fillToRect", {{"l", "50000"}, {"t", "50000"}, {"r", "50000"}, {"b", "50000"}});
      xml_write_end(w, "a:path");
    } else {
      double angle = std::isfinite(g->angle) ? std::fmod(g->angle, 360.0) : 0;
      if (angle < 0) angle += 360.0;
      // 0..360 degrees as 60000ths; an angle just below 360 that rounds up to
      // the full turn is written as 0, the same direction.
      auto ang = static_cast<std::int64_t>(std::round(angle * 60000.0));
      if (ang >= 21600000) ang -= 21600000;
      xml_write_empty(w, "a:lin", {{"ang", std::to_string(ang)}, {"scaled", "1"}});
    }
    xml_write_end(w, "a:gradFill");
  } else {
    // none, a gradient without stops (which paints nothing), and a picture
    // the part has no image for.
    xml_write_empty(w, "a:noFill");
  }
}

}  // namespace

void write_chart_color(XmlWriter& w, const Color& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) {
    xml_write_empty(w, "a:srgbClr", {{"val", format_hex_color(*rgb)}});
    return;
  }
  const auto* theme = std::get_if<ColorTheme>(&color);
  if (!theme) {
    xml_write_empty(w, "a:schemeClr", {{"val", kChartAutoColorXml}});
    return;
  }
  const std::string_view name = kChartSchemeColorXml[static_cast<std::size_t>(theme->slot)];
  if (theme->tint == 0 || std::isnan(theme->tint)) {
    xml_write_empty(w, "a:schemeClr", {{"val", name}});
    return;
  }
  const double t = std::clamp(theme->tint, -1.0, 1.0);
  xml_write_start(w, "a:schemeClr", {{"val", name}});
  if (t < 0) {
    chart_write_val(w, "a:lumMod", rounded_text((1 + t) * 100000.0));
  } else {
    chart_write_val(w, "a:lumMod", rounded_text((1 - t) * 100000.0));
    chart_write_val(w, "a:lumOff", rounded_text(t * 100000.0));
  }
  xml_write_end(w, "a:schemeClr");
}

void write_line_properties(XmlWriter& w, const LineFormat& line) {
  std::vector<std::pair<std::string, std::string>> attrs;
  if (line.width) attrs.emplace_back("w", std::to_string(std::max<std::int64_t>(*line.width, 0)));
  const bool children = line.none || line.color || line.dash;
  if (!children) {
    xml_write_empty(w, "a:ln", attrs);
    return;
  }
  xml_write_start(w, "a:ln", attrs);
  if (line.none) {
    xml_write_empty(w, "a:noFill");
  } else if (line.color) {
    xml_write_start(w, "a:solidFill");
    write_chart_color(w, *line.color);
    xml_write_end(w, "a:solidFill");
  }
  if (line.dash) chart_write_val(w, "a:prstDash", chart_dash_name(*line.dash));
  xml_write_end(w, "a:ln");
}

void write_shape_properties(XmlWriter& w, const ShapeFormat& format, ChartPictureRefs pictures) {
  if (!format.fill && !format.line && !format.shadow) return;
  xml_write_start(w, "c:spPr");
  if (format.fill) write_area_fill(w, *format.fill, pictures);
  if (format.line) write_line_properties(w, *format.line);
  if (format.shadow) {
    xml_write_start(w, "a:effectLst");
    xml_write_start(w, "a:outerShdw", {{"blurRad", "50800"},
                                       {"dist", "38100"},
                                       {"dir", "2700000"},
                                       {"algn", "tl"},
                                       {"rotWithShape", "0"}});
    xml_write_start(w, "a:prstClr", {{"val", "black"}});
    chart_write_val(w, "a:alpha", "40000");
    xml_write_end(w, "a:prstClr");
    xml_write_end(w, "a:outerShdw");
    xml_write_end(w, "a:effectLst");
  }
  xml_write_end(w, "c:spPr");
}

void write_fill_and_line(XmlWriter& w, const std::optional<ChartFill>& fill, const std::optional<LineFormat>& line) {
  if (!fill && !line) return;
  xml_write_start(w, "c:spPr");
  if (fill) write_fill_choice(w, *fill);
  if (line) write_line_properties(w, *line);
  xml_write_end(w, "c:spPr");
}

namespace {

// A number cell keeps the number form only when its text is exactly the
// number's own text: "007", "02139" or "1.50" stay texts.
bool number_keeps_text(const CachePoint& p) {
  const double* d = std::get_if<double>(&p.value);
  return d && chart_number_text(*d) == p.text;
}

bool reads_as_numbers(std::span<const CachePoint> points) {
  bool any_number = false;
  for (const CachePoint& p : points) {
    if (std::holds_alternative<std::string>(p.value)) return false;
    if (std::holds_alternative<double>(p.value)) {
      if (!number_keeps_text(p)) return false;
      any_number = true;
    }
  }
  return any_number;
}

}  // namespace

void write_data_reference(XmlWriter& w, const DataRef& ref, const ChartCacheLookup& cache, bool numeric) {
  std::optional<std::vector<CachePoint>> points;
  std::string format_code = "General";
  const DataRefRef* by_ref = std::get_if<DataRefRef>(&ref);
  if (by_ref) {
    if (auto hit = cache.lookup(by_ref->formula)) {
      points = std::move(hit->cells);
      if (hit->format_code) format_code = std::move(*hit->format_code);
    } else if (by_ref->cache) {
      points = chart_value_text(*by_ref->cache);
    }
  } else {
    points = chart_value_text(std::get<DataRefLiteral>(ref).values);
  }
  const bool as_numbers = numeric || (points && reads_as_numbers(*points));
  if (by_ref) {
    const std::string_view element = as_numbers ? "c:numRef" : "c:strRef";
    xml_write_start(w, element);
    xml_write_text_element(w, "c:f", {}, by_ref->formula);
    if (points) {
      const std::string_view body = as_numbers ? "c:numCache" : "c:strCache";
      xml_write_start(w, body);
      write_cache_points(w, as_numbers, format_code, *points);
      xml_write_end(w, body);
    }
    xml_write_end(w, element);
  } else {
    const std::string_view element = as_numbers ? "c:numLit" : "c:strLit";
    xml_write_start(w, element);
    write_cache_points(w, as_numbers, format_code, *points);
    xml_write_end(w, element);
  }
}

}  // namespace dravo::ooxml
