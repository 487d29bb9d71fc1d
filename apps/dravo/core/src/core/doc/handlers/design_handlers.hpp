#pragma once
// The handlers of the commands on the design's theme, layouts and guides.
// Each copies the whole design before it changes anything and returns that
// copy (restoreDesign) as its inverse; a refused command changes nothing.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_apply_theme(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_theme_colors(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_theme_fonts(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_theme_effects(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_design_guides(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_add_layout(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_duplicate_layout(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_delete_layout(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_rename_layout(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
