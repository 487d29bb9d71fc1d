// An edit command's copy construction: the copy is made by the unit of the
// kind's group (dravo_command_copy.hpp) and moved in.
#include "core/command/dravo_command_copy.hpp"

#include <array>
#include <utility>

namespace dravo::core {

static_assert(kCopyGroups == 4, "each group of kinds has its unit, dravo_command_copy_N.cpp");

namespace {

DravoCommand copy_command(const DravoCommand& from) {
  // A command left without a kind by a failed assignment copies as the
  // default command.
  if (from.valueless_by_exception()) return DravoCommand();
  using Copy = DravoCommand (*)(const DravoCommand&);
  static constexpr auto groups = []<std::size_t... G>(std::index_sequence<G...>) {
    return std::array<Copy, kCopyGroups>{&copy_command_group<G>...};
  }(std::make_index_sequence<kCopyGroups>{});
  return groups[from.index() / kCopyGroupSize](from);
}

}  // namespace

DravoCommand::DravoCommand(const DravoCommand& from) : DravoCommand(copy_command(from)) {}

}  // namespace dravo::core
