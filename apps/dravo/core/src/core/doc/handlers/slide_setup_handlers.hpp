#pragma once
// The handlers of the commands that set slides up: the slide size, a
// slide's layout, hidden slides, notes, a shape's alternative text, and
// placeholders put back to their layout.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_set_slide_size(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_slide_layout(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_slides_hidden(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_notes(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_alt_text(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_reset_slide(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
