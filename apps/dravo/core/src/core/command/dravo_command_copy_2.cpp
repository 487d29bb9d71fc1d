// Copies of the edit commands of kind group 2 (dravo_command_copy.hpp).
#include "core/command/dravo_command_copy_kinds.hpp"

namespace dravo::core {

template DravoCommand copy_command_group<2>(const DravoCommand& from);

}  // namespace dravo::core
