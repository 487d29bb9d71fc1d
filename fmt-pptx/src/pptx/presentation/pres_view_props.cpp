#include "pptx/presentation/pres_view_props.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "coremodel/color/rgb.hpp"
#include "ooxml/xml/values.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/drawing/element_lists.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

namespace {

constexpr std::string_view kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kNsP = "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr std::string_view kNsP14 = "http://schemas.microsoft.com/office/powerpoint/2010/main";

template <class T>
std::string decimal(T v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<bool> attr_bool(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_bool(*v) : std::nullopt;
}

std::optional<std::int64_t> attr_i64(const XmlElement* el, std::string_view name) {
  if (!el) return std::nullopt;
  auto v = xml_attr(*el, name);
  return v ? ooxml::xml_parse_i64(*v) : std::nullopt;
}

std::optional<std::uint32_t> attr_u32(const XmlElement* el, std::string_view name) {
  if (!el) return std::nullopt;
  auto v = xml_attr(*el, name);
  return v ? ooxml::xml_parse_u32(*v) : std::nullopt;
}

std::uint32_t clamp_u32(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::uint32_t>(std::clamp(v, lo, hi));
}

// A pen colour the model keeps: six upper-case digits, or none when the text
// is no colour (eight digits keep their colour, the alpha dropped).
std::optional<std::string> pen_color_text(std::string_view text) {
  auto c = parse_hex_color(text);
  if (!c) return std::nullopt;
  return format_hex_color(*c);
}

bool is_six_hex_digits(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char ch) {
           return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
         });
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

std::optional<std::string> preset_pen_color(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kPresets[] = {
      {"red", "FF0000"},   {"green", "008000"}, {"blue", "0000FF"},
      {"yellow", "FFFF00"}, {"black", "000000"}, {"white", "FFFFFF"}};
  for (const auto& [n, hex] : kPresets)
    if (n == name) return std::string(hex);
  return std::nullopt;
}

// Eighths of a point from EMU, rounded half away from zero and saturated.
std::int64_t eighth_points(std::int64_t emu) {
  double v = std::round(static_cast<double>(emu) / 1587.5);
  if (std::isnan(v)) return 0;
  if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

void write_scale(ooxml::XmlWriter& w, std::uint32_t zoom) {
  std::string n = decimal(zoom);
  ooxml::xml_write_start(w, "p:scale");
  ooxml::xml_write_empty(w, "a:sx", {{"n", n}, {"d", "100"}});
  ooxml::xml_write_empty(w, "a:sy", {{"n", n}, {"d", "100"}});
  ooxml::xml_write_end(w, "p:scale");
  ooxml::xml_write_empty(w, "p:origin", {{"x", "0"}, {"y", "0"}});
}

}  // namespace

std::optional<std::uint32_t> view_zoom_from_scale(const XmlElement* view) {
  if (!view) return std::nullopt;
  const XmlElement* scale = xml_child(*view, "scale");
  const XmlElement* sx = scale ? xml_child(*scale, "sx") : nullptr;
  auto n = attr_i64(sx, "n");
  auto d = attr_i64(sx, "d");
  if (!n || !d || *d <= 0) return std::nullopt;
  // Wide arithmetic: n * 100 cannot overflow.
  __int128 z = (static_cast<__int128>(*n) * 100 + *d / 2) / *d;
  if (z < 10) z = 10;
  if (z > 400) z = 400;
  return static_cast<std::uint32_t>(z);
}

ShowSettings read_pres_props(const XmlElement& presentation_pr) {
  ShowSettings s;
  const XmlElement* show = xml_child(presentation_pr, "showPr");
  if (!show) return s;
  s.loop = attr_bool(*show, "loop").value_or(false);
  s.without_narration = attr_bool(*show, "showNarration") == false;
  s.without_animation = attr_bool(*show, "showAnimation") == false;
  s.use_timings = attr_bool(*show, "useTimings").value_or(true);

  const XmlElement* rg = xml_child(*show, "sldRg");
  auto st = attr_u32(rg, "st");
  auto end = attr_u32(rg, "end");
  if (st && end && *st >= 1 && *st <= *end) s.range = SlideRange{*st, *end};

  if (xml_child(*show, "kiosk")) {
    s.show_type = ShowType::kiosk;
  } else if (const XmlElement* browse = xml_child(*show, "browse")) {
    s.show_type = ShowType::window;
    s.show_scrollbar = attr_bool(*browse, "showScrollbar").value_or(true);
  }

  s.custom_show = attr_u32(xml_child(*show, "custShow"), "id");

  if (const XmlElement* pen = xml_child(*show, "penClr")) {
    if (const XmlElement* srgb = xml_child(*pen, "srgbClr")) {
      if (auto v = xml_attr(*srgb, "val")) s.pen_color = pen_color_text(*v);
    } else if (const XmlElement* prst = xml_child(*pen, "prstClr")) {
      if (auto v = xml_attr(*prst, "val")) s.pen_color = preset_pen_color(*v);
    }
  }

  if (const XmlElement* ext_lst = xml_child(*show, "extLst")) {
    for (const XmlElement& ext : ooxml::xml_child_elements(*ext_lst)) {
      if (ext.name != "ext") continue;
      const XmlElement* ctrls = xml_child(ext, "showMediaCtrls");
      if (!ctrls) continue;
      if (auto v = attr_bool(*ctrls, "val")) {
        s.show_media_controls = *v;
        break;
      }
    }
  }
  return s;
}

Bytes write_pres_props(const ShowSettings& s) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  const std::vector<ooxml::XmlWriteAttr> root_ns = {{"xmlns:a", kNsA}, {"xmlns:r", kNsR}, {"xmlns:p", kNsP}};
  if (s == ShowSettings{}) {
    ooxml::xml_write_empty(w, "p:presentationPr", root_ns);
    return ooxml::xml_writer_into_bytes(std::move(w));
  }
  ooxml::xml_write_start(w, "p:presentationPr", root_ns);
  std::vector<ooxml::XmlWriteAttr> attrs;
  if (s.loop) attrs.push_back({"loop", "1"});
  if (s.without_narration) attrs.push_back({"showNarration", "0"});
  if (s.without_animation) attrs.push_back({"showAnimation", "0"});
  if (!s.use_timings) attrs.push_back({"useTimings", "0"});
  ooxml::xml_write_start(w, "p:showPr", attrs);

