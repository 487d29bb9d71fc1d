// Animation lists and clips survive writing the timing tree and reading it
// back with both readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pptx/timing/effect_presets.hpp"
#include "pptx/timing/media_timing.hpp"
#include "pptx/timing/timing_read.hpp"
#include "pptx/transition/timing_test_support.hpp"
#include "pptx/timing/timing_write.hpp"

namespace dravo::pptx {
namespace {

using D = EffectDirection;
using E = AnimationEffect;
using K = AnimationKind;
using Tr = AnimationTrigger;

// The model ids and the spids do not overlap, so a mix-up between the two on either the writing or
// the reading side shows as a failure.
constexpr NodeId kText = 10;         // spid 2: four paragraphs at levels 0, 1, 2, 0
constexpr NodeId kBox = 11;          // spid 3: no text body
constexpr NodeId kVideo = 12;        // spid 4
constexpr NodeId kAudio = 13;        // spid 5
constexpr NodeId kPlaceholder = 14;  // spid 6: a placeholder with two paragraphs

TimingShapeTable shape_table() {
  TimingShapeTable t;
  t[kText] = {2, true, false, {{true, 0}, {true, 1}, {true, 2}, {true, 0}}};
  t[kBox] = {3, false, false, {}};
  t[kVideo] = {4, false, false, {}};
  t[kAudio] = {5, false, false, {}};
  t[kPlaceholder] = {6, true, true, {{true, 0}, {true, 1}}};
  return t;
}

// Turns the writer's table round into the one the reader wants. This needs every spid to be
// distinct, since a repeated one would overwrite the earlier entry.
SpidTable spid_table(const TimingShapeTable& shapes) {
  SpidTable t;
  for (const auto& [id, s] : shapes) t[s.spid] = id;
  return t;
}

// The default target has no text body, so a case that uses a text build has to set the shape as
// well.
Animation anim(K kind, E effect, std::uint32_t duration = 1000) {
  Animation a;
  a.shape = kBox;
  a.kind = kind;
  a.effect = effect;
  a.duration_ms = duration;
  return a;
}

// Each effect of the vocabulary, alone and with each option it keeps.
std::vector<Animation> every_effect() {
  std::vector<Animation> out;
  for (E e : {E::appear, E::fade, E::flyIn, E::float_, E::split, E::wipe, E::circle, E::box, E::diamond, E::plus,
              E::wheel, E::randomBars, E::growTurn, E::zoom, E::swivel, E::bounce})
    for (K k : {K::entrance, K::exit}) {
      Animation a = anim(k, e, e == E::appear ? 0 : 1000);
      out.push_back(a);
      // The default direction is skipped because the animation without a direction, pushed just
      // before, already covers it. The same object is reused, so each push replaces the previous
      // direction.
      for (D d : effect_directions(e))
        if (d != effect_default_direction(e)) {
          a.direction = d;
          out.push_back(a);
        }
    }
  for (int spokes : {2, 3, 4, 8}) {
    Animation a = anim(K::entrance, E::wheel);
    a.amount = spokes;
    out.push_back(a);
  }
  for (E e : {E::pulse, E::colorPulse, E::teeter, E::spin, E::growShrink, E::desaturate, E::darken, E::lighten,
              E::transparency, E::objectColor, E::lineColor, E::fillColor, E::brushColor, E::fontColor, E::underline,
              E::boldFlash, E::boldReveal, E::wave})
    out.push_back(anim(K::emphasis, e));
  // Includes a turn in the other direction and one of more than a full circle, so both the sign
  // and the size must survive.
  for (int deg : {90, -45, 720}) {
    Animation a = anim(K::emphasis, E::spin);
    a.amount = deg;
    out.push_back(a);
  }
  for (int pct : {50, 200, 1000}) {
    Animation a = anim(K::emphasis, E::growShrink);
    a.amount = pct;
    out.push_back(a);
  }
  // Covers both ends of the percentage as well as a value between them.
  for (int pct : {0, 30, 100}) {
    Animation a = anim(K::emphasis, E::transparency);
    a.amount = pct;
    out.push_back(a);
  }
  for (E e : {E::colorPulse, E::objectColor, E::lineColor, E::fillColor, E::brushColor, E::fontColor}) {
    Animation a = anim(K::emphasis, e);
    a.color = "00FF00";
    out.push_back(a);
  }
  for (E e : {E::pathLines, E::pathArcs, E::pathTurns, E::pathShapes, E::pathLoops}) {
    Animation a = anim(K::path, e, 2000);
    out.push_back(a);
    for (D d : effect_directions(e))
      if (d != effect_default_direction(e)) {
        a.direction = d;
        out.push_back(a);
      }
    // The loop above leaves its last direction in the animation. It is cleared so that the
    // explicit path is tested alone.
    a.direction.reset();
    a.path = "M 0 0 L 0.5 -0.125 E";
    out.push_back(a);
  }
  // This effect is tested only with a path of its own, unlike the presets above, which are also
  // written without one.
  Animation custom = anim(K::path, E::pathCustom, 1500);
  custom.path = "M 0 0 C 0.1 0.2 0.3 0.4 0.5 0.5 Z E";
  out.push_back(custom);
  return out;
}

struct Case {
  std::string name;
  std::vector<Animation> animations;
  std::vector<ShapeMediaClip> media;
};

ShapeMediaClip clip(NodeId shape, MediaKind kind, MediaStart start) {
  ShapeMediaClip c;
  c.shape = shape;
  c.clip.kind = kind;
  c.clip.media = static_cast<MediaId>(shape);
  c.clip.start = start;
  return c;
}

std::vector<Case> cases() {
  std::vector<Case> out;
  {
    Case c{"every effect, triggers and delays alternating"};
    c.animations = every_effect();
    // Five triggers against three delays give all 15 pairs before the pattern repeats. Animation
    // 7, for instance, is afterPrevious (7 % 5 = 2) with a delay of 250 (7 % 3 = 1).
    const Tr triggers[] = {Tr::onClick, Tr::withPrevious, Tr::afterPrevious, Tr::afterPrevious, Tr::withPrevious};
    for (std::size_t i = 0; i < c.animations.size(); ++i) {
      c.animations[i].trigger = triggers[i % 5];
      c.animations[i].delay_ms = static_cast<std::uint32_t>(i % 3) * 250;
    }
    out.push_back(std::move(c));
  }
  {
    Case c{"first effect with previous, then options"};
    // One animation is changed and pushed again and again, so a setting stays on until it is
    // switched off. That is why auto_reverse, rewind and repeat are reset along the way.
    Animation a = anim(K::entrance, E::fade, 500);
    // Nothing comes before this effect, yet its trigger must not turn into onClick when read back.
    a.trigger = Tr::withPrevious;
    c.animations.push_back(a);
    a.trigger = Tr::onClick;
    a.repeat = Repeat(std::uint32_t{2500});
    a.auto_reverse = true;
    c.animations.push_back(a);
    a.repeat = Repeat(RepeatUntilNextClick{});
    a.auto_reverse = false;
    a.rewind = true;
    c.animations.push_back(a);
    a.repeat = Repeat(RepeatUntilEndOfSlide{});
    a.trigger = Tr::afterPrevious;
    c.animations.push_back(a);
    a.repeat.reset();
    a.rewind = false;
    a.shape = kText;
    a.iterate = Iterate{IterateUnit::word, 20000};
    c.animations.push_back(a);
    a.iterate = Iterate{IterateUnit::letter, 100000};
    a.trigger = Tr::withPrevious;
    c.animations.push_back(a);
    out.push_back(std::move(c));
  }
  // Runs each level with and without reversal and background, on click and after the previous
  // effect, which makes 24 cases.
  for (std::uint8_t level : {0, 1, 2})
    for (bool reverse : {false, true})
      for (bool background : {false, true})
        for (Tr trigger : {Tr::onClick, Tr::afterPrevious}) {
          Case c{"text build level " + std::to_string(level) + (reverse ? " reversed" : "") +
                 (background ? " with background" : "") + (trigger == Tr::onClick ? " on click" : " after")};
          // Gives the build an effect to follow, so that its afterPrevious variant is not the
          // first in the list.
          Animation before = anim(K::entrance, E::appear, 0);
          c.animations.push_back(before);
          Animation a = anim(K::entrance, E::wipe, 500);
          a.shape = kText;
          a.trigger = trigger;
          a.build = TextBuild{level, reverse, background};
          c.animations.push_back(a);
          // A build can spread over several nodes in the tree. An effect with each kind of trigger
          // follows it, to show that these triggers still come back unchanged.
          for (Tr next : {Tr::withPrevious, Tr::afterPrevious, Tr::onClick}) {
            Animation b = anim(K::emphasis, E::pulse, 500);
            b.trigger = next;
            c.animations.push_back(b);
          }
          // A second build on another shape must stay separate from the first.
          Animation ph = anim(K::exit, E::fade, 500);
          ph.shape = kPlaceholder;
          ph.build = TextBuild{1, false, false};
          c.animations.push_back(ph);
          out.push_back(std::move(c));
        }
  {
    // The reader gives the main sequence first, then each triggered
    // sequence in the order of its first animation.
    Case c{"click and bookmark triggers"};
    Animation main = anim(K::emphasis, E::spin, 2000);
    c.animations.push_back(main);
    Animation a = anim(K::entrance, E::fade, 500);
    a.start_on = StartOn(std::uint64_t{kText});
    c.animations.push_back(a);
    a.trigger = Tr::afterPrevious;
    c.animations.push_back(a);
    a.trigger = Tr::withPrevious;
    c.animations.push_back(a);
    // Reset to onClick because this animation opens a new sequence, started by the bookmark
    // instead of the click.
    a.trigger = Tr::onClick;
    a.shape = kText;
    a.start_on = StartOn(StartOnBookmark{kVideo, "intro"});
    c.animations.push_back(a);
    // The clip is controlled by a click on another shape or by a bookmark. A pause triggered by a
    // click on the clip itself would be taken for the clip's own behaviour and would not come back
    // as an animation.
    for (StartOn on : {StartOn(std::uint64_t{kBox}), StartOn(StartOnBookmark{kVideo, "chapter 2"})})
      for (E e : {E::mediaPlay, E::mediaPause, E::mediaStop}) {
        Animation m = anim(K::media, e, 0);
        m.shape = kVideo;
        m.start_on = on;
        c.animations.push_back(m);
      }
    c.media.push_back(clip(kVideo, MediaKind::video, MediaStart::onClick));
    out.push_back(std::move(c));
  }
  {
    Case c{"clips starting automatically, in the click sequence and on click"};
    ShapeMediaClip v = clip(kVideo, MediaKind::video, MediaStart::automatically);
    v.clip.volume = 50000;
    v.clip.loop = true;
    v.clip.hide_when_not_playing = true;
    c.media.push_back(v);
    ShapeMediaClip au = clip(kAudio, MediaKind::audio, MediaStart::inClickSequence);
    au.clip.muted = true;
    au.clip.rewind = true;
    au.clip.play_across_slides = true;
    c.media.push_back(au);
    c.animations.push_back(anim(K::entrance, E::fade, 500));
    // The reader takes the first play of a clip in the main sequence as the clip's own start. The
    // automatic start of this video supplies that first play, so this one is the second and must
    // be kept.
    Animation second_play = anim(K::media, E::mediaPlay, 0);
    second_play.shape = kVideo;
    c.animations.push_back(second_play);
    out.push_back(std::move(c));
  }
  {
    Case c{"a clip starting automatically before an animation after the previous"};
    c.media.push_back(clip(kAudio, MediaKind::audio, MediaStart::automatically));
    Animation a = anim(K::entrance, E::fade, 500);
    // The clip's start is written ahead of this effect but is no animation in the list. The effect
    // must still read back as afterPrevious.
    a.trigger = Tr::afterPrevious;
    c.animations.push_back(a);
    out.push_back(std::move(c));
  }
  {
    Case c{"clips on click, one with animations triggered by a click on it"};
    c.media.push_back(clip(kVideo, MediaKind::video, MediaStart::onClick));
    c.media.push_back(clip(kAudio, MediaKind::audio, MediaStart::onClick));
    Animation a = anim(K::emphasis, E::pulse, 500);
    // The click on the video now serves both the clip itself and this pulse. Only the pulse may
    // come back as an animation.
    a.start_on = StartOn(std::uint64_t{kVideo});
    c.animations.push_back(a);
    out.push_back(std::move(c));
  }
  {
    // With no animations there is still a timing tree to write, and it must read back as an empty
    // list with both clips intact.
    Case c{"only clips"};
    c.media.push_back(clip(kVideo, MediaKind::video, MediaStart::inClickSequence));
    c.media.push_back(clip(kAudio, MediaKind::audio, MediaStart::automatically));
    out.push_back(std::move(c));
  }
  return out;
}

TEST(TimingRoundTrip, AnimationListsAndClipsReadBackUnchanged) {
  const TimingShapeTable shapes = shape_table();
  for (Case c : cases()) {
    // The ids are not expected back from the reader, which leaves them 0. They are copied over
    // before the comparison so that it covers all the other fields.
    for (std::size_t i = 0; i < c.animations.size(); ++i) c.animations[i].id = 100 + i;
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    ASSERT_TRUE(write_timing(w, c.animations, shapes, c.media)) << c.name;
    const std::string xml = testing::written(w);
    const ooxml::XmlElement timing = testing::parse(xml);

    WarningSink sink;
    std::vector<Animation> back = read_timing(timing, spid_table(shapes), sink);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(sink.warnings.empty()) << c.name << ": " << sink.warnings.front().text;
    // The loop below indexes both lists by the same position, so differing sizes have to end the
    // test here.
    ASSERT_EQ(back.size(), c.animations.size()) << c.name << "\n" << xml;
    for (std::size_t i = 0; i < back.size(); ++i) {
      back[i].id = c.animations[i].id;
      EXPECT_EQ(back[i], c.animations[i]) << c.name << ": animation " << i << " ("
                                          << kAnimationEffectNames[static_cast<std::size_t>(c.animations[i].effect)]
                                          << ")";
    }

    const auto media = read_media_timing(timing);
    for (const ShapeMediaClip& m : c.media) {
      // Starts from the expected clip, so kind and media already agree, and then sets each setting
      // that the timing tree carries back to a plain value. The final comparison can succeed only
      // if apply_media_timing restores those that differ, such as the volume of 50000 and the
      // loop.
      MediaClip read = m.clip;
      read.start = MediaStart::onClick;
      read.volume = kFullVolume;
      read.loop = read.muted = read.rewind = read.hide_when_not_playing = read.play_across_slides = false;
      auto entry = media.find(shapes.at(m.shape).spid);
      // Even a clip that starts on click with plain settings needs an entry, and the entry is used
      // right after this.
      ASSERT_NE(entry, media.end()) << c.name;
      apply_media_timing(read, entry->second);
      EXPECT_EQ(read, m.clip) << c.name << ": clip of shape " << m.shape;
    }
  }
}

}  // namespace
}  // namespace dravo::pptx
