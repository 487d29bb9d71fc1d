/*
 * Defines the closed sets of choices a chart can hold and ties each to its JSON spelling. Every
 * enumeration has a parallel array of names, and the two are linked by position alone: the value
 * numbered i is written as the name at index i. A json_declaration overload then hands the array
 * to declare_unit_enum, which is what the JSON reader and writer work from. To add a value, put it
 * at the same place in the enumeration and the array, raise the array's size, and extend the
 * expected list in enums_json_test.cpp.
 */
#pragma once
// Unit enumerations of charts. Names as in enums/text.hpp.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/enums/unit_enum_decl.hpp"

namespace dravo {

enum class BarDirection : std::uint8_t { column, bar };
// The size is spelled out, so one name too many fails to compile, but one too few compiles and
// leaves an empty name at the end.
inline constexpr std::array<std::string_view, 2> kBarDirectionNames = {"column", "bar"};

enum class BarGrouping : std::uint8_t { standard, clustered, stacked, percentStacked };
inline constexpr std::array<std::string_view, 4> kBarGroupingNames = {
    "standard", "clustered", "stacked", "percentStacked"};

enum class ScatterStyle : std::uint8_t { marker, lineMarker, line, smoothMarker, smooth };
inline constexpr std::array<std::string_view, 5> kScatterStyleNames = {
    "marker", "lineMarker", "line", "smoothMarker", "smooth"};

// A value-initialised DisplayBlanksAs is gap, the entry numbered 0; putting another entry first
// would change that.
enum class DisplayBlanksAs : std::uint8_t { gap, zero, span };
inline constexpr std::array<std::string_view, 3> kDisplayBlanksAsNames = {"gap", "zero", "span"};

enum class LegendPosition : std::uint8_t { top, bottom, left, right, topRight };
inline constexpr std::array<std::string_view, 5> kLegendPositionNames = {
    "top", "bottom", "left", "right", "topRight"};

// Here none comes last, so a zero value means nextTo. MarkerSymbol is the other way round, with
// none at 0.
enum class TickLabelPosition : std::uint8_t { nextTo, high, low, none };
inline constexpr std::array<std::string_view, 4> kTickLabelPositionNames = {"nextTo", "high", "low",
                                                                             "none"};

enum class AxisGroup : std::uint8_t { primary, secondary };
inline constexpr std::array<std::string_view, 2> kAxisGroupNames = {"primary", "secondary"};

// The order is alphabetical and says nothing about placement. Numbers do not carry over from
// LegendPosition: left is 5 here and 2 there.
enum class LabelPosition : std::uint8_t {
  bestFit, bottom, center, insideBase, insideEnd, left, outsideEnd, right, top
};
inline constexpr std::array<std::string_view, 9> kLabelPositionNames = {
    "bestFit", "bottom", "center",     "insideBase", "insideEnd",
    "left",    "outsideEnd", "right", "top"};

enum class ErrorBarDirection : std::uint8_t { x, y };
inline constexpr std::array<std::string_view, 2> kErrorBarDirectionNames = {"x", "y"};

enum class ErrorBarType : std::uint8_t { both, plus, minus };
inline constexpr std::array<std::string_view, 3> kErrorBarTypeNames = {"both", "plus", "minus"};

// auto_ has its underscore because auto is a C++ keyword; the name table has plain "auto", so the
// underscore never reaches the JSON.
enum class MarkerSymbol : std::uint8_t {
  none, auto_, circle, dash, diamond, dot, plus, square, star, triangle, x
};
inline constexpr std::array<std::string_view, 11> kMarkerSymbolNames = {
    "none", "auto", "circle", "dash", "diamond", "dot", "plus", "square", "star", "triangle", "x"};

// Not interchangeable with LineDash, whose order is solid, dash, dot. Here dot is 1 and dash is 2,
// so a cast between the two types would swap them.
enum class ChartLineDash : std::uint8_t {
  solid, dot, dash, lgDash, dashDot, lgDashDot, lgDashDotDot, sysDash, sysDot,
  sysDashDot, sysDashDotDot
};
inline constexpr std::array<std::string_view, 11> kChartLineDashNames = {
    "solid",   "dot",    "dash",       "lgDash",       "dashDot",      "lgDashDot",
    "lgDashDotDot", "sysDash", "sysDot", "sysDashDot", "sysDashDotDot"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<BarDirection>) {
  // The string is the declaration's own name, which the enumeration test compares with its table;
  // it is not part of the written value. The overload stands in the enumeration's namespace, which
  // argument-dependent lookup searches through the template argument of json::For.
  return declare_unit_enum<BarDirection>("BarDirection", kBarDirectionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<BarGrouping>) {
  return declare_unit_enum<BarGrouping>("BarGrouping", kBarGroupingNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ScatterStyle>) {
  return declare_unit_enum<ScatterStyle>("ScatterStyle", kScatterStyleNames);
}
template <class = void>
constexpr auto json_declaration(json::For<DisplayBlanksAs>) {
  return declare_unit_enum<DisplayBlanksAs>("DisplayBlanksAs", kDisplayBlanksAsNames);
}
template <class = void>
constexpr auto json_declaration(json::For<LegendPosition>) {
  return declare_unit_enum<LegendPosition>("LegendPosition", kLegendPositionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<TickLabelPosition>) {
  return declare_unit_enum<TickLabelPosition>("TickLabelPosition", kTickLabelPositionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AxisGroup>) {
  return declare_unit_enum<AxisGroup>("AxisGroup", kAxisGroupNames);
}
template <class = void>
constexpr auto json_declaration(json::For<LabelPosition>) {
  return declare_unit_enum<LabelPosition>("LabelPosition", kLabelPositionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ErrorBarDirection>) {
  return declare_unit_enum<ErrorBarDirection>("ErrorBarDirection", kErrorBarDirectionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ErrorBarType>) {
  return declare_unit_enum<ErrorBarType>("ErrorBarType", kErrorBarTypeNames);
}
template <class = void>
constexpr auto json_declaration(json::For<MarkerSymbol>) {
  // Passing the array also passes its order, which an error for an unknown name repeats when it
  // lists the accepted ones.
  return declare_unit_enum<MarkerSymbol>("MarkerSymbol", kMarkerSymbolNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ChartLineDash>) {
  return declare_unit_enum<ChartLineDash>("ChartLineDash", kChartLineDashNames);
}

}  // namespace dravo
