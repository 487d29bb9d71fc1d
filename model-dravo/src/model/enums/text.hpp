/*
 * Ties text settings to their JSON names by position alone: each enumeration has a parallel name
 * array, and its json_declaration overload hands the pair to declare_unit_enum, which builds the
 * json::UnitEnum. No enumerator sets an explicit value, so ordinals run from 0 without gaps and
 * can index the arrays. Reordering one side without the other still compiles but gives values the
 * wrong names.
 */
#pragma once
// Unit enumerations of text bodies, paragraphs, runs and placeholders. Each
// enumerator's name is its JSON name (a trailing "_" where the name is a C++
// keyword); the k...Names arrays hold the names in declaration order, which
// is also the order listed in "unknown variant" messages.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/enums/unit_enum_decl.hpp"

namespace dravo {

enum class TextAnchor : std::uint8_t { top, middle, bottom };
inline constexpr std::array<std::string_view, 3> kTextAnchorNames = {"top", "middle", "bottom"};

enum class TextVert : std::uint8_t { horizontal, rotate90, rotate270, stacked };
inline constexpr std::array<std::string_view, 4> kTextVertNames = {"horizontal", "rotate90",
                                                                    "rotate270", "stacked"};

// Here none is a real value with ordinal 0, so a value-initialised Autofit{} means none; another
// enumerator put first would change that.
enum class Autofit : std::uint8_t { none, shrink, resize };
inline constexpr std::array<std::string_view, 3> kAutofitNames = {"none", "shrink", "resize"};

enum class Alignment : std::uint8_t { left, center, right, justify };
inline constexpr std::array<std::string_view, 4> kAlignmentNames = {"left", "center", "right",
                                                                     "justify"};

// Swapping alphaLcPeriod and alphaUcPeriod here but not in the array would write ordinal 2 under
// the other one's name.
enum class AutoNumScheme : std::uint8_t {
  arabicPeriod,
  arabicParenR,
  alphaLcPeriod,
  alphaUcPeriod,
  romanLcPeriod,
  romanUcPeriod
};
inline constexpr std::array<std::string_view, 6> kAutoNumSchemeNames = {
    "arabicPeriod",  "arabicParenR",  "alphaLcPeriod",
    "alphaUcPeriod", "romanLcPeriod", "romanUcPeriod"};

// double_ has ordinal 2 here, so "double" must stay the third name; in CompoundLine the same word
// is second.
enum class Underline : std::uint8_t { none, single, double_, dotted, dashed, wavy, words };
inline constexpr std::array<std::string_view, 7> kUnderlineNames = {
    "none", "single", "double", "dotted", "dashed", "wavy", "words"};

enum class VerticalAlign : std::uint8_t { baseline, superscript, subscript };
inline constexpr std::array<std::string_view, 3> kVerticalAlignNames = {"baseline", "superscript",
                                                                         "subscript"};

// The slots run in major and minor pairs, one pair for each script, so minorEastAsian is 2 * 1 + 1
// = 3. Appending a pair keeps both the pattern and the existing ordinals.
enum class ThemeFontSlot : std::uint8_t {
  majorLatin,
  minorLatin,
  majorEastAsian,
  minorEastAsian,
  majorComplexScript,
  minorComplexScript
};
inline constexpr std::array<std::string_view, 6> kThemeFontSlotNames = {
    "majorLatin",     "minorLatin",         "majorEastAsian",
    "minorEastAsian", "majorComplexScript", "minorComplexScript"};

enum class PlaceholderKind : std::uint8_t {
  title,
  centeredTitle,
  subtitle,
  body,
  picture,
  chart,
  table,
  dateTime,
  footer,
  slideNumber
};
// The rows are laid out for width and carry no grouping; the index counts straight through them,
// so "dateTime" is 5 + 2 = 7, matching its ordinal.
inline constexpr std::array<std::string_view, 10> kPlaceholderKindNames = {
    "title", "centeredTitle", "subtitle", "body",   "picture",
    "chart", "table",         "dateTime", "footer", "slideNumber"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<TextAnchor>) {
  // The type name is a plain string that nothing checks against the template argument, so renaming
  // the enumeration leaves it as it was until it is edited too.
  return declare_unit_enum<TextAnchor>("TextAnchor", kTextAnchorNames);
}
template <class = void>
constexpr auto json_declaration(json::For<TextVert>) {
  return declare_unit_enum<TextVert>("TextVert", kTextVertNames);
}
template <class = void>
constexpr auto json_declaration(json::For<Autofit>) {
  return declare_unit_enum<Autofit>("Autofit", kAutofitNames);
}
template <class = void>
constexpr auto json_declaration(json::For<Alignment>) {
  return declare_unit_enum<Alignment>("Alignment", kAlignmentNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AutoNumScheme>) {
  // The array's length is deduced as the second template argument, here 6, so no count is repeated
  // in this call.
  return declare_unit_enum<AutoNumScheme>("AutoNumScheme", kAutoNumSchemeNames);
}
template <class = void>
constexpr auto json_declaration(json::For<Underline>) {
  return declare_unit_enum<Underline>("Underline", kUnderlineNames);
}
template <class = void>
constexpr auto json_declaration(json::For<VerticalAlign>) {
  return declare_unit_enum<VerticalAlign>("VerticalAlign", kVerticalAlignNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ThemeFontSlot>) {
  return declare_unit_enum<ThemeFontSlot>("ThemeFontSlot", kThemeFontSlotNames);
}
template <class = void>
constexpr auto json_declaration(json::For<PlaceholderKind>) {
  return declare_unit_enum<PlaceholderKind>("PlaceholderKind", kPlaceholderKindNames);
}

}  // namespace dravo
