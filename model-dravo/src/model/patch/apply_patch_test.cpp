/*
 * Checks the patch functions by applying small patches to prepared records and comparing both what
 * changed and what stayed. The cases cover the three states of a member (absent, cleared and set)
 * and try clamps with values beyond their limits. Most steps work on a fresh copy, but some media
 * and animation steps continue from an earlier result, so their order matters. The run property
 * overlay and the emptiness tests come last.
 */
#include "model/patch/apply_patch.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

// Every step resets q to p, so each patch is judged on its own.
TEST(ParagraphPatch, LevelCapAndClearing) {
  TextParagraphProps p;
  p.alignment = Alignment::center;
  p.bullet = Bullet{BulletNone{}};
  p.spacing_before = TextSpacing{SpacingPoints{600}};
  p.level = 2;

  TextParagraphPatch level;
  level.level = 12;
  TextParagraphProps q = p;
  apply_paragraph_patch(level, q);
  EXPECT_EQ(q.level, 8);
  EXPECT_EQ(q.alignment, Alignment::center);

  TextParagraphPatch clear;
  // Assigning a bare nullopt here would leave the member absent. cleared() gives an outer optional
  // that holds an empty inner one, which is what unsets the target.
  clear.alignment = cleared<Alignment>();
  q = p;
  apply_paragraph_patch(clear, q);
  EXPECT_FALSE(q.alignment);
  EXPECT_EQ(q.bullet, p.bullet);
  EXPECT_EQ(q.spacing_before, p.spacing_before);
  EXPECT_EQ(q.level, 2);

  TextParagraphPatch set;
  set.bullet = Bullet{std::string("-")};
  set.line_spacing = TextSpacing{SpacingPercent{90000}};
  set.spacing_before = cleared<TextSpacing>();
  q = p;
  apply_paragraph_patch(set, q);
  EXPECT_EQ(q.bullet, Bullet{std::string("-")});
  EXPECT_EQ(q.line_spacing, TextSpacing{SpacingPercent{90000}});
  EXPECT_FALSE(q.spacing_before);

  q = p;
  apply_paragraph_patch(TextParagraphPatch{}, q);
  EXPECT_EQ(q, p);
}

TEST(ConnectorPatch, BendsClampAndDetach) {
  Connector c;
  c.start = Attach{5, 1};
  c.end = Attach{6, 3};
  c.adjust = {{"adj1", 20000}};
  struct Case {
    std::uint8_t in, want;
  };
  // Covers both edges of the range 1 to 4: 0 rises to 1, while 1 and 4 pass through. 9 and 255,
  // the largest uint8_t, both fall to 4.
  for (Case k : {Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{9, 4}, Case{255, 4}}) {
    ConnectorPatch patch;
    patch.bends = k.in;
    Connector d = c;
    apply_connector_patch(patch, d);
    EXPECT_EQ(d.bends, k.want) << int(k.in);
  }
  ConnectorPatch detach;
  detach.start = cleared<Attach>();
  detach.head = ArrowEnd{ArrowKind::triangle, ArrowSize::large, ArrowSize::small};
  // The map is replaced, not merged, so adj1 from c must be gone afterwards.
  detach.adjust = std::map<std::string, std::int64_t>{{"adj2", 1}};
  Connector d = c;
  apply_connector_patch(detach, d);
  EXPECT_FALSE(d.start);
  EXPECT_EQ(d.end, (Attach{6, 3}));
  EXPECT_EQ(d.head.kind, ArrowKind::triangle);
  EXPECT_EQ(d.adjust, (std::map<std::string, std::int64_t>{{"adj2", 1}}));
  EXPECT_EQ(d.kind, c.kind);
}

// Has an outline, an adjust value and a shadow, so that a test can see each of them kept or
// dropped.
PictureProps ellipse_picture() {
  PictureProps p;
  p.geometry.emplace(PresetKind::ellipse);
  p.adjust = {{"adj", 5000}};
  p.shadow.emplace();
  return p;
}

