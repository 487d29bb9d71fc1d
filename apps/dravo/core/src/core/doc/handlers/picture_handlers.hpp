#pragma once
// The handlers of the picture commands: inserting a picture (also into an
// empty placeholder), replacing its image, its natural size, its settings,
// its crop, and resetting it.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_insert_picture(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_replace_picture(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_reset_picture_size(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_picture_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_crop_picture(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_reset_picture(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
