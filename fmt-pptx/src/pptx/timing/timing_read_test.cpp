/*
 * Feeds the timing reader small hand-written p:timing documents and checks the animations and
 * warnings that come back. The string helpers nest as the file format does: effect nodes go into
 * the sub-groups of a click group, groups into a main or a click-triggered sequence, and sequences
 * under the root node that timing() supplies. read() parses the result and reads it against one
 * fixed shape table, so the expected ids are the same throughout. Most tests vary one part of an
 * otherwise plain fade, which makes any other difference in the result a failure.
 */
#include "pptx/timing/timing_read.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "pptx/transition/timing_test_support.hpp"

namespace dravo::pptx {
namespace {

using Tr = AnimationTrigger;

// The model ids differ from the spids, so a reader that returned the spid itself would fail. Spid
// 9 is left out on purpose: the tests use it for a shape that was not read.
const SpidTable kShapes = {{2, 20}, {3, 30}, {4, 40}};

// A p:timing whose root holds `roots`, then `after` (the build list).
std::string timing(std::string_view roots, std::string_view after = "") {
  // The namespaces are declared here once for all the fragments placed inside, which use prefixes
  // such as mc and p14 without declaring them. The constant is joined straight to the element
  // name, so it has to begin with a space.
  return "<p:timing" + std::string(testing::kNamespaces) +
         "><p:tnLst><p:par><p:cTn id=\"1\" nodeType=\"tmRoot\"><p:childTnLst>" + std::string(roots) +
         "</p:childTnLst></p:cTn></p:par></p:tnLst>" + std::string(after) + "</p:timing>";
}

std::string main_seq(std::string_view groups) {
  return "<p:seq><p:cTn id=\"2\" nodeType=\"mainSeq\"><p:childTnLst>" + std::string(groups) +
         "</p:childTnLst></p:cTn></p:seq>";
}

// The spid is the shape that is clicked, taken from the start condition; what the effects act on
// is set separately in the groups. With "3" the animations get start_on 30, while plain effects
// still target spid 2.
std::string click_seq(std::string_view spid, std::string_view groups) {
  return "<p:seq><p:cTn nodeType=\"interactiveSeq\"><p:stCondLst><p:cond evt=\"onClick\"><p:tgtEl><p:spTgt spid=\"" +
         std::string(spid) + "\"/></p:tgtEl></p:cond></p:stCondLst><p:childTnLst>" + std::string(groups) +
         "</p:childTnLst></p:cTn></p:seq>";
}

// One click group of sub-groups, each a list of effect nodes.
std::string group(std::initializer_list<std::string_view> subs) {
  // Two levels of p:par matter because the reader derives triggers from position: the outer one is
  // a click step, the inner ones follow each other within it. The views may point at temporary
  // strings, as these live until the call's full expression ends and are copied here.
  std::string out = "<p:par><p:cTn><p:childTnLst>";
  for (std::string_view s : subs) out += "<p:par><p:cTn><p:childTnLst>" + std::string(s) + "</p:childTnLst></p:cTn></p:par>";
  return out + "</p:childTnLst></p:cTn></p:par>";
}

// An effect node: attributes of its p:cTn, its children.
std::string effect(std::string_view attrs, std::string_view children = "",
                   std::string_view target = "<p:spTgt spid=\"2\"/>") {
  // The children come before p:childTnLst, directly in the p:cTn, where conditions and iterate
  // settings belong. The visibility p:set is there to carry the target; its dur of 1 does not
  // count as the effect's duration, so a plain fade reads as 500 ms.
  return "<p:par><p:cTn " + std::string(attrs) + ">" + std::string(children) +
         "<p:childTnLst><p:set><p:cBhvr><p:cTn dur=\"1\"/><p:tgtEl>" + std::string(target) +
         "</p:tgtEl><p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr></p:set>"
         "</p:childTnLst></p:cTn></p:par>";
}

constexpr std::string_view kFade = "presetClass=\"entr\" presetID=\"10\"";

// Nothing here clears the sink, so a test that reads twice into one sink must expect the warnings
// of both reads together.
std::vector<Animation> read(std::string_view xml, WarningSink& sink) {
  return read_timing(testing::parse(xml), kShapes, sink);
}

// The first input has no p:tnLst at all, the second has the whole chain down to an empty
// p:childTnLst. Neither is a loss, so neither may warn.
TEST(TimingReader, EmptyTimingGivesNothing) {
  WarningSink sink;
  EXPECT_TRUE(read("<p:timing/>", sink).empty());
  EXPECT_TRUE(read(timing(""), sink).empty());
  EXPECT_TRUE(sink.warnings.empty());
}

TEST(TimingReader, TriggersByPositionAndNodeType) {
  WarningSink sink;
  // In the first group position alone decides: the first effect is onClick, its neighbour
  // withPrevious, and the first of the second sub-group afterPrevious. In the other two groups
  // nodeType overrides position: withEffect replaces what would be afterPrevious, and afterEffect
  // replaces what would be onClick.
  auto got = read(timing(main_seq(group({effect(kFade) + effect(kFade), effect(kFade)}) +
                                  group({effect(kFade), effect(std::string(kFade) + " nodeType=\"withEffect\"")}) +
                                  group({effect(std::string(kFade) + " nodeType=\"afterEffect\"")}))),
                  sink);
  std::vector<Tr> triggers;
  for (const Animation& a : got) triggers.push_back(a.trigger);
  EXPECT_EQ(triggers, (std::vector<Tr>{Tr::onClick, Tr::withPrevious, Tr::afterPrevious, Tr::onClick,
                                       Tr::withPrevious, Tr::afterPrevious}));
  EXPECT_TRUE(sink.warnings.empty());
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].shape, 20u);
  EXPECT_EQ(got[0].id, 0u);
  EXPECT_EQ(got[0].effect, AnimationEffect::fade);
  EXPECT_EQ(got[0].duration_ms, 500u);  // no behaviour with a duration
}

