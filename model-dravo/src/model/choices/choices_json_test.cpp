#include <gtest/gtest.h>

#include "model/choices/chart.hpp"
#include "model/choices/link.hpp"
#include "model/choices/motion.hpp"
#include "model/choices/path_kind.hpp"
#include "model/choices/picture.hpp"
#include "model/choices/style_color.hpp"
#include "model/choices/targets.hpp"
#include "model/choices/text.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

// A variant's index stands for its name only in tree reading (inside
// requests and edit commands), and only in the array form.
TEST(KindValueJson, VariantIndexOnlyInTreeReading) {
  check_cases<ColorBase>({
      {R"([2,"FF0000"])", R"(ok {"kind":"rgb","value":"FF0000"})", 0,
       "err invalid type: integer `2`, expected variant identifier at line 1 column 2"},
      {R"([1,"accent1"])", R"(ok {"kind":"scheme","value":"accent1"})", 0,
       "err invalid type: integer `1`, expected variant identifier at line 1 column 2"},
      {R"([3,"FF0000"])", "err invalid value: integer `3`, expected variant index 0 <= i < 3", 0,
       "err invalid type: integer `3`, expected variant identifier at line 1 column 2"},
      {R"({"kind":2,"value":"FF0000"})", "err invalid type: integer `2`, expected string or map", 0,
       "err expected value at line 1 column 9"},
      {R"([-1,"FF0000"])", "err invalid type: integer `-1`, expected variant identifier", 3},
      {R"([2.0,"FF0000"])", "err invalid type: floating point `2.0`, expected variant identifier", 4},
  });
}

TEST(KindValueJson, Forms) {
  check_cases<Bullet>({
      {R"({"kind":"none"})", R"(ok {"kind":"none"})"},
      {R"({"kind":"none","value":null})", R"(ok {"kind":"none"})"},
      {R"(["none",null])", R"(ok {"kind":"none"})"},
      {R"(["none"])", "err invalid length 1, expected adjacently tagged enum Bullet", 8},
      {R"([])", "err invalid length 0, expected adjacently tagged enum Bullet", 2},
      {R"(["none",null,1])", "err invalid length 3, expected 2 elements in sequence", 0,
       "err trailing characters at line 1 column 14"},
      {R"({"kind":"none","value":{}})", "err invalid type: map, expected unit variant Bullet::None", 25},
      {R"({"value":"*","kind":"char"})", R"(ok {"kind":"char","value":"*"})"},
      {R"({"x":1,"value":"*","y":[{}],"kind":"char","z":2})", R"(ok {"kind":"char","value":"*"})"},
      {R"({"value":"*"})", "err missing field `kind`", 13},
      {R"({"kind":"char"})", "err missing field `value`", 15},
      {R"({"kind":"char","value":"*","kind":"char"})", "err duplicate field `kind`", 33},
      {R"({"kind":{"autoNum":null},"value":"romanUcPeriod"})",
       R"(ok {"kind":"autoNum","value":"romanUcPeriod"})"},
      {R"({"kind":"Char","value":"*"})",
       "err unknown variant `Char`, expected one of `none`, `char`, `autoNum`", 14},
      {R"("none")", R"(err invalid type: string "none", expected adjacently tagged enum Bullet)", 6},
  });
  check_cases<TextSpacing>({
      {R"({"kind":"points","value":1200,"extra":true})", R"(ok {"kind":"points","value":1200})"},
      {R"({"kind":"Points","value":1200})", "err unknown variant `Points`, expected `percent` or `points`", 16},
      {R"({"kind":"percent","value":-1})", "err invalid value: integer `-1`, expected u32", 28},
  });
  check_cases<TransitionSound>({
      {R"({"kind":"play","value":{"media":4,"loop":false}})", R"(ok {"kind":"play","value":{"media":4}})"},
      {R"({"kind":"play","value":{"media":4,"loop":true}})",
       R"(ok {"kind":"play","value":{"media":4,"loop":true}})"},
      {R"({"kind":"play","value":[4]})",
       "err invalid type: sequence, expected struct variant TransitionSound::Play", 23},
      {R"({"kind":"play","value":{"loop":true}})", "err missing field `media`", 36},
  });
  check_cases<LinkTarget>({
      {R"({"kind":"customShow","value":{"id":3}})",
       R"(ok {"kind":"customShow","value":{"id":3,"returnAfter":false}})"},
      {R"({"kind":"slide","value":{"kind":"id","value":7}})",
       R"(ok {"kind":"slide","value":{"kind":"id","value":7}})"},
      {R"({"kind":"slide","value":{"kind":"lastViewed"}})",
       R"(ok {"kind":"slide","value":{"kind":"lastViewed"}})"},
      {R"({"kind":"url","value":"https://example.com/"})",
       R"(ok {"kind":"url","value":"https://example.com/"})"},
  });
  check_cases<PathKind>({
      {R"({"kind":"connector","value":{"kind":"elbow"}})",
       R"(ok {"kind":"connector","value":{"kind":"elbow","bends":2}})"},
      {R"({"kind":"connector","value":{"kind":"curved","bends":256}})",
       "err invalid value: integer `256`, expected u8", 56},
      {R"({"kind":"preset","value":"chevron"})", R"(ok {"kind":"preset","value":"chevron"})"},
      {R"({"value":{"custom":{"paths":[]}},"kind":"preset"})",
       R"(ok {"kind":"preset","value":{"custom":{"paths":[]}}})"},
  });
  check_cases<BackgroundTarget>({
      {R"({"kind":"layout","value":"custom:Agenda"})", R"(ok {"kind":"layout","value":"custom:Agenda"})"},
      {R"({"kind":"layout","value":"Agenda"})", R"(err unknown layout "Agenda")", 33},
      {R"({"kind":"slides","value":[1,2]})", R"(ok {"kind":"slides","value":[1,2]})"},
  });
  // A target's layout is named as the commands name it: an unknown text is
  // given back quoted, its quotes, backslashes and controls escaped.
  check_cases<DesignTarget>({
      {R"({"kind":"layout","value":"title"})", R"(ok {"kind":"layout","value":"title"})"},
      {R"({"kind":"layout","value":"custom:"})", R"(ok {"kind":"layout","value":"custom:"})"},
      {R"({"kind":"layout","value":"Title"})", R"(err unknown layout "Title")", 32},
      {R"({"kind":"layout","value":"a\"b\\c\nd\u0001"})", R"(err unknown layout "a\"b\\c\nd\u{1}")", 43},
      {R"(["layout","Custom:x"])", R"(err unknown layout "Custom:x")", 20},
  });
  check_cases<Recolor>({
      {R"({"kind":"duotone","value":{"light":"ffffff","dark":"#000080"}})",
       R"(ok {"kind":"duotone","value":{"dark":"000080","light":"FFFFFF"}})"},
      {R"({"kind":"blackWhite","value":{}})", "err missing field `threshold`", 31},
  });
}

