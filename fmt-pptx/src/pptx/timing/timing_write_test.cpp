/*
 * Checks the timing writer by comparing its XML with expected text, or by parsing the output and
 * looking at chosen nodes. Small builders supply a fixed shape table, half-second fades and clips;
 * the write helper runs them through write_timing and insists on success. Tests of failing input
 * call write_timing directly, because they need the error and the untouched buffer. Expected
 * numbers depend on emission order, so adding a node or moving one in the writer shifts ids in
 * several tests.
 */
#include "pptx/timing/timing_write.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pptx/transition/timing_test_support.hpp"

namespace dravo::pptx {
namespace {

using Tr = AnimationTrigger;
using ooxml::XmlElement;

// Each spid is the model id plus one, so code that confuses the two produces a visibly wrong
// target. Shape 1 has text, 2 and 3 have no text body, 4 has only paragraphs without content, and
// 5 is a placeholder without paragraphs.
TimingShapeTable shapes() {
  TimingShapeTable t;
  t[1] = {2, true, false, {{true, 0}}};
  t[2] = {3, false, false, {}};
  t[3] = {4, false, false, {}};
  t[4] = {5, true, false, {{false, 0}, {false, 1}}};
  t[5] = {6, true, true, {}};
  return t;
}

// With no delay or repeat, such a fade spans exactly 500 ms, which the start time expectations
// build on.
Animation fade(NodeId id, NodeId shape, Tr trigger = Tr::onClick) {
  Animation a;
  a.id = id;
  a.shape = shape;
  a.effect = AnimationEffect::fade;
  a.duration_ms = 500;
  a.trigger = trigger;
  return a;
}

ShapeMediaClip clip(NodeId shape, MediaKind kind, MediaStart start) {
  ShapeMediaClip c;
  c.shape = shape;
  c.clip.kind = kind;
  c.clip.start = start;
  return c;
}

// A failure to write is reported as a test failure here, so callers only need to check the text.
std::string write(const std::vector<Animation>& animations, const std::vector<ShapeMediaClip>& media = {},
                  const TimingShapeTable& table = shapes()) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  auto r = write_timing(w, animations, table, media);
  EXPECT_TRUE(r.has_value());
  return testing::written(w);
}

// The elements named `name` below `el`, in document order.
void collect(const XmlElement& el, std::string_view name, std::vector<const XmlElement*>& out) {
  // An element is added before its descendants are searched, which yields document order. Names
  // are compared without their namespace prefix, so "cTn" finds p:cTn.
  for (const XmlElement& c : ooxml::xml_child_elements(el)) {
    if (c.name == name) out.push_back(&c);
    collect(c, name, out);
  }
}
std::vector<const XmlElement*> all(const XmlElement& el, std::string_view name) {
  std::vector<const XmlElement*> out;
  collect(el, name, out);
  return out;
}
std::string attr(const XmlElement* el, std::string_view name) {
  // A missing attribute reads as "-", which keeps it distinct from an empty one and lets
  // comparisons fail with a readable value.
  return std::string(ooxml::xml_attr(*el, name).value_or("-"));
}

std::size_t element_count(const XmlElement& el) {
  std::size_t n = 0;
  for (const XmlElement& c : ooxml::xml_child_elements(el)) {
    (void)c;
    ++n;
  }
  return n;
}

// The effect and media nodes: every p:cTn with a presetClass.
std::vector<const XmlElement*> effect_nodes(const XmlElement& timing) {
  std::vector<const XmlElement*> out;
  for (const XmlElement* c : all(timing, "cTn"))
    if (ooxml::xml_attr(*c, "presetClass")) out.push_back(c);
  return out;
}

TEST(TimingWriter, AudioOnClickGetsItsNodeAndAPauseOnItsOwnClick) {
  // With no main sequence the interactive one takes id 2, and the count runs on to 7 for the audio
  // node. The pause makes no build entry, so the text ends without a build list.
  const std::string xml = write({}, {clip(3, MediaKind::audio, MediaStart::onClick)});
  // Clicking the clip toggles it: an interactive sequence on the clip with
  // one mediaPause effect aimed at the clip, then the clip's own node.
  EXPECT_EQ(xml,
            "<p:timing><p:tnLst><p:par><p:cTn id=\"1\" dur=\"indefinite\" restart=\"never\" nodeType=\"tmRoot\">"
            "<p:childTnLst><p:seq concurrent=\"1\" nextAc=\"seek\"><p:cTn id=\"2\" restart=\"whenNotActive\" "
            "fill=\"hold\" evtFilter=\"cancelBubble\" nodeType=\"interactiveSeq\"><p:stCondLst><p:cond "
            "evt=\"onClick\" delay=\"0\"><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cond></p:stCondLst>"
            "<p:endSync evt=\"end\" delay=\"0\"><p:rtn val=\"all\"/></p:endSync><p:childTnLst><p:par><p:cTn "
            "id=\"3\" fill=\"hold\"><p:stCondLst><p:cond delay=\"0\"/></p:stCondLst><p:childTnLst><p:par><p:cTn "
            "id=\"4\" fill=\"hold\"><p:stCondLst><p:cond delay=\"0\"/></p:stCondLst><p:childTnLst><p:par><p:cTn "
            "id=\"5\" presetID=\"2\" presetClass=\"mediacall\" presetSubtype=\"0\" fill=\"hold\" grpId=\"0\" "
            "nodeType=\"clickEffect\"><p:stCondLst><p:cond delay=\"0\"/></p:stCondLst><p:childTnLst><p:cmd "
            "type=\"call\" cmd=\"togglePause\"><p:cBhvr><p:cTn id=\"6\" dur=\"1\" fill=\"hold\"/><p:tgtEl><p:spTgt "
            "spid=\"4\"/></p:tgtEl></p:cBhvr></p:cmd></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par>"
            "</p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn><p:nextCondLst><p:cond evt=\"onClick\" "
            "delay=\"0\"><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cond></p:nextCondLst></p:seq><p:audio>"
            "<p:cMediaNode vol=\"100000\"><p:cTn id=\"7\" fill=\"hold\" display=\"0\"><p:stCondLst><p:cond "
            "delay=\"indefinite\"/></p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cMediaNode>"
            "</p:audio></p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>");
}

TEST(TimingWriter, VideoInTheClickSequence) {
  ShapeMediaClip v = clip(3, MediaKind::video, MediaStart::inClickSequence);
  // Above full volume, to show that the written value is capped at 100000. The flags set next
  // should each leave an attribute on the media node or its time node.
  v.clip.volume = 150000;
  v.clip.muted = v.clip.play_across_slides = v.clip.hide_when_not_playing = v.clip.loop = v.clip.rewind = true;
  const std::string xml = write({}, {v});
  // Root, main sequence, click group and sub-group take ids 1 to 4, so the play step has id 5 and
  // its behaviour 6.
  EXPECT_NE(xml.find("<p:cTn id=\"2\" dur=\"indefinite\" nodeType=\"mainSeq\"><p:childTnLst><p:par><p:cTn id=\"3\" "
                     "fill=\"hold\"><p:stCondLst><p:cond delay=\"indefinite\"/></p:stCondLst><p:childTnLst><p:par>"
                     "<p:cTn id=\"4\" fill=\"hold\"><p:stCondLst><p:cond delay=\"0\"/></p:stCondLst><p:childTnLst>"
                     "<p:par><p:cTn id=\"5\" presetID=\"1\" presetClass=\"mediacall\" presetSubtype=\"0\" "
                     "fill=\"hold\" grpId=\"0\" nodeType=\"clickEffect\"><p:stCondLst><p:cond delay=\"0\"/>"
                     "</p:stCondLst><p:childTnLst><p:cmd type=\"call\" cmd=\"playFrom(0.0)\"><p:cBhvr><p:cTn id=\"6\" "
                     "dur=\"1\" fill=\"hold\"/><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cBhvr></p:cmd>"),
            std::string::npos)
      << xml;
  // The media node follows the main sequence and continues the count with 7.
  EXPECT_NE(xml.find("</p:seq><p:video><p:cMediaNode vol=\"100000\" mute=\"1\" numSld=\"999\" "
                     "showWhenStopped=\"0\"><p:cTn id=\"7\" repeatCount=\"indefinite\" fill=\"remove\" display=\"0\">"),
            std::string::npos)
      << xml;
  // A clip waiting for its turn in the click sequence must not make the sequence start by itself,
  // and a play step on a shape without text needs no build entry.
  EXPECT_EQ(xml.find("onBegin"), std::string::npos);
  EXPECT_EQ(xml.find("bldLst"), std::string::npos);
}

TEST(TimingWriter, NodeIdsRunThroughTheSlide) {
  // The animation ids 7 and 8 serve only to tell the animations apart; they must not show up as
  // node ids.
  const XmlElement t = testing::parse(write({fade(7, 2), fade(8, 2)}));
  std::vector<std::string> ids;
  for (const XmlElement* c : all(t, "cTn")) ids.push_back(attr(c, "id"));
  // Guards the indexing below and makes sure the loop does not pass on an empty list.
  ASSERT_GE(ids.size(), 5u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], std::to_string(i + 1));
  // Four nodes enclose the first effect: root, main sequence, click group and sub-group.
  EXPECT_EQ(attr(effect_nodes(t)[0], "id"), "5");
}