TEST(TimingReader, DroppedNodesAndTheirWarnings) {
  struct Case {
    std::string node;
    std::string code;
    std::string text;
  };
  // A missing presetID is reported as #0. A target whose spid is not a number counts as no target,
  // while 9 is a proper number that the shape table lacks, so it has a code of its own.
  const Case cases[] = {
      {effect("presetID=\"10\""), "pptx.anim.noPreset", "animations without a preset dropped"},
      {effect("presetClass=\"verb\" presetID=\"1\""), "pptx.anim.classDropped", "animations of class verb dropped"},
      {effect("presetClass=\"entr\" presetID=\"99\""), "pptx.anim.effectDropped", "animation effect entr #99 dropped"},
      {effect("presetClass=\"entr\""), "pptx.anim.effectDropped", "animation effect entr #0 dropped"},
      {effect("presetClass=\"emph\" presetID=\"35\""), "pptx.anim.effectDropped", "animation effect emph #35 dropped"},
      {effect("presetClass=\"mediacall\" presetID=\"4\""), "pptx.anim.effectDropped",
       "animation effect mediacall #4 dropped"},
      {effect(kFade, "", "<p:sldTgt/>"), "pptx.anim.noTarget", "animations without a shape target dropped"},
      {effect(kFade, "", "<p:spTgt spid=\"x\"/>"), "pptx.anim.noTarget", "animations without a shape target dropped"},
      {effect(kFade, "", "<p:spTgt spid=\"9\"/>"), "pptx.anim.droppedShapes", "animations of dropped shapes dropped"},
      {"<p:par><p:cTn presetClass=\"path\" presetID=\"0\"><p:childTnLst><p:animMotion path=\"Q 1\"><p:cBhvr>"
       "<p:cTn dur=\"9\"/><p:tgtEl><p:spTgt spid=\"2\"/></p:tgtEl></p:cBhvr></p:animMotion></p:childTnLst></p:cTn>"
       "</p:par>",
       "pptx.anim.badPath", "motion paths with an unreadable path dropped"},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    // The bad node shares its sub-group with a good fade, so a size of one shows that dropping a
    // node leaves its neighbour in place.
    auto got = read(timing(main_seq(group({c.node + effect(kFade)}))), sink);
    EXPECT_EQ(got.size(), 1u) << c.node;
    // This has to stop the test on failure, because the next lines index the first warning.
    ASSERT_EQ(sink.warnings.size(), 1u) << c.node;
    EXPECT_EQ(sink.warnings[0].code, c.code);
    EXPECT_EQ(sink.warnings[0].text, c.text);
  }
}

