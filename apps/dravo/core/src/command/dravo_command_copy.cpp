// An edit command's copy construction and destruction, compiled here once:
// the many-kinded choice makes each a large piece of code.
#include "command/dravo_command.hpp"

namespace dravo::core {

DravoCommand::DravoCommand(const DravoCommand&) = default;
DravoCommand::~DravoCommand() = default;

}  // namespace dravo::core
