/*
 * Checks the effect preset writer and reader against each other and against fixed XML. The tests
 * build an Animation with anim(), turn it into preset numbers and behaviour elements, and either
 * compare these with expected text or pass them through read_back(), which wraps them in an effect
 * node and reads kind and effect first, then the options that depend on them. Other tests give
 * hand-made nodes straight to the reader, to cover values the writer does not produce. A rule seen
 * throughout is that an option equal to the effect's default reads back as empty.
 */
#include "pptx/timing/effect_presets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pptx/transition/timing_test_support.hpp"

namespace dravo::pptx {
namespace {

using D = EffectDirection;
using E = AnimationEffect;
using K = AnimationKind;

// Direction, amount, colour and path are left as Animation has them by default, so the writer
// falls back to the effect's own defaults unless a test sets them afterwards.
Animation anim(K kind, E effect, std::uint32_t duration = 1000) {
  Animation a;
  a.kind = kind;
  a.effect = effect;
  a.duration_ms = duration;
  return a;
}

// The behaviours of one effect on the whole shape of spid 7, ids from 10.
std::string behaviours(const Animation& a) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  std::uint32_t next = 10;
  // StepTarget{7} sets only the spid and leaves the kind at shape. The counter is passed by
  // reference because the writer advances it: the three p:cTn of a fly-in take 10, 11 and 12.
  write_effect_behaviours(w, a, StepTarget{7}, next);
  return testing::written(w);
}

// The effect read back from a p:cTn carrying its preset numbers and
// behaviours, as the reader sees it.
Animation read_back(const Animation& a, bool* path_ok = nullptr) {
  // The node repeats exactly the numbers the writer would give it, so a wrong pairing of id, class
  // and subtype shows up as a different effect or direction after reading.
  const PresetNumbers n = preset_numbers(a);
  const std::string xml = "<p:cTn" + std::string(testing::kNamespaces) + " presetID=\"" + std::to_string(n.id) +
                          "\" presetClass=\"" + std::string(n.preset_class) + "\" presetSubtype=\"" +
                          std::to_string(n.subtype) + "\"><p:childTnLst>" + behaviours(a) + "</p:childTnLst></p:cTn>";
  const ooxml::XmlElement ctn = testing::parse(xml);
  auto preset = read_preset_effect(n.preset_class, std::to_string(n.id));
  EXPECT_TRUE(preset.has_value()) << xml;
  // Only kind, effect and the options are filled in here. Duration and the other settings keep
  // their defaults, so callers compare single fields and not whole animations.
  Animation out;
  // EXPECT_TRUE does not stop the function, so this return keeps an empty result from being
  // dereferenced. `path_ok` is left untouched on this way out.
  if (!preset) return out;
  out.kind = preset->kind;
  out.effect = preset->effect;
  // Kind and effect have to be in `out` before this call, and the direction fixed by the presetID
  // goes in separately because it cannot be found in presetSubtype for such effects.
  const bool ok = read_effect_options(ctn, preset->direction, out);
  if (path_ok) *path_ok = ok;
  return out;
}

// The full text is compared once, which pins the order of the elements: the set that makes the
// shape visible, then ppt_x, then ppt_y. From the left only x moves, from 0-#ppt_w/2 to #ppt_x,
// while y keeps #ppt_y at both ends.
TEST(EffectPresets, FlyInFromTheLeft) {
  Animation a = anim(K::entrance, E::flyIn, 750);
  a.direction = D::left;
  const PresetNumbers n = preset_numbers(a);
  EXPECT_EQ(n.id, 2u);
  EXPECT_EQ(n.preset_class, "entr");
  EXPECT_EQ(n.subtype, 8);
  EXPECT_EQ(behaviours(a),
            "<p:set><p:cBhvr><p:cTn id=\"10\" dur=\"1\" fill=\"hold\"><p:stCondLst><p:cond delay=\"0\"/>"
            "</p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid=\"7\"/></p:tgtEl><p:attrNameLst><p:attrName>"
            "style.visibility</p:attrName></p:attrNameLst></p:cBhvr><p:to><p:strVal val=\"visible\"/></p:to></p:set>"
            "<p:anim calcmode=\"lin\" valueType=\"num\"><p:cBhvr additive=\"base\"><p:cTn id=\"11\" dur=\"750\" "
            "fill=\"hold\"/><p:tgtEl><p:spTgt spid=\"7\"/></p:tgtEl><p:attrNameLst><p:attrName>ppt_x</p:attrName>"
            "</p:attrNameLst></p:cBhvr><p:tavLst><p:tav tm=\"0\"><p:val><p:strVal val=\"0-#ppt_w/2\"/></p:val>"
            "</p:tav><p:tav tm=\"100000\"><p:val><p:strVal val=\"#ppt_x\"/></p:val></p:tav></p:tavLst></p:anim>"
            "<p:anim calcmode=\"lin\" valueType=\"num\"><p:cBhvr additive=\"base\"><p:cTn id=\"12\" dur=\"750\" "
            "fill=\"hold\"/><p:tgtEl><p:spTgt spid=\"7\"/></p:tgtEl><p:attrNameLst><p:attrName>ppt_y</p:attrName>"
            "</p:attrNameLst></p:cBhvr><p:tavLst><p:tav tm=\"0\"><p:val><p:strVal val=\"#ppt_y\"/></p:val></p:tav>"
            "<p:tav tm=\"100000\"><p:val><p:strVal val=\"#ppt_y\"/></p:val></p:tav></p:tavLst></p:anim>");
  EXPECT_EQ(read_back(a).direction, D::left);
  // With no direction the writer uses the default, down, whose subtype is 4. The reader turns that
  // default back into an empty direction, so unset stays unset over a round trip.
  a.direction.reset();
  EXPECT_EQ(preset_numbers(a).subtype, 4);
  EXPECT_EQ(read_back(a).direction, std::nullopt);
}

// Each row checks the numbers and one telling piece of the behaviours, not the whole text. Effects
// such as float and the motion paths put the direction into the presetID and keep subtype 0, so
// down gives float 47 where the default gives 42. Others keep one id and put it into the subtype,
// as split does with 26 for horizontalIn. Pulse writes half its duration, 500 of 1000, because
// autoRev plays it back again.
TEST(EffectPresets, WrittenNumbersAndBehaviours) {
  struct Case {
    K kind;
    E effect;
    std::optional<D> direction;
    std::uint32_t id;
    std::int64_t subtype;
    std::string_view piece;  // of the behaviours
  };
  const Case cases[] = {
      {K::entrance, E::float_, D::down, 47, 0, "<p:strVal val=\"#ppt_y-.1\"/>"},
      {K::exit, E::float_, std::nullopt, 42, 0, "<p:strVal val=\"#ppt_y-.1\"/>"},
      {K::entrance, E::split, D::horizontalIn, 16, 26, "filter=\"barn(inHorizontal)\""},
      {K::exit, E::split, std::nullopt, 16, 37, "transition=\"out\" filter=\"barn(outVertical)\""},
      {K::entrance, E::wipe, D::up, 22, 1, "filter=\"wipe(up)\""},
      {K::entrance, E::circle, D::out, 6, 32, "filter=\"circle(out)\""},
      {K::entrance, E::plus, std::nullopt, 13, 16, "filter=\"plus(in)\""},
      {K::entrance, E::wheel, std::nullopt, 21, 1, "filter=\"wheel(1)\""},
      {K::entrance, E::randomBars, D::vertical, 14, 5, "filter=\"randombar(vertical)\""},
      {K::entrance, E::zoom, D::slideCenter, 53, 528, "<p:strVal val=\"0.5\"/>"},
      {K::entrance, E::swivel, D::vertical, 19, 5, "<p:attrName>ppt_h</p:attrName>"},
      {K::entrance, E::growTurn, std::nullopt, 31, 0, "<p:fltVal val=\"0\"/>"},
      {K::exit, E::bounce, std::nullopt, 26, 0, "<p:strVal val=\"#ppt_y-0.25\"/>"},
      {K::emphasis, E::pulse, std::nullopt, 26, 0, "<p:cTn id=\"10\" dur=\"500\" autoRev=\"1\" fill=\"hold\"/>"},
      {K::emphasis, E::desaturate, std::nullopt, 25, 0, "<p:hsl h=\"0\" s=\"-100000\" l=\"0\"/>"},
      {K::emphasis, E::lighten, std::nullopt, 30, 0, "<p:hsl h=\"0\" s=\"0\" l=\"25000\"/>"},
      {K::emphasis, E::objectColor, std::nullopt, 19, 0, "<p:attrName>fill.type</p:attrName>"},
      {K::emphasis, E::brushColor, std::nullopt, 16, 0, "<p:attrName>style.color</p:attrName>"},
      {K::emphasis, E::underline, std::nullopt, 18, 0, "<p:attrName>style.textDecorationUnderline</p:attrName>"},
      {K::emphasis, E::boldFlash, std::nullopt, 10, 0, "<p:cTn id=\"10\" dur=\"1000\"/>"},
      {K::emphasis, E::wave, std::nullopt, 34, 0, "<p:strVal val=\"#ppt_y-0.05\"/>"},
      {K::emphasis, E::transparency, std::nullopt, 9, 0, "transition=\"out\" filter=\"image\""},
      {K::path, E::pathArcs, D::left, 51, 0, "path=\"M 0 0 C -0.069 0 -0.125 0.056 -0.125 0.125"},
      {K::path, E::pathTurns, D::rightUp, 57, 0, "path=\"M 0 0 L 0 -0.125"},
      {K::path, E::pathLoops, std::nullopt, 24, 0, "<p:attrName>ppt_x</p:attrName><p:attrName>ppt_y</p:attrName>"},
      {K::media, E::mediaStop, std::nullopt, 3, 0, "cmd=\"stop\""},
  };
  for (const Case& c : cases) {
    Animation a = anim(c.kind, c.effect);
    a.direction = c.direction;
    const PresetNumbers n = preset_numbers(a);
    // The name table is indexed by the enum's value, so its order has to follow AnimationEffect.
    // It only labels failures here.
    const std::string name(kAnimationEffectNames[static_cast<std::size_t>(c.effect)]);
    EXPECT_EQ(n.id, c.id) << name;
    EXPECT_EQ(n.subtype, c.subtype) << name;
    EXPECT_NE(behaviours(a).find(c.piece), std::string::npos) << name << ": " << behaviours(a);
  }
}

// The subtype 99 names no direction, which leaves the animated start values to decide. An x value
// at an edge gives left or right, a y value gives up or down, and both together give a corner:
// 0-#ppt_w/2 with 0-#ppt_h/2 is leftUp. Values matching the default, or no values, leave the
// direction empty.
TEST(EffectPresets, FlyInDirectionFromTheValues) {
  struct Case {
    std::vector<std::string_view> values;
    std::optional<D> want;
  };
  const Case cases[] = {
      {{"0-#ppt_w/2", "0-#ppt_h/2"}, D::leftUp}, {{"1+#ppt_w/2", "1+#ppt_h/2"}, D::rightDown},
      {{"#ppt_x", "0-#ppt_h/2"}, D::up},         {{"1+#ppt_w/2"}, D::right},
      {{"#ppt_x", "1+#ppt_h/2"}, std::nullopt},  // down is the default
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string xml = "<p:cTn presetSubtype=\"99\"><p:childTnLst>";
    // One p:anim is added per value, so a row with a single value also checks that the reader
    // copes without the second axis.
    for (auto v : c.values) xml += "<p:anim><p:tavLst><p:tav><p:val><p:strVal val=\"" + std::string(v) + "\"/></p:val></p:tav></p:tavLst></p:anim>";
    xml += "</p:childTnLst></p:cTn>";
    Animation a = anim(K::entrance, E::flyIn);
    ASSERT_TRUE(read_effect_options(testing::parse(xml), std::nullopt, a));
    EXPECT_EQ(a.direction, c.want) << xml;
  }
}

// An id has meaning only within its class: 26 is pulse under emph but bounce under entr. Several
// ids may also lead to one effect, as 23 and 53 both do for zoom. In the path class an unknown,
// missing or non-numeric id still gives pathCustom, since the path itself describes the motion.
TEST(EffectPresets, PresetNumbersRead) {
  struct Case {
    std::string_view cls;
    std::optional<std::string_view> id;
    E effect;
    std::optional<D> direction;
  };
  const Case cases[] = {
      {"entr", "23", E::zoom, std::nullopt},    {"exit", "53", E::zoom, std::nullopt},
      {"entr", "47", E::float_, D::down},       {"entr", "42", E::float_, D::up},
      {"emph", "26", E::pulse, std::nullopt},   {"entr", "26", E::bounce, std::nullopt},
      {"path", "64", E::pathLines, D::right},   {"path", "36", E::pathTurns, D::rightDown},
      {"path", "99", E::pathCustom, std::nullopt}, {"path", std::nullopt, E::pathCustom, std::nullopt},
      {"path", "x", E::pathCustom, std::nullopt},  {"mediacall", "3", E::mediaStop, std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = read_preset_effect(c.cls, c.id);
    ASSERT_TRUE(got) << c.cls << " " << c.id.value_or("-");
    EXPECT_EQ(got->effect, c.effect) << c.cls << " " << c.id.value_or("-");
    EXPECT_EQ(got->direction, c.direction) << c.cls << " " << c.id.value_or("-");
  }
  // Outside the path class an id without a known effect is an error, and so is a media call with
  // no id. Class names are matched by case, so "Entr" is an unknown class and not an entrance.
  EXPECT_EQ(read_preset_effect("entr", "54").error(), PresetFault::unknownEffect);
  EXPECT_EQ(read_preset_effect("entr", "3").error(), PresetFault::unknownEffect);
  EXPECT_EQ(read_preset_effect("emph", "2").error(), PresetFault::unknownEffect);
  EXPECT_EQ(read_preset_effect("mediacall", std::nullopt).error(), PresetFault::unknownEffect);
  EXPECT_EQ(read_preset_effect("Entr", "1").error(), PresetFault::unknownClass);
}

// Amounts are scaled on writing and scaled back on reading. Spin counts 60000 per degree, so 90
// becomes 5400000; growShrink counts 1000 per percent, so 250 becomes 250000; transparency writes
// the remaining opacity, so 30 becomes 0.7. A spin of 360 equals the default and reads back empty,
// and a transparency of 150 is held at 100. An amount of 0 is a real value and must not be taken
// for unset.
TEST(EffectPresets, Amounts) {
  struct Case {
    E effect;
    std::optional<std::int32_t> amount;
    std::string_view written;  // a piece of the behaviours
    std::optional<std::int32_t> read;
  };
  const Case cases[] = {
      {E::spin, std::nullopt, "<p:animRot by=\"21600000\">", std::nullopt},
      {E::spin, 90, "<p:animRot by=\"5400000\">", 90},
      {E::spin, 360, "<p:animRot by=\"21600000\">", std::nullopt},
      {E::growShrink, std::nullopt, "<p:by x=\"150000\" y=\"150000\"/>", std::nullopt},
      {E::growShrink, 250, "<p:by x=\"250000\" y=\"250000\"/>", 250},
      {E::transparency, 30, "<p:strVal val=\"0.7\"/>", 30},
      {E::transparency, 0, "<p:strVal val=\"1\"/>", 0},
      {E::transparency, 150, "<p:strVal val=\"0\"/>", 100},
      {E::transparency, std::nullopt, "<p:strVal val=\"0.5\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    Animation a = anim(K::emphasis, c.effect);
    a.amount = c.amount;
    EXPECT_NE(behaviours(a).find(c.written), std::string::npos) << behaviours(a);
    EXPECT_EQ(read_back(a).amount, c.read) << behaviours(a);
  }
  // A wheel carries its amount twice, in the subtype and in the filter text.
  Animation wheel = anim(K::entrance, E::wheel);
  wheel.amount = 3;
  EXPECT_EQ(preset_numbers(wheel).subtype, 3);
  EXPECT_NE(behaviours(wheel).find("filter=\"wheel(3)\""), std::string::npos);
  EXPECT_EQ(read_back(wheel).amount, 3);
  // Five is written as it stands but is not taken back as an amount.
  wheel.amount = 5;
  EXPECT_EQ(preset_numbers(wheel).subtype, 5);
  EXPECT_EQ(read_back(wheel).amount, std::nullopt);
  // A negative amount gives subtype 0, while the filter text keeps the number as set.
  wheel.amount = -2;
  EXPECT_EQ(preset_numbers(wheel).subtype, 0);
  EXPECT_NE(behaviours(wheel).find("filter=\"wheel(-2)\""), std::string::npos);
}

// The colour is kept in upper case, so 00ff00 becomes 00FF00. The default red comes back empty
// even when written in lower case, and values that are not six digits long are dropped without
// making the read fail.
TEST(EffectPresets, Colours) {
  struct Case {
    std::string_view val;
    std::optional<std::string> want;
  };
  const Case cases[] = {{"ff0000", std::nullopt}, {"00ff00", "00FF00"}, {"0F0", std::nullopt}, {"1234567", std::nullopt}};
  for (const Case& c : cases) {
    Animation a = anim(K::emphasis, E::fontColor);
    const std::string xml = "<p:cTn" + std::string(testing::kNamespaces) +
                            "><p:childTnLst><p:animClr><p:to><a:srgbClr val=\"" + std::string(c.val) +
                            "\"/></p:to></p:animClr></p:childTnLst></p:cTn>";
    ASSERT_TRUE(read_effect_options(testing::parse(xml), std::nullopt, a));
    EXPECT_EQ(a.color, c.want) << c.val;
  }
  // With no colour set, the writer still has to name one and uses the same red that the reader
  // treats as the default.
  EXPECT_NE(behaviours(anim(K::emphasis, E::lineColor)).find("<a:srgbClr val=\"FF0000\"/>"), std::string::npos);
}

// Ten milliseconds are split into swings of 2, 2, 2 and 4, each starting where the one before
// ends: 0, 2, 4 and 6. They add up to the full duration, so the last swing ends at 10.
TEST(EffectPresets, TeeterTimes) {
  const std::string xml = behaviours(anim(K::emphasis, E::teeter, 10));
  // The behaviours are several sibling elements, and XML allows one root, so they are wrapped
  // before parsing. The wrapper also declares the namespaces.
  const ooxml::XmlElement root = testing::parse("<r" + std::string(testing::kNamespaces) + ">" + xml + "</r>");
  std::vector<std::string> got;
  for (const ooxml::XmlElement& rot : ooxml::xml_child_elements(root)) {
    const ooxml::XmlElement* ctn = ooxml::xml_find_descendant(rot, "cTn");
    // The first swing has no start condition, which counts as a delay of 0.
    const ooxml::XmlElement* cond = ooxml::xml_find_descendant(*ctn, "cond");
    got.push_back(std::string(*ooxml::xml_attr(*ctn, "dur")) + "@" +
                  std::string(cond ? *ooxml::xml_attr(*cond, "delay") : "0"));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"2@0", "2@2", "2@4", "4@6"}));
}

// An exit hides the shape only once its effect has played, so the hidden set comes last and starts
// 1 ms before the end: 499 for a fade of 500. A duration of 0 must give a delay of 0 and not go
// below it.
TEST(EffectPresets, ExitsCloseWithAHiddenSet) {
  const std::string wipe = behaviours(anim(K::exit, E::wipe, 0));
  EXPECT_NE(wipe.find("filter=\"wipe(down)\""), std::string::npos);
  EXPECT_NE(wipe.find("<p:cond delay=\"0\"/></p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid=\"7\"/></p:tgtEl>"
                      "<p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr><p:to>"
                      "<p:strVal val=\"hidden\"/></p:to></p:set>"),
            std::string::npos)
      << wipe;
  // Hiding the shape ahead of the wipe would leave nothing to be seen of the effect, so the order
  // in the text matters.
  EXPECT_GT(wipe.find("hidden"), wipe.find("wipe(down)"));
  EXPECT_NE(behaviours(anim(K::exit, E::fade, 500)).find("<p:cond delay=\"499\"/>"), std::string::npos);
  Animation fly = anim(K::exit, E::flyIn);
  fly.direction = D::rightUp;
  const std::string out = behaviours(fly);
  EXPECT_LT(out.find("\"#ppt_x\""), out.find("\"1+#ppt_w/2\""));  // an exit flies to the edge
}

// A preset path is rebuilt from its presetID, so it reads back with no path and, for up, with the
// direction taken from id 63. A custom path has no such source and always comes back as text.
TEST(EffectPresets, MotionPaths) {
  Animation lines = anim(K::path, E::pathLines, 2000);
  EXPECT_NE(behaviours(lines).find("path=\"M 0 0 L 0 0.25 E\" pathEditMode=\"relative\" ptsTypes=\"\""),
            std::string::npos);
  EXPECT_EQ(read_back(lines).path, std::nullopt);
  lines.direction = D::up;
  EXPECT_EQ(preset_numbers(lines).id, 63u);
  EXPECT_EQ(read_back(lines).direction, D::up);
  EXPECT_EQ(read_back(lines).path, std::nullopt);

  // Without a path the writer puts out one that stays in place.
  Animation custom = anim(K::path, E::pathCustom);
  EXPECT_NE(behaviours(custom).find("path=\"M 0 0 L 0 0 E\""), std::string::npos);
  EXPECT_EQ(read_back(custom).path, "M 0 0 L 0 0 E");
  // Lower-case commands that start from 0 0 come back in upper case, closed with E.
  custom.path = "m 0 0 l 0.5 0.5";
  EXPECT_EQ(read_back(custom).path, "M 0 0 L 0.5 0.5 E");
  custom.path = "nonsense";
  // Starts as true so that the check below passes only if read_effect_options really ran and
  // refused the path.
  bool ok = true;
  read_back(custom, &ok);
  EXPECT_FALSE(ok);
}

// The command text alone tells pausing, stopping and playing apart; playing starts from the
// beginning of the clip.
TEST(EffectPresets, MediaCommands) {
  EXPECT_NE(behaviours(anim(K::media, E::mediaPause, 0)).find("cmd=\"togglePause\""), std::string::npos);
  EXPECT_NE(behaviours(anim(K::media, E::mediaStop, 0)).find("cmd=\"stop\""), std::string::npos);
  EXPECT_NE(behaviours(anim(K::media, E::mediaPlay, 0)).find("cmd=\"playFrom(0.0)\""), std::string::npos);
}

}  // namespace
}  // namespace dravo::pptx
