#pragma once
// The handlers of the commands that place, remove, move, restyle, rename,
// reorder, align and regroup shapes.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_add_shape(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_delete_shapes(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_transform(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_shape_style(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_name(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_shapes_hidden(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_lock_aspect(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_z_order(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_distribute(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_group(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_ungroup(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

// Copies its one slide itself rather than through the slide frame.
EditResult handle_align(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