TEST(TimingWriter, FirstAnimationNotOnClickStartsTheSequence) {
  const std::string xml = write({fade(1, 2, Tr::afterPrevious)});
  // The indefinite wait remains and the begin condition is added beside it. The value 2 refers to
  // the main sequence, which always follows the root directly.
  EXPECT_NE(xml.find("<p:cTn id=\"3\" fill=\"hold\"><p:stCondLst><p:cond delay=\"indefinite\"/><p:cond "
                     "evt=\"onBegin\" delay=\"0\"><p:tn val=\"2\"/></p:cond></p:stCondLst>"),
            std::string::npos)
      << xml;
  // The counterpart: a fade on click leaves the sequence waiting for the user.
  EXPECT_EQ(write({fade(1, 2)}).find("onBegin"), std::string::npos);
}

TEST(TimingWriter, AutomaticClipsComeFirst) {
  const auto autoplay = clip(3, MediaKind::video, MediaStart::automatically);
  // Before a click: a click group of its own that starts by itself.
  XmlElement t = testing::parse(write({fade(1, 2)}, {autoplay}));
  auto groups = all(t, "seq")[0];
  auto nodes = effect_nodes(t);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(attr(nodes[0], "presetClass"), "mediacall");
  // The clip is the first step of the main sequence, so its type comes from its start mode and not
  // from its position.
  EXPECT_EQ(attr(nodes[0], "nodeType"), "afterEffect");
  EXPECT_EQ(attr(nodes[1], "nodeType"), "clickEffect");
  const XmlElement* seq_list = ooxml::xml_child(*ooxml::xml_child(*groups, "cTn"), "childTnLst");
  // Two click groups: the clip's, which starts by itself, and the fade's, which still needs its
  // click.
  EXPECT_EQ(element_count(*seq_list), 2u);

  // Before an animation with the previous: inside the first click group.
  t = testing::parse(write({fade(1, 2, Tr::withPrevious)}, {autoplay}));
  seq_list = ooxml::xml_child(*ooxml::xml_child(*all(t, "seq")[0], "cTn"), "childTnLst");
  ASSERT_EQ(element_count(*seq_list), 1u);
  nodes = effect_nodes(t);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(attr(nodes[0], "presetClass"), "mediacall");
  // The fade asked to run with the previous step but now leads the second sub-group, so its
  // position makes it an afterEffect.
  EXPECT_EQ(attr(nodes[1], "nodeType"), "afterEffect");
  // One p:tn means one automatic start, shared by the clip and the fade.
  EXPECT_EQ(all(t, "tn").size(), 1u);
}

