#pragma once
// The handlers of the commands on the text of auto shapes: the whole body,
// run properties over a range, paragraph properties and body properties.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_set_text_body(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_run_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_paragraph_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_body_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

// "{} text columns (1–16)", "negative column spacing", "font scale {} out of
// range", "line reduction {} out of range", in this order.
std::expected<void, CoreError> check_body_props(const BodyProps& props);

}  // namespace dravo::core