TEST(TaggedJson, Forms) {
  check_cases<Crosses>({
      {R"({"value":1.5,"type":"at"})", R"(ok {"type":"at","value":1.5})"},
      {R"(["at",2])", R"(ok {"type":"at","value":2.0})"},
      {R"({"type":"min","value":3})", R"(ok {"type":"min"})"},
  });
  check_cases<ChartKind>({
      {R"({"type":3})", R"(ok {"type":"pie"})", 0,
       "err invalid type: integer `3`, expected variant identifier at line 1 column 10"},
      {R"({"type":"Pie"})",
       "err unknown variant `Pie`, expected one of `bar`, `line`, `area`, `pie`, `doughnut`, `scatter`, "
       "`combo`, `unsupported`",
       14},
      {R"({"grouping":"stacked","type":"bar","direction":"bar"})",
       R"(ok {"type":"bar","direction":"bar","grouping":"stacked"})"},
      {R"({"type":"bar","direction":"bar"})", "err missing field `grouping`", 32},
      {R"("bar")", R"(err invalid type: string "bar", expected internally tagged enum ChartKind)", 5},
  });
  check_cases<TextSource>({
      {R"({"type":"ref","formula":"Sheet1!$A$1"})", R"(ok {"type":"ref","formula":"Sheet1!$A$1"})"},
      {R"({"type":"ref","formula":"A1","cache":null})", R"(ok {"type":"ref","formula":"A1"})"},
      {R"({"type":"ref","formula":"A1","cache":"x"})", R"(ok {"type":"ref","formula":"A1","cache":"x"})"},
  });
  check_cases<TrendlineKind>({
      {R"(["polynomial",3])", R"(ok {"type":"polynomial","order":3})"},
      {R"(["movingAverage"])",
       "err invalid length 0, expected struct variant TrendlineKind::MovingAverage with 1 element", 17},
  });
}

}  // namespace
}  // namespace dravo
