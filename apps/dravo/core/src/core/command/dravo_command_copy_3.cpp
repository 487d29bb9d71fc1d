// Copies of the edit commands of kind group 3 (dravo_command_copy.hpp).
#include "core/command/dravo_command_copy_kinds.hpp"

namespace dravo::core {

template DravoCommand copy_command_group<3>(const DravoCommand& from);

}  // namespace dravo::core
