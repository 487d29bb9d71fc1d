/*
 * Tests the transition XML in both directions, mostly by passing small pieces of XML through a
 * writer or a parsed p:sld. The helper write returns the XML of a transition, read wraps XML in a
 * slide and reads it, and make builds a transition with a telling duration. Round trips cover the
 * values that survive reading; separate tables cover what is written for other values and how odd
 * or missing attributes are read. Most reads get their own WarningSink, so that warnings can be
 * counted exactly.
 */
#include "pptx/transition/transition_xml.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "pptx/transition/timing_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_slide;
using testing::written;
using D = EffectDirection;
using K = TransitionKind;
using O = TransitionOption;

// Gives an empty string when write_transition writes nothing, as the XML declaration is cut off.
std::string write(const Transition& t, std::optional<std::string_view> rel = std::nullopt) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  write_transition(w, t, rel);
  return written(w);
}

std::optional<ReadTransition> read(std::string_view slide_inner, WarningSink& sink) {
  return read_transition(parse_slide(slide_inner), sink);
}

// 1234 ms is none of the 500, 750 or 1000 that spd stands for, so it comes back intact only if
// p14:dur is written and read.
Transition make(K kind, std::optional<D> d = std::nullopt, std::optional<O> o = std::nullopt) {
  Transition t;
  t.kind = kind;
  t.direction = d;
  t.option = o;
  t.duration_ms = 1234;
  return t;
}

// Every kind with each direction and option its reading keeps.
std::vector<Transition> kept_transitions() {
  // The lists start with no direction, to check that a missing dir is not read as some default.
  const std::vector<std::optional<D>> four = {std::nullopt, D::left, D::up, D::right, D::down};
  const std::vector<std::optional<D>> eight = {std::nullopt, D::left,    D::up,       D::right,    D::down,
                                               D::leftUp,    D::rightUp, D::leftDown, D::rightDown};
  const std::vector<std::optional<D>> left_right = {std::nullopt, D::left, D::right};
  std::vector<Transition> out;
  // Kind none needs an advance time or another change here, or nothing would be written to read
  // back.
  Transition timed = make(K::none);
  timed.advance_after_ms = 3000;
  out.push_back(timed);
  // Adds one transition for each direction in the list, all with the same option.
  auto each_dir = [&](K k, const std::vector<std::optional<D>>& dirs, std::optional<O> o = std::nullopt) {
    for (auto d : dirs) out.push_back(make(k, d, o));
  };
  out.push_back(make(K::fade));
  each_dir(K::push, four);
  each_dir(K::wipe, four);
  each_dir(K::cover, eight);
  each_dir(K::split, {std::nullopt, D::horizontalOut, D::horizontalIn, D::verticalOut, D::verticalIn});
  out.push_back(make(K::cut));
  each_dir(K::zoom, {std::nullopt, D::in, D::out});
  each_dir(K::vortex, four);
  each_dir(K::ripple, {std::nullopt, D::center, D::leftUp, D::rightUp, D::leftDown, D::rightDown});
  out.push_back(make(K::honeycomb));
  // Options are spelled out because the pattern is written in any case: a glitter without one
  // would come back as diamonds and not compare equal.
  for (O o : {O::diamonds, O::hexagons}) each_dir(K::glitter, four, o);
  for (O o : {O::strips, O::particles}) each_dir(K::shred, {std::nullopt, D::in, D::out}, o);
  each_dir(K::switch_, left_right);
  each_dir(K::flip, left_right);
  each_dir(K::gallery, left_right);
  each_dir(K::cube, four);
  each_dir(K::doors, {std::nullopt, D::horizontal, D::vertical});
  each_dir(K::box, four);
  // The same holds for reveal, whose missing option would come back as smoothly.
  for (O o : {O::smoothly, O::throughBlack}) each_dir(K::reveal, left_right, o);
  // No empty direction for these presets: invX is written regardless, and "0" reads back as left.
  for (K k : {K::fallOver, K::drape, K::wind, K::peelOff, K::airplane, K::origami})
    for (D d : {D::left, D::right}) out.push_back(make(k, d));
  // These presets ignore invX on reading, so they compare equal only without a direction.
  for (K k : {K::curtains, K::prestige, K::fracture, K::crush}) out.push_back(make(k));
  for (D d : {D::left, D::right}) {
    // The double form has no option, since that is how the reader reports it.
    out.push_back(make(K::pageCurl, d));
    out.push_back(make(K::pageCurl, d, O::single));
  }
  // Without an option, morph would come back as objects.
  for (O o : {O::objects, O::words, O::characters}) out.push_back(make(K::morph, std::nullopt, o));
  return out;
}