  switch (s.show_type) {
    case ShowType::speaker: ooxml::xml_write_empty(w, "p:present"); break;
    case ShowType::window:
      ooxml::xml_write_empty(w, "p:browse", {{"showScrollbar", s.show_scrollbar ? "1" : "0"}});
      break;
    case ShowType::kiosk: ooxml::xml_write_empty(w, "p:kiosk"); break;
  }

  if (s.custom_show) {
    ooxml::xml_write_empty(w, "p:custShow", {{"id", decimal(*s.custom_show)}});
  } else if (!s.range) {
    ooxml::xml_write_empty(w, "p:sldAll");
  } else {
    ooxml::xml_write_empty(w, "p:sldRg", {{"st", decimal(s.range->start)}, {"end", decimal(s.range->end)}});
  }

  // A pen colour is written only as six hexadecimal digits: anything else
  // would make the colour element invalid.
  if (s.pen_color && is_six_hex_digits(*s.pen_color)) {
    ooxml::xml_write_start(w, "p:penClr");
    ooxml::xml_write_empty(w, "a:srgbClr", {{"val", *s.pen_color}});
    ooxml::xml_write_end(w, "p:penClr");
  }

  if (!s.show_media_controls) {
    ooxml::xml_write_start(w, "p:extLst");
    ooxml::xml_write_start(w, "p:ext", {{"uri", kMediaControlsExtUri}});
    ooxml::xml_write_empty(w, "p14:showMediaCtrls", {{"xmlns:p14", kNsP14}, {"val", "0"}});
    ooxml::xml_write_end(w, "p:ext");
    ooxml::xml_write_end(w, "p:extLst");
  }
  ooxml::xml_write_end(w, "p:showPr");
  ooxml::xml_write_end(w, "p:presentationPr");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

ViewProps read_view_props(const XmlElement& view_pr) {
  ViewProps v;
  v.snap_to_grid = true;
  v.snap_to_shapes = false;

  auto last = xml_attr(view_pr, "lastView");
  if (last == "outlineView") v.last_view = ViewKind::outline;
  else if (last == "sldSorterView" || last == "sldThumbnailView") v.last_view = ViewKind::slideSorter;
  else if (last == "notesView") v.last_view = ViewKind::notesPage;

  if (const XmlElement* normal = xml_child(view_pr, "normalViewPr")) {
    if (auto left = attr_i64(xml_child(*normal, "restoredLeft"), "sz")) v.restored_left = clamp_u32(*left, 0, 100000);
    if (auto top = attr_i64(xml_child(*normal, "restoredTop"), "sz")) v.restored_top = clamp_u32(*top, 0, 100000);
  }

  if (const XmlElement* sorter = xml_child(view_pr, "sorterViewPr"))
    if (auto z = view_zoom_from_scale(xml_child(*sorter, "cViewPr"))) v.sorter_zoom = *z;

  if (const XmlElement* slide = xml_child(view_pr, "slideViewPr")) {
    if (const XmlElement* csld = xml_child(*slide, "cSldViewPr")) {
      const XmlElement* cview = xml_child(*csld, "cViewPr");
      bool var_scale = cview && attr_bool(*cview, "varScale").value_or(false);
      v.zoom = var_scale ? std::nullopt : view_zoom_from_scale(cview);
      v.snap_to_grid = attr_bool(*csld, "snapToGrid").value_or(true);
      v.show_guides = attr_bool(*csld, "showGuides").value_or(false);
      if (const XmlElement* lst = xml_child(*csld, "guideLst")) v.guides = read_guide_list(*lst);
    }
  }

  if (auto cx = attr_i64(xml_child(view_pr, "gridSpacing"), "cx"))
    v.grid_spacing = std::clamp<std::int64_t>(*cx, 18000, 1800000);

  const XmlElement* ext_lst = xml_child(view_pr, "extLst");
  if (!ext_lst) return v;
  for (const XmlElement& ext : ooxml::xml_child_elements(*ext_lst)) {
    if (ext.name != "ext" || xml_attr(ext, "uri") != kDravoViewExtUri) continue;
    const XmlElement* view = xml_child(ext, "view");
    if (!view) break;
    v.show_grid = attr_bool(*view, "showGrid").value_or(false);
    v.show_ruler = attr_bool(*view, "showRuler").value_or(false);
    v.snap_to_shapes = attr_bool(*view, "smartGuides").value_or(true);
    if (xml_attr(*view, "lastView") == "reading") v.last_view = ViewKind::reading;
    for (const XmlElement& clr : ooxml::xml_child_elements(*view)) {
      if (clr.name != "guideClr") continue;
      auto idx = attr_u32(&clr, "idx");
      auto val = xml_attr(clr, "val");
      if (!idx || *idx >= v.guides.size() || !val || !is_six_hex_digits(*val)) continue;
      v.guides[*idx].color = upper_ascii(*val);
    }
    break;
  }
  return v;
}

Bytes write_view_props(const ViewProps& v) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  std::vector<ooxml::XmlWriteAttr> root = {{"xmlns:a", kNsA}, {"xmlns:r", kNsR}, {"xmlns:p", kNsP}};
  switch (v.last_view) {
    case ViewKind::normal: break;
    case ViewKind::outline: root.push_back({"lastView", "outlineView"}); break;
    case ViewKind::slideSorter: root.push_back({"lastView", "sldSorterView"}); break;
    case ViewKind::notesPage: root.push_back({"lastView", "notesView"}); break;
    case ViewKind::reading: root.push_back({"lastView", "sldView"}); break;
  }
  ooxml::xml_write_start(w, "p:viewPr", root);

