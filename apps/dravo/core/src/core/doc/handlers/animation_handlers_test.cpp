// The transition and animation commands through the document core's
// requests.
#include <gtest/gtest.h>

#include "core/doc/content_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace content_test;

// Slide 1 with two shapes and three animations, slide 4 with one shape.
constexpr std::string_view kSlides =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"A","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":3,"name":"B","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}],)"
    R"("animations":[{"id":10,"shape":2,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0},)"
    R"({"id":11,"shape":3,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0},)"
    R"({"id":12,"shape":2,"kind":"emphasis","effect":"colorPulse","trigger":"onClick","durationMs":500,"delayMs":0,"color":"FF0000"}]},)"
    R"({"id":4,"layout":"blank","shapes":[)"
    R"({"id":5,"name":"C","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}],)"
    R"("transition":{"kind":"push","durationMs":300,"advanceOnClick":true}}],)"
    R"("media":[{"id":1,"contentType":"audio/wav","data":"AAAA"}]})";

std::vector<NodeId> animation_ids(const DocumentCore& core, std::size_t slide) {
  std::vector<NodeId> out;
  for (const Animation& a : core.document.presentation.slides[slide].animations) out.push_back(a.id);
  return out;
}

TEST(TransitionCommands, EmptyTransitionsAreStoredAsNone) {
  DocumentCore core;
  load(core, kSlides);
  const Presentation& p = core.document.presentation;
  ASSERT_TRUE(ok(run(core, R"({"type":"setTransition","slides":[4,4],"transition":{"kind":"none","durationMs":0,"advanceOnClick":true}})")));
  EXPECT_EQ(p.slides[1].transition, std::nullopt);
  ASSERT_TRUE(ok(run(core, R"({"type":"setTransition","slides":[4],"transition":{"kind":"none","durationMs":0,"advanceOnClick":false}})")));
  ASSERT_TRUE(p.slides[1].transition.has_value());
  // From a slide without transition, every slide loses its own.
  ASSERT_TRUE(ok(run(core, R"({"type":"applyTransitionToAll","from":1})")));
  EXPECT_EQ(p.slides[0].transition, std::nullopt);
  EXPECT_EQ(p.slides[1].transition, std::nullopt);

  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setTransition","slides":[1],"transition":{"kind":"push","direction":"in","durationMs":0,"advanceOnClick":true}})",
       "err invalid_command: invalid command: direction In does not apply to transition Push"},
      {R"({"type":"setTransition","slides":[1],"transition":{"kind":"fade","durationMs":0,"advanceOnClick":true,"sound":{"kind":"play","value":{"media":7}}}})",
       "err unknown_media: "},
      {R"({"type":"setTransition","slides":[1,9]})", "err unknown_slide: unknown slide 9"},
      {R"({"type":"applyTransitionToAll","from":9})", "err unknown_slide: unknown slide 9"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_TRUE(error_of(run(core, c)).starts_with(want)) << c << "\n" << error_of(run(core, c));
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(TransitionCommands, SoundsAreStoredAsAudioAndTakenOutWhenTheCommandFails) {
  DocumentCore core;
  load(core, kSlides);
  const Presentation& p = core.document.presentation;
  const std::string before = presentation_json(core);
  EXPECT_EQ(error_of(run(core, R"({"type":"setTransitionSound","slides":[1,9],"bytesBase64":"AQID"})")),
            "err unknown_slide: unknown slide 9");
  EXPECT_EQ(p.media.size(), 1u);
  EXPECT_EQ(presentation_json(core), before);
  EXPECT_EQ(error_of(run(core, R"({"type":"setTransitionSound","slides":[1],"bytesBase64":"AQID","contentType":"video/mp4"})")),
            "err invalid_command: invalid command: video/mp4 is no sound");

  ASSERT_TRUE(ok(run(core, R"({"type":"setTransitionSound","slides":[1,4],"bytesBase64":"AQID","loop":true})")));
  EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");
  ASSERT_TRUE(p.slides[0].transition && p.slides[1].transition);
  ASSERT_EQ(p.media.size(), 2u);
  const std::uint32_t sound = p.media.sorted_ids().back();
  EXPECT_EQ(p.media.get(sound)->content_type, "audio/wav");
  EXPECT_EQ(p.slides[0].transition->kind, TransitionKind::none);
  EXPECT_EQ(p.slides[1].transition->kind, TransitionKind::push);
  EXPECT_EQ(p.slides[1].transition->duration_ms, 300u);
  EXPECT_EQ(p.slides[1].transition->sound, (TransitionSound{SoundPlay{sound, true}}));

  // No bytes and no stop: an otherwise empty transition goes, another one
  // only loses its sound.
  ASSERT_TRUE(ok(run(core, R"({"type":"setTransitionSound","slides":[1,4]})")));
  EXPECT_EQ(p.slides[0].transition, std::nullopt);
  ASSERT_TRUE(p.slides[1].transition.has_value());
  EXPECT_EQ(p.slides[1].transition->sound, std::nullopt);
  ASSERT_TRUE(ok(run(core, R"({"type":"setTransitionSound","slides":[1],"stopPrevious":true})")));
  EXPECT_EQ(p.slides[0].transition->sound, (TransitionSound{SoundStopPrevious{}}));
}

std::string add(std::string_view animation, std::string_view extra = "") {
  return R"({"type":"addAnimation","slide":1,"animation":)" + std::string(animation) + std::string(extra) +
         R"(,"newId":-1})";
}
constexpr std::string_view kFade =
    R"({"id":0,"shape":3,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":500,"delayMs":0})";

