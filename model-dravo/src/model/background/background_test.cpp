/*
 * Checks the JSON form of a background, a kind beside its value, and the way a style number is
 * resolved against a theme's format scheme. The JSON tables cover the choice of kind first and
 * then the style record, whose rules are stricter than those of the other kinds. The remaining
 * tests call the lookup functions directly and confirm that numbers meaning no background survive
 * writing and reading.
 */
#include "model/background/background.hpp"

#include <gtest/gtest.h>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// Canonical outputs shared by several rows: inputs that differ in key order, array form or extra
// keys must all end in the same text.
constexpr std::string_view kStyle = R"({"kind":"style","value":{"index":1001,"color":{"kind":"auto"}}})";
constexpr std::string_view kPicture = R"({"kind":"picture","value":{"media":3}})";

TEST(BackgroundJson, Kinds) {
  // The value may come before its kind, and unknown keys such as a, b and d are skipped. A kind
  // may be a name or a one-key map holding null. A parsed tree also takes a 0-based position, so 2
  // selects picture and 5 is out of range, while the text reader refuses both numbers. An unknown
  // kind is reported even when the value is absent too, as in the row with Style alone.
  const JsonCase cases[] = {
      {R"({"kind":"fill","value":{"kind":"none"}})", R"({"kind":"fill","value":{"kind":"none"}})"},
      {R"({"kind":"fill","value":["solid",{"kind":"rgb","value":"#abcdef"}]})",
       R"({"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"ABCDEF"}}})"},
      {R"({"value":{"color":{"kind":"auto"},"index":1001},"kind":"style"})", kStyle},
      {R"({"kind":"style","value":{"index":0,"color":{"kind":"auto"}}})",
       R"({"kind":"style","value":{"index":0,"color":{"kind":"auto"}}})"},
      {R"({"kind":"style","value":{"index":5000,"color":{"kind":"auto"}}})",
       R"({"kind":"style","value":{"index":5000,"color":{"kind":"auto"}}})"},
      {R"({"kind":"picture","value":[3]})", kPicture},
      {R"({"value":{"stops":[]},"kind":"gradient"})",
       R"({"kind":"gradient","value":{"stops":[],"angleDeg":0.0,"shape":"linear"}})"},
      {R"({"kind":{"pattern":null},"value":{"preset":"pct5","fg":{"kind":"auto"},"bg":{"kind":"auto"}}})",
       R"({"kind":"pattern","value":{"preset":"pct5","fg":{"kind":"auto"},"bg":{"kind":"auto"}}})"},
      {R"({"a":[1,[2]],"kind":"picture","b":{"c":{}},"value":{"media":3},"d":null})", kPicture},
      {R"(["picture",{"media":3}])", kPicture},
      {R"([2,{"media":3}])", "invalid type: integer `2`, expected variant identifier", kPicture},
      {R"([5,{"media":3}])", "invalid type: integer `5`, expected variant identifier",
       "invalid value: integer `5`, expected variant index 0 <= i < 5"},
      {R"(["picture"])", "invalid length 1, expected adjacently tagged enum Background"},
      {"[]", "invalid length 0, expected adjacently tagged enum Background"},
      {R"(["picture",{"media":3},null])", "trailing characters", "invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"style"})", "missing field `value`"},
      {R"({"kind":"fill"})", "missing field `value`"},
      {R"({"kind":"picture","value":null})", "invalid type: null, expected struct PictureFill"},
      {R"({})", "missing field `kind`"},
      {R"({"value":{"media":3}})", "missing field `kind`"},
      {R"({"kind":"fill","kind":"fill"})", "duplicate field `kind`"},
      {R"({"kind":"picture","value":{"media":3},"value":{"media":3}})", "duplicate field `value`"},
      {R"({"kind":"Fill","value":{"kind":"none"}})",
       "unknown variant `Fill`, expected one of `fill`, `style`, `picture`, `gradient`, `pattern`"},
      {R"({"kind":"Style"})", "unknown variant `Style`, expected one of `fill`, `style`, `picture`, `gradient`, `pattern`"},
      {R"({"kind":3,"value":{}})", "expected value", "invalid type: integer `3`, expected string or map"},
      {R"("fill")", R"(invalid type: string "fill", expected adjacently tagged enum Background)"},
  };
  check_cases<Background>(cases);
}

