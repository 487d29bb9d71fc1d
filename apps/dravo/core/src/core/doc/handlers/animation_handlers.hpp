#pragma once
// The handlers of the slide transition commands and of the commands that
// edit a slide's animation sequence.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_set_transition(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_apply_transition_to_all(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_transition_sound(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_add_animation(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_update_animation(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_remove_animation(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_reorder_animation(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_animation_order(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