  ooxml::xml_write_start(w, "p:normalViewPr");
  ooxml::xml_write_empty(w, "p:restoredLeft", {{"sz", decimal(v.restored_left)}});
  ooxml::xml_write_empty(w, "p:restoredTop", {{"sz", decimal(v.restored_top)}});
  ooxml::xml_write_end(w, "p:normalViewPr");

  ooxml::xml_write_start(w, "p:slideViewPr");
  std::vector<ooxml::XmlWriteAttr> csld = {{"snapToGrid", v.snap_to_grid ? "1" : "0"}};
  if (v.show_guides) csld.push_back({"showGuides", "1"});
  ooxml::xml_write_start(w, "p:cSldViewPr", csld);
  if (v.zoom) ooxml::xml_write_start(w, "p:cViewPr");
  else ooxml::xml_write_start(w, "p:cViewPr", {{"varScale", "1"}});
  write_scale(w, v.zoom.value_or(100));
  ooxml::xml_write_end(w, "p:cViewPr");
  if (v.guides.empty()) {
    ooxml::xml_write_empty(w, "p:guideLst");
  } else {
    ooxml::xml_write_start(w, "p:guideLst");
    for (const Guide& g : v.guides) {
      std::string pos = decimal(eighth_points(g.pos));
      if (g.orient == GuideOrient::horizontal) ooxml::xml_write_empty(w, "p:guide", {{"orient", "horz"}, {"pos", pos}});
      else ooxml::xml_write_empty(w, "p:guide", {{"pos", pos}});
    }
    ooxml::xml_write_end(w, "p:guideLst");
  }
  ooxml::xml_write_end(w, "p:cSldViewPr");
  ooxml::xml_write_end(w, "p:slideViewPr");

