// Text styles with their levels and placeholder definitions, read both ways;
// and the text styles of a new master.
#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/design/text_styles.hpp"
#include "json/json.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

// Rows pair an input with the form it is written back in, or with an error and the column where
// reading stopped: in {"indent":1.5} the value ends at column 13. Every field may be missing and
// an unknown key such as level is skipped. Null means unset for marginLeft only because that field
// is optional; paragraph and run have defaults but refuse null. In the array form fields go by
// position, so a fifth element is too many.
TEST(LevelStyleJson, Forms) {
  check_cases<LevelStyle>({
      {R"({})", "ok {}"},
      {R"([{}, {}])", "ok {}"},
      {R"({"marginLeft":null,"paragraph":{},"run":{},"level":3})", "ok {}"},
      {R"({"indent":-457200,"marginLeft":457200})", R"(ok {"marginLeft":457200,"indent":-457200})"},
      {R"({"indent":-5})", R"(ok {"indent":-5})"},
      {R"({"paragraph":{"level":1},"run":{"size":1800}})", R"(ok {"paragraph":{"level":1},"run":{"size":1800}})"},
      {R"({"indent":1.5})", "err invalid type: floating point `1.5`, expected i64", 13},
      {R"({"marginLeft":"10"})", R"(err invalid type: string "10", expected i64)", 18},
      {R"({"paragraph":null})", "err invalid type: null, expected struct TextParagraphProps", 17},
      {R"({"run":null})", "err invalid type: null, expected struct RunProperties", 11},
      {R"([{},{},1,2,3])", "err invalid length 5, expected 4 elements in sequence", 0,
       "err trailing characters at line 1 column 12"},
      {R"(7)", "err invalid type: integer `7`, expected struct LevelStyle", 1},
  });
}

// None of the three lists has a default, so a missing one is an error where an empty one is fine.
// Output follows the declared order title, body, other whatever the order of the input. A repeated
// key fails at the end of its second name, column 19, before the value is reached.
TEST(TextStylesJson, Forms) {
  check_cases<TextStyles>({
      {R"({"other":[],"title":[],"body":[]})", R"(ok {"title":[],"body":[],"other":[]})"},
      {R"([[],[],[]])", R"(ok {"title":[],"body":[],"other":[]})"},
      {R"({"title":[{},{"indent":1}],"body":[{}],"other":[]})",
       R"(ok {"title":[{},{"indent":1}],"body":[{}],"other":[]})"},
      {R"({})", "err missing field `title`", 2},
      {R"({"title":[],"body":[]})", "err missing field `other`", 22},
      {R"({"title":null,"body":[],"other":[]})", "err invalid type: null, expected a sequence", 13},
      {R"([[],[]])", "err invalid length 2, expected struct TextStyles with 3 elements", 7},
      {R"({"title":[],"title":[]})", "err duplicate field `title`", 19},
  });
}

// Twelve levels go past the nine of the default style, so a length fixed at nine would show up
// here. The first has a margin of 0, which is a set value and must not come back as unset.
TEST(TextStylesJson, LongListsSurvive) {
  TextStyles t;
  for (int i = 0; i < 12; ++i) t.body.push_back(LevelStyle{.margin_left = i});
  // One level that sets nothing differs from an empty list: it has to keep its place as {}, while
  // title stays [].
  t.other.resize(1);
  auto back = json::read_json_text<TextStyles>(json::to_json(t));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
}

// Members without their surrounding braces, ready to be spliced into an object. With kind, this is
// the least a placeholder object needs in order to be read.
constexpr const char* kFrame = R"("transform":{"x":1,"y":2,"w":3,"h":4})";
// A definition read without bodyDefaults is still written with these values in full, so the
// expected texts need them even where the input has none.
constexpr const char* kBodyDefaults =
    R"("bodyDefaults":{"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},)"
    R"("autofit":"none"})";

// The argument lands after paragraphDefaults, so it must be empty or begin with a comma. An idx is
// written between kind and transform, which is why rows with one spell out their expected text by
// hand.
std::string placeholder(const std::string& rest) {
  return std::string(R"({"kind":"body",)") + kFrame + "," + kBodyDefaults + R"(,"runDefaults":{},"paragraphDefaults":{})" +
         rest + "}";
}

