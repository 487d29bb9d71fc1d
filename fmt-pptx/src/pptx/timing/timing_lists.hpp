#pragma once
// Small list builders of the slide timing reader and writer.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/clip/media_clip.hpp"
#include "model/ids/node_id.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::pptx {

// An audio or video clip of a slide with the id of the shape that holds it.
struct ShapeMediaClip {
  NodeId shape = 0;
  MediaClip clip;

  friend bool operator==(const ShapeMediaClip&, const ShapeMediaClip&) = default;
};

// The delay of the first child of a start-condition list whose "delay"
// reads as an unsigned 32-bit number ("indefinite" does not); none for an
// absent list or when no child has one.
std::optional<std::uint32_t> first_cond_delay(const ooxml::XmlElement* cond_list);

// For each clip that starts automatically, in order, a group of its own
// holding just that clip.
std::vector<std::vector<ShapeMediaClip>> auto_media_step_groups(std::span<const ShapeMediaClip> clips);

}  // namespace dravo::pptx