TEST(PicturePatch, ClampsAndGeometryChange) {
  const PictureProps p = ellipse_picture();

  // Values past a limit end on it: 1.5 becomes 1, -3 becomes -1 and -0.2 becomes 0. No geometry is
  // given, so the adjust values stay.
  PicturePatch clamp;
  clamp.brightness = 1.5;
  clamp.contrast = -3;
  clamp.transparency = -0.2;
  PictureProps q = p;
  apply_picture_patch(clamp, q);
  EXPECT_EQ(q.brightness, 1);
  EXPECT_EQ(q.contrast, -1);
  EXPECT_EQ(q.transparency, 0);
  EXPECT_EQ(q.adjust, p.adjust);

  PicturePatch same;
  // in_place builds the inner optional already holding a Preset. Its kind equals the current one,
  // so the adjust values survive.
  same.geometry.emplace(std::in_place, PresetKind::ellipse);
  q = p;
  apply_picture_patch(same, q);
  EXPECT_EQ(q.adjust, p.adjust);

  PicturePatch other;
  other.geometry.emplace(std::in_place, PresetKind::roundRect);
  q = p;
  apply_picture_patch(other, q);
  EXPECT_EQ(q.geometry, Preset(PresetKind::roundRect));
  EXPECT_TRUE(q.adjust.empty());

  PicturePatch remove;
  // Removing the outline counts as a change of geometry, so its adjust values go with it.
  remove.geometry = cleared<Preset>();
  remove.shadow = cleared<Shadow>();
  q = p;
  apply_picture_patch(remove, q);
  EXPECT_FALSE(q.geometry);
  EXPECT_FALSE(q.shadow);
  EXPECT_TRUE(q.adjust.empty());
}

TEST(MediaPatch, VolumeCapAndBookmarkOrder) {
  MediaClip clip;
  MediaPatch patch;
  // Above kFullVolume, so it is stored as 100000.
  patch.volume = 250000;
  // Given out of order, with two bookmarks at 1000. Sorting by time yields a, b, c, and a stable
  // sort is what guarantees a before b.
  patch.bookmarks = std::vector<Bookmark>{{"c", 5000}, {"a", 1000}, {"b", 1000}};
  patch.loop = true;
  apply_media_patch(patch, clip);
  EXPECT_EQ(clip.volume, 100000u);
  EXPECT_TRUE(clip.loop);
  ASSERT_EQ(clip.bookmarks.size(), 3u);
  EXPECT_EQ(clip.bookmarks[0].name, "a");
  EXPECT_EQ(clip.bookmarks[1].name, "b");
  EXPECT_EQ(clip.bookmarks[2].name, "c");
  // Applied to the already patched clip: only the volume is given, so the loop flag set by the
  // first patch must survive.
  MediaPatch quiet;
  quiet.volume = 30000;
  apply_media_patch(quiet, clip);
  EXPECT_EQ(clip.volume, 30000u);
  EXPECT_TRUE(clip.loop);
}

