// An edit command's move construction, compiled here once.
#include "core/command/dravo_command.hpp"

namespace dravo::core {

DravoCommand::DravoCommand(DravoCommand&&) noexcept = default;

}  // namespace dravo::core
