#pragma once
// JSON conversions of the values the DrawingML readers and writers take and
// give, for the tool and the tests: each record type's codec is instantiated
// once, in drawing_json.cpp. Readers give the JSON reader's message as the
// error text.

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "model/connector/connector.hpp"
#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "model/outline/line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "model/theme/theme.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

// A line with its two ends: {"line":…,"head":…,"tail":…}.
struct LineWithEnds {
  Line line;
  ArrowEnd head;
  ArrowEnd tail;
  friend bool operator==(const LineWithEnds&, const LineWithEnds&) = default;
};

// A geometry with its adjust values: {"geometry":…,"adjust":{…}}.
struct GeometryValue {
  Preset geometry;
  AdjustValues adjust;
  friend bool operator==(const GeometryValue&, const GeometryValue&) = default;
};

template <class T>
using JsonRead = std::expected<T, std::string>;

std::string color_to_json(const Color& v);
JsonRead<Color> color_from_json(std::string_view text);
std::string fill_to_json(const Fill& v);
JsonRead<Fill> fill_from_json(std::string_view text);
std::string line_to_json(const LineWithEnds& v);
JsonRead<LineWithEnds> line_from_json(std::string_view text);
std::string xfrm_data_to_json(const XfrmData& v);
std::string transform_to_json(const Transform& v);
JsonRead<Transform> transform_from_json(std::string_view text);
std::string geometry_to_json(const GeometryValue& v);
JsonRead<GeometryValue> geometry_from_json(std::string_view text);
std::string theme_to_json(const Theme& v);
JsonRead<Theme> theme_from_json(std::string_view text);
// A JSON string literal of the text.
std::string json_string(std::string_view text);

}  // namespace dravo::pptx