TEST(TransitionXml, EveryKindReadsBackAsWritten) {
  // One slot for each of the 32 kinds. A kind left out of kept_transitions fails the last loop; a
  // new kind needs a larger number here, because the index is not checked.
  std::vector<bool> seen(32);
  for (const Transition& t : kept_transitions()) {
    seen[static_cast<std::size_t>(t.kind)] = true;
    const std::string xml = write(t);
    WarningSink sink;
    auto back = read(xml, sink);
    ASSERT_TRUE(back.has_value()) << xml;
    EXPECT_EQ(back->transition, t) << xml;
    // Values that are kept in full must not cause a warning either.
    EXPECT_TRUE(sink.warnings.empty()) << xml;
  }
  for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "kind " << k;
}

TEST(TransitionXml, TimingAndSoundReadBack) {
  Transition t = make(K::push, D::up);
  // With spd alone, 300 ms would come back as 500.
  t.duration_ms = 300;
  t.advance_on_click = false;
  t.advance_after_ms = 4500;
  t.sound = TransitionSound(SoundStopPrevious{});
  WarningSink sink;
  auto back = read(write(t), sink);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sound, (TransitionSoundRef{TransitionSoundRef::Kind::stopPrevious}));
  // The reader reports the sound beside the transition, not in it, so it is removed before the two
  // are compared.
  t.sound.reset();
  EXPECT_EQ(back->transition, t);

  Transition play = make(K::vortex, D::left);
  // The 7 does not show up in the XML; the sound is identified by the relationship id passed to
  // write.
  play.sound = TransitionSound(SoundPlay{7, true});
  back = read(write(play, "rId4"), sink);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sound, (TransitionSoundRef{TransitionSoundRef::Kind::play, "rId4", true}));
}

// Compares the whole text, so attribute order and namespace declarations count. 700 ms lies
// between 501 and 750, hence med, and the exact value stands in the Choice alone.
TEST(TransitionXml, FadeOf700MsIsWrittenInBothForms) {
  Transition t = make(K::fade);
  t.duration_ms = 700;
  EXPECT_EQ(write(t),
            "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
            "<mc:Choice xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" Requires=\"p14\">"
            "<p:transition spd=\"med\" p14:dur=\"700\"><p:fade/></p:transition></mc:Choice>"
            "<mc:Fallback><p:transition spd=\"med\"><p:fade/></p:transition></mc:Fallback></mc:AlternateContent>");
}

// The Choice names the namespace its kind needs, while the Fallback holds a plain fade with the
// same speed and without the direction.
TEST(TransitionXml, ExtensionKindsFallBackToFade) {
  Transition t = make(K::vortex, D::right);
  t.duration_ms = 2000;
  const std::string xml = write(t);
  EXPECT_NE(xml.find("<mc:Choice xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" "
                     "Requires=\"p14\"><p:transition spd=\"slow\" p14:dur=\"2000\"><p14:vortex dir=\"r\"/>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<mc:Fallback><p:transition spd=\"slow\"><p:fade/></p:transition></mc:Fallback>"),
            std::string::npos)
      << xml;

  // 1234 ms is above 750, hence slow. p14:dur is expected even though Requires names p159.
  const std::string morph = write(make(K::morph, std::nullopt, O::words));
  EXPECT_NE(morph.find("xmlns:p159=\"http://schemas.microsoft.com/office/powerpoint/2015/09/main\" "
                       "Requires=\"p159\"><p:transition spd=\"slow\" p14:dur=\"1234\"><p159:morph option=\"byWord\"/>"),
            std::string::npos)
      << morph;
  // With neither option nor direction, the curl is written as double with invX="0".
  const std::string curl = write(make(K::pageCurl));
  EXPECT_NE(curl.find("xmlns:p15=\"http://schemas.microsoft.com/office/powerpoint/2012/main\" Requires=\"p15\">"),
            std::string::npos);
  EXPECT_NE(curl.find("<p15:prstTrans prst=\"pageCurlDouble\" invX=\"0\"/>"), std::string::npos) << curl;
}

