#pragma once
// Bringing content from another presentation into the open one: slides the
// page took from a peeked presentation, with the media, designs or layouts
// they need, and a whole design read from a theme or presentation package.

#include <cstdint>
#include <map>

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_insert_slides(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_import_design(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

using MediaMap = std::map<std::uint32_t, std::uint32_t>;

// A picture background's media id through the map; true when the map held
// it (other backgrounds always count as held).
bool remap_background_media(Background& background, const MediaMap& map);

// A master or layout brought in from elsewhere: its shapes renumbered from
// the document's counter (unnamed ones named), their connector ends and
// media ids rewritten, and a picture background rewritten through the map,
// or dropped when the map does not hold its media (the master then takes
// the standard style background).
std::expected<void, CoreError> adopt_master(Presentation& p, SlideMaster& master, const MediaMap& media);
std::expected<void, CoreError> adopt_layout(Presentation& p, Layout& layout, const MediaMap& media);

// The media ids a master and its layouts refer to: the master's shapes, its
// picture background, then each layout's shapes and picture background.
std::vector<std::uint32_t> design_media_ids(const SlideMaster& master, const std::vector<Layout>& layouts);

}  // namespace dravo::core