TEST(TimingWriter, GroupIdsPerShapeInOrderOfFirstUse) {
  // Listed third but on another shape, so its numbering starts over at 0.
  Animation text = fade(3, 1);
  text.build = TextBuild{1, false, false};
  const XmlElement t = testing::parse(write({fade(1, 2), fade(2, 2), text},
                                            {clip(2, MediaKind::video, MediaStart::inClickSequence)}));
  std::vector<std::string> got;
  for (const XmlElement* n : effect_nodes(t)) got.push_back(attr(n, "grpId"));
  // In document order: the two fades on shape 2 get 0 and 1, the text build on shape 1 gets 0, and
  // the clip on shape 2, appended to the end of the sequence, gets 2.
  EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "0", "2"}));
  const auto builds = all(t, "bldP");
  // Shape 2 has no text body, so neither its fades nor its clip adds an entry; only the text build
  // does.
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(attr(builds[0], "spid"), "2");
  EXPECT_EQ(attr(builds[0], "build"), "p");
}

TEST(TimingWriter, BuildEntries) {
  struct Case {
    NodeId shape;
    std::optional<TextBuild> build;
    std::string_view bld_p;  // empty: none
  };
  // The build values are level, reverse and animated background. Level 0 means all at once, and a
  // level above 1 is written out. Without paragraphs to build, the requested build is ignored and
  // only the placeholder flag decides on animBg.
  const Case cases[] = {
      {1, std::nullopt, "<p:bldP spid=\"2\" grpId=\"0\" animBg=\"1\"/>"},
      {1, TextBuild{0, true, false}, "<p:bldP spid=\"2\" grpId=\"0\" build=\"allAtOnce\" rev=\"1\"/>"},
      {1, TextBuild{3, false, true}, "<p:bldP spid=\"2\" grpId=\"0\" build=\"p\" bldLvl=\"3\" animBg=\"1\"/>"},
      {4, TextBuild{1, false, false}, "<p:bldP spid=\"5\" grpId=\"0\" animBg=\"1\"/>"},  // all paragraphs empty
      {5, TextBuild{1, false, false}, "<p:bldP spid=\"6\" grpId=\"0\"/>"},               // placeholder
      {2, TextBuild{1, false, false}, ""},                                               // no text body
  };
  for (const Case& c : cases) {
    Animation a = fade(1, c.shape);
    a.build = c.build;
    const std::string xml = write({a});
    // With no entries the whole list element has to be absent, not merely empty.
    if (c.bld_p.empty()) {
      EXPECT_EQ(xml.find("bldLst"), std::string::npos) << xml;
    } else {
      EXPECT_NE(xml.find("<p:bldLst>" + std::string(c.bld_p) + "</p:bldLst>"), std::string::npos) << xml;
    }
    // Without paragraphs to build there is one whole-shape step.
    if (c.shape != 1) {
      EXPECT_EQ(effect_nodes(testing::parse(xml)).size(), 1u);
    }
  }
}

