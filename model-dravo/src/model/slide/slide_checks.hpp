#pragma once
// Checks of the document's view and slide-show settings before an edit
// stores them. Each answers no fault or the first fault's message.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/presentation/custom_show.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/view_props.hpp"

namespace dravo {

// Grid spacing 18000..1800000 EMU, zoom and sorter zoom 10..400 %, pane
// sizes at most 100000, guides within 60000000 EMU of the origin with
// RRGGBB colours (position checked before colour, guides before notes
// guides).
std::optional<std::string> check_view_props(const ViewProps& view);

// A slide range with 1 <= start <= end; a pen colour RRGGBB. Whether the
// named custom show exists is the caller's check.
std::optional<std::string> check_show_settings(const ShowSettings& settings);

// Custom shows in list order against the document's slide ids: an id met
// twice ("custom show id {} is used twice"), a name empty after trimming
// white space ("a custom show needs a name"), a trimmed name met twice
// ("custom show name {} is used twice"), a slide that does not exist
// ("custom show {}: unknown slide {}", the trimmed name).
std::optional<std::string> check_custom_shows(std::span<const CustomShow> shows, std::span<const std::uint64_t> slide_ids);

}  // namespace dravo
