// An edit command's copy construction, compiled here once: the many-kinded
// choice makes it a large piece of code.
#include "command/dravo_command.hpp"

namespace dravo::core {

DravoCommand::DravoCommand(const DravoCommand&) = default;

}  // namespace dravo::core
