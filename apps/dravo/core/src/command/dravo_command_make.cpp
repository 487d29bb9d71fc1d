#include "command/dravo_command_make_def.hpp"

namespace dravo::core {

// The kinds built so far outside the command reader: the inverses the
// change recording adds, and those of the test handlers. Building one
// instantiates the choice's destructor once more, so the list is kept to
// the kinds in use; a further kind is one more line here.
template DravoCommand make_command<Compound>(Compound);
template DravoCommand make_command<SetCustomShows>(SetCustomShows);
template DravoCommand make_command<SetShowSettings>(SetShowSettings);
template DravoCommand make_command<RestoreSections>(RestoreSections);
template DravoCommand make_command<SetName>(SetName);
template DravoCommand make_command<DeleteSlides>(DeleteSlides);
template DravoCommand make_command<RestoreSlides>(RestoreSlides);

}  // namespace dravo::core