  ooxml::xml_write_start(w, "p:sorterViewPr");
  ooxml::xml_write_start(w, "p:cViewPr");
  write_scale(w, v.sorter_zoom);
  ooxml::xml_write_end(w, "p:cViewPr");
  ooxml::xml_write_end(w, "p:sorterViewPr");

  std::string grid = decimal(v.grid_spacing);
  ooxml::xml_write_empty(w, "p:gridSpacing", {{"cx", grid}, {"cy", grid}});

  ooxml::xml_write_start(w, "p:extLst");
  ooxml::xml_write_start(w, "p:ext", {{"uri", kDravoViewExtUri}});
  std::vector<ooxml::XmlWriteAttr> view = {{"xmlns:cv", kDravoViewNamespace},
                                           {"showGrid", v.show_grid ? "1" : "0"},
                                           {"showRuler", v.show_ruler ? "1" : "0"},
                                           {"smartGuides", v.snap_to_shapes ? "1" : "0"}};
  if (v.last_view == ViewKind::reading) view.push_back({"lastView", "reading"});
  auto colours = guide_color_entries(v.guides);
  if (colours.empty()) {
    ooxml::xml_write_empty(w, "cv:view", view);
  } else {
    ooxml::xml_write_start(w, "cv:view", view);
    for (const auto& [idx, val] : colours) ooxml::xml_write_empty(w, "cv:guideClr", {{"idx", idx}, {"val", val}});
    ooxml::xml_write_end(w, "cv:view");
  }
  ooxml::xml_write_end(w, "p:ext");
  ooxml::xml_write_end(w, "p:extLst");
  ooxml::xml_write_end(w, "p:viewPr");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

}  // namespace dravo::pptx