TEST(TimingWriter, TextBuildGroups) {
  // Index 2 is empty and at outline level 0. If it were counted it would open a group of its own,
  // so these expectations also prove that it is skipped while the later indices keep their values.
  const std::vector<ParagraphSummary> paras = {{true, 0}, {true, 1}, {false, 0}, {true, 2}, {true, 0}};
  using G = std::vector<std::vector<std::uint32_t>>;
  const std::vector<ParagraphSummary> levels = {{true, 0}, {true, 1}, {true, 2}, {true, 0}};
  EXPECT_EQ(text_build_groups(levels, 2, false), (G{{0}, {1, 2}, {3}}));
  // Groups come in reverse order, yet 1 still precedes 2 inside its group.
  EXPECT_EQ(text_build_groups(levels, 2, true), (G{{3}, {1, 2}, {0}}));
  EXPECT_EQ(text_build_groups(paras, 2, false), (G{{0}, {1, 3}, {4}}));
  EXPECT_EQ(text_build_groups(paras, 2, true), (G{{4}, {1, 3}, {0}}));
  // Level 0 ignores outline levels and collects everything with content in one group.
  EXPECT_EQ(text_build_groups(paras, 0, false), (G{{0, 1, 3, 4}}));
  EXPECT_EQ(text_build_groups(paras, 1, false), (G{{0, 1, 3}, {4}}));
  // No paragraph is as deep as level 3, so none joins another and each stands alone.
  EXPECT_EQ(text_build_groups(paras, 3, false), (G{{0}, {1}, {3}, {4}}));
  EXPECT_EQ(text_build_groups({}, 1, false), G{});
}

