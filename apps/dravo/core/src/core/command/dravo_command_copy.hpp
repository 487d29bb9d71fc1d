#pragma once
// An edit command's copy construction, split over units by groups of kinds:
// copying every kind in one unit is more code than one unit may take to
// compile. dravo_command_copy.cpp picks the group; each group's unit
// (dravo_command_copy_N.cpp) instantiates the copies of its kinds from
// dravo_command_copy_kinds.hpp.

#include <cstddef>

#include "core/command/dravo_command.hpp"

namespace dravo::core {

inline constexpr std::size_t kCopyGroupSize = 25;
inline constexpr std::size_t kCopyGroups = (kCommandKindCount + kCopyGroupSize - 1) / kCopyGroupSize;

// A copy of `from`, whose kind lies in group G.
template <std::size_t G>
DravoCommand copy_command_group(const DravoCommand& from);

}  // namespace dravo::core