TEST(AnimationCommands, PositionsCountBeforeTriggeredAnimationsGoLast) {
  DocumentCore core;
  load(core, kSlides);
  ASSERT_TRUE(ok(run(core, add(kFade, R"(,"index":3)"))));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{10, 11, 12, 13}));
  ASSERT_TRUE(ok(run(core, add(kFade, R"(,"index":1)"))));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{10, 14, 11, 12, 13}));
  const std::string clicked =
      R"({"id":0,"shape":2,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":500,"delayMs":0,)"
      R"("startOn":{"kind":"click","value":3}})";
  ASSERT_TRUE(ok(run(core, add(clicked, R"(,"index":0)"))));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{10, 14, 11, 12, 13, 15}));

  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {add(kFade, R"(,"index":7)"), "err invalid_command: invalid command: animation index 7 out of range 0..=6"},
      {R"({"type":"addAnimation","slide":4,"animation":)" + std::string(kFade) + R"(,"newId":-1})",
       "err invalid_command: invalid command: shape 3 is not on slide 4"},
      {R"({"type":"addAnimation","slide":9,"animation":)" + std::string(kFade) + R"(,"newId":-1})",
       "err unknown_slide: unknown slide 9"},
      {add(R"({"id":0,"shape":3,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":5,"delayMs":0,"color":"00FF00"})"),
       "err invalid_command: invalid command: effect Fade takes no colour"},
      {add(R"({"id":0,"shape":3,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":5,"delayMs":0,)"
           R"("startOn":{"kind":"click","value":5}})"),
       "err invalid_command: invalid command: animation 16 is triggered by shape 5, which is not on the slide"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(run(core, c)), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(AnimationCommands, AnEffectChangeClearsWhatTheNewEffectDoesNotTake) {
  DocumentCore core;
  load(core, kSlides);
  ASSERT_TRUE(ok(run(core, R"({"type":"updateAnimation","id":12,"patch":{"kind":"entrance","effect":"fade"}})")));
  const Animation& a = core.document.presentation.slides[0].animations[2];
  EXPECT_EQ(a.effect, AnimationEffect::fade);
  EXPECT_EQ(a.color, std::nullopt);
  const std::string before = presentation_json(core);
  EXPECT_EQ(error_of(run(core, R"({"type":"updateAnimation","id":99,"patch":{}})")),
            "err invalid_command: invalid command: unknown animation 99");
  EXPECT_EQ(error_of(run(core, R"({"type":"removeAnimation","id":99})")),
            "err invalid_command: invalid command: unknown animation 99");
  EXPECT_EQ(error_of(run(core, R"({"type":"updateAnimation","id":12,"patch":{"color":"00FF00"}})")),
            "err invalid_command: invalid command: effect Fade takes no colour");
  EXPECT_EQ(presentation_json(core), before);
  ASSERT_TRUE(ok(run(core, R"({"type":"removeAnimation","id":11})")));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{10, 12}));
}

TEST(AnimationCommands, ReorderAndOrderRearrangeTheList) {
  DocumentCore core;
  load(core, kSlides);
  ASSERT_TRUE(ok(run(core, R"({"type":"reorderAnimation","id":10,"index":2})")));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{11, 12, 10}));
  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"reorderAnimation","id":10,"index":3})", "err invalid_command: invalid command: animation index 3 out of range 0..3"},
      {R"({"type":"reorderAnimation","id":99,"index":0})", "err invalid_command: invalid command: unknown animation 99"},
      {R"({"type":"setAnimationOrder","slide":1,"order":[10,10,11]})",
       "err invalid_command: invalid command: the order must list every animation of the slide once"},
      {R"({"type":"setAnimationOrder","slide":1,"order":[10,11]})",
       "err invalid_command: invalid command: the order must list every animation of the slide once"},
      {R"({"type":"setAnimationOrder","slide":9,"order":[]})", "err unknown_slide: unknown slide 9"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(run(core, c)), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
  ASSERT_TRUE(ok(run(core, R"({"type":"setAnimationOrder","slide":1,"order":[12,10,11]})")));
  EXPECT_EQ(animation_ids(core, 0), (std::vector<NodeId>{12, 10, 11}));
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

}  // namespace
}  // namespace dravo::core
