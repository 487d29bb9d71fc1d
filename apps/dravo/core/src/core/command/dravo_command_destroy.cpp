// An edit command's destruction, compiled here once.
#include "core/command/dravo_command.hpp"

namespace dravo::core {

DravoCommand::~DravoCommand() = default;

}  // namespace dravo::core