TEST(TimingReader, Sequences) {
  const std::string g = group({effect(kFade)});
  struct Case {
    std::string roots;
    std::size_t animations;
    std::vector<std::string> codes;
  };
  // The bookmark condition comes second, after an onBegin that must be passed over. The start
  // needs both the name on the p:cTn and the clip in the condition's target.
  const std::string bookmark =
      "<p:seq><p:cTn nodeType=\"interactiveSeq\" p14:bmkName=\"mark\"><p:stCondLst><p:cond evt=\"onBegin\"/>"
      "<p:cond evt=\"onMediaBookmark\"><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cond></p:stCondLst>"
      "<p:childTnLst>" + g + "</p:childTnLst></p:cTn></p:seq>";
  std::string unnamed = bookmark;
  // The 19 characters are the attribute with its leading space. What remains is a bookmark
  // sequence without a name, which the reader drops as a whole.
  unnamed.erase(unnamed.find(" p14:bmkName=\"mark\""), 19);
  // An unknown clicked shape loses its two groups with a single warning. Root nodes that have a
  // p:cTn but are no known sequence are reported, whereas a media node and a p:seq without a p:cTn
  // are passed over silently.
  const Case cases[] = {
      {click_seq("3", g), 1, {}},
      {click_seq("9", g + g), 0, {"pptx.anim.triggered"}},
      {bookmark, 1, {}},
      {"<mc:AlternateContent><mc:Choice Requires=\"p14\">" + bookmark +
           "</mc:Choice><mc:Fallback/></mc:AlternateContent>",
       1, {}},
      {unnamed, 0, {"pptx.anim.triggered"}},
      {"<p:seq><p:cTn nodeType=\"interactiveSeq\"><p:childTnLst>" + g + "</p:childTnLst></p:cTn></p:seq>", 0,
       {"pptx.anim.triggered"}},
      {"<p:par><p:cTn nodeType=\"tmRoot\"/></p:par><p:seq><p:cTn/></p:seq>", 0,
       {"pptx.anim.outsideMain"}},
      {"<p:video><p:cMediaNode/></p:video><p:seq/>", 0, {}},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    auto got = read(timing(c.roots), sink);
    EXPECT_EQ(got.size(), c.animations) << c.roots;
    EXPECT_EQ(testing::codes(sink), c.codes) << c.roots;
    // Only the case with two nodes outside the main sequence contains the bare text searched for
    // here, so it alone expects a count of 2.
    if (sink.warnings.size() == 1) {
      // Each kind of loss is one warning, counted: the two nodes outside
      // the main sequence, the whole triggered sequence once.
      EXPECT_EQ(sink.warnings[0].count, c.roots.find("<p:cTn/>") != std::string::npos ? 2u : 1u);
    }
  }
  WarningSink sink;
  // Read together, the sequences keep document order, and both starts hold model ids instead of
  // spids: 3 becomes 30 and 4 becomes 40.
  auto got = read(timing(click_seq("3", g) + bookmark), sink);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].start_on, StartOn(std::uint64_t{30}));
  EXPECT_EQ(got[1].start_on, StartOn(StartOnBookmark{40, "mark"}));
}

TEST(TimingReader, NodeSettings) {
  struct Case {
    std::string attrs;
    std::string children;
    std::function<void(Animation&)> want;
  };
  // This end condition is what turns an indefinite repeat from "until the end of the slide" into
  // "until the next click".
  const std::string next_click = "<p:endCondLst><p:cond evt=\"onNext\"/></p:endCondLst>";
  // An empty function means the setting must leave no trace. Repeat counts are in thousandths, so
  // 1000 is a single play and reads as no repeat, as do 0 and unreadable text. An indefinite delay
  // is skipped in favour of the 250 after it. The iterate step is capped at 100000 and is 10000
  // when absent, but without a type there is no iterate at all.
  const Case cases[] = {
      {"repeatCount=\"1000\"", "", [](Animation&) {}},
      {"repeatCount=\"0\"", "", [](Animation&) {}},
      {"repeatCount=\"2000\"", "", [](Animation& a) { a.repeat = Repeat(std::uint32_t{2000}); }},
      {"repeatCount=\"often\"", "", [](Animation&) {}},
      {"repeatCount=\"indefinite\"", "", [](Animation& a) { a.repeat = Repeat(RepeatUntilEndOfSlide{}); }},
      {"repeatCount=\"indefinite\"", next_click, [](Animation& a) { a.repeat = Repeat(RepeatUntilNextClick{}); }},
      {"autoRev=\"1\" fill=\"remove\"", "", [](Animation& a) { a.auto_reverse = a.rewind = true; }},
      {"autoRev=\"maybe\" fill=\"hold\"", "", [](Animation&) {}},
      {"", "<p:stCondLst><p:cond delay=\"indefinite\"/><p:cond delay=\"250\"/></p:stCondLst>",
       [](Animation& a) { a.delay_ms = 250; }},
      {"", "<p:iterate type=\"lt\"><p:tmPct val=\"250000\"/></p:iterate>",
       [](Animation& a) { a.iterate = Iterate{IterateUnit::letter, 100000}; }},
      {"", "<p:iterate type=\"wd\"/>", [](Animation& a) { a.iterate = Iterate{IterateUnit::word, 10000}; }},
      {"", "<p:iterate/>", [](Animation&) {}},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    auto got = read(timing(main_seq(group({effect(std::string(kFade) + " " + c.attrs, c.children)}))), sink);
    ASSERT_EQ(got.size(), 1u) << c.attrs << c.children;
    // Comparing whole animations also checks that each field a case does not mention keeps its
    // default value.
    Animation want;
    want.shape = 20;
    want.effect = AnimationEffect::fade;
    want.duration_ms = 500;
    c.want(want);
    EXPECT_EQ(got[0], want) << c.attrs << c.children;
  }
}

