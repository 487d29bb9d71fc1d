#pragma once
// The handlers of the commands that set the backgrounds of slides, layouts
// and the master, and that rebuild the date, footer and slide-number
// placeholders of slides.

#include <optional>

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_set_background(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_background_picture(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_header_footer(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

// None, or why the background cannot be installed: a picture whose media
// is not stored or whose transparency, offsets or scale are out of range, a
// gradient that fails its check, an unknown pattern.
std::optional<std::string> background_fault(const Presentation& p, const Background& background);

// The ids as given, with a repeat that directly follows the same id
// dropped; UnknownSlide for the first that names no slide.
std::expected<std::vector<NodeId>, CoreError> listed_slides(const Presentation& p, const std::vector<NodeId>& ids);

}  // namespace dravo::core
