/*
 * Checks the JSON form of every enumeration in AllEnums against lists written out by hand, so a
 * name that is changed, moved or dropped in a header fails here. AllEnums supplies the types and
 * kFacts the expectations; they are matched by index and must keep the same order and length. One
 * test runs check_enum over each pair, and the other feeds well-formed and malformed values to a
 * single enumeration. Inputs go through via_text, whose errors carry a line and column, and
 * via_tree, whose errors do not and are sometimes worded differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/enums/chart.hpp"
#include "model/enums/command.hpp"
#include "model/enums/motion.hpp"
#include "model/enums/shape.hpp"
#include "model/enums/show.hpp"
#include "model/enums/text.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using testing::via_text;
using testing::via_tree;

// Every unit enumeration of the model, in the order of the table below.
using AllEnums = std::tuple<TextAnchor, TextVert, Autofit, Alignment, AutoNumScheme, Underline, VerticalAlign, ThemeFontSlot, PlaceholderKind, LineDash, CompoundLine, ArrowKind, ArrowSize, ConnectorKind, GradientShape, ThemeColorSlot, ViewKind, GuideOrient, ShowType, TransitionKind, EffectOption, EffectDirection, AnimationClass, AnimationEffect, AnimationTrigger, IterateUnit, MediaKind, MediaStart, BarDirection, BarGrouping, ScatterStyle, DisplayBlanksAs, LegendPosition, TickLabelPosition, AxisGroup, LabelPosition, ErrorBarDirection, ErrorBarType, MarkerSymbol, ChartLineDash, AlignRelativeTo, AlignMode, DistributeAxis, ZOrderOp, SlideSizeScale, MasterTextKind>;

// One row per type. The expectations are literals and not built from the name arrays, since a
// message derived from the same array would agree with any mistake in it.
struct EnumFacts {
  std::string_view type_name;
  // Compared with the size of the name array, so a value added to a header needs this number
  // raised as well as the message extended.
  std::size_t count;
  // Lists the names in order, with "expected one of" for three or more and "expected `a` or `b`"
  // for exactly two. The position suffix is left out because only the text reading has one.
  std::string_view unknown_message;  // for the name "?"
};

// The lists as the model defines them, written out in full: the message for
// an unknown name shows each list in its declaration order.
const std::vector<EnumFacts> kFacts = {
      {"TextAnchor", 3, "unknown variant `?`, expected one of `top`, `middle`, `bottom`"},
      {"TextVert", 4, "unknown variant `?`, expected one of `horizontal`, `rotate90`, `rotate270`, `stacked`"},
      {"Autofit", 3, "unknown variant `?`, expected one of `none`, `shrink`, `resize`"},
      {"Alignment", 4, "unknown variant `?`, expected one of `left`, `center`, `right`, `justify`"},
      {"AutoNumScheme", 6, "unknown variant `?`, expected one of `arabicPeriod`, `arabicParenR`, `alphaLcPeriod`, `alphaUcPeriod`, `romanLcPeriod`, `romanUcPeriod`"},
      {"Underline", 7, "unknown variant `?`, expected one of `none`, `single`, `double`, `dotted`, `dashed`, `wavy`, `words`"},
      {"VerticalAlign", 3, "unknown variant `?`, expected one of `baseline`, `superscript`, `subscript`"},
      {"ThemeFontSlot", 6, "unknown variant `?`, expected one of `majorLatin`, `minorLatin`, `majorEastAsian`, `minorEastAsian`, `majorComplexScript`, `minorComplexScript`"},
      {"PlaceholderKind", 10, "unknown variant `?`, expected one of `title`, `centeredTitle`, `subtitle`, `body`, `picture`, `chart`, `table`, `dateTime`, `footer`, `slideNumber`"},
      {"LineDash", 3, "unknown variant `?`, expected one of `solid`, `dash`, `dot`"},
      {"CompoundLine", 5, "unknown variant `?`, expected one of `single`, `double`, `thickThin`, `thinThick`, `triple`"},
      {"ArrowKind", 6, "unknown variant `?`, expected one of `none`, `triangle`, `stealth`, `diamond`, `oval`, `arrow`"},
      {"ArrowSize", 3, "unknown variant `?`, expected one of `small`, `medium`, `large`"},
      {"ConnectorKind", 3, "unknown variant `?`, expected one of `straight`, `elbow`, `curved`"},
      {"GradientShape", 4, "unknown variant `?`, expected one of `linear`, `circle`, `rect`, `shape`"},
      {"ThemeColorSlot", 12, "unknown variant `?`, expected one of `dark1`, `light1`, `dark2`, `light2`, `accent1`, `accent2`, `accent3`, `accent4`, `accent5`, `accent6`, `hyperlink`, `followedHyperlink`"},
      {"ViewKind", 5, "unknown variant `?`, expected one of `normal`, `outline`, `slideSorter`, `notesPage`, `reading`"},
      {"GuideOrient", 2, "unknown variant `?`, expected `vertical` or `horizontal`"},
      {"ShowType", 3, "unknown variant `?`, expected one of `speaker`, `window`, `kiosk`"},
      {"TransitionKind", 32, "unknown variant `?`, expected one of `none`, `fade`, `push`, `wipe`, `cover`, `split`, `cut`, `zoom`, `vortex`, `ripple`, `honeycomb`, `glitter`, `shred`, `switch`, `flip`, `gallery`, `cube`, `doors`, `box`, `reveal`, `fallOver`, `drape`, `curtains`, `wind`, `prestige`, `fracture`, `crush`, `peelOff`, `pageCurl`, `airplane`, `origami`, `morph`"},
      {"EffectOption", 11, "unknown variant `?`, expected one of `diamonds`, `hexagons`, `strips`, `particles`, `smoothly`, `throughBlack`, `double`, `single`, `objects`, `words`, `characters`"},
      {"EffectDirection", 19, "unknown variant `?`, expected one of `left`, `up`, `right`, `down`, `leftUp`, `rightUp`, `leftDown`, `rightDown`, `horizontalOut`, `horizontalIn`, `verticalOut`, `verticalIn`, `in`, `out`, `horizontal`, `vertical`, `center`, `objectCenter`, `slideCenter`"},
      {"AnimationClass", 5, "unknown variant `?`, expected one of `entrance`, `emphasis`, `exit`, `path`, `media`"},
      {"AnimationEffect", 43, "unknown variant `?`, expected one of `appear`, `fade`, `flyIn`, `float`, `split`, `wipe`, `circle`, `box`, `diamond`, `plus`, `wheel`, `randomBars`, `growTurn`, `zoom`, `swivel`, `bounce`, `pulse`, `colorPulse`, `teeter`, `spin`, `growShrink`, `desaturate`, `darken`, `lighten`, `transparency`, `objectColor`, `lineColor`, `fillColor`, `brushColor`, `fontColor`, `underline`, `boldFlash`, `boldReveal`, `wave`, `pathLines`, `pathArcs`, `pathTurns`, `pathShapes`, `pathLoops`, `pathCustom`, `mediaPlay`, `mediaPause`, `mediaStop`"},
      {"AnimationTrigger", 3, "unknown variant `?`, expected one of `onClick`, `withPrevious`, `afterPrevious`"},
      {"IterateUnit", 2, "unknown variant `?`, expected `word` or `letter`"},
      {"MediaKind", 2, "unknown variant `?`, expected `video` or `audio`"},
      {"MediaStart", 3, "unknown variant `?`, expected one of `onClick`, `automatically`, `inClickSequence`"},
      {"BarDirection", 2, "unknown variant `?`, expected `column` or `bar`"},
      {"BarGrouping", 4, "unknown variant `?`, expected one of `standard`, `clustered`, `stacked`, `percentStacked`"},
      {"ScatterStyle", 5, "unknown variant `?`, expected one of `marker`, `lineMarker`, `line`, `smoothMarker`, `smooth`"},
      {"DisplayBlanksAs", 3, "unknown variant `?`, expected one of `gap`, `zero`, `span`"},
      {"LegendPosition", 5, "unknown variant `?`, expected one of `top`, `bottom`, `left`, `right`, `topRight`"},
      {"TickLabelPosition", 4, "unknown variant `?`, expected one of `nextTo`, `high`, `low`, `none`"},
      {"AxisGroup", 2, "unknown variant `?`, expected `primary` or `secondary`"},
      {"LabelPosition", 9, "unknown variant `?`, expected one of `bestFit`, `bottom`, `center`, `insideBase`, `insideEnd`, `left`, `outsideEnd`, `right`, `top`"},
      {"ErrorBarDirection", 2, "unknown variant `?`, expected `x` or `y`"},
      {"ErrorBarType", 3, "unknown variant `?`, expected one of `both`, `plus`, `minus`"},
      {"MarkerSymbol", 11, "unknown variant `?`, expected one of `none`, `auto`, `circle`, `dash`, `diamond`, `dot`, `plus`, `square`, `star`, `triangle`, `x`"},
      {"ChartLineDash", 11, "unknown variant `?`, expected one of `solid`, `dot`, `dash`, `lgDash`, `dashDot`, `lgDashDot`, `lgDashDotDot`, `sysDash`, `sysDot`, `sysDashDot`, `sysDashDotDot`"},
      {"AlignRelativeTo", 2, "unknown variant `?`, expected `slide` or `selection`"},
      {"AlignMode", 6, "unknown variant `?`, expected one of `left`, `centerH`, `right`, `top`, `centerV`, `bottom`"},
      {"DistributeAxis", 2, "unknown variant `?`, expected `horizontal` or `vertical`"},
      {"ZOrderOp", 4, "unknown variant `?`, expected one of `bringForward`, `sendBackward`, `bringToFront`, `sendToBack`"},
      {"SlideSizeScale", 3, "unknown variant `?`, expected one of `none`, `fit`, `maximize`"},
      {"MasterTextKind", 3, "unknown variant `?`, expected one of `title`, `body`, `other`"},
};

// Ties together number, name and JSON form for one type. It returns void because ASSERT_EQ leaves
// the function with a bare return; a wrong count therefore ends the check of this type only, and
// the following types still run.
template <class E>
void check_enum(const EnumFacts& facts) {
  // The same lines run for each type, so without this trace a failure would not say which
  // enumeration it came from.
  SCOPED_TRACE(std::string(facts.type_name));
  const auto& decl = json::declaration_of<E>;
  EXPECT_EQ(decl.name, facts.type_name);
  ASSERT_EQ(decl.names.size(), facts.count);
  // The loop covers the declared names, and the cast turns each index into the value with that
  // number. Two entries swapped in an array but not in the enumeration still pass in here; the
  // hand-written message below is what catches them.
  for (std::size_t i = 0; i < decl.names.size(); ++i) {
    const E value = static_cast<E>(i);
    const std::string quoted = "\"" + std::string(decl.names[i]) + "\"";
    EXPECT_EQ(json::to_json(value), quoted);
    // A failed read gives a result without a value, which compares unequal to any enumerator, so
    // no separate check for success is needed.
    EXPECT_EQ(json::read_json_text<E>(quoted), value);
    EXPECT_EQ(via_tree<E>(quoted), "ok " + quoted);
    // The second accepted spelling, an object with the name as its only key and null as the value,
    // for example {"top":null}. It is written back as the plain string "top", so this form does
    // not survive a round trip.
    const std::string object = "{" + quoted + ":null}";
    EXPECT_EQ(via_text<E>(object), "ok " + quoted);
    EXPECT_EQ(via_tree<E>(object), "ok " + quoted);
  }
  // The message shows the whole list, so this one comparison covers the spelling and order of all
  // names of the type.
  EXPECT_EQ(via_tree<E>("\"?\""), "err " + std::string(facts.unknown_message));
  // Column 3 is the closing quote of the three-character input: the string is read to its end
  // before its name is looked up.
  EXPECT_EQ(via_text<E>("\"?\""), "err " + std::string(facts.unknown_message) + " at line 1 column 3");
}

TEST(UnitEnums, EveryNameRoundTripsAndUnknownNamesListAllNames) {
  // Guards the indexing below, where kFacts[I] is not bounds-checked. A new enumeration needs an
  // entry in AllEnums, a row at the same place in kFacts and a higher number here.
  ASSERT_EQ(kFacts.size(), 46u);
  // The tuple's element type has to be picked at compile time, so the indices come in as template
  // arguments and not from a loop. The fold over the comma operator calls check_enum once per
  // index, from first to last.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (check_enum<std::tuple_element_t<I, AllEnums>>(kFacts[I]), ...);
  }(std::make_index_sequence<std::tuple_size_v<AllEnums>>{});
}

// Names must match exactly: a capital letter, a leading space or an empty string is an unknown
// variant. An object needs exactly one key. The two readings part ways on {"center":{}}, where the
// tree takes an empty map as the unit value and the text refuses it at column 10, the colon,
// before the value is consumed.
TEST(UnitEnums, ReadingForms) {
  // Two expected results per input, because the readings differ in wording as well as position:
  // for 1 the text reports "expected value" and the tree names the integer it found.
  struct Case {
    std::string_view text;
    std::string_view want_text;
    std::string_view want_tree;
  };
  const std::vector<Case> cases = {
      {R"("Center")",
       "err unknown variant `Center`, expected one of `left`, `center`, `right`, `justify` at line 1 column 8",
       "err unknown variant `Center`, expected one of `left`, `center`, `right`, `justify`"},
      {R"("")",
       "err unknown variant ``, expected one of `left`, `center`, `right`, `justify` at line 1 column 2",
       "err unknown variant ``, expected one of `left`, `center`, `right`, `justify`"},
      {R"( { "center" : null } )", R"(ok "center")", R"(ok "center")"},
      {R"({"center":{}})", "err invalid type: map, expected unit at line 1 column 10", R"(ok "center")"},
      {R"({"center":1})", "err invalid type: integer `1`, expected unit at line 1 column 11",
       "err invalid type: integer `1`, expected unit"},
      {R"(1)", "err expected value at line 1 column 1",
       "err invalid type: integer `1`, expected string or map"},
      {R"(null)", "err expected value at line 1 column 1",
       "err invalid type: null, expected string or map"},
      {R"({})", "err expected value at line 1 column 2",
       "err invalid value: map, expected map with a single key"},
      {R"({"left":null,"right":null})", "err expected value at line 1 column 12",
       "err invalid value: map, expected map with a single key"},
      {R"(" center")",
       "err unknown variant ` center`, expected one of `left`, `center`, `right`, `justify` at line 1 column 9",
       "err unknown variant ` center`, expected one of `left`, `center`, `right`, `justify`"},
  };
  // The input is added to the failure output, since all rows share these two lines.
  for (const auto& c : cases) {
    EXPECT_EQ(via_text<Alignment>(c.text), c.want_text) << c.text;
    EXPECT_EQ(via_tree<Alignment>(c.text), c.want_tree) << c.text;
  }
  // A two-name enumeration lists its names with "or".
  EXPECT_EQ(via_tree<ErrorBarDirection>(R"("z")"), "err unknown variant `z`, expected `x` or `y`");
}

}  // namespace
}  // namespace dravo
