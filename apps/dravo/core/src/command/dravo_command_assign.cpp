// An edit command's copy assignment and comparison, compiled here once.
#include "command/dravo_command.hpp"

namespace dravo::core {

DravoCommand& DravoCommand::operator=(const DravoCommand&) = default;

bool operator==(const DravoCommand& a, const DravoCommand& b) {
  return static_cast<const CommandPayload&>(a) == static_cast<const CommandPayload&>(b);
}

}  // namespace dravo::core