TEST(TimingWriter, ParagraphStepsOfABuild) {
  TimingShapeTable table = shapes();
  // Replaces the single paragraph of shape 1 by a list with an empty one in the middle, which
  // gives the level 2 groups {0}, {1, 3}, {4}.
  table[1].paragraphs = {{true, 0}, {true, 1}, {false, 0}, {true, 2}, {true, 0}};
  Animation a = fade(1, 1, Tr::withPrevious);
  a.build = TextBuild{2, false, true};
  const XmlElement t = testing::parse(write({a}, {}, table));
  std::vector<std::string> got;
  for (const XmlElement* n : effect_nodes(t)) {
    const XmlElement* target = ooxml::xml_find_descendant(*n, "spTgt");
    const XmlElement* range = ooxml::xml_find_descendant(*target, "pRg");
    // A paragraph target is recorded as its range, a background target as "bg", and a target with
    // neither as the whole shape.
    got.push_back(attr(n, "nodeType") + " " +
                  (range ? attr(range, "st") + "-" + attr(range, "end")
                         : ooxml::xml_child(*target, "bg") ? "bg" : "shape"));
  }
  // The background first, paragraph 0 with it, then one group per step
  // after the previous.
  EXPECT_EQ(got, (std::vector<std::string>{"withEffect bg", "withEffect 0-0", "afterEffect 1-1", "withEffect 3-3",
                                           "afterEffect 4-4"}));
}

TEST(TimingWriter, StartTimesOfSubGroupsSaturate) {
  Animation big = fade(1, 2);
  // Doubling for the reverse pass gives 8000000000, already past 32 bits, and the threefold repeat
  // would exceed the limit again, so the clamp is hit more than once.
  big.duration_ms = 4000000000u;
  big.auto_reverse = true;
  big.repeat = Repeat(std::uint32_t{3000});
  Animation after = fade(2, 2, Tr::afterPrevious);
  Animation delayed = fade(3, 3, Tr::onClick);
  delayed.delay_ms = 250;
  // One and a half passes of 500 ms make 750, and with the delay of 250 the step spans 1000.
  delayed.repeat = Repeat(std::uint32_t{1500});
  Animation then = fade(4, 3, Tr::afterPrevious);
  Animation appear = fade(5, 3, Tr::afterPrevious);
  // An appear effect has no active time, so its duration of 500 must not count and only the delay
  // of 40 moves the next start.
  appear.effect = AnimationEffect::appear;
  appear.delay_ms = 40;
  Animation last = fade(6, 3, Tr::afterPrevious);
  const XmlElement t = testing::parse(write({big, after, delayed, then, appear, last}));
  std::vector<std::string> delays;
  // The sub-group nodes are the parents of the effect nodes.
  const XmlElement* main_list = ooxml::xml_child(*ooxml::xml_child(*all(t, "seq")[0], "cTn"), "childTnLst");
  for (const XmlElement& group : ooxml::xml_child_elements(*main_list))
    for (const XmlElement& sub : ooxml::xml_child_elements(
             *ooxml::xml_child(*ooxml::xml_child(group, "cTn"), "childTnLst")))
      delays.push_back(attr(ooxml::xml_find_descendant(sub, "cond"), "delay"));
  // The first click group holds big at 0 and its follower at the limit. The second restarts at 0,
  // then adds 1000 for the delayed fade, 500 for the next and 40 for the appear effect.
  EXPECT_EQ(delays, (std::vector<std::string>{"0", "4294967295", "0", "1000", "1500", "1540"}));
  EXPECT_EQ(animation_step_span(big), 4294967295u);
}

