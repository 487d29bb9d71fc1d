/*
 * Gives each enumeration a JSON form by pairing it with a constexpr array of names: a
 * json_declaration overload, chosen by its json::For tag, passes both to declare_unit_enum. An
 * enumerator's ordinal is the index of its name, so the enumeration and its array must change
 * together and in the same order. The last two overloads do the same for enumerations and arrays
 * that come from the included headers.
 */
#pragma once
// Unit enumerations of shapes, outlines, line ends, gradients and theme
// colours. Names as in enums/text.hpp. `ConnectorKind` is the geometry
// engine's (geometry/preset_kind.hpp) and `ThemeColorSlot` the colour
// code's (color/theme_color_slot.hpp); both are re-exported here.

#include <array>
#include <cstdint>
#include <string_view>

#include "coremodel/color/theme_color_slot.hpp"
#include "model/enums/unit_enum_decl.hpp"
#include "coremodel/geometry/preset_kind.hpp"

namespace dravo {

enum class LineDash : std::uint8_t { solid, dash, dot };
inline constexpr std::array<std::string_view, 3> kLineDashNames = {"solid", "dash", "dot"};

// double_ has ordinal 1 and takes the name at index 1, "double", so the underscore never reaches
// JSON.
enum class CompoundLine : std::uint8_t { single, double_, thickThin, thinThick, triple };
// A name too many for the stated size does not compile, but a name too few leaves an empty view at
// the end, so adding an enumerator means changing the size and the list together.
inline constexpr std::array<std::string_view, 5> kCompoundLineNames = {
    "single", "double", "thickThin", "thinThick", "triple"};

enum class ArrowKind : std::uint8_t { none, triangle, stealth, diamond, oval, arrow };
inline constexpr std::array<std::string_view, 6> kArrowKindNames = {
    "none", "triangle", "stealth", "diamond", "oval", "arrow"};

enum class ArrowSize : std::uint8_t { small, medium, large };
inline constexpr std::array<std::string_view, 3> kArrowSizeNames = {"small", "medium", "large"};

enum class GradientShape : std::uint8_t { linear, circle, rect, shape };
inline constexpr std::array<std::string_view, 4> kGradientShapeNames = {"linear", "circle", "rect",
                                                                         "shape"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<LineDash>) {
  return declare_unit_enum<LineDash>("LineDash", kLineDashNames);
}
template <class = void>
constexpr auto json_declaration(json::For<CompoundLine>) {
  return declare_unit_enum<CompoundLine>("CompoundLine", kCompoundLineNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ArrowKind>) {
  return declare_unit_enum<ArrowKind>("ArrowKind", kArrowKindNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ArrowSize>) {
  return declare_unit_enum<ArrowSize>("ArrowSize", kArrowSizeNames);
}
template <class = void>
constexpr auto json_declaration(json::For<GradientShape>) {
  return declare_unit_enum<GradientShape>("GradientShape", kGradientShapeNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ConnectorKind>) {
  return declare_unit_enum<ConnectorKind>("ConnectorKind", kConnectorKindNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ThemeColorSlot>) {
  // The slot field of ColorTheme in fill/color.hpp takes its JSON form from this overload.
  return declare_unit_enum<ThemeColorSlot>("ThemeColorSlot", kThemeColorSlotNames);
}

}  // namespace dravo
