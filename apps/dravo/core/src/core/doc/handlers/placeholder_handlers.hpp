#pragma once
// The handlers of the commands on the placeholders of the master and the
// layouts and on the master's text styles. Changing a master placeholder
// carries over to the layout placeholders that still looked like it, and a
// changed layout placeholder to the slide placeholders that still looked
// like that.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_add_placeholder(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_remove_placeholder(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_placeholder_prompt(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_master_placeholder_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_master_text_style(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
