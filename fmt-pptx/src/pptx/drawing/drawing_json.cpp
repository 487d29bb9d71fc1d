/*
 * Binds the drawing values to the JSON library through thin functions, one per value type and
 * direction. The three json_declaration overloads describe record types field by field; the
 * conversions below them go through json::to_json or json::read_json_text_or_message, the latter
 * giving a value or an error text. XfrmData is only written here, not read back.
 */
#include "pptx/drawing/drawing_json.hpp"

#include "model/geometry_json/preset_json.hpp"
#include "json/json.hpp"

namespace dravo::pptx {

// The overload is picked by its json::For tag type. Its return type is deduced, so it must be
// defined before it is used, and the declarations therefore stand above the conversions. The
// quoted names are the JSON keys; renaming one changes the text written and accepted.
constexpr auto json_declaration(json::For<LineWithEnds>) {
  using json::field;
  return json::record<LineWithEnds>("LineWithEnds", field("line", &LineWithEnds::line),
                                    field("head", &LineWithEnds::head).defaulted(),
                                    field("tail", &LineWithEnds::tail).defaulted());
}

constexpr auto json_declaration(json::For<GeometryValue>) {
  using json::field;
  return json::record<GeometryValue>("GeometryValue", field("geometry", &GeometryValue::geometry),
                                     field("adjust", &GeometryValue::adjust).defaulted());
}

// Some keys differ in spelling from their members, such as flipH for flip_h. The two child fields
// are marked omit_if_default, unlike the seven before them.
constexpr auto json_declaration(json::For<XfrmData>) {
  using json::field;
  return json::record<XfrmData>("XfrmData", field("x", &XfrmData::x), field("y", &XfrmData::y),
                                field("cx", &XfrmData::cx), field("cy", &XfrmData::cy), field("rot", &XfrmData::rot),
                                field("flipH", &XfrmData::flip_h), field("flipV", &XfrmData::flip_v),
                                field("childOffset", &XfrmData::child_offset).optional().omit_if_default(),
                                field("childExtent", &XfrmData::child_extent).optional().omit_if_default());
}

std::string color_to_json(const Color& v) { return json::to_json(v); }
JsonRead<Color> color_from_json(std::string_view text) { return json::read_json_text_or_message<Color>(text); }
std::string fill_to_json(const Fill& v) { return json::to_json(v); }
JsonRead<Fill> fill_from_json(std::string_view text) { return json::read_json_text_or_message<Fill>(text); }
std::string line_to_json(const LineWithEnds& v) { return json::to_json(v); }
JsonRead<LineWithEnds> line_from_json(std::string_view text) { return json::read_json_text_or_message<LineWithEnds>(text); }
std::string xfrm_data_to_json(const XfrmData& v) { return json::to_json(v); }
std::string transform_to_json(const Transform& v) { return json::to_json(v); }
JsonRead<Transform> transform_from_json(std::string_view text) { return json::read_json_text_or_message<Transform>(text); }
std::string geometry_to_json(const GeometryValue& v) { return json::to_json(v); }
JsonRead<GeometryValue> geometry_from_json(std::string_view text) { return json::read_json_text_or_message<GeometryValue>(text); }
std::string theme_to_json(const Theme& v) { return json::to_json(v); }
JsonRead<Theme> theme_from_json(std::string_view text) { return json::read_json_text_or_message<Theme>(text); }
// The view is copied into a std::string first, so to_json is called with a string value.
std::string json_string(std::string_view text) { return json::to_json(std::string(text)); }

}  // namespace dravo::pptx
