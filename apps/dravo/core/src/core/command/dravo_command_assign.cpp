// An edit command's copy assignment and comparison, compiled here once.
// A copy is made and moved in: the choice's own copy assignment would build
// every kind's assignment again, for no gain.
#include "core/command/dravo_command.hpp"

namespace dravo::core {

DravoCommand& DravoCommand::operator=(const DravoCommand& other) {
  if (this != &other) *this = DravoCommand(other);
  return *this;
}

bool operator==(const DravoCommand& a, const DravoCommand& b) {
  return static_cast<const CommandPayload&>(a) == static_cast<const CommandPayload&>(b);
}

}  // namespace dravo::core