TEST(TimingWriter, BookmarkTriggersShareASequencePerShapeAndName) {
  Animation a = fade(1, 2);
  a.start_on = StartOn(StartOnBookmark{3, "intro"});
  Animation b = fade(2, 2);
  // Same shape and same bookmark name as the first, so both fades belong in one sequence.
  b.start_on = a.start_on;
  Animation c = fade(3, 2);
  // Same name on another shape, which has to give a sequence of its own.
  c.start_on = StartOn(StartOnBookmark{2, "intro"});
  const std::string xml = write({a, b, c}, {clip(3, MediaKind::video, MediaStart::inClickSequence)});
  const XmlElement t = testing::parse(xml);
  const auto seqs = all(t, "seq");
  ASSERT_EQ(seqs.size(), 3u);  // the main sequence (the clip) and two bookmark sequences
  // The main sequence with its one clip uses ids 1 to 6, so the first bookmark sequence starts at
  // 7. The target has spid 4, the shape with the bookmark and not the one that fades.
  EXPECT_NE(xml.find("<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                     "<mc:Choice xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" "
                     "Requires=\"p14\"><p:seq concurrent=\"1\" nextAc=\"seek\"><p:cTn id=\"7\" "
                     "restart=\"whenNotActive\" fill=\"hold\" evtFilter=\"cancelBubble\" nodeType=\"interactiveSeq\" "
                     "p14:bmkName=\"intro\"><p:stCondLst><p:cond evt=\"onMediaBookmark\" delay=\"0\"><p:tgtEl>"
                     "<p:spTgt spid=\"4\"/>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("</p:seq></mc:Choice><mc:Fallback/></mc:AlternateContent>"), std::string::npos);
  EXPECT_EQ(all(*seqs[1], "par").size() >= 3, true);
  // Sequences come in order of first use: the shared one with two effects, then the one for shape
  // 2 with a single effect.
  EXPECT_EQ(effect_nodes(*seqs[1]).size(), 2u);
  EXPECT_EQ(effect_nodes(*seqs[2]).size(), 1u);
}

TEST(TimingWriter, MissingShapesFailBeforeWriting) {
  // Shape ids 99, 77 and 78 are missing from the table, which covers the animated shape, the click
  // trigger and the bookmark trigger.
  Animation unknown_shape = fade(41, 99);
  Animation unknown_trigger = fade(42, 2);
  unknown_trigger.start_on = StartOn(std::uint64_t{77});
  Animation unknown_bookmark = fade(43, 2);
  unknown_bookmark.start_on = StartOn(StartOnBookmark{78, "x"});
  struct Case {
    std::vector<Animation> animations;
    NodeId failing;
  };
  // The first case contains two bad animations and expects the id of the earlier one. In two of
  // the cases a valid animation comes first, so output written too early would show up in the
  // buffer.
  const Case cases[] = {{{fade(1, 2), unknown_shape, unknown_trigger}, 41},
                        {{fade(1, 2), unknown_trigger}, 42},
                        {{unknown_bookmark}, 43}};
  for (const Case& c : cases) {
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    // Taken before the call, so that the comparison also holds if a new writer's buffer already
    // has content.
    const std::string before = w.buffer();
    auto r = write_timing(w, c.animations, shapes(), {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.failing);
    EXPECT_EQ(w.buffer(), before);
  }
}

}  // namespace
}  // namespace dravo::pptx