TEST(AnimationPatch, DependentMembersFollowTheEffect) {
  using E = AnimationEffect;
  Animation fly;
  fly.kind = AnimationKind::entrance;
  fly.effect = E::flyIn;
  fly.direction = EffectDirection::left;

  // Takes the animation by value, so fly, custom and fill stay unchanged and can be reused by
  // later steps.
  auto patched = [](Animation a, AnimationPatch p) {
    apply_animation_patch(p, a);
    return a;
  };
  // Neither patch mentions the direction, so the new effect decides: fade drops left, wipe keeps
  // it.
  AnimationPatch to_fade;
  to_fade.effect = E::fade;
  EXPECT_FALSE(patched(fly, to_fade).direction);
  AnimationPatch to_wipe;
  to_wipe.effect = E::wipe;
  EXPECT_EQ(patched(fly, to_wipe).direction, EffectDirection::left);
  AnimationPatch dir_cleared;
  dir_cleared.direction = cleared<EffectDirection>();
  EXPECT_FALSE(patched(fly, dir_cleared).direction);

  Animation custom;
  custom.kind = AnimationKind::path;
  custom.effect = E::pathCustom;
  custom.path = "M 0 0 L 1 1 E";
  AnimationPatch to_lines;
  to_lines.effect = E::pathLines;
  EXPECT_FALSE(patched(custom, to_lines).path);
  // Gives no effect, so the path is left alone. Naming pathCustom again below keeps it too,
  // whereas pathLines above drops it.
  AnimationPatch duration;
  duration.duration_ms = 900;
  Animation d = patched(custom, duration);
  EXPECT_EQ(d.path, custom.path);
  EXPECT_EQ(d.duration_ms, 900u);
  AnimationPatch same_effect;
  same_effect.effect = E::pathCustom;
  EXPECT_EQ(patched(custom, same_effect).path, custom.path);

  Animation fill;
  fill.kind = AnimationKind::emphasis;
  fill.effect = E::fillColor;
  fill.color = "FF0000";
  // The colour is checked even when the patch names no effect; it stays here because fillColor
  // takes one. The switch to spin then drops it.
  EXPECT_EQ(patched(fill, duration).color, "FF0000");
  AnimationPatch to_spin;
  to_spin.effect = E::spin;
  Animation spun = patched(fill, to_spin);
  EXPECT_FALSE(spun.color);
  AnimationPatch amount;
  amount.amount = std::optional<std::int32_t>(90);
  EXPECT_EQ(patched(spun, amount).amount, 90);

  // One patch removes two members by different routes: the amount of 360 goes because pulse takes
  // none, the repeat because the patch clears it.
  Animation spin = spun;
  spin.amount = 360;
  AnimationPatch to_pulse;
  to_pulse.effect = E::pulse;
  to_pulse.start_on = std::optional<StartOn>(StartOn{std::uint64_t{4}});
  to_pulse.repeat = cleared<Repeat>();
  spin.repeat = Repeat{std::uint32_t{3}};
  Animation pulsed = patched(spin, to_pulse);
  EXPECT_FALSE(pulsed.amount);
  EXPECT_FALSE(pulsed.repeat);
  EXPECT_EQ(pulsed.start_on, StartOn{std::uint64_t{4}});
}

TEST(RunProps, OverlayAndEmptiness) {
  RunProperties base;
  base.font = FontFace{std::string("Arial")};
  base.size = 1800;
  base.italic = true;
  RunProperties bold;
  bold.bold = true;
  RunProperties merged = run_props_merged(base, bold);
  EXPECT_EQ(merged.bold, true);
  EXPECT_EQ(merged.italic, true);
  EXPECT_EQ(merged.size, 1800u);
  EXPECT_EQ(merged.font, base.font);
  EXPECT_FALSE(base.bold);

  RunProperties font;
  font.font = FontFace{std::string("Calibri")};
  // false is a set value, so rtl ends as false rather than unset. For the same reason hidden =
  // false further down makes a record non-empty.
  font.rtl = false;
  run_props_overlay(base, font);
  EXPECT_EQ(base.font, FontFace{std::string("Calibri")});
  EXPECT_EQ(base.rtl, false);
  EXPECT_EQ(base.italic, true);

  EXPECT_TRUE(run_props_is_empty(RunProperties{}));
  EXPECT_FALSE(run_props_is_empty(bold));
  RunProperties hidden;
  hidden.hidden = false;
  EXPECT_FALSE(run_props_is_empty(hidden));

  TextParagraphProps p;
  EXPECT_TRUE(paragraph_props_is_empty(p));
  p.level = 1;
  EXPECT_FALSE(paragraph_props_is_empty(p));
  p.level = 0;
  // BulletNone is a stored value, not a missing bullet, so these properties are not empty even at
  // level 0.
  p.bullet = Bullet{BulletNone{}};
  EXPECT_FALSE(paragraph_props_is_empty(p));
}

}  // namespace
}  // namespace dravo