TEST(TransitionXml, WrittenAttributes) {
  struct Case {
    Transition t;
    // The kind element expected in the Choice. It is searched for in the whole text.
    std::string_view choice_element;
  };
  // Includes directions the reader would not keep, such as up for switch or rightDown for glitter,
  // as the writer passes on any compass code. left means nothing to split, so that element stays
  // bare. Missing options show their written defaults, such as thruBlk="0".
  const Case cases[] = {
      {make(K::switch_, D::up), "<p14:switch dir=\"u\"/>"},
      {make(K::split, D::verticalIn), "<p:split orient=\"vert\" dir=\"in\"/>"},
      {make(K::split, D::left), "<p:split/>"},
      {make(K::glitter, D::rightDown), "<p14:glitter dir=\"rd\" pattern=\"diamond\"/>"},
      {make(K::shred, D::in, O::particles), "<p14:shred pattern=\"rectangle\" dir=\"in\"/>"},
      {make(K::box, D::down), "<p14:prism dir=\"d\" isInverted=\"1\"/>"},
      {make(K::reveal, D::left), "<p14:reveal thruBlk=\"0\" dir=\"l\"/>"},
      {make(K::ripple, D::center), "<p14:ripple dir=\"center\"/>"},
      {make(K::doors, D::vertical), "<p14:doors dir=\"vert\"/>"},
      {make(K::wind, D::right), "<p15:prstTrans prst=\"wind\" invX=\"1\"/>"},
      {make(K::pageCurl, std::nullopt, O::single), "<p15:prstTrans prst=\"pageCurlSingle\" invX=\"0\"/>"},
  };
  for (const Case& c : cases) {
    const std::string xml = write(c.t);
    EXPECT_NE(xml.find(c.choice_element), std::string::npos) << xml;
  }
}

TEST(TransitionXml, NothingToWrite) {
  Transition t;
  // A default transition has kind none, advances on click and has no sound, so not even the
  // wrapper is written.
  EXPECT_EQ(write(t), "");
  t.advance_after_ms = 3000;
  // The advance time alone is enough to write both forms, with self-closing transitions as there
  // is no kind or sound. The duration is still 0, which counts as fast.
  EXPECT_EQ(write(t), "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                      "<mc:Choice xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" "
                      "Requires=\"p14\"><p:transition spd=\"fast\" advTm=\"3000\" p14:dur=\"0\"/></mc:Choice>"
                      "<mc:Fallback><p:transition spd=\"fast\" advTm=\"3000\"/></mc:Fallback></mc:AlternateContent>");
}

TEST(TransitionXml, StopPreviousSoundInBothForms) {
  Transition t = make(K::cut);
  t.sound = TransitionSound(SoundStopPrevious{});
  const std::string xml = write(t);
  const std::string snd = "<p:sndAc><p:endSnd/></p:sndAc>";
  const auto first = xml.find(snd);
  ASSERT_NE(first, std::string::npos) << xml;
  // Searching from one past the first match finds the second copy, and the next line checks that
  // it stands in the Fallback.
  EXPECT_NE(xml.find(snd, first + 1), std::string::npos) << xml;
  EXPECT_GT(xml.find(snd, first + 1), xml.find("<mc:Fallback>"));

  Transition play = make(K::cut);
  play.sound = TransitionSound(SoundPlay{3, true});
  EXPECT_NE(write(play, "rId9").find("<p:sndAc><p:stSnd loop=\"1\"><p:snd r:embed=\"rId9\" name=\"sound.wav\"/>"
                                     "</p:stSnd></p:sndAc>"),
            std::string::npos);
}

