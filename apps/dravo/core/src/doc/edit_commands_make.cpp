// The kinds that the slide, section, setting, restore and media handlers
// build as inverses, compiled here once (see command/dravo_command_make.hpp).
#include "command/dravo_command_make_def.hpp"

namespace dravo::core {

template DravoCommand make_command<MoveSlide>(MoveSlide);
template DravoCommand make_command<SetSlideBackground>(SetSlideBackground);
template DravoCommand make_command<RenameSection>(RenameSection);
template DravoCommand make_command<MoveSection>(MoveSection);
template DravoCommand make_command<SetViewProps>(SetViewProps);
template DravoCommand make_command<RestoreSlideContent>(RestoreSlideContent);
template DravoCommand make_command<RestoreSlideSize>(RestoreSlideSize);
template DravoCommand make_command<RestoreDesign>(RestoreDesign);
template DravoCommand make_command<RemoveMedia>(RemoveMedia);
template DravoCommand make_command<RestoreMedia>(RestoreMedia);

}  // namespace dravo::core
