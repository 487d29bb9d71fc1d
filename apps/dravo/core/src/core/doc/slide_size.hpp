#pragma once
// The geometry that moves with the slide size: shapes scaled about the
// slide centre or about their own origin, the main design's master and
// layouts made for a new size, and the step that installs a size with its
// design.

#include <cstdint>
#include <vector>

#include "core/command/payloads/restore_commands.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "core/doc/patch.hpp"
#include "model/presentation/presentation.hpp"
#include "model/shape/shape.hpp"

namespace dravo::core {

// Scales top-level shapes uniformly by the factor about the centre of the
// old slide and centres them on the new one; a group's members are then
// scaled about the group's origin, a table's grid re-fitted to its frame.
void scale_shapes_about_centre(std::vector<Shape>& shapes, double factor, std::int64_t old_width,
                               std::int64_t old_height, std::int64_t new_width, std::int64_t new_height);

// Scales shapes about the origin of their coordinate space, members of
// groups at every depth with the same factors; tables are re-fitted.
void scale_shapes(std::vector<Shape>& shapes, double fx, double fy);

struct FittedDesign {
  SlideMaster master;
  std::vector<Layout> layouts;
};

// The main design's master and layouts made for the new size from the
// presentation's current ones; changes nothing itself. Scaled: placeholder
// frames and shapes scaled by the factor about the centre. Not scaled: an
// untouched standard design becomes the standard design of the new size,
// any other is stretched to it.
FittedDesign fit_design_to_slide_size(const Presentation& p, std::int64_t width, std::int64_t height, bool scaled,
                                      double factor);

// Puts the size, master and layouts into the presentation, marks the size
// and the design as changed, and returns what they replaced.
RestoreSlideSize install_slide_size(Presentation& p, SlideSize size, SlideMaster master, std::vector<Layout> layouts,
                                    ChangeRecorder& recorder);

}  // namespace dravo::core