// Covers the order of trust: the Choice first, then the Fallback for a kind the Choice cannot
// give, then a drop with a warning.
TEST(TransitionXml, ChoiceWinsAndFallbackStandsIn) {
  const std::string ac_open = "<mc:AlternateContent><mc:Choice Requires=\"p14\">";
  WarningSink sink;
  // conveyor has no row in map_kind, so kind and direction come from the Fallback's push.
  auto t = read(ac_open + "<p:transition><p14:conveyor dir=\"l\"/></p:transition></mc:Choice><mc:Fallback>"
                          "<p:transition><p:push dir=\"u\"/></p:transition></mc:Fallback></mc:AlternateContent>",
                sink);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->transition.kind, K::push);
  EXPECT_EQ(t->transition.direction, D::up);
  // A kind taken from the Fallback is not reported as dropped.
  EXPECT_TRUE(sink.warnings.empty());

  t = read(ac_open + "<p:transition><p14:conveyor dir=\"l\"/></p:transition></mc:Choice></mc:AlternateContent>", sink);
  EXPECT_FALSE(t);
  // The sink is shared with the read above, so a count of one also shows that the first read added
  // nothing.
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].code, "pptx.transition.dropped");
  EXPECT_EQ(sink.warnings[0].text, "slide transition p14:conveyor dropped");

  WarningSink presets;
  EXPECT_FALSE(read("<p:transition><p15:prstTrans prst=\"ferris\"/></p:transition>", presets));
  ASSERT_EQ(presets.warnings.size(), 1u);
  // For an unknown preset the message carries the prst value, since p15:prstTrans alone would fit
  // all presets.
  EXPECT_EQ(presets.warnings[0].text, "slide transition p15:prstTrans prst=\"ferris\" dropped");

  // A Choice without a transition gives way to the Fallback's.
  WarningSink quiet;
  // Here the Fallback's transition becomes the main one, so its speed is used too: slow gives
  // 1000.
  t = read("<mc:AlternateContent><mc:Choice Requires=\"p14\"><p:other/></mc:Choice><mc:Fallback>"
           "<p:transition spd=\"slow\"><p:wipe dir=\"l\"/></p:transition></mc:Fallback></mc:AlternateContent>",
           quiet);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->transition.kind, K::wipe);
  EXPECT_EQ(t->transition.direction, D::left);
  EXPECT_EQ(t->transition.duration_ms, 1000u);
}

TEST(TransitionXml, ReadingAttributes) {
  struct Case {
    std::string_view xml;
    std::uint32_t duration;
    bool on_click;
    // Empty when no advance time is expected, which is not the same as 0.
    std::optional<std::uint32_t> after;
  };
  // Most cases carry a p:cut so that the result is not discarded as changing nothing; the one
  // without a kind is kept by its advTm. An unreadable dur falls back to spd, an advClick of "no"
  // leaves the click on, and an advTm of "-1" sets no time.
  const Case cases[] = {
      {"<p:transition spd=\"slow\"><p:cut/></p:transition>", 1000, true, std::nullopt},
      {"<p:transition spd=\"med\"><p:cut/></p:transition>", 750, true, std::nullopt},
      {"<p:transition spd=\"fast\"><p:cut/></p:transition>", 500, true, std::nullopt},
      {"<p:transition spd=\"slow\" p14:dur=\"1234\"><p:cut/></p:transition>", 1234, true, std::nullopt},
      {"<p:transition spd=\"slow\" p14:dur=\"x\"><p:cut/></p:transition>", 1000, true, std::nullopt},
      {"<p:transition advClick=\"false\"><p:cut/></p:transition>", 500, false, std::nullopt},
      {"<p:transition advClick=\"0\"><p:cut/></p:transition>", 500, false, std::nullopt},
      {"<p:transition advClick=\"no\"><p:cut/></p:transition>", 500, true, std::nullopt},
      {"<p:transition advTm=\"3000\"/>", 500, true, 3000},
      {"<p:transition advTm=\"-1\"><p:cut/></p:transition>", 500, true, std::nullopt},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    auto t = read(c.xml, sink);
    ASSERT_TRUE(t) << c.xml;
    EXPECT_EQ(t->transition.duration_ms, c.duration) << c.xml;
    EXPECT_EQ(t->transition.advance_on_click, c.on_click) << c.xml;
    EXPECT_EQ(t->transition.advance_after_ms, c.after) << c.xml;
  }
  WarningSink sink;
  // A speed without kind, advance setting or sound changes nothing, so no transition is returned.
  EXPECT_FALSE(read("<p:transition spd=\"slow\"/>", sink));
  EXPECT_FALSE(read("<p:cSld/>", sink));
}

