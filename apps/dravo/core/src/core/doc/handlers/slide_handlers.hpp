#pragma once
// The handlers of the commands on the slide list: adding, deleting, copying
// and moving slides and setting a slide's own background.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_add_slide(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_delete_slides(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_duplicate_slide(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_move_slide(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_slide_background(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
