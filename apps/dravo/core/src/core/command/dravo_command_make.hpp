#pragma once
// Building a command from the payload of its kind. The construction is
// compiled once (dravo_command_make.cpp, for the kinds listed there) rather
// than in each unit that makes a command: building the many-kinded choice
// also builds the code that destroys any of its kinds.

#include <utility>
#include <vector>

#include "core/command/dravo_command.hpp"

namespace dravo::core {

template <class Payload>
DravoCommand make_command(Payload payload);

inline DravoCommand make_compound(std::vector<DravoCommand> commands) {
  return make_command(Compound{std::move(commands)});
}

}  // namespace dravo::core
