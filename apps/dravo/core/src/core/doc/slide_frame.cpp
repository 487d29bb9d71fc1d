/*
 * Restores slides from their copies after a failed edit, or tidies and records the live ones after
 * a successful one, matching them by id.
 */
#include "core/doc/slide_frame.hpp"

#include "core/doc/shape_list_ops.hpp"
#include "model/presentation/lookups.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {

void put_back_slides(Presentation& p, std::vector<Slide>& copies) {
  for (Slide& copy : copies) {
    if (Slide* live = find_slide(p, copy.id)) *live = copy;
  }
}

void finish_slide_frame(Presentation& p, const std::vector<Slide>& copies, ChangeRecorder& recorder) {
  for (const Slide& copy : copies) {
    Slide* live = find_slide(p, copy.id);
    // A slide that no longer exists is skipped and not recorded as changed.
    if (!live) continue;
    prune_animations(*live);
    normalize_animation_triggers(*live);
    reroute_connectors_after_edit(copy, *live);
    recorder.changed_slides.push_back(copy.id);
  }
}

}  // namespace dravo::core
