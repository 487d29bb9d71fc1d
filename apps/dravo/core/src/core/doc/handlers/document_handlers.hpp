#pragma once
// The handlers of the commands on the sections, the document-wide settings
// (view, slide show, custom shows), the media store, and the commands that
// put back what an edit changed.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_add_section(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_rename_section(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_remove_section(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_move_section(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_restore_sections(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_set_view_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_show_settings(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_custom_shows(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_restore_slides(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_restore_slide_content(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_restore_slide_size(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_restore_design(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_remove_media(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_restore_media(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
