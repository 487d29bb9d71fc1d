#include "pptx/master_pieces/master_pieces_read.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/design/default_text_style.hpp"
#include "model/design/default_master.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/text/text_functions.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;
using ooxml::xml_child_elements;

constexpr std::array<std::string_view, 48> kPatternPresets = {
    "pct5",     "pct10",     "pct20",      "pct25",      "pct30",      "pct40",      "pct50",    "pct60",
    "pct70",    "pct75",     "pct80",      "pct90",      "horz",       "vert",       "ltHorz",   "ltVert",
    "dkHorz",   "dkVert",    "narHorz",    "narVert",    "dashHorz",   "dashVert",   "cross",    "dnDiag",
    "upDiag",   "ltDnDiag",  "ltUpDiag",   "dkDnDiag",   "dkUpDiag",   "wdDnDiag",   "wdUpDiag", "dashDnDiag",
    "dashUpDiag", "diagCross", "smCheck",  "lgCheck",    "smGrid",     "lgGrid",     "dotGrid",  "smConfetti",
    "lgConfetti", "horzBrick", "diagBrick", "solidDmnd", "openDmnd",   "dotDmnd",    "plaid",    "sphere"};

std::string level_name(std::size_t n) { return "lvl" + std::to_string(n) + "pPr"; }

const XmlElement* list_style_of(const XmlElement* tx_body) {
  return tx_body ? xml_child(*tx_body, "lstStyle") : nullptr;
}

std::optional<ThemeColorSlot> slot_from_scheme_name(std::string_view name) {
  if (name == "dk1" || name == "tx1") return ThemeColorSlot::dark1;
  if (name == "lt1" || name == "bg1") return ThemeColorSlot::light1;
  if (name == "dk2" || name == "tx2") return ThemeColorSlot::dark2;
  if (name == "lt2" || name == "bg2") return ThemeColorSlot::light2;
  if (name == "accent1") return ThemeColorSlot::accent1;
  if (name == "accent2") return ThemeColorSlot::accent2;
  if (name == "accent3") return ThemeColorSlot::accent3;
  if (name == "accent4") return ThemeColorSlot::accent4;
  if (name == "accent5") return ThemeColorSlot::accent5;
  if (name == "accent6") return ThemeColorSlot::accent6;
  if (name == "hlink") return ThemeColorSlot::hyperlink;
  if (name == "folHlink") return ThemeColorSlot::followedHyperlink;
  return std::nullopt;
}

bool switch_on(const XmlElement& hf, std::string_view name) {
  auto v = xml_attr(hf, name);
  auto b = v ? ooxml::xml_parse_bool(*v) : std::nullopt;
  return b.value_or(true);
}

std::optional<Background> read_gradient(const XmlElement& grad, DrawingReadContext& ctx) {
  std::vector<BgStop> stops;
  if (const XmlElement* list = xml_child(grad, "gsLst"))
    for (const XmlElement& gs : xml_child_elements(*list))
      if (gs.name == "gs")
        if (auto stop = read_bg_gradient_stop(gs, ctx)) stops.push_back(*stop);
  if (stops.size() < 2) return std::nullopt;
  std::stable_sort(stops.begin(), stops.end(), [](const BgStop& a, const BgStop& b) { return a.pos < b.pos; });
  if (stops.size() > 10) stops.resize(10);
  BgGradient g;
  g.stops = std::move(stops);
  const XmlElement* path = xml_child(grad, "path");
  auto path_kind = path ? xml_attr(*path, "path") : std::nullopt;
  if (path_kind) {
    g.shape = *path_kind == "circle" ? GradientShape::circle
                                     : (*path_kind == "rect" ? GradientShape::rect : GradientShape::shape);
    g.angle_deg = 0;
  } else {
    g.shape = GradientShape::linear;
    const XmlElement* lin = xml_child(grad, "lin");
    auto ang = lin ? xml_attr(*lin, "ang") : std::nullopt;
    auto v = ang ? ooxml::xml_parse_i64(*ang) : std::nullopt;
    g.angle_deg = v ? static_cast<double>(*v) / 60000.0 : 0.0;
  }
  return Background{std::move(g)};
}

Color colour_or(const XmlElement* holder, Color fallback, DrawingReadContext& ctx) {
  if (!holder) return fallback;
  auto c = read_color_choice(*holder, ctx);
  return c ? *c : fallback;
}

}  // namespace