TEST(TimingReader, DurationFromTheBehaviours) {
  // The longest behaviour that counts wins: 400 ms played forth and back is 800, which beats 700.
  // The visibility set, the command and the indefinite duration are larger or unbounded, but are
  // ignored.
  const std::string behaviours =
      "<p:childTnLst>"
      "<p:set><p:cBhvr><p:cTn dur=\"9000\"/><p:attrNameLst><p:attrName>style.visibility</p:attrName>"
      "</p:attrNameLst></p:cBhvr></p:set>"
      "<p:animScale><p:cBhvr><p:cTn dur=\"400\" autoRev=\"1\"/></p:cBhvr></p:animScale>"
      "<p:anim><p:cBhvr><p:cTn dur=\"700\"/></p:cBhvr></p:anim>"
      "<p:cmd><p:cBhvr><p:cTn dur=\"5000\"/></p:cBhvr></p:cmd>"
      "<p:anim><p:cBhvr><p:cTn dur=\"indefinite\"/></p:cBhvr></p:anim>"
      "</p:childTnLst>";
  // The opening tag is cut off the shared text so that the extra behaviour can go in front of the
  // others. No behaviour here has a target; the one placed beside p:childTnLst must be found
  // instead.
  auto node = [&](std::string_view extra) {
    return "<p:par><p:cTn presetClass=\"emph\" presetID=\"26\"><p:childTnLst>" + std::string(extra) +
           behaviours.substr(std::string_view("<p:childTnLst>").size()) +
           "<p:tgtEl><p:spTgt spid=\"3\"/></p:tgtEl></p:cTn></p:par>";
  };
  WarningSink sink;
  auto got = read(timing(main_seq(group({node(""),
                                         node("<p:anim><p:cBhvr><p:cTn dur=\"4294967295\" autoRev=\"1\"><p:stCondLst>"
                                              "<p:cond delay=\"10\"/></p:stCondLst></p:cTn></p:cBhvr></p:anim>")}))),
                  sink);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].duration_ms, 800u);
  // Doubling the largest 32-bit value and adding the delay of 10 would wrap round to 8, and the
  // 800 would then win. The reader has to stay at the maximum.
  EXPECT_EQ(got[1].duration_ms, 4294967295u);
}

TEST(TimingReader, ParagraphTargetsAndBuilds) {
  // Start and end are the same index, so each node animates one paragraph. The default grpId is
  // the one the build entries refer to.
  auto para = [](int i, std::string_view grp = "grpId=\"0\"") {
    const std::string n = std::to_string(i);
    return effect(std::string(kFade) + " " + std::string(grp), "",
                  "<p:spTgt spid=\"2\"><p:txEl><p:pRg st=\"" + n + "\" end=\"" + n + "\"/></p:txEl></p:spTgt>");
  };
  const std::string steps = group({para(0) + para(1)}) + group({para(2)});
  WarningSink sink;
  // The build entry makes one animation of three paragraph nodes spread over two click groups. Its
  // bldLvl of 9 is cut to 5, and the missing animBg reads as false.
  auto got = read(timing(main_seq(steps), "<p:bldLst><p:bldP spid=\"2\" grpId=\"0\" build=\"p\" bldLvl=\"9\" "
                                          "rev=\"1\"/></p:bldLst>"),
                  sink);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].build, (TextBuild{5, true, false}));
  EXPECT_TRUE(sink.warnings.empty());

  // Without a build entry nothing joins the nodes, so each paragraph becomes an animation of the
  // whole shape, and one warning counts all three. The sink can be reused because it was empty
  // until now.
  got = read(timing(main_seq(steps)), sink);
  EXPECT_EQ(got.size(), 3u);
  for (const Animation& a : got) EXPECT_EQ(a.build, std::nullopt);
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].code, "pptx.anim.paragraphs");
  EXPECT_EQ(sink.warnings[0].count, 3u);

  struct Build {
    std::string bld_p;
    std::optional<TextBuild> want;
  };
  // For build "p" a missing, zero or unreadable level becomes 1, while allAtOnce is level 0. A
  // build of "whole" or none at all gives no text build.
  const Build builds[] = {
      {"build=\"allAtOnce\" animBg=\"1\"", TextBuild{0, false, true}},
      {"build=\"p\"", TextBuild{1, false, false}},
      {"build=\"p\" bldLvl=\"0\"", TextBuild{1, false, false}},
      {"build=\"p\" bldLvl=\"x\"", TextBuild{1, false, false}},
      {"build=\"whole\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Build& b : builds) {
    WarningSink s;
    // The first entry has the right spid but another grpId. A reader matching on the spid alone
    // would take its build "p" and fail the cases that expect something else.
    auto one = read(timing(main_seq(group({para(0)})),
                           "<p:bldLst><p:bldP spid=\"2\" grpId=\"1\" build=\"p\"/><p:bldP spid=\"2\" grpId=\"0\" " +
                               b.bld_p + "/></p:bldLst>"),
                    s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].build, b.want) << b.bld_p;
  }
}

