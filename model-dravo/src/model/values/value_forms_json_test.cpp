#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/geometry_json/preset_json.hpp"
#include "model/testing/case_table.hpp"
#include "model/values/color_scheme_colors.hpp"
#include "model/values/layout_kind.hpp"
#include "model/values/media_bytes.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {
namespace {

using testing::via_text;
using testing::via_tree;

using testing::check_cases;

TEST(RgbJson, Forms) {
  check_cases<Rgb>({
      {R"("ff8000")", R"(ok "FF8000")"},
      {R"("#FF8000")", R"(ok "FF8000")"},
      {R"("12FF8000")", R"(ok "FF8000")"},
      {R"("0a0a0a")", R"(ok "0A0A0A")"},
      {R"("#FF80")", R"(err invalid hex color length 4 in "#FF80": expected 6 or 8 hex digits)", 7},
      {R"("")", R"(err invalid hex color length 0 in "": expected 6 or 8 hex digits)", 2},
      {R"("#")", R"(err invalid hex color length 0 in "#": expected 6 or 8 hex digits)", 3},
      {R"("#GG0000")", R"(err invalid character in hex color "#GG0000")", 9},
      {R"("##FF0000")", R"(err invalid character in hex color "##FF0000")", 10},
      {R"("FF 000")", R"(err invalid character in hex color "FF 000")", 8},
      {R"(16711680)", "err invalid type: integer `16711680`, expected a string", 8},
      {R"(null)", "err invalid type: null, expected a string", 4},
  });
}

TEST(SchemeColorsJson, ExactlyTwelve) {
  const std::string twelve =
      R"(["000000","FFFFFF","44546A","E7E6E6","4472C4","ED7D31","A5A5A5","FFC000","5B9BD5","70AD47","0563C1","954F72"])";
  const std::string eleven = twelve.substr(0, twelve.rfind(',')) + "]";
  const std::string thirteen = twelve.substr(0, twelve.size() - 1) + R"(,"000000"])";
  const std::string comma = twelve.substr(0, twelve.size() - 1) + ",]";
  check_cases<SchemeColors>({
      {twelve, "ok " + twelve},
      {eleven, "err invalid length 11, expected an array of length 12", 100},
      {thirteen, "err invalid length 13, expected 12 elements in sequence", 0,
       "err trailing characters at line 1 column 110"},
      {comma, "syntax trailing comma at line 1 column 110", 0, "err trailing comma at line 1 column 110"},
      {R"({})", "err invalid type: map, expected an array of length 12", 0},
      {R"(["000000",5,"FFFFFF"])", "err invalid type: integer `5`, expected a string", 11},
  });
  SchemeColors read = *json::read_json_text<SchemeColors>(twelve);
  EXPECT_EQ(format_hex_color(scheme_color(read, ThemeColorSlot::accent1)), "4472C4");
  EXPECT_EQ(format_hex_color(scheme_color(read, ThemeColorSlot::followedHyperlink)), "954F72");
}

TEST(LayoutKindJson, Forms) {
  for (std::string_view name : kBuiltinLayoutNames) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    EXPECT_EQ(via_text<LayoutKind>(quoted), "ok " + quoted);
    EXPECT_EQ(via_tree<LayoutKind>(quoted), "ok " + quoted);
  }
  check_cases<LayoutKind>({
      {R"("custom:")", R"(ok "custom:")"},
      {R"("custom:title")", R"(ok "custom:title")"},
      {R"("custom:Two \"A\"")", R"(ok "custom:Two \"A\"")"},
      {R"("custom")", "err unknown layout custom", 8},
      {R"("Title")", "err unknown layout Title", 7},
      {R"(["title"])", "err invalid type: sequence, expected a string", 0},
  });
  EXPECT_EQ(*json::read_json_text<LayoutKind>(R"("custom:title")"), LayoutKind::custom("title"));
}

constexpr std::string_view kAllPresetNames =
    "one of `rect`, `roundRect`, `snip1Rect`, `snip2SameRect`, `round1Rect`"
    ", `round2SameRect`, `ellipse`, `triangle`, `rtTriangle`, `diamond`, `pentagon`"
    ", `hexagon`, `octagon`, `parallelogram`, `trapezoid`, `heart`, `cloud`"
    ", `rightArrow`, `leftArrow`, `upArrow`, `downArrow`, `leftRightArrow`"
    ", `upDownArrow`, `chevron`, `homePlate`, `star4`, `star5`, `star6`, `star8`"
    ", `wedgeRectCallout`, `wedgeRoundRectCallout`, `wedgeEllipseCallout`"
    ", `flowChartProcess`, `flowChartDecision`, `flowChartTerminator`"
    ", `flowChartDocument`, `flowChartConnector`, `flowChartInputOutput`, `line`"
    ", `actionButtonBlank`, `actionButtonHome`, `actionButtonHelp`"
    ", `actionButtonInformation`, `actionButtonBackPrevious`"
    ", `actionButtonForwardNext`, `actionButtonBeginning`, `actionButtonEnd`"
    ", `actionButtonReturn`, `actionButtonDocument`, `actionButtonSound`"
    ", `actionButtonMovie`, `bentArrow`, `uturnArrow`, `leftRightUpArrow`"
    ", `quadArrow`, `ribbon`, `ribbon2`, `wave`, `doubleWave`, `plus`, `mathPlus`"
    ", `mathMinus`, `mathMultiply`, `mathDivide`, `mathEqual`, `mathNotEqual`"
    ", `frame`, `halfFrame`, `corner`, `diagStripe`, `chord`, `teardrop`, `pie`"
    ", `blockArc`, `donut`, `noSmoking`, `foldedCorner`, `bevel`, `cube`, `can`"
    ", `lightningBolt`, `sun`, `moon`, `smileyFace`, `cloudCallout`, `borderCallout1`"
    ", `borderCallout2`, `flowChartAlternateProcess`, `flowChartPredefinedProcess`"
    ", `flowChartInternalStorage`, `flowChartMultidocument`, `flowChartPreparation`"
    ", `flowChartManualInput`, `flowChartManualOperation`"
    ", `flowChartOffpageConnector`, `flowChartPunchedCard`, `flowChartPunchedTape`"
    ", `flowChartSummingJunction`, `flowChartOr`, `flowChartCollate`, `flowChartSort`"
    ", `flowChartExtract`, `flowChartMerge`, `flowChartOnlineStorage`"
    ", `flowChartDelay`, `flowChartMagneticTape`, `flowChartMagneticDisk`"
    ", `flowChartMagneticDrum`, `flowChartDisplay`, `flowChartOfflineStorage`"
    ", `snip2DiagRect`, `snipRoundRect`, `round2DiagRect`, `heptagon`, `decagon`"
    ", `dodecagon`, `plaque`, `arc`, `bracketPair`, `bracePair`, `leftBracket`"
    ", `rightBracket`, `leftBrace`, `rightBrace`, `leftUpArrow`, `bentUpArrow`"
    ", `curvedRightArrow`, `curvedLeftArrow`, `curvedUpArrow`, `curvedDownArrow`"
    ", `stripedRightArrow`, `notchedRightArrow`, `rightArrowCallout`"
    ", `downArrowCallout`, `leftArrowCallout`, `upArrowCallout`"
    ", `leftRightArrowCallout`, `upDownArrowCallout`, `quadArrowCallout`"
    ", `circularArrow`, `irregularSeal1`, `irregularSeal2`, `star7`, `star10`"
    ", `star12`, `star16`, `star24`, `star32`, `ellipseRibbon`, `ellipseRibbon2`"
    ", `verticalScroll`, `horizontalScroll`, `borderCallout3`, `accentCallout1`"
    ", `accentCallout2`, `accentCallout3`, `callout1`, `callout2`, `callout3`"
    ", `accentBorderCallout1`, `accentBorderCallout2`, `accentBorderCallout3`"
    ", `leftCircularArrow`, `leftRightCircularArrow`, `leftRightRibbon`"
    ", `nonIsoscelesTrapezoid`, `pieWedge`, `funnel`, `gear6`, `gear9`, `swooshArrow`"
    ", `cornerTabs`, `plaqueTabs`, `squareTabs`, `chartPlus`, `chartStar`, `chartX`"
    ", `custom`";

TEST(PresetJson, EveryNameRoundTrips) {
  for (std::size_t i = 0; i + 1 < kPresetKindCount; ++i) {
    const std::string quoted = "\"" + std::string(kPresetInfos[i].token) + "\"";
    EXPECT_EQ(json::to_json(Preset(static_cast<PresetKind>(i))), quoted);
    auto back = json::read_json_text<Preset>(quoted);
    ASSERT_TRUE(back.has_value()) << quoted;
    EXPECT_EQ(back->kind, static_cast<PresetKind>(i));
    EXPECT_EQ(via_tree<Preset>("{" + quoted + ":{}}"), "ok " + quoted);
  }
}

TEST(PresetJson, Forms) {
  const std::string unknown = "err unknown variant `Rect`, expected " + std::string(kAllPresetNames);
  check_cases<Preset>({
      {R"("line")", R"(ok "line")"},
      {R"({"rect": null})", R"(ok "rect")"},
      {R"({"rect":{}})", R"(ok "rect")", 0, "err invalid type: map, expected unit at line 1 column 8"},
      {R"({"rect":1})", "err invalid type: integer `1`, expected unit", 9},
      {R"("Rect")", unknown, 6},
      {R"({"Rect":null})", unknown, 7},
      {R"("custom")", "err invalid type: unit variant, expected struct variant", 8},
      {R"({"custom":{"paths":[]}})", R"(ok {"custom":{"paths":[]}})"},
      {R"({"custom":{"other":[1,{"x":2}],"paths":[]}})", R"(ok {"custom":{"paths":[]}})"},
      {R"({"custom":[[]]})", R"(ok {"custom":{"paths":[]}})"},
      {R"({"custom":{}})", "err missing field `paths`", 12},
      {R"({"custom":{"paths":[],"paths":[]}})", "err duplicate field `paths`", 29},
      {R"({"custom":[]})", "err invalid length 0, expected struct variant Preset::Custom with 1 element", 12},
      {R"({"custom":[[],[]]})", "err invalid length 2, expected 1 element in sequence", 0,
       "err trailing characters at line 1 column 15"},
      {R"({"custom":null})", "err invalid type: null, expected struct variant Preset::Custom", 14},
      {R"({"custom":{"paths":{}}})", "err invalid type: map, expected a sequence", 19},
      {R"({"rect":null,"ellipse":null})", "err invalid value: map, expected map with a single key", 0,
       "err expected value at line 1 column 12"},
      {R"({})", "err invalid value: map, expected map with a single key", 0,
       "err expected value at line 1 column 2"},
      {R"(7)", "err invalid type: integer `7`, expected string or map", 0,
       "err expected value at line 1 column 1"},
      // Where text reading stops on broken syntax.
      {R"({1:null})", "syntax key must be a string at line 1 column 2", 0, "err key must be a string at line 1 column 2"},
      {R"({)", "syntax EOF while parsing an object at line 1 column 1", 0, "err EOF while parsing a value at line 1 column 1"},
      {R"({"rect")", "syntax EOF while parsing an object at line 1 column 7", 0, "err EOF while parsing an object at line 1 column 7"},
      {R"({"rect":)", "syntax EOF while parsing a value at line 1 column 8", 0, "err EOF while parsing a value at line 1 column 8"},
      {R"({"rect":nul})", "syntax expected ident at line 1 column 12", 0, "err expected ident at line 1 column 12"},
      {R"({"rect":null)", "syntax EOF while parsing an object at line 1 column 12", 0, "err EOF while parsing an object at line 1 column 12"},
      {R"({"rect":null 1})", "syntax expected `,` or `}` at line 1 column 14", 0, "err expected value at line 1 column 13"},
      {R"({"custom":{"paths":[]})", "syntax EOF while parsing an object at line 1 column 22", 0, "err EOF while parsing an object at line 1 column 22"},
      {R"({"custom":{"paths":[]},"rect":null})", "err invalid value: map, expected map with a single key", 0, "err expected value at line 1 column 22"},
      {R"()", "syntax EOF while parsing a value at line 1 column 0", 0, "err EOF while parsing a value at line 1 column 0"},
      {R"(null)", "err invalid type: null, expected string or map", 0, "err expected value at line 1 column 1"},
  });
  const std::string triangle =
      R"({"custom":{"paths":[{"w":100.0,"h":100.0,"fill":true,"stroke":true,"commands":[{"kind":"moveTo","x":50.0,"y":0.0},{"kind":"lineTo","x":100.0,"y":100.0},{"kind":"lineTo","x":0.0,"y":100.0},{"kind":"close"}]}]}})";
  auto read = json::read_json_text<Preset>(triangle);
  ASSERT_TRUE(read.has_value()) << read.error().text();
  ASSERT_TRUE(read->is_custom());
  ASSERT_EQ(read->paths.size(), 1u);
  EXPECT_EQ(read->paths[0].commands.size(), 4u);
  EXPECT_EQ(json::to_json(*read), triangle);
}

TEST(MediaBytesJson, StrictBase64) {
  check_cases<MediaBytes>({
      {R"("AQID")", R"(ok "AQID")"},
      {R"("AQI=")", R"(ok "AQI=")"},
      {R"("AQ==")", R"(ok "AQ==")"},
      {R"("AR==")", R"(ok "AQ==")"},
      {R"("")", R"(ok "")"},
      {R"("AQ=")", "err base64 length 3 is not a multiple of 4", 5},
      {R"("AQ==AQID")", "err invalid base64 padding", 10},
      {R"("A===")", "err invalid base64 padding", 6},
      {R"("AQ!D")", "err invalid base64 character at offset 2", 6},
      {R"("AQ-_")", "err invalid base64 character at offset 2", 6},
      {R"("AQID\nAQID")", "err base64 length 9 is not a multiple of 4", 12},
      {R"([1,2,3])", "err invalid type: sequence, expected a string", 0},
  });
  EXPECT_EQ(*json::read_json_text<MediaBytes>(R"("AQID")"), MediaBytes(Bytes{1, 2, 3}));
  EXPECT_EQ(*json::read_json_text<MediaBytes>(R"("AQI=")"), MediaBytes(Bytes{1, 2}));
  EXPECT_EQ(json::to_json(MediaBytes()), R"("")");
}

}  // namespace
}  // namespace dravo
