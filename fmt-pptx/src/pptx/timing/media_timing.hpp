#pragma once
// The playback settings of a slide's audio and video clips that live in its
// timing tree: how each clip starts (its play step in the main sequence),
// and its media node's volume, mute, looping, rewinding, hiding and
// playing across slides. Keyed by the spid of the clip's shape.

#include <cstdint>
#include <map>
#include <optional>

#include "model/clip/media_clip.hpp"
#include "model/enums/motion.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::pptx {

struct MediaTiming {
  std::optional<std::uint32_t> volume;
  bool muted = false;
  bool hide_when_not_playing = false;
  bool loop = false;
  bool play_across_slides = false;
  bool rewind = false;
  std::optional<MediaStart> start;  // automatically or inClickSequence

  friend bool operator==(const MediaTiming&, const MediaTiming&) = default;
};

// What the slide reader does with an entry for a clip: the start when the
// entry has one, the volume (at most full) when it has one, the flags.
void apply_media_timing(MediaClip& clip, const MediaTiming& timing);

// One entry per spid met. Never fails and warns of nothing.
std::map<std::uint32_t, MediaTiming> read_media_timing(const ooxml::XmlElement& timing);

}  // namespace dravo::pptx
