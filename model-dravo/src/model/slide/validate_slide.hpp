#pragma once
// The check of one slide after an edit: its transition, its tables, the
// attachments of its connectors and its animations. It reports the first
// fault only and changes nothing.

#include <optional>
#include <span>
#include <string>

#include "model/animation/animation.hpp"
#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"
#include "model/transition/transition.hpp"

namespace dravo {

struct SlideFault {
  NodeId slide = 0;
  std::string message;
  friend bool operator==(const SlideFault&, const SlideFault&) = default;
};

std::optional<SlideFault> validate_slide_content(NodeId slide, const std::optional<Transition>& transition,
                                                 std::span<const Shape> shapes,
                                                 std::span<const Animation> animations);

}  // namespace dravo