std::optional<PlaceholderKind> placeholder_kind_from_type(std::string_view type, bool title_flag) {
  if (type == "title" || type == "ctrTitle") return title_flag ? PlaceholderKind::centeredTitle : PlaceholderKind::title;
  if (type == "subTitle") return PlaceholderKind::subtitle;
  if (type == "body" || type == "obj" || type == "dgm" || type == "media" || type == "clipArt")
    return PlaceholderKind::body;
  if (type == "pic") return PlaceholderKind::picture;
  if (type == "chart") return PlaceholderKind::chart;
  if (type == "tbl") return PlaceholderKind::table;
  if (type == "dt") return PlaceholderKind::dateTime;
  if (type == "ftr") return PlaceholderKind::footer;
  if (type == "sldNum") return PlaceholderKind::slideNumber;
  return std::nullopt;
}

std::pair<BodyProps, bool> read_placeholder_body_props(const XmlElement* tx_body, BodyProps defaults, bool vertical,
                                                       DrawingReadContext& ctx) {
  const XmlElement* body_pr = tx_body ? xml_child(*tx_body, "bodyPr") : nullptr;
  if (!body_pr) return {defaults, vertical};
  XmlElement copy = *body_pr;
  auto it = std::find_if(copy.attrs.begin(), copy.attrs.end(), [](const auto& a) { return a.name == "vert"; });
  if (it != copy.attrs.end()) {
    if (it->value != "horz") vertical = true;
    copy.attrs.erase(it);
  }
  read_body_props(copy, defaults, ctx);
  return {defaults, vertical};
}

LevelStyle read_level_style(const XmlElement& level, DrawingReadContext& ctx) {
  LevelStyle s;
  s.paragraph = read_paragraph_props(level, ctx);
  if (const XmlElement* def = xml_child(level, "defRPr")) s.run = read_run_props(*def, ctx);
  if (auto v = xml_attr(level, "marL")) s.margin_left = ooxml::xml_parse_i64(*v);
  if (auto v = xml_attr(level, "indent")) s.indent = ooxml::xml_parse_i64(*v);
  return s;
}

LevelStyle read_list_style_level1(const XmlElement* tx_body, DrawingReadContext& ctx) {
  const XmlElement* list = list_style_of(tx_body);
  const XmlElement* lvl = list ? xml_child(*list, "lvl1pPr") : nullptr;
  return lvl ? read_level_style(*lvl, ctx) : LevelStyle{};
}

std::vector<LevelStyle> read_list_style_levels(const XmlElement* tx_body, DrawingReadContext& ctx) {
  std::vector<LevelStyle> out;
  const XmlElement* list = list_style_of(tx_body);
  if (!list) return out;
  for (std::size_t n = 2; n <= 9; ++n) {
    const XmlElement* lvl = xml_child(*list, level_name(n));
    out.push_back(lvl ? read_level_style(*lvl, ctx) : LevelStyle{});
  }
  while (!out.empty() && text_style_is_default(out.back())) out.pop_back();
  return out;
}

std::vector<LevelStyle> read_level_style_list(const XmlElement* style, const std::vector<LevelStyle>& defaults,
                                              DrawingReadContext& ctx) {
  if (!style) return defaults;
  std::vector<LevelStyle> out;
  for (std::size_t n = 1; n <= 9; ++n) {
    if (const XmlElement* lvl = xml_child(*style, level_name(n))) out.push_back(read_level_style(*lvl, ctx));
    else if (n > 1) out.push_back(out.back());
    else out.push_back(defaults.empty() ? LevelStyle{} : defaults.front());
  }
  return out;
}

TextStyles read_text_styles(const XmlElement* tx_styles, DrawingReadContext& ctx) {
  TextStyles defaults = default_text_style();
  if (!tx_styles) return defaults;
  TextStyles out;
  out.title = read_level_style_list(xml_child(*tx_styles, "titleStyle"), defaults.title, ctx);
  out.body = read_level_style_list(xml_child(*tx_styles, "bodyStyle"), defaults.body, ctx);
  out.other = read_level_style_list(xml_child(*tx_styles, "otherStyle"), defaults.other, ctx);
  return out;
}

ColorMap read_color_map(const XmlElement* clr_map) {
  ColorMap map;
  if (!clr_map) return map;
  auto take = [&](std::string_view name, ThemeColorSlot& slot) {
    if (auto v = xml_attr(*clr_map, name))
      if (auto s = slot_from_scheme_name(*v)) slot = *s;
  };
  take("bg1", map.bg1);
  take("tx1", map.tx1);
  take("bg2", map.bg2);
  take("tx2", map.tx2);
  return map;
}