TEST(TransitionXml, ReadingKindElements) {
  struct Case {
    std::string_view element;
    // Empty means that the element must be dropped with a single warning.
    std::optional<Transition> want;
  };
  auto t = [](K k, std::optional<D> d = std::nullopt, std::optional<O> o = std::nullopt) {
    Transition out = make(k, d, o);
    // The elements are read without dur or spd, which gives 500 in place of make's 1234.
    out.duration_ms = 500;
    return std::optional<Transition>(out);
  };
  // Directions a kind does not accept, such as lu for push or l for ripple, vanish while the kind
  // stays. A split with one attribute gets the other by default. The prefix matters for push but
  // not for fade or morph, and crush ignores invX.
  const Case cases[] = {
      {"<p:fade thruBlk=\"1\"/>", t(K::fade)},
      {"<x:fade/>", t(K::fade)},
      {"<p:push dir=\"lu\"/>", t(K::push)},
      {"<p:cover dir=\"lu\"/>", t(K::cover, D::leftUp)},
      {"<p:split orient=\"vert\"/>", t(K::split, D::verticalOut)},
      {"<p:split dir=\"in\"/>", t(K::split, D::horizontalIn)},
      {"<p:zoom dir=\"sideways\"/>", t(K::zoom)},
      {"<p14:ripple dir=\"l\"/>", t(K::ripple)},
      {"<p14:switch dir=\"u\"/>", t(K::switch_)},
      {"<p14:prism dir=\"l\" isInverted=\"true\"/>", t(K::box, D::left)},
      {"<p14:reveal thruBlk=\"1\" dir=\"r\"/>", t(K::reveal, D::right, O::throughBlack)},
      {"<p14:reveal/>", t(K::reveal)},
      {"<p15:prstTrans/>", t(K::fallOver)},
      {"<p15:prstTrans prst=\"pageCurlDouble\" invX=\"1\"/>", t(K::pageCurl, D::right)},
      {"<p15:prstTrans prst=\"crush\" invX=\"1\"/>", t(K::crush)},
      {"<p159:morph option=\"byChar\"/>", t(K::morph, std::nullopt, O::characters)},
      {"<p14:morph/>", t(K::morph)},
      {"<q:push/>", std::nullopt},
      {"<p14:prism isContent=\"1\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    auto got = read("<p:transition>" + std::string(c.element) + "</p:transition>", sink);
    if (!c.want) {
      EXPECT_FALSE(got) << c.element;
      // Comparing the whole list shows that there is exactly one warning, not just that the right
      // one is present.
      EXPECT_EQ(testing::codes(sink), std::vector<std::string>{"pptx.transition.dropped"}) << c.element;
      continue;
    }
    ASSERT_TRUE(got) << c.element;
    EXPECT_EQ(got->transition, *c.want) << c.element;
  }
  WarningSink sink;
  read("<p:transition><p:fade thruBlk=\"1\"/></p:transition>", sink);
  // The fade itself is kept, as the first case above shows, so this reports a lost detail, not a
  // dropped transition.
  EXPECT_EQ(testing::codes(sink), std::vector<std::string>{"pptx.transition.fadeThroughBlack"});
  EXPECT_EQ(sink.warnings[0].text, "fade-through-black transition read as fade");
  // The writer ignores the option of a fade, so throughBlack leaves no thruBlk in either form.
  EXPECT_EQ(write(make(K::fade, std::nullopt, O::throughBlack)).find("thruBlk"), std::string::npos);
}

// The double form is read without an option, so this checks that the writer turns the empty option
// back into the same preset and not into pageCurlSingle.
TEST(TransitionXml, PageCurlDoubleIsWrittenBack) {
  WarningSink sink;
  auto t = read("<p:transition><p15:prstTrans prst=\"pageCurlDouble\"/></p:transition>", sink);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->transition.kind, K::pageCurl);
  EXPECT_EQ(t->transition.option, std::nullopt);
  EXPECT_NE(write(t->transition).find("prst=\"pageCurlDouble\""), std::string::npos);
}

}  // namespace
}  // namespace dravo::pptx
