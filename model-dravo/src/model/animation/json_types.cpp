#include "model/animation/json_types.hpp"

#include "model/animation/animation.hpp"
#include "model/clip/media_clip.hpp"
#include "model/transition/transition.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::TextBuild);
DRAVO_JSON_COMPILE(dravo::Iterate);
DRAVO_JSON_COMPILE(dravo::Animation);

namespace dravo {

void register_timing_media_json_types(json::Registry& r) {
  r.add<Transition>("Transition");
  r.add<TransitionSound>("TransitionSound");
  r.add<TransitionOption>("TransitionOption");
  r.add<Animation>("Animation");
  r.add<AnimationKind>("AnimationKind");
  r.add<TextBuild>("TextBuild");
  r.add<Iterate>("Iterate");
  r.add<Repeat>("Repeat");
  r.add<StartOn>("StartOn");
  r.add<MediaClip>("MediaClip");
  r.add<Bookmark>("Bookmark");
  r.add<MediaEntry>("MediaEntry");
  r.add<Media>("Media");
  r.add<MediaStore>("MediaTable");
}

}  // namespace dravo

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const TextBuild&, const TextBuild&) = default;
bool operator==(const Iterate&, const Iterate&) = default;
bool operator==(const Animation&, const Animation&) = default;

}  // namespace dravo