ThemeColorSlot slot_under_map(ThemeColorSlot slot, const ColorMap& from, const ColorMap& to) {
  if (slot == from.tx1) return to.tx1;
  if (slot == from.bg1) return to.bg1;
  if (slot == from.tx2) return to.tx2;
  if (slot == from.bg2) return to.bg2;
  return slot;
}

RunProperties run_props_under_map(RunProperties run, const ColorMap& from, const ColorMap& to) {
  if (from == to) return run;
  for (std::optional<Color>* c : {&run.color, &run.highlight})
    if (*c)
      if (auto* theme = std::get_if<ColorTheme>(&**c)) theme->slot = slot_under_map(theme->slot, from, to);
  return run;
}

HfFlags read_hf_flags(const XmlElement* hf) {
  if (!hf) return {};
  return {switch_on(*hf, "dt"), switch_on(*hf, "ftr"), switch_on(*hf, "sldNum")};
}

HeaderFooter read_master_header_footer(const XmlElement* hf, const std::vector<HeaderFooterSource>& sources,
                                       bool title_hides) {
  HfFlags flags = read_hf_flags(hf);
  HeaderFooter out;
  if (!flags.dt) {
    out.date = HfDateOff{};
  } else {
    out.date = HfDateAuto{1};
    for (const HeaderFooterSource& s : sources) {
      if (s.kind != PlaceholderKind::dateTime) continue;
      if (s.field) {
        if (const auto* dt = std::get_if<FieldDateTime>(&*s.field)) {
          out.date = HfDateAuto{dt->format};
          break;
        }
      } else if (!s.text.empty()) {
        out.date = HfDateFixed{s.text};
        break;
      }
    }
  }
  if (flags.ftr) {
    out.footer = std::string();
    for (const HeaderFooterSource& s : sources)
      if (s.kind == PlaceholderKind::footer && !s.text.empty()) {
        out.footer = s.text;
        break;
      }
  }
  out.slide_number = flags.sld_num;
  out.not_on_title = title_hides && (flags.dt || flags.ftr || flags.sld_num);
  return out;
}

bool is_known_background_pattern(std::string_view preset) {
  return std::find(kPatternPresets.begin(), kPatternPresets.end(), preset) != kPatternPresets.end();
}

std::optional<Background> read_background_props(const XmlElement& bg, DrawingReadContext& ctx) {
  const XmlElement* pr = xml_child(bg, "bgPr");
  if (!pr) {
    const XmlElement* ref = xml_child(bg, "bgRef");
    if (!ref) return std::nullopt;
    auto c = read_color_choice(*ref, ctx);
    if (!c) return std::nullopt;
    auto idx_text = xml_attr(*ref, "idx");
    auto idx = idx_text ? ooxml::xml_parse_u32(*idx_text) : std::nullopt;
    return Background{BackgroundStyle{idx.value_or(1001), *c}};
  }
  if (const XmlElement* grad = xml_child(*pr, "gradFill"))
    if (auto g = read_gradient(*grad, ctx)) return g;
  if (const XmlElement* patt = xml_child(*pr, "pattFill")) {
    PatternFill p;
    p.preset = std::string(xml_attr(*patt, "prst").value_or("pct5"));
    if (!is_known_background_pattern(p.preset))
      warnings_push(ctx.sink, NewWarning("pptx.background.pattern").with_param("preset", p.preset));
    p.fg = colour_or(xml_child(*patt, "fgClr"), Color{Rgb{0, 0, 0}}, ctx);
    p.bg = colour_or(xml_child(*patt, "bgClr"), Color{Rgb{0xFF, 0xFF, 0xFF}}, ctx);
    return Background{std::move(p)};
  }
  if (auto fill = read_fill(*pr, ctx)) return Background{std::move(*fill)};
  return std::nullopt;
}

std::vector<std::string> collect_layout_id_targets(const XmlElement* id_list, const ooxml::Package& pkg,
                                                   std::string_view master_part) {
  std::vector<std::string> out;
  if (!id_list) return out;
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, master_part);
  auto master = ooxml::part_name_from_str(master_part);
  if (!rels || !master) return out;
  for (const XmlElement& entry : xml_child_elements(*id_list)) {
    if (entry.name != "sldLayoutId") continue;
    for (const ooxml::XmlAttribute& a : entry.attrs) {
      if (a.name != "id") continue;
      const ooxml::Relationship* rel = ooxml::find_relationship_by_id(*rels, a.value);
      if (!rel || rel->target_mode != ooxml::TargetMode::Internal) continue;
      auto target = ooxml::resolve_relative_target(*master, rel->target);
      if (!target) continue;
      out.push_back(target->str());
      break;
    }
  }
  return out;
}

}  // namespace dravo::pptx
