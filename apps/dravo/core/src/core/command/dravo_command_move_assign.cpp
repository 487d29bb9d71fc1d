// An edit command's move assignment, compiled here once.
#include "core/command/dravo_command.hpp"

namespace dravo::core {

DravoCommand& DravoCommand::operator=(DravoCommand&&) noexcept = default;

}  // namespace dravo::core
