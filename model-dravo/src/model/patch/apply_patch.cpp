/*
 * Lays sparse patches over model records in place, so a member the patch does not give keeps its
 * value unless a rule ties it to another member. Two lay overloads do the plain copies, and
 * members with a range, an order or such a tie are handled by hand beside them. In the animation
 * patch the order counts: the effect must be stored before the members that depend on it are
 * examined. Run properties use a simpler overlay without a cleared state.
 */
#include "model/patch/apply_patch.hpp"

#include <algorithm>

#include "model/animation/animation_rules.hpp"

namespace dravo {
namespace {

// For targets that always hold a value; such a member can be replaced but not unset.
template <class T>
void lay(const std::optional<T>& patch, T& target) {
  if (patch) target = *patch;
}

// Tests only the outer optional and assigns the inner one whole, so a cleared member copies
// nullopt into the target. The overload above would fit such a call too, but this one is more
// specialised and is chosen.
template <class T>
void lay(const Clearable<T>& patch, std::optional<T>& target) {
  if (patch) target = *patch;
}

bool same_geometry(const std::optional<Preset>& a, const std::optional<Preset>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Past the line above both are present or both absent, so testing a alone covers both
  // dereferences. Only the kind is compared.
  return !a || a->kind == b->kind;
}

}  // namespace

void apply_paragraph_patch(const TextParagraphPatch& patch, TextParagraphProps& props) {
  lay(patch.alignment, props.alignment);
  // The level is unsigned, so only the top needs a cap: 12 is stored as 8.
  if (patch.level) props.level = std::min<std::uint8_t>(*patch.level, 8);
  lay(patch.bullet, props.bullet);
  lay(patch.spacing_before, props.spacing_before);
  lay(patch.spacing_after, props.spacing_after);
  lay(patch.line_spacing, props.line_spacing);
}

void apply_connector_patch(const ConnectorPatch& patch, Connector& c) {
  lay(patch.kind, c.kind);
  if (patch.bends) c.bends = std::clamp<std::uint8_t>(*patch.bends, 1, 4);
  lay(patch.start, c.start);
  lay(patch.end, c.end);
  lay(patch.head, c.head);
  lay(patch.tail, c.tail);
  lay(patch.adjust, c.adjust);
}

void apply_picture_patch(const PicturePatch& patch, PictureProps& p) {
  lay(patch.crop, p.crop);
  if (patch.brightness) p.brightness = std::clamp(*patch.brightness, -1.0, 1.0);
  if (patch.contrast) p.contrast = std::clamp(*patch.contrast, -1.0, 1.0);
  lay(patch.recolor, p.recolor);
  if (patch.transparency) p.transparency = std::clamp(*patch.transparency, 0.0, 1.0);
  if (patch.geometry) {
    // Must run before the assignment below, which would make both sides equal and so keep adjust
    // values that belong to the old outline.
    if (!same_geometry(p.geometry, *patch.geometry)) p.adjust.clear();
    p.geometry = *patch.geometry;
  }
  lay(patch.shadow, p.shadow);
}

void apply_media_patch(const MediaPatch& patch, MediaClip& clip) {
  lay(patch.start, clip.start);
  lay(patch.loop, clip.loop);
  lay(patch.hide_when_not_playing, clip.hide_when_not_playing);
  if (patch.volume) clip.volume = std::min(*patch.volume, kFullVolume);
  lay(patch.muted, clip.muted);
  lay(patch.play_across_slides, clip.play_across_slides);
  lay(patch.rewind, clip.rewind);
  lay(patch.trim_start_ms, clip.trim_start_ms);
  lay(patch.trim_end_ms, clip.trim_end_ms);
  lay(patch.fade_in_ms, clip.fade_in_ms);
  lay(patch.fade_out_ms, clip.fade_out_ms);
  if (patch.bookmarks) {
    clip.bookmarks = *patch.bookmarks;
    std::stable_sort(clip.bookmarks.begin(), clip.bookmarks.end(),
                     [](const Bookmark& a, const Bookmark& b) { return a.time_ms < b.time_ms; });
  }
}

void apply_animation_patch(const AnimationPatch& patch, Animation& a) {
  lay(patch.kind, a.kind);
  lay(patch.effect, a.effect);
  lay(patch.trigger, a.trigger);
  lay(patch.duration_ms, a.duration_ms);
  lay(patch.delay_ms, a.delay_ms);
  // a.effect is already the resulting effect here. A direction given by the patch, even a cleared
  // one, is stored without consulting the effect; only one left from before is tested, by its own
  // value.
  if (patch.direction) {
    a.direction = *patch.direction;
  } else if (a.direction && !effect_takes_direction(a.effect, *a.direction)) {
    a.direction.reset();
  }
  // The test reads the stored effect, so even a patch that gives only a duration drops an amount
  // the effect does not take. The colour below follows the same rule.
  if (patch.amount) {
    a.amount = *patch.amount;
  } else if (!effect_takes_amount(a.effect)) {
    a.amount.reset();
  }
  if (patch.color) {
    a.color = *patch.color;
  } else if (!effect_takes_color(a.effect)) {
    a.color.reset();
  }
  // Unlike the members above, an old path is dropped only when the patch itself names an effect
  // other than pathCustom. Without an effect in the patch the path stays.
  if (patch.path) {
    a.path = *patch.path;
  } else if (patch.effect && *patch.effect != AnimationEffect::pathCustom) {
    a.path.reset();
  }
  lay(patch.auto_reverse, a.auto_reverse);
  lay(patch.repeat, a.repeat);
  lay(patch.rewind, a.rewind);
  lay(patch.build, a.build);
  lay(patch.iterate, a.iterate);
  lay(patch.start_on, a.start_on);
}

// A member counts as set when it holds a value, so an overlay with bold = false still replaces a
// base with bold = true.
void run_props_overlay(RunProperties& b, const RunProperties& o) {
  auto over = [](auto& base, const auto& overlay) {
    if (overlay) base = overlay;
  };
  over(b.font, o.font);
  over(b.size, o.size);
  over(b.bold, o.bold);
  over(b.italic, o.italic);
  over(b.underline, o.underline);
  over(b.strike, o.strike);
  over(b.color, o.color);
  over(b.highlight, o.highlight);
  over(b.vertical_align, o.vertical_align);
  over(b.small_caps, o.small_caps);
  over(b.all_caps, o.all_caps);
  over(b.double_strike, o.double_strike);
  over(b.char_spacing, o.char_spacing);
  over(b.scale, o.scale);
  over(b.kerning, o.kerning);
  over(b.position, o.position);
  over(b.outline, o.outline);
  over(b.shadow, o.shadow);
  over(b.emboss, o.emboss);
  over(b.imprint, o.imprint);
  over(b.hidden, o.hidden);
  over(b.rtl, o.rtl);
}

RunProperties run_props_merged(const RunProperties& base, const RunProperties& overlay) {
  RunProperties out = base;
  run_props_overlay(out, overlay);
  return out;
}

bool run_props_is_empty(const RunProperties& p) { return p == RunProperties{}; }

// The members are listed by hand, so one that is not named here does not count towards emptiness.
bool paragraph_props_is_empty(const TextParagraphProps& p) {
  return !p.alignment && !p.bullet && !p.spacing_before && !p.spacing_after && !p.line_spacing && p.level == 0;
}

}  // namespace dravo