// Defaults given outright (idx 0, false flags, null prompt, empty levels) vanish on writing, but
// an empty prompt string counts as set and stays. 4294967295 is the largest u32; -1 is refused as
// a value, 1.0 as a type. For ["title"] the reported length 2 is the position of the first member
// that could not be filled: idx at 1 takes its default, transform at 2 has none.
TEST(PlaceholderDefJson, Forms) {
  const std::string bare = "ok " + placeholder("");
  check_cases<PlaceholderDef>({
      {std::string(R"({"kind":"body",)") + kFrame + "}", bare},
      {std::string(R"({"idx":0,"textOnly":false,"vertical":false,"prompt":null,"levels":[],"name":{"a":1},)") +
           kFrame + R"(,"kind":"body"})",
       bare},
      {std::string(R"({"kind":"body","idx":4294967295,"textOnly":true,"vertical":true,"prompt":"",)") + kFrame +
           R"(,"levels":[{},{"indent":2}]})",
       "ok " + std::string(R"({"kind":"body","idx":4294967295,)") + kFrame + "," + kBodyDefaults +
           R"(,"runDefaults":{},"paragraphDefaults":{},"textOnly":true,"vertical":true,"prompt":"",)"
           R"("levels":[{},{"indent":2}]})"},
      {std::string(R"({"kind":"body",)") + kFrame + R"(,"prompt":"a\nb"})", "ok " + placeholder(R"(,"prompt":"a\nb")")},
      {R"(["body",3,{"x":1,"y":2,"w":3,"h":4}])",
       "ok " + std::string(R"({"kind":"body","idx":3,)") + kFrame + "," + kBodyDefaults +
           R"(,"runDefaults":{},"paragraphDefaults":{}})"},
      {R"({})", "err missing field `kind`", 2},
      {std::string("{") + kFrame + "}", "err missing field `kind`", 39},
      {R"({"kind":"body"})", "err missing field `transform`", 15},
      {R"(["title"])", "err invalid length 2, expected struct PlaceholderDef with 10 elements", 9},
      {R"([])", "err invalid length 0, expected struct PlaceholderDef with 10 elements", 2},
      {R"({"kind":"Title"})",
       "err unknown variant `Title`, expected one of `title`, `centeredTitle`, `subtitle`, `body`, `picture`, "
       "`chart`, `table`, `dateTime`, `footer`, `slideNumber`",
       15},
      {R"({"kind":"body","idx":-1})", "err invalid value: integer `-1`, expected u32", 23},
      {R"({"kind":"body","idx":1.0})", "err invalid type: floating point `1.0`, expected u32", 24},
      {R"({"kind":"body","idx":null})", "err invalid type: null, expected u32", 25},
      {R"({"kind":"body","idx":1,"idx":1})", "err duplicate field `idx`", 28},
      {R"({"kind":"body","transform":null})", "err invalid type: null, expected struct Transform", 31},
      {R"({"kind":"body","bodyDefaults":null})", "err invalid type: null, expected struct BodyProps", 34},
      {R"({"kind":"body","textOnly":1})", "err invalid type: integer `1`, expected a boolean", 27},
      {R"({"kind":"body","vertical":null})", "err invalid type: null, expected a boolean", 30},
      {R"({"kind":"body","levels":null})", "err invalid type: null, expected a sequence", 28},
      {R"("body")", R"(err invalid type: string "body", expected struct PlaceholderDef)", 6},
  });
}

TEST(DefaultTextStyle, NineLevelsOfEachList) {
  TextStyles t = default_text_style();
  // The size checks are assertions because the lines below index up to [8], which would run past
  // the end of a shorter list.
  ASSERT_EQ(t.title.size(), 9u);
  ASSERT_EQ(t.body.size(), 9u);
  ASSERT_EQ(t.other.size(), 9u);
  EXPECT_EQ(json::to_json(t.title[0]),
            R"({"paragraph":{"alignment":"left","bullet":{"kind":"none"},"spacingBefore":{"kind":"percent","value":0},)"
            R"("lineSpacing":{"kind":"percent","value":90000}},"run":{"font":{"kind":"theme","value":"majorLatin"},)"
            R"("size":4400,"color":{"kind":"theme","value":{"slot":"dark1","tint":0.0}}}})");
  EXPECT_EQ(t.title[8], t.title[0]);
  // The indent cancels the margin, 228600 - 228600 = 0, so the first line hangs out to the edge
  // and wrapped lines start at 228600.
  EXPECT_EQ(json::to_json(t.body[0]),
            R"({"paragraph":{"alignment":"left","bullet":{"kind":"char","value":"•"},)"
            R"("spacingBefore":{"kind":"points","value":1000},"lineSpacing":{"kind":"percent","value":90000}},)"
            R"("run":{"font":{"kind":"theme","value":"minorLatin"},"size":2800,)"
            R"("color":{"kind":"theme","value":{"slot":"dark1","tint":0.0}}},"marginLeft":228600,"indent":-228600})");
  EXPECT_EQ(t.body[1].run.size, 2400u);
  EXPECT_EQ(t.body[2].run.size, 2000u);
  EXPECT_EQ(t.body[8].run.size, 1800u);
  // The first level's 228600 plus eight steps of 457200.
  EXPECT_EQ(t.body[8].margin_left, 3886200);
  EXPECT_EQ(t.body[8].paragraph.spacing_before, TextSpacing{SpacingPoints{500}});
  EXPECT_EQ(json::to_json(t.other[2]),
            R"({"paragraph":{"alignment":"left"},"run":{"font":{"kind":"theme","value":"minorLatin"},"size":1800,)"
            R"("color":{"kind":"theme","value":{"slot":"dark1","tint":0.0}}},"marginLeft":914400})");
  // A margin of 0 is set here while the indent is absent; an indent holding 0 would fail the next
  // check.
  EXPECT_EQ(t.other[0].margin_left, 0);
  EXPECT_FALSE(t.other[0].indent);
}

}  // namespace
}  // namespace dravo
