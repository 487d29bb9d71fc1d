/*
 * Pins how paragraph formatting is read from JSON and written back. One table pairs inputs with
 * the output or error expected, moving from the level and alignment through bullets and spacing to
 * key order and the array form. A second test fills the struct in code and sends it through a
 * round trip with different kinds of bullet, which covers values built by callers and not just
 * those that came from text.
 */
#include "model/text/paragraph_props.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// The level is the one member that is not optional: null is refused for it, which is why
// [null,null] fails at its second element, and 0 is left out on writing. It is a u8, so 255 passes
// and 256 does not. Bullets and spacings take kind and value in either order or as a pair. A
// "none" bullet may drop its value as an object, but the array form needs both elements:
// ["none",null] is read and ["none"] is refused. With [1,"a"], one reading takes 1 as the second
// kind, char.
constexpr Case kParagraphPropsCases[] = {
    {R"({})", "ok {}"},
    {R"([])", "ok {}"},
    {R"({"level":0})", "ok {}"},
    {R"({"level":2})", R"(ok {"level":2})"},
    {R"({"level":255})", R"(ok {"level":255})"},
    {R"({"level":256})", "err invalid value: integer `256`, expected u8"},
    {R"({"level":null})", "err invalid type: null, expected u8"},
    {R"({"level":1.0})", "err invalid type: floating point `1.0`, expected u8"},
    {R"({"level":"1"})", R"(err invalid type: string "1", expected u8)"},
    {R"({"alignment":null})", "ok {}"},
    {R"({"alignment":{"justify":null}})", R"(ok {"alignment":"justify"})"},
    {R"({"alignment":"Centre"})", "err unknown variant `Centre`, expected one of `left`, `center`, `right`, `justify`"},
    {R"({"alignment":{"left":1}})", "err invalid type: integer `1`, expected unit"},
    {R"({"alignment":{"left":null,"right":null}})", "err expected value",
     "err invalid value: map, expected map with a single key"},
    {R"({"alignment":0})", "err expected value", "err invalid type: integer `0`, expected string or map"},
    // A "none" bullet in four spellings, one written form.
    {R"({"bullet":{"kind":"none"}})", R"(ok {"bullet":{"kind":"none"}})"},
    {R"({"bullet":{"kind":"none","value":null}})", R"(ok {"bullet":{"kind":"none"}})"},
    {R"({"bullet":{"value":null,"kind":"none"}})", R"(ok {"bullet":{"kind":"none"}})"},
    {R"({"bullet":["none",null]})", R"(ok {"bullet":{"kind":"none"}})"},
    {R"({"bullet":["none"]})", "err invalid length 1, expected adjacently tagged enum Bullet"},
    {R"({"bullet":[]})", "err invalid length 0, expected adjacently tagged enum Bullet"},
    {R"({"bullet":{"kind":"none","value":0}})", "err invalid type: integer `0`, expected unit variant Bullet::None"},
    {R"({"bullet":{"kind":"char"}})", "err missing field `value`"},
    {R"({"bullet":{"value":"•"}})", "err missing field `kind`"},
    {R"({"bullet":{"kind":"char","value":"•"}})", R"(ok {"bullet":{"kind":"char","value":"•"}})"},
    {R"({"bullet":{"kind":"char","value":""}})", R"(ok {"bullet":{"kind":"char","value":""}})"},
    {R"({"bullet":{"kind":"char","value":8226}})", "err invalid type: integer `8226`, expected a string"},
    {R"({"bullet":{"kind":{"autoNum":null},"value":"romanUcPeriod"}})",
     R"(ok {"bullet":{"kind":"autoNum","value":"romanUcPeriod"}})"},
    {R"({"bullet":{"value":{"alphaLcPeriod":null},"kind":"autoNum"}})",
     R"(ok {"bullet":{"kind":"autoNum","value":"alphaLcPeriod"}})"},
    {R"({"bullet":{"kind":"autoNum","value":"Decimal"}})",
     "err unknown variant `Decimal`, expected one of `arabicPeriod`, `arabicParenR`, `alphaLcPeriod`, `alphaUcPeriod`, `romanLcPeriod`, `romanUcPeriod`"},
    {R"({"bullet":{"kind":"bullet"}})", "err unknown variant `bullet`, expected one of `none`, `char`, `autoNum`"},
    {R"({"bullet":{"kind":"char","value":"a","kind":"char"}})", "err duplicate field `kind`"},
    {R"({"bullet":["char","a","b"]})", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"({"bullet":[1,"a"]})", "err invalid type: integer `1`, expected variant identifier",
     R"(ok {"bullet":{"kind":"char","value":"a"}})"},
    // Spacing.
    {R"({"lineSpacing":{"kind":"points","value":1200,"extra":true}})",
     R"(ok {"lineSpacing":{"kind":"points","value":1200}})"},
    {R"({"lineSpacing":{"kind":"Points","value":1200}})", "err unknown variant `Points`, expected `percent` or `points`"},
    {R"({"spacingBefore":["percent",150000]})", R"(ok {"spacingBefore":{"kind":"percent","value":150000}})"},
    {R"({"spacingAfter":{"kind":"percent","value":-1}})", "err invalid value: integer `-1`, expected u32"},
    {R"({"spacingAfter":{"kind":"points","value":4294967296}})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"spacingAfter":{"kind":"points","value":null}})", "err invalid type: null, expected u32"},
    {R"({"spacingAfter":{"kind":"points"}})", "err missing field `value`"},
    {R"({"spacingAfter":["points"]})", "err invalid length 1, expected adjacently tagged enum TextSpacing"},
    {R"({"spacingAfter":[]})", "err invalid length 0, expected adjacently tagged enum TextSpacing"},
    {R"({"spacingAfter":1200})", "err invalid type: integer `1200`, expected adjacently tagged enum TextSpacing"},
    // Order, duplicates, unknown keys, the array form.
    {R"({"lineSpacing":{"kind":"percent","value":90000},"alignment":"center"})",
     R"(ok {"alignment":"center","lineSpacing":{"kind":"percent","value":90000}})"},
    {R"({"level":1,"level":1})", "err duplicate field `level`"},
    {R"({"Level":3,"x":[{}]})", "ok {}"},
    {R"(["right",1,{"kind":"none"},null,["points",600],null])",
     R"(ok {"alignment":"right","level":1,"bullet":{"kind":"none"},"spacingAfter":{"kind":"points","value":600}})"},
    {R"([null,null])", "err invalid type: null, expected u8"},
    {R"([null,0,null,null,null,null,null])", "err trailing characters",
     "err invalid length 7, expected 6 elements in sequence"},
    {R"([null,0,null,null,null,null,])", "err trailing comma", "syntax trailing comma"},
    {R"(null)", "err invalid type: null, expected struct TextParagraphProps"},
};

