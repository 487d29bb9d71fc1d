/*
 * Tests the reading of media settings from two sides. written_and_read() sends clips through the
 * real timing writer and parses the result, while read_xml() wraps hand-written root nodes to
 * reach attribute values and step layouts of the test's choosing. The last test applies entries to
 * a clip without any XML.
 */
#include "pptx/timing/media_timing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pptx/transition/timing_test_support.hpp"
#include "pptx/timing/timing_write.hpp"

namespace dravo::pptx {
namespace {

// The given nodes are placed as children of the root time node, which is where the reader looks
// for sequences and media nodes.
std::map<std::uint32_t, MediaTiming> read_xml(std::string_view roots) {
  return read_media_timing(testing::parse(
      "<p:timing" + std::string(testing::kNamespaces) + "><p:tnLst><p:par><p:cTn><p:childTnLst>" + std::string(roots) +
      "</p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>"));
}

std::map<std::uint32_t, MediaTiming> written_and_read(std::vector<ShapeMediaClip> media,
                                                      std::vector<Animation> animations = {}) {
  // Shape n gets spid n + 1, so the entry for a clip on shape 1 is found under 2.
  TimingShapeTable shapes;
  shapes[1] = {2, false, false, {}};
  shapes[2] = {3, false, false, {}};
  shapes[3] = {4, false, false, {}};
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  EXPECT_TRUE(write_timing(w, animations, shapes, media));
  return read_media_timing(testing::parse(testing::written(w)));
}

ShapeMediaClip clip(NodeId shape, MediaStart start) {
  ShapeMediaClip c;
  c.shape = shape;
  c.clip.start = start;
  return c;
}

// An animation on click or with the previous one stands beside the clips, because it can change
// the groups that the play steps end up in. The starts have to come out the same in both cases.
TEST(MediaTiming, StartsAsWritten) {
  Animation first;
  first.id = 9;
  first.shape = 3;
  first.duration_ms = 500;
  for (AnimationTrigger t : {AnimationTrigger::onClick, AnimationTrigger::withPrevious}) {
    first.trigger = t;
    auto got = written_and_read({clip(1, MediaStart::automatically), clip(2, MediaStart::inClickSequence),
                                 clip(3, MediaStart::onClick)},
                                {first});
    // Indexing the map adds missing entries, so the size is checked before the lookups.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].start, MediaStart::automatically);
    EXPECT_EQ(got[3].start, MediaStart::inClickSequence);
    // A clip started by a click on itself has no play step in the main sequence. It still has an
    // entry, with its volume, from its media node.
    EXPECT_EQ(got[4].start, std::nullopt);
    EXPECT_EQ(got[4].volume, kFullVolume);
  }
}

// The expected entries are filled by position: volume, muted, hidden, loop, across slides, rewind.
// Values that do not parse, such as "loud" or "yes", fall back to the defaults, and a numSld of 1
// is not playing across slides. The volume of 150000 is kept as read.
TEST(MediaTiming, MediaNodeSettings) {
  struct Case {
    std::string node_attrs;
    std::string ctn_attrs;
    MediaTiming want;
  };
  const Case cases[] = {
      {"", "", MediaTiming{}},
      {"vol=\"80000\" mute=\"1\" numSld=\"999\" showWhenStopped=\"0\"", "repeatCount=\"indefinite\" fill=\"remove\"",
       MediaTiming{80000, true, true, true, true, true}},
      {"vol=\"loud\" numSld=\"1\" showWhenStopped=\"1\" mute=\"yes\"", "fill=\"hold\"", MediaTiming{}},
      {"vol=\"150000\" showWhenStopped=\"false\"", "", MediaTiming{150000, false, true}},
  };
  for (const Case& c : cases) {
    auto got = read_xml("<p:audio><p:cMediaNode " + c.node_attrs + "><p:cTn " + c.ctn_attrs +
                        "/><p:tgtEl><p:spTgt spid=\"5\"/></p:tgtEl></p:cMediaNode></p:audio>");
    ASSERT_EQ(got.size(), 1u) << c.node_attrs;
    EXPECT_EQ(got[5], c.want) << c.node_attrs;
  }
  // No entry is made for a media node without a shape, a video without a media node, or another
  // kind of root.
  EXPECT_TRUE(read_xml("<p:video><p:cMediaNode vol=\"1\"/></p:video><p:video/><p:par/>").empty());
}

TEST(MediaTiming, PlayStepsOfTheMainSequence) {
  auto step = [](std::string_view attrs, std::string_view spid) {
    return "<p:par><p:cTn presetClass=\"mediacall\" " + std::string(attrs) +
           "><p:childTnLst><p:cmd><p:cBhvr><p:cTn/><p:tgtEl><p:spTgt spid=\"" + std::string(spid) +
           "\"/></p:tgtEl></p:cBhvr></p:cmd></p:childTnLst></p:cTn></p:par>";
  };
  // The onBegin condition comes second, so the reader has to look beyond the first one.
  const std::string on_begin = "<p:stCondLst><p:cond delay=\"indefinite\"/><p:cond evt=\"onBegin\"/></p:stCondLst>";
  auto main = [](std::string groups) {
    return "<p:seq><p:cTn nodeType=\"mainSeq\"><p:childTnLst>" + groups + "</p:childTnLst></p:cTn></p:seq>";
  };
  auto group = [](std::string conds, std::string steps) {
    return "<p:par><p:cTn>" + conds + "<p:childTnLst><p:par><p:cTn><p:childTnLst>" + steps +
           "</p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par>";
  };
  // The first group starts by itself, the second on a click. In the first, the click effect for 3
  // still counts as a click, presetID 2 is no play step, and the unreadable "x" is taken as play.
  // Shape 2 appears in both groups and keeps the start from the first.
  auto got = read_xml(main(group(on_begin, step("presetID=\"1\" nodeType=\"afterEffect\"", "2") +
                                               step("nodeType=\"clickEffect\"", "3") + step("presetID=\"2\"", "4") +
                                               step("presetID=\"x\"", "5")) +
                           group("", step("presetID=\"1\"", "6") + step("presetID=\"1\"", "2"))));
  EXPECT_EQ(got[2].start, MediaStart::automatically);
  EXPECT_EQ(got[3].start, MediaStart::inClickSequence);
  // contains() is used because indexing would create the very entry that must be absent.
  EXPECT_FALSE(got.contains(4));
  EXPECT_EQ(got[5].start, MediaStart::automatically);
  EXPECT_EQ(got[6].start, MediaStart::inClickSequence);
  // Other sequences hold no play steps.
  EXPECT_TRUE(read_xml("<p:seq><p:cTn nodeType=\"interactiveSeq\"><p:childTnLst>" + group(on_begin, step("", "2")) +
                       "</p:childTnLst></p:cTn></p:seq>")
                  .empty());
}

// The first entry has no start, so the clip keeps its own, but its loop flag is cleared because
// flags are always taken over. The volume of 150000 is cut to full.
TEST(MediaTiming, AppliedToAClip) {
  MediaClip c;
  c.start = MediaStart::inClickSequence;
  c.loop = true;
  apply_media_timing(c, MediaTiming{150000, true});
  EXPECT_EQ(c.volume, kFullVolume);
  EXPECT_EQ(c.start, MediaStart::inClickSequence);
  EXPECT_TRUE(c.muted);
  EXPECT_FALSE(c.loop);
  MediaTiming t;
  t.volume = 20000;
  t.start = MediaStart::automatically;
  // Now the entry has a start and a volume below full, and both replace what the clip held.
  apply_media_timing(c, t);
  EXPECT_EQ(c.volume, 20000u);
  EXPECT_EQ(c.start, MediaStart::automatically);
}

}  // namespace
}  // namespace dravo::pptx
