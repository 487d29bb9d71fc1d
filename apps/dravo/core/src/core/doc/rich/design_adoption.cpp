/*
 * Brings a master and layouts from another presentation into this one: their shapes are
 * renumbered, and media ids are swapped through a map the caller has filled. design_media_ids
 * gathers the ids that map should cover, so it has to run first, while they are still the source's
 * ids.
 */
#include <algorithm>

#include "base/try.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/rich/import_handlers.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {

// False means a picture whose media has no entry in the map; the background is then unchanged and
// the caller has to replace it.
bool remap_background_media(Background& background, const MediaMap& map) {
  auto* picture = std::get_if<PictureFill>(&background);
  if (!picture) return true;
  auto it = map.find(picture->media);
  if (it == map.end()) return false;
  picture->media = it->second;
  return true;
}

namespace {

std::expected<void, CoreError> adopt_shapes(Presentation& p, std::vector<Shape>& shapes, const MediaMap& media) {
  std::map<NodeId, NodeId> renumbered;
  TRY(renumber_design_shapes(p, shapes, renumbered));
  // Needs the map that the renumbering above has filled, or connectors would still point at the
  // old shape ids.
  remap_connector_ends(shapes, renumbered);
  shape_tree_remap_media(shapes, media);
  return {};
}

void add_unique(std::vector<std::uint32_t>& out, std::uint32_t id) {
  if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
}

void add_background(std::vector<std::uint32_t>& out, const Background& b) {
  if (const auto* picture = std::get_if<PictureFill>(&b)) add_unique(out, picture->media);
}

}  // namespace

std::expected<void, CoreError> adopt_master(Presentation& p, SlideMaster& master, const MediaMap& media) {
  TRY(adopt_shapes(p, master.shapes, media));
  if (!remap_background_media(master.background, media)) master.background = default_master_background();
  return {};
}

std::expected<void, CoreError> adopt_layout(Presentation& p, Layout& layout, const MediaMap& media) {
  TRY(adopt_shapes(p, layout.shapes, media));
  // A layout's background is optional and can simply be dropped, where a master gets the default
  // one.
  if (layout.background && !remap_background_media(*layout.background, media)) layout.background.reset();
  return {};
}

// Ids come in order of first use, without repeats: master shapes using 3 and 5 and a layout
// background using 3 give 3, 5.
std::vector<std::uint32_t> design_media_ids(const SlideMaster& master, const std::vector<Layout>& layouts) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t id : collect_media_ids(master.shapes)) add_unique(out, id);
  add_background(out, master.background);
  for (const Layout& l : layouts) {
    for (std::uint32_t id : collect_media_ids(l.shapes)) add_unique(out, id);
    if (l.background) add_background(out, *l.background);
  }
  return out;
}

}  // namespace dravo::core