TEST(ParagraphPropsJson, CaseTable) { testing::check_cases<TextParagraphProps>(kParagraphPropsCases); }

// Sets all six members, so nothing is left out of the JSON on the first pass. The later passes
// replace just the bullet and keep the rest.
TEST(ParagraphPropsJson, EveryChoiceRoundTrips) {
  TextParagraphProps p;
  p.alignment = Alignment::justify;
  // Levels count from 0, so this is the ninth.
  p.level = 8;
  // The type of the argument picks the kind of bullet: a numbering scheme here, a string for a
  // character bullet and BulletNone for none further down.
  p.bullet.emplace(AutoNumScheme::arabicParenR);
  // Zero points is a set value and must come back as such; if it were lost, the spacing would fall
  // to the level beneath.
  p.spacing_before = TextSpacing{SpacingPoints{0}};
  // The largest value a u32 holds. One more is refused on reading, as the table shows for points.
  p.spacing_after = TextSpacing{SpacingPercent{4294967295u}};
  p.line_spacing = TextSpacing{SpacingPercent{150000}};
  testing::check_round_trip(p);
  // Replaces the numbering with a character bullet. The dash lies outside ASCII, so this also
  // checks that such text survives writing and reading.
  p.bullet.emplace(std::string("–"));
  testing::check_round_trip(p);
  // A "none" bullet is present and switches bullets off, so it must not come back as an absent
  // bullet, which would let the level beneath decide.
  p.bullet.emplace(BulletNone{});
  testing::check_round_trip(p);
  // The other extreme: with nothing set, the JSON is just {} and reading it must give back the
  // defaults, level 0 included.
  testing::check_round_trip(TextParagraphProps{});
}

}  // namespace
}  // namespace dravo
