#include "pptx/text/text_functions.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "coremodel/color/quoted_text.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"

namespace dravo::pptx {

namespace {

template <class T>
void overlay(std::optional<T>& out, const std::optional<T>& over) {
  if (over) out = over;
}

template <class T>
std::optional<T> difference(const std::optional<T>& props, const std::optional<T>& base) {
  if (!props || props == base) return std::nullopt;
  return props;
}

std::string decimal(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

TextParagraphProps overlay_paragraph_props(const TextParagraphProps& base, const TextParagraphProps& over) {
  TextParagraphProps out = base;
  overlay(out.alignment, over.alignment);
  overlay(out.bullet, over.bullet);
  overlay(out.spacing_before, over.spacing_before);
  overlay(out.spacing_after, over.spacing_after);
  overlay(out.line_spacing, over.line_spacing);
  return out;
}

TextParagraphProps paragraph_props_difference(const TextParagraphProps& props, const TextParagraphProps& base) {
  TextParagraphProps out;
  out.alignment = difference(props.alignment, base.alignment);
  out.bullet = difference(props.bullet, base.bullet);
  out.spacing_before = difference(props.spacing_before, base.spacing_before);
  out.spacing_after = difference(props.spacing_after, base.spacing_after);
  out.line_spacing = difference(props.line_spacing, base.line_spacing);
  out.level = 0;
  return out;
}

RunProperties run_props_difference(const RunProperties& props, const RunProperties& base) {
  RunProperties out;
  out.font = difference(props.font, base.font);
  out.size = difference(props.size, base.size);
  out.bold = difference(props.bold, base.bold);
  out.italic = difference(props.italic, base.italic);
  out.underline = difference(props.underline, base.underline);
  out.strike = difference(props.strike, base.strike);
  out.color = difference(props.color, base.color);
  out.highlight = difference(props.highlight, base.highlight);
  out.vertical_align = difference(props.vertical_align, base.vertical_align);
  return out;
}

TextField text_field_from_type(std::string_view type) {
  constexpr std::string_view kDateTime = "datetime";
  if (type == "slidenum") return FieldSlideNumber{};
  if (type == kDateTime) return FieldDateTime{0};
  if (type.starts_with(kDateTime)) {
    std::string_view rest = type.substr(kDateTime.size());
    if (rest != "+" && rest != "-") {
      if (rest.front() == '+') rest.remove_prefix(1);
      bool digits = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (digits) {
        unsigned v = 0;
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        if (r.ec == std::errc() && v >= 1 && v <= 13) return FieldDateTime{static_cast<std::uint8_t>(v)};
      }
    }
  }
  return FieldOther{std::string(type)};
}

std::string field_type_text(const TextField& field) {
  if (std::holds_alternative<FieldSlideNumber>(field)) return "slidenum";
  if (const auto* d = std::get_if<FieldDateTime>(&field))
    return d->format == 0 ? std::string("datetime") : "datetime" + decimal(d->format);
  return std::get<FieldOther>(field).type;
}

TextParagraph paragraph_from_text(std::string_view text) {
  TextParagraph p;
  if (!text.empty()) {
    TextRun run;
    run.text = std::string(text);
    p.runs.push_back(std::move(run));
  }
  return p;
}

std::optional<std::string> validate_body_props(const BodyProps& props) {
  if (props.columns < 1 || props.columns > 16) return decimal(props.columns) + " text columns (1\xE2\x80\x93" "16)";
  if (props.column_spacing < 0) return std::string("negative column spacing");
  if (props.font_scale < 1000 || props.font_scale > 100000)
    return "font scale " + decimal(props.font_scale) + " out of range";
  if (props.line_reduction > 100000) return "line reduction " + decimal(props.line_reduction) + " out of range";
  return std::nullopt;
}

std::optional<std::string> validate_custom_shows(const std::vector<CustomShow>& shows,
                                                 const std::set<std::uint64_t>& slide_ids) {
  std::unordered_set<std::uint32_t> ids;
  std::unordered_set<std::string> names;
  for (const CustomShow& show : shows) {
    if (!ids.insert(show.id).second) return "custom show id " + decimal(show.id) + " is used twice";
    std::string name(ooxml::xml_trim_white_space(show.name));
    if (name.empty()) return std::string("a custom show needs a name");
    if (!names.insert(name).second) return "custom show name " + quoted_text(name) + " is used twice";
    for (std::uint64_t id : show.slide_ids)
      if (!slide_ids.contains(id)) return "custom show " + quoted_text(name) + ": unknown slide " + decimal(id);
  }
  return std::nullopt;
}

std::optional<BgStop> read_bg_gradient_stop(const ooxml::XmlElement& gs, DrawingReadContext& ctx) {
  if (gs.name != "gs") return std::nullopt;
  std::int64_t pos = 0;
  if (auto text = ooxml::xml_attr(gs, "pos")) pos = ooxml::xml_parse_i64(*text).value_or(0);
  auto color = read_color_with_alpha(gs, ctx);
  if (!color) return std::nullopt;
  BgStop stop;
  stop.pos = std::clamp(static_cast<double>(pos) / 100000.0, 0.0, 1.0);
  stop.color = color->first;
  stop.transparency = std::clamp(1.0 - color->second, 0.0, 1.0);
  return stop;
}

}  // namespace dravo::pptx
