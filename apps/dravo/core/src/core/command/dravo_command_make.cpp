#include "core/command/dravo_command_make.hpp"

#include <utility>

namespace dravo::core {

template <class Payload>
DravoCommand make_command(Payload payload) {
  return DravoCommand(std::in_place_type<Payload>, std::move(payload));
}

// The kinds built outside the command reader: the inverses the change
// recording and the edit handlers add, and those of the test handlers. All
// are compiled here, once; a further kind is one more line.
template DravoCommand make_command<Compound>(Compound);
template DravoCommand make_command<SetCustomShows>(SetCustomShows);
template DravoCommand make_command<SetShowSettings>(SetShowSettings);
template DravoCommand make_command<RestoreSections>(RestoreSections);
template DravoCommand make_command<SetName>(SetName);
template DravoCommand make_command<DeleteSlides>(DeleteSlides);
template DravoCommand make_command<RestoreSlides>(RestoreSlides);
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
