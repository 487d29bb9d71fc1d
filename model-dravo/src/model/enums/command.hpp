/*
 * Defines the choices that edit commands carry, each paired with an array of JSON names in the
 * same order. A json_declaration overload joins the two, so a value's number is its index in the
 * array and both must be changed together.
 */
#pragma once
// Unit enumerations carried by edit commands (align, distribute, z-order,
// slide size, master text styles). Names as in enums/text.hpp.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/enums/unit_enum_decl.hpp"

namespace dravo {

enum class AlignRelativeTo : std::uint8_t { slide, selection };
inline constexpr std::array<std::string_view, 2> kAlignRelativeToNames = {"slide", "selection"};

// Grouped by axis: 0 to 2 place shapes horizontally and 3 to 5 vertically, so centerH sits between
// left and right, and centerV between top and bottom.
enum class AlignMode : std::uint8_t { left, centerH, right, top, centerV, bottom };
inline constexpr std::array<std::string_view, 6> kAlignModeNames = {
    "left", "centerH", "right", "top", "centerV", "bottom"};

enum class DistributeAxis : std::uint8_t { horizontal, vertical };
inline constexpr std::array<std::string_view, 2> kDistributeAxisNames = {"horizontal", "vertical"};

// The single-step moves come first and the moves to either end after them; bringToFront is 2, not
// 1.
enum class ZOrderOp : std::uint8_t { bringForward, sendBackward, bringToFront, sendToBack };
inline constexpr std::array<std::string_view, 4> kZOrderOpNames = {
    "bringForward", "sendBackward", "bringToFront", "sendToBack"};

enum class SlideSizeScale : std::uint8_t { none, fit, maximize };
inline constexpr std::array<std::string_view, 3> kSlideSizeScaleNames = {"none", "fit", "maximize"};

// Same three names and order as the lists of TextStyles, so a kind corresponds to one list there.
enum class MasterTextKind : std::uint8_t { title, body, other };
inline constexpr std::array<std::string_view, 3> kMasterTextKindNames = {"title", "body", "other"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<AlignRelativeTo>) {
  return declare_unit_enum<AlignRelativeTo>("AlignRelativeTo", kAlignRelativeToNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AlignMode>) {
  return declare_unit_enum<AlignMode>("AlignMode", kAlignModeNames);
}
template <class = void>
constexpr auto json_declaration(json::For<DistributeAxis>) {
  return declare_unit_enum<DistributeAxis>("DistributeAxis", kDistributeAxisNames);
}
template <class = void>
constexpr auto json_declaration(json::For<ZOrderOp>) {
  return declare_unit_enum<ZOrderOp>("ZOrderOp", kZOrderOpNames);
}
template <class = void>
constexpr auto json_declaration(json::For<SlideSizeScale>) {
  return declare_unit_enum<SlideSizeScale>("SlideSizeScale", kSlideSizeScaleNames);
}
template <class = void>
constexpr auto json_declaration(json::For<MasterTextKind>) {
  // Written as "title", "body" or "other", which are also the keys of the TextStyles object.
  return declare_unit_enum<MasterTextKind>("MasterTextKind", kMasterTextKindNames);
}

}  // namespace dravo
