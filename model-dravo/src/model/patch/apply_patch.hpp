#pragma once
// Laying patches over model records, overlaying run properties, and the
// emptiness tests of paragraph and run properties. Nothing here fails:
// out-of-range patch values are clamped.

#include "model/patch/patches.hpp"

namespace dravo {

void apply_paragraph_patch(const TextParagraphPatch& patch, TextParagraphProps& props);
void apply_connector_patch(const ConnectorPatch& patch, Connector& connector);
// Changing the geometry (to or from none, or to another kind) drops the
// picture's adjust values; setting the same geometry keeps them.
void apply_picture_patch(const PicturePatch& patch, PictureProps& props);
// A new bookmark list is sorted by time, stably.
void apply_media_patch(const MediaPatch& patch, MediaClip& clip);
// Members are laid over in declaration order; an absent direction, amount,
// colour or path that the resulting effect cannot carry is unset.
void apply_animation_patch(const AnimationPatch& patch, Animation& animation);

// Every member the overlay sets replaces the base's; an overlay cannot
// unset anything.
void run_props_overlay(RunProperties& base, const RunProperties& overlay);
RunProperties run_props_merged(const RunProperties& base, const RunProperties& overlay);
bool run_props_is_empty(const RunProperties& props);
// No member set and level 0.
bool paragraph_props_is_empty(const TextParagraphProps& props);

}  // namespace dravo
