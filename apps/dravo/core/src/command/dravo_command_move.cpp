// An edit command's moves, compiled here once.
#include "command/dravo_command.hpp"

namespace dravo::core {

DravoCommand::DravoCommand(DravoCommand&&) noexcept = default;
DravoCommand& DravoCommand::operator=(DravoCommand&&) noexcept = default;

}  // namespace dravo::core