TEST(TimingReader, MediaNodes) {
  auto media = [](std::string_view preset, std::string_view spid) {
    return "<p:par><p:cTn presetClass=\"mediacall\" presetID=\"" + std::string(preset) +
           "\"><p:childTnLst><p:cmd><p:cBhvr><p:cTn dur=\"1\"/><p:tgtEl><p:spTgt spid=\"" + std::string(spid) +
           "\"/></p:tgtEl></p:cBhvr></p:cmd></p:childTnLst></p:cTn></p:par>";
  };
  WarningSink sink;
  // In the main sequence the first play of each clip is its own start.
  auto got = read(timing(main_seq(group({media("1", "4") + media("1", "3") + media("1", "4") + media("2", "4")}))),
                  sink);
  // Of the four nodes the first plays of spids 4 and 3 go, leaving the second play of 4 and its
  // pause.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].effect, AnimationEffect::mediaPlay);
  EXPECT_EQ(got[0].shape, 40u);
  EXPECT_EQ(got[0].duration_ms, 0u);
  EXPECT_EQ(got[1].effect, AnimationEffect::mediaPause);
  // Clicking a clip to pause it is the clip's own business.
  got = read(timing(click_seq("4", group({media("2", "4"), media("3", "3")}))), sink);
  // The pause acts on the very clip whose click starts the sequence and is left out; the stop acts
  // on another clip and stays.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].effect, AnimationEffect::mediaStop);
  EXPECT_TRUE(sink.warnings.empty());
}

TEST(TimingReader, AlternateContent) {
  const std::string fade = effect(kFade);
  // The first Choice is empty and is passed over, and the text in the second is no element, so p:a
  // is the answer. The values of Requires play no part in the choice, and the Fallback is not
  // reached.
  const ooxml::XmlElement ac =
      testing::parse("<mc:AlternateContent" + std::string(testing::kNamespaces) +
                     "><mc:Choice Requires=\"x\"/><mc:Choice Requires=\"y\">text<p:a/><p:b/></mc:Choice>"
                     "<mc:Fallback><p:c/></mc:Fallback></mc:AlternateContent>");
  ASSERT_NE(resolve_alternate_content(ac), nullptr);
  EXPECT_EQ(resolve_alternate_content(ac)->name, "a");
  const ooxml::XmlElement fallback = testing::parse(
      "<mc:AlternateContent" + std::string(testing::kNamespaces) + "><mc:Fallback><p:c/></mc:Fallback></mc:AlternateContent>");
  EXPECT_EQ(resolve_alternate_content(fallback)->name, "c");
  const ooxml::XmlElement empty = testing::parse(
      "<mc:AlternateContent" + std::string(testing::kNamespaces) + "><mc:Choice/><mc:Fallback/></mc:AlternateContent>");
  EXPECT_EQ(resolve_alternate_content(empty), nullptr);

  // Alternate content among the effects of a sub-group counts as the
  // element it stands for; an empty one is not counted.
  WarningSink sink;
  auto got = read(timing(main_seq(group({"<mc:AlternateContent><mc:Choice>" + fade +
                                         "</mc:Choice></mc:AlternateContent><mc:AlternateContent/>" + fade}))),
                  sink);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].trigger, Tr::withPrevious);
}

}  // namespace
}  // namespace dravo::pptx
