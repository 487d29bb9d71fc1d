// Slides written by other programs, and one-slide packages holding what the
// timing writers write, checked against the schemas.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/testing/run_command.hpp"
#include "model/animation/animation_rules.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/timing/timing_json.hpp"
#include "pptx/transition/timing_test_support.hpp"
#include "pptx/transition/transition_xml.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

// The shared directory comes from a macro set by the build, so the tests need that directory
// present when they run.
const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
constexpr std::string_view kSlideType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";

// The extra parentheses around the first iterator keep the line from being parsed as a function
// declaration. A file that cannot be opened gives empty bytes and no error.
Bytes load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The slide parts of a corpus package, by part name.
std::vector<std::pair<std::string, std::string>> slides_of(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> out;
  auto pkg = ooxml::read_package(load(file));
  // A file that is not a readable package counts as having no slides, so the callers have to check
  // how many they got.
  if (!pkg) return out;
  for (const ooxml::Part& p : pkg->parts)
    if (p.content_type == kSlideType)
      out.emplace_back(std::string(p.name.view()), std::string(p.data.begin(), p.data.end()));
  return out;
}

// Reading must succeed on each corpus slide, whatever timing it holds. The assertion stops at the
// first failure, since the JSON is dereferenced right after it.
TEST(TimingCorpus, EverySlideReads) {
  std::size_t slides = 0;
  for (const auto& e : fs::directory_iterator(kCorpus)) {
    for (const auto& [name, xml] : slides_of(e.path())) {
      ++slides;
      auto json = read_slide_timing_json(xml);
      ASSERT_TRUE(json) << e.path().filename() << name << ": " << json.error();
      EXPECT_TRUE(json->starts_with("{\"transition\":")) << *json;
    }
  }
  // Guards against passing on an empty loop, for example when the packages could not be read.
  EXPECT_GT(slides, 50u);
}

// The clip's media node gives it an entry, but the click lives outside the main sequence, so the
// JSON has no start for it and lists no animation or warning.
TEST(TimingCorpus, VideoToggledByAClickOnItself) {
  auto slides = slides_of(kCorpus / "shp-movie-props.pptx");
  ASSERT_EQ(slides.size(), 1u);
  EXPECT_EQ(*read_slide_timing_json(slides[0].second),
            "{\"transition\":null,\"animations\":[],\"media\":{\"2\":{\"volume\":80000,\"muted\":false,"
            "\"hideWhenNotPlaying\":false,\"loop\":false,\"playAcrossSlides\":false,\"rewind\":false}},"
            "\"warnings\":[]}");
}

TEST(TimingCorpus, EmptyRootGivesNoAnimations) {
  for (const auto& [name, xml] : slides_of(kCorpus / "cht-series.pptx"))
    EXPECT_EQ(*read_slide_timing_json(xml), "{\"transition\":null,\"animations\":[],\"media\":{},\"warnings\":[]}")
        << name;
}

using dravo::testing::run_command;

// The keys are the node ids that the animations and clips below refer to, and each spid is the key
// plus one. The same table serves the timing writer and the slide XML, so the spids in the timing
// point at shapes that exist on the slide.
TimingShapeTable shapes() {
  TimingShapeTable t;
  t[1] = {2, true, false, {{true, 0}, {true, 1}, {false, 0}, {true, 0}}};
  t[2] = {3, false, false, {}};
  t[3] = {4, false, false, {}};
  t[4] = {5, true, true, {{true, 0}}};
  return t;
}

// A slide's timing content: each effect of each class that takes it (an
// effect the class does not take may have no behaviour to write), on the
// text shape, by paragraph,
// with every option the writer spells; every trigger; every clip start.
std::vector<Animation> rich_animations() {
  std::vector<Animation> out;
  NodeId id = 1;
  for (std::size_t k = 0; k < kAnimationClassNames.size(); ++k)
    for (std::size_t e = 0; e < kAnimationEffectNames.size(); ++e) {
      // Pairs are skipped before an id is taken, so the ids run from 1 without gaps and stay
      // unique across the classes.
      if (!effect_allowed_for_class(static_cast<AnimationEffect>(e), static_cast<AnimationKind>(k))) continue;
      Animation a;
      a.id = id++;
      // The options below are switched on by remainders of the effect's number with different
      // divisors, so they meet in many combinations and yet are the same on each run. Effect 5,
      // for example, goes on shape 2 with a delay of 50, direction 5, a repeat of 2500 and a start
      // on shape 2.
      a.shape = (e % 3 == 0) ? 1 : 2;
      a.kind = static_cast<AnimationKind>(k);
      a.effect = static_cast<AnimationEffect>(e);
      a.duration_ms = 1000;
      a.trigger = static_cast<AnimationTrigger>(e % 3);
      a.delay_ms = static_cast<std::uint32_t>(e * 10);
      // The value is not checked against the directions the effect allows, so the writer also
      // meets ones that do not belong to it.
      if (e % 4 == 1) a.direction = static_cast<EffectDirection>(e % 19);
      if (e % 5 == 2) a.amount = static_cast<std::int32_t>(e);
      if (e % 6 == 3) a.color = "3366CC";
      // The two kinds of repeat use different remainders of the same divisor, so neither
      // overwrites the other.
      if (e % 7 == 4) a.repeat = Repeat(RepeatUntilNextClick{});
      if (e % 7 == 5) a.repeat = Repeat(std::uint32_t{2500});
      if (e % 8 == 6) a.iterate = Iterate{IterateUnit::letter, 5000};
      if (e % 9 == 7) a.build = TextBuild{static_cast<std::uint8_t>(e % 3), e % 2 == 0, true};
      a.auto_reverse = e % 10 == 1;
      a.rewind = e % 11 == 2;
      if (e % 12 == 5) a.start_on = StartOn(std::uint64_t{2});
      if (e % 13 == 6) a.start_on = StartOn(StartOnBookmark{3, "mark"});
      out.push_back(a);
    }
  return out;
}

