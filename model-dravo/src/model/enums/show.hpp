#pragma once
// Unit enumerations of the view and the slide show. Names as in
// enums/text.hpp.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/enums/unit_enum_decl.hpp"

namespace dravo {

enum class ViewKind : std::uint8_t { normal, outline, slideSorter, notesPage, reading };
inline constexpr std::array<std::string_view, 5> kViewKindNames = {
    "normal", "outline", "slideSorter", "notesPage", "reading"};

enum class GuideOrient : std::uint8_t { vertical, horizontal };
inline constexpr std::array<std::string_view, 2> kGuideOrientNames = {"vertical", "horizontal"};

enum class ShowType : std::uint8_t { speaker, window, kiosk };
inline constexpr std::array<std::string_view, 3> kShowTypeNames = {"speaker", "window", "kiosk"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<ViewKind>) {
  return declare_unit_enum<ViewKind>("ViewKind", kViewKindNames);
}
template <class = void>
constexpr auto json_declaration(json::For<GuideOrient>) {
  return declare_unit_enum<GuideOrient>("GuideOrient", kGuideOrientNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ShowType>) {
  return declare_unit_enum<ShowType>("ShowType", kShowTypeNames);
}

}  // namespace dravo
