/*
 * Copies a command through a table of functions, one per kind of the group, each constructing the
 * same kind from the payload held.
 */
#pragma once
// The copies of one group of kinds; included by the group units alone.

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <variant>

#include "core/command/dravo_command_copy.hpp"

namespace dravo::core {

template <std::size_t G>
DravoCommand copy_command_group(const DravoCommand& from) {
  constexpr std::size_t first = G * kCopyGroupSize;
  // The last group may be short: group 3 starts at 75 and holds the remaining 22 of 97 kinds.
  constexpr std::size_t count = std::min(kCopyGroupSize, kCommandKindCount - first);
  using Copy = DravoCommand (*)(const DravoCommand&);
  static constexpr auto table = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Copy, count>{+[](const DravoCommand& c) {
      return DravoCommand(std::in_place_index<first + I>, std::get<first + I>(c));
    }...};
  }(std::make_index_sequence<count>{});
  // The kind must lie in group G; index 80, in group 3, takes entry 5.
  return table[from.index() - first](from);
}

}  // namespace dravo::core