class TimingPackages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps runs at the same time out of each other's directory. Whatever an
    // earlier process with the same id left there is removed first, as stray packages would be
    // picked up by the checker and change its count.
    dir_ = fs::temp_directory_path() / ("dravo-timing-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // A failed assertion here ends only this function and not the calling test; the missing package
  // then also shows in the checker's count.
  static void save(const std::string& name, std::string_view transition, std::string_view timing) {
    auto bytes = one_slide_package(one_slide_xml(shapes(), transition, timing));
    ASSERT_TRUE(bytes) << bytes.error();
    std::ofstream(dir_ / (name + ".pptx"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }
  static inline fs::path dir_;
};

TEST_F(TimingPackages, WrittenTimingAndTransitionsPassTheChecker) {
  // Counting starts at 1, so the first transition kind gets no package. The options again follow
  // from remainders: kind 9 lasts 900 ms, does not advance on click, advances after 2000 ms and
  // stops the previous sound.
  for (std::size_t k = 1; k < kTransitionKindNames.size(); ++k) {
    Transition t;
    t.kind = static_cast<TransitionKind>(k);
    t.direction = static_cast<EffectDirection>(k % 19);
    t.option = static_cast<TransitionOption>(k % 11);
    t.duration_ms = static_cast<std::uint32_t>(k * 100);
    t.advance_on_click = k % 2 == 0;
    if (k % 3 == 0) t.advance_after_ms = 2000;
    if (k % 4 == 1) t.sound = TransitionSound(SoundStopPrevious{});
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    write_transition(w, t, std::nullopt);
    save("transition-" + std::string(kTransitionKindNames[k]), testing::written(w), "");
  }

  std::vector<ShapeMediaClip> media(3);
  const MediaStart starts[] = {MediaStart::automatically, MediaStart::inClickSequence, MediaStart::onClick};
  // The clips sit on shapes 2 to 4, one for each way to start. The first and second divide the
  // flags between them, and the third has none set.
  for (std::size_t i = 0; i < media.size(); ++i) {
    media[i].shape = i + 2;
    media[i].clip.kind = i == 1 ? MediaKind::audio : MediaKind::video;
    media[i].clip.start = starts[i];
    media[i].clip.loop = media[i].clip.muted = media[i].clip.play_across_slides = i == 0;
    media[i].clip.hide_when_not_playing = media[i].clip.rewind = i == 1;
  }
  const auto animations = rich_animations();
  struct Slide {
    std::string name;
    std::vector<Animation> animations;
    std::vector<ShapeMediaClip> media;
  };
  // Animations and clips are written together and also apart, so a fault that shows only in one
  // mix can be traced to its part.
  const Slide slides[] = {
      {"timing-everything", animations, media},
      {"timing-effects", animations, {}},
      {"timing-clips", {}, media},
      {"timing-audio-on-click", {}, {media[2]}},
  };
  for (const Slide& s : slides) {
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    ASSERT_TRUE(write_timing(w, s.animations, shapes(), s.media));
    save(s.name, "", testing::written(w));
  }
  // One more package holds a transition and a timing tree on the same slide, to check that the two
  // are valid side by side.
  Transition fade;
  fade.kind = TransitionKind::fade;
  fade.duration_ms = 700;
  ooxml::XmlWriter tw = ooxml::xml_writer_new();
  write_transition(tw, fade, std::nullopt);
  ooxml::XmlWriter mw = ooxml::xml_writer_new();
  ASSERT_TRUE(write_timing(mw, animations, shapes(), media));
  save("both", testing::written(tw), testing::written(mw));

  const std::string check = (fs::path(DRAVO_SHARED_DIR) / "tools" / "pptx-check").string();
  // The shell expands the pattern to each package saved above, and error output is joined to the
  // report so that failures show it.
  auto [rc, report] = run_command(check + " " + dir_.string() + "/*.pptx 2>&1");
  EXPECT_EQ(rc, 0) << report;
  // The 36 packages are 31 transitions, the four slides and "both". A new transition kind or slide
  // changes this number, and the text here has to follow.
  EXPECT_NE(report.find("36 of 36 package(s) clean"), std::string::npos) << report;
}

}  // namespace
}  // namespace dravo::pptx
