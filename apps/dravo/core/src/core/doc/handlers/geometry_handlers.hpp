#pragma once
// The handlers of the commands on outlines: the geometry and adjust values
// of auto shapes, and the patch of one connector.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_set_geometry(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_connector(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
