#pragma once
// The definition of make_command, for the few units that instantiate it
// for the kinds they list (dravo_command_make.hpp says why).

#include <utility>

#include "command/dravo_command_make.hpp"

namespace dravo::core {

template <class Payload>
DravoCommand make_command(Payload payload) {
  return DravoCommand(std::in_place_type<Payload>, std::move(payload));
}

}  // namespace dravo::core