TEST(BackgroundJson, StyleRecord) {
  // The style body must be an object: the array form is refused here, though a picture accepts
  // [3]. Both fields are required, and index is named first when both are missing. A repeated key
  // is reported before a missing one, so two index keys give the duplicate message although color
  // is absent.
  const JsonCase cases[] = {
      {R"({"kind":"style","value":[1001,{"kind":"auto"}]})",
       "invalid type: sequence, expected struct variant Background::Style"},
      {R"({"kind":"style","value":{"color":{"kind":"auto"}}})", "missing field `index`"},
      {R"({"kind":"style","value":{}})", "missing field `index`"},
      {R"({"kind":"style","value":{"index":1}})", "missing field `color`"},
      {R"({"kind":"style","value":{"index":1,"index":1}})", "duplicate field `index`"},
      {R"({"kind":"style","value":{"color":{"kind":"auto"},"color":{"kind":"auto"}}})", "duplicate field `color`"},
      {R"({"kind":"style","value":{"index":-1,"color":{"kind":"auto"}}})", "invalid value: integer `-1`, expected u32"},
      {R"({"kind":"style","value":{"index":4294967296,"color":{"kind":"auto"}}})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"style","value":{"index":1.5,"color":{"kind":"auto"}}})",
       "invalid type: floating point `1.5`, expected u32"},
      {R"({"kind":"style","value":{"index":"1","color":{"kind":"auto"}}})", R"(invalid type: string "1", expected u32)"},
  };
  check_cases<Background>(cases);
}

// A style number of 0 or 1000 means no background at all; 1 to 999 pick the
// fill styles and 1001 and above the background fill styles.
TEST(BackgroundStyle, NumberPicksTheStyle) {
  using List = BackgroundStylePick::List;
  EXPECT_EQ(background_style_pick(0), (BackgroundStylePick{List::None, 0}));
  EXPECT_EQ(background_style_pick(1000), (BackgroundStylePick{List::None, 0}));
  EXPECT_EQ(background_style_pick(1), (BackgroundStylePick{List::FillStyles, 0}));
  // The last number before the gap at 1000: 999 - 1 = 998.
  EXPECT_EQ(background_style_pick(999), (BackgroundStylePick{List::FillStyles, 998}));
  EXPECT_EQ(background_style_pick(1001), (BackgroundStylePick{List::BgFillStyles, 0}));
  // The largest 32-bit number must not wrap: 4294967295 - 1001 = 4294966294.
  EXPECT_EQ(background_style_pick(4294967295u), (BackgroundStylePick{List::BgFillStyles, 4294966294u}));

  // The checks below compare addresses, so they prove that the result points into this scheme and
  // not at a copy. They rely on both lists holding exactly three styles.
  const FormatScheme s = default_format_scheme();
  EXPECT_TRUE(background_style_fill(s, 0).no_background);
  EXPECT_EQ(background_style_fill(s, 0).fill, nullptr);
  EXPECT_TRUE(background_style_fill(s, 1000).no_background);
  EXPECT_EQ(background_style_fill(s, 1).fill, &s.fill_styles[0]);
  EXPECT_EQ(background_style_fill(s, 2).fill, &s.fill_styles[1]);
  EXPECT_EQ(background_style_fill(s, 1003).fill, &s.bg_fill_styles[2]);
  // Past the end of its list: the list's last style.
  EXPECT_EQ(background_style_fill(s, 999).fill, &s.fill_styles[2]);
  // 5000 - 1001 = 3999 lies past the end, so it is clamped to position 2, just as 998 is for
  // number 999.
  EXPECT_EQ(background_style_fill(s, 5000).fill, &s.bg_fill_styles[2]);
  EXPECT_FALSE(background_style_fill(s, 5000).no_background);
  // An empty list: a solid fill of the reference's colour.
  FormatScheme empty = s;
  // Number 1001 is valid in itself, so only the empty list can cause the null. The lookup must
  // test for emptiness before it takes size() - 1, which would wrap.
  empty.bg_fill_styles.clear();
  const BackgroundStyleFill f = background_style_fill(empty, 1001);
  // A null fill also comes with no background, so this flag is what tells the two cases apart.
  EXPECT_FALSE(f.no_background);
  EXPECT_EQ(f.fill, nullptr);
}

TEST(BackgroundStyle, NoBackgroundNumbersRoundTrip) {
  // Both numbers select the same thing, yet each must come back as itself: turning 1000 into 0
  // would fail here.
  for (std::uint32_t index : {0u, 1000u}) {
    const Background b = BackgroundStyle{index, Color{Rgb{1, 2, 3}}};
    const std::string text = json::to_json(b);
    EXPECT_EQ(text, R"({"kind":"style","value":{"index":)" + std::to_string(index) +
                        R"(,"color":{"kind":"rgb","value":"010203"}}})");
    auto back = json::read_json_text<Background>(text);
    // Ends the test on a failed read, since *back below needs a value.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, b);
  }
}

}  // namespace
}  // namespace dravo
