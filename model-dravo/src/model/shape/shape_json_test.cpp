/*
 * Pins the JSON form of a shape, of a shape list and of a shape kind in tables of input text and
 * expected outcome. A row that must read gives the text written back after `ok`, and a row that
 * must fail gives the message after `err`, so one string covers both directions. Some rows carry a
 * third string with a second outcome: shapes are read straight from text or from a parsed tree,
 * and the two can meet an error at different points. The macros spell the pieces that rows share,
 * and the last test looks at values in memory instead of text.
 */
#include "model/shape/shape.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// A frame, the empty group, and their written forms.
#define T R"({"x":1,"y":2,"w":30,"h":40})"
// An empty group is the smallest complete kind that holds no further shape, so rows about the
// record do not depend on the content of any other kind. Short macro names such as these have to
// be defined after the includes, or they would rewrite template parameters in the headers.
#define K R"({"kind":"group","value":{"children":[]}})"
// What an outline looks like when written after the input gave `{}` or no `line` at all. The
// member is written even at its default, so a change to the defaults of `Line` breaks nearly every
// `ok` row of the shape table through this one macro.
#define LINE R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})"
// Leaves the object open after `line`, the last member that is always written, so a row can append
// optional members before it closes the brace. The id is turned into text by `#id` and has to be a
// plain number; the name is joined to its neighbours and has to be a string literal. WRITTEN(7,
// "A") starts with {"id":7,"name":"A","transform":.
#define WRITTEN(id, name) "{\"id\":" #id ",\"name\":\"" name "\",\"transform\":" T ",\"kind\":" K ",\"fill\":{\"kind\":\"none\"},\"line\":" LINE
// The whole outcome for a shape with no name and no optional member: the `ok ` prefix, the open
// form above and its closing brace.
#define BARE(id) "ok " WRITTEN(id, "") "}"

// Null equals absence only for the optional members; `name`, `fill`, `line` and the flags may be
// left out but refuse null. In the array form a member's place is its declared position, with
// `effectRef` as the fourteenth. `[7]` fails with length 2, not 1, because the name at index 1 has
// a default and the transform at index 2 is the first element that cannot be filled in. Numbers
// are tried at their limits: 255 passes for `effectRef` and 256 fails, and `1e2` is refused as a
// floating point number although its value is whole. A bad value is reported before missing keys
// are.
constexpr Case kShapeCases[] = {
    // Only the three required keys: every other member takes its default
    // and just the always-written keys come back.
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K "}", BARE(7)},
    {"{\"kind\":" K ",\"transform\":" T ",\"id\":7}", BARE(7)},
    {"[7,\"A\"," T "," K "]", "ok " WRITTEN(7, "A") "}"},
    // Defaults given explicitly are not written back.
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K
     ",\"hidden\":false,\"lockAspect\":false,\"effectRef\":0,\"placeholder\":null,\"placeholderIdx\":null,"
     "\"alt\":null,\"clickAction\":null,\"textColor\":null,\"line\":{}}",
     BARE(7)},
    // Every optional member present.
    {"{\"id\":18446744073709551615,\"name\":\"Title 1\",\"transform\":" T ",\"kind\":" K
     ",\"fill\":{\"kind\":\"solid\",\"value\":{\"kind\":\"rgb\",\"value\":\"#00ff00\"}},"
     "\"placeholder\":\"body\",\"placeholderIdx\":4294967295,\"alt\":\"\","
     "\"clickAction\":{\"target\":{\"kind\":\"endShow\"}},\"hidden\":true,\"lockAspect\":true,"
     "\"textColor\":{\"kind\":\"theme\",\"value\":{\"slot\":\"accent1\",\"tint\":0.5}},\"effectRef\":255}",
     "ok {\"id\":18446744073709551615,\"name\":\"Title 1\",\"transform\":" T ",\"kind\":" K
     ",\"fill\":{\"kind\":\"solid\",\"value\":{\"kind\":\"rgb\",\"value\":\"00FF00\"}},\"line\":" LINE
     ",\"placeholder\":\"body\",\"placeholderIdx\":4294967295,\"alt\":\"\","
     "\"clickAction\":{\"target\":{\"kind\":\"endShow\"}},\"hidden\":true,\"lockAspect\":true,"
     "\"textColor\":{\"kind\":\"theme\",\"value\":{\"slot\":\"accent1\",\"tint\":0.5}},\"effectRef\":255}"},
    // Either half of the placeholder reference alone.
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K ",\"placeholderIdx\":1}", "ok " WRITTEN(7, "") ",\"placeholderIdx\":1}"},
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K ",\"placeholder\":{\"title\":null}}",
     "ok " WRITTEN(7, "") ",\"placeholder\":\"title\"}"},
    // Unknown keys are skipped.
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K ",\"locked\":true,\"zIndex\":[1,{\"a\":null}]}", BARE(7)},
    // Missing keys, first of id, transform, kind.
    {"{\"id\":7,\"kind\":" K "}", "err missing field `transform`"},
    {"{\"transform\":" T "}", "err missing field `id`"},
    {"{\"id\":7,\"transform\":" T "}", "err missing field `kind`"},
    {"{}", "err missing field `id`"},
    {"[]", "err invalid length 0, expected struct Shape with 14 elements"},
    {"[7]", "err invalid length 2, expected struct Shape with 14 elements"},
    {"[7,\"A\"]", "err invalid length 2, expected struct Shape with 14 elements"},
    {"[7,\"A\"," T "]", "err invalid length 3, expected struct Shape with 14 elements"},
    {"[7,\"\"," T "," K ",{\"kind\":\"none\"},{},null,null,null,null,false,false,null,0,1]", "err trailing characters",
     "err invalid length 15, expected 14 elements in sequence"},
    // Duplicates fail when the second one is met, whatever follows.
    {"{\"id\":1,\"id\":2,\"x\":}", "err duplicate field `id`", "syntax expected value"},
    {"{\"id\":1,\"id\":2}", "err duplicate field `id`"},
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K ",\"effectRef\":1,\"effectRef\":1}", "err duplicate field `effectRef`"},
    {"{\"id\":7,\"transform\":" T ",\"kind\":" K ",\"alt\":null,\"alt\":null}", "err duplicate field `alt`"},
    // Types and ranges.
    {"{\"id\":-1}", "err invalid value: integer `-1`, expected u64"},
    {"{\"id\":1.0}", "err invalid type: floating point `1.0`, expected u64"},
    {"{\"id\":7,\"name\":null}", "err invalid type: null, expected a string"},
    {"{\"id\":7,\"transform\":null}", "err invalid type: null, expected struct Transform"},
    {"{\"id\":7,\"kind\":null}", "err invalid type: null, expected adjacently tagged enum ShapeKind"},
    {"{\"id\":7,\"fill\":null}", "err invalid type: null, expected adjacently tagged enum Fill"},
    {"{\"id\":7,\"line\":null}", "err invalid type: null, expected struct Line"},
    {"{\"id\":7,\"hidden\":null}", "err invalid type: null, expected a boolean"},
    {"{\"id\":7,\"lockAspect\":1}", "err invalid type: integer `1`, expected a boolean"},
    {"{\"id\":7,\"placeholderIdx\":4294967296}", "err invalid value: integer `4294967296`, expected u32"},
    {"{\"id\":7,\"placeholderIdx\":-1}", "err invalid value: integer `-1`, expected u32"},
    {"{\"id\":7,\"effectRef\":256}", "err invalid value: integer `256`, expected u8"},
    {"{\"id\":7,\"effectRef\":-1}", "err invalid value: integer `-1`, expected u8"},
    {"{\"id\":7,\"effectRef\":1e2}", "err invalid type: floating point `100.0`, expected u8"},
    {"{\"id\":7,\"alt\":5}", "err invalid type: integer `5`, expected a string"},
    {"{\"id\":7,\"placeholder\":\"Body\"}",
     "err unknown variant `Body`, expected one of `title`, `centeredTitle`, `subtitle`, `body`, `picture`, `chart`, "
     "`table`, `dateTime`, `footer`, `slideNumber`"},
    {"\"shape\"", "err invalid type: string \"shape\", expected struct Shape"},
    {"null", "err invalid type: null, expected struct Shape"},
};

// Tests the record around the kind. The group in these rows stays empty, so no row reads a shape
// inside a shape; that recursion is left to the kind table and to the test at the end.
TEST(ShapeJson, CaseTable) { testing::check_cases<Shape>(kShapeCases); }

// Elements may come in the array form, yet they are written back as objects. An element that fails
// gives its own message unchanged, with no index added, so `[null]` reads just like a lone null
// shape.
constexpr Case kShapeListCases[] = {
    {"[]", "ok []"},
    {"[[1,\"\"," T "," K "],[2,\"\"," T "," K "]]", "ok [" WRITTEN(1, "") "}," WRITTEN(2, "") "}]"},
    {"{}", "err invalid type: map, expected a sequence"},
    {"[null]", "err invalid type: null, expected struct Shape"},
};

// Instantiated for the vector, the type in which a group also holds its children.
TEST(ShapeJson, ListCaseTable) { testing::check_cases<std::vector<Shape>>(kShapeListCases); }

// The text body that results from `"text":{}`. An empty object is a body that is present, with
// default settings and no paragraphs, and it is written out in full; null means no body and is
// left out. The four insets and the other settings come from the defaults of the text types, so
// this macro follows them.
#define BODY R"({"props":{"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"},"paragraphs":[]})"

// The tag may follow the content, so a reader has to cope with a `value` whose kind it does not
// know yet. A number as tag works only in the array form read from a tree, where it is the place
// in the fixed order: 2 is `group`, and 7 is one past `media`. The bodies of auto, picture and
// group must be objects, while a connector or a table may also be an array. A repeated member is
// an error, but a repeated name inside `adjust` is not: the later value wins, so 1 then 2 gives 2.
constexpr Case kShapeKindCases[] = {
    {R"({"kind":"group","value":{"children":[]}})", R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"({"value":{"children":[]},"kind":"group"})", R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"({"kind":{"group":null},"value":{"children":[]}})", R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"(["group",{"children":[]}])", R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"([2,{"children":[]}])", "err invalid type: integer `2`, expected variant identifier",
     R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"([7,{}])", "err invalid type: integer `7`, expected variant identifier",
     "err invalid value: integer `7`, expected variant index 0 <= i < 7"},
    {R"({"kind":"group","value":{"children":[]},"note":"x"})", R"(ok {"kind":"group","value":{"children":[]}})"},
    {R"({"x":1,"kind":"group","y":[],"value":{"children":[],"z":{}}})", R"(ok {"kind":"group","value":{"children":[]}})"},
    // Missing and duplicate tag members.
    {R"({"kind":"group"})", "err missing field `value`"},
    {R"({"value":{"children":[]}})", "err missing field `kind`"},
    {R"({})", "err missing field `kind`"},
    {R"({"kind":"group","kind":"group","value":{"children":[]}})", "err duplicate field `kind`"},
    {R"({"value":{},"value":{}})", "err duplicate field `value`"},
    {R"({"kind":"group","value":{"children":[]},"value":1})", "err duplicate field `value`"},
    {R"({"kind":"group","value":{"children":[]},"kind":"auto"})", "err duplicate field `kind`"},
    {R"(["group"])", "err invalid length 1, expected adjacently tagged enum ShapeKind"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum ShapeKind"},
    {R"(["group",{"children":[]},1])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    // Names.
    {R"({"kind":"Group","value":{}})",
     "err unknown variant `Group`, expected one of `auto`, `picture`, `group`, `connector`, `table`, `chart`, `media`"},
    {R"({"kind":"ellipse","value":{}})",
     "err unknown variant `ellipse`, expected one of `auto`, `picture`, `group`, `connector`, `table`, `chart`, `media`"},
    {R"({"kind":3,"value":{}})", "err expected value", "err invalid type: integer `3`, expected string or map"},
    {R"(true)", "err invalid type: boolean `true`, expected adjacently tagged enum ShapeKind"},
    // Automatic shapes.
    {R"({"kind":"auto","value":{"geometry":"rect"}})", R"(ok {"kind":"auto","value":{"geometry":"rect"}})"},
    {R"({"kind":"auto","value":{"geometry":"rect","text":null,"adjust":{}}})", R"(ok {"kind":"auto","value":{"geometry":"rect"}})"},
    {R"({"kind":"auto","value":{"geometry":"rect","adjust":{"adj2":5,"adj1":3}}})",
     R"(ok {"kind":"auto","value":{"geometry":"rect","adjust":{"adj1":3,"adj2":5}}})"},
    {R"({"kind":"auto","value":{"geometry":"roundRect","adjust":{"adj":1,"adj":2}}})",
     R"(ok {"kind":"auto","value":{"geometry":"roundRect","adjust":{"adj":2}}})"},
    {R"({"kind":"auto","value":{"geometry":"rect","text":{}}})",
     "ok {\"kind\":\"auto\",\"value\":{\"geometry\":\"rect\",\"text\":" BODY "}}"},
    {R"({"value":{"geometry":{"custom":{"paths":[]}}},"kind":"auto"})",
     R"(ok {"kind":"auto","value":{"geometry":{"custom":{"paths":[]}}}})"},
    {R"({"kind":"auto","value":{"adjust":{}}})", "err missing field `geometry`"},
    {R"({"kind":"auto","value":["rect"]})", "err invalid type: sequence, expected struct variant ShapeKind::Auto"},
    {R"({"kind":"auto","value":null})", "err invalid type: null, expected struct variant ShapeKind::Auto"},
    {R"({"kind":"auto","value":{"geometry":"rect","geometry":"rect"}})", "err duplicate field `geometry`"},
    {R"({"kind":"auto","value":{"geometry":"rect","adjust":{},"adjust":{}}})", "err duplicate field `adjust`"},
    {R"({"kind":"auto","value":{"geometry":"rect","text":null,"text":null}})", "err duplicate field `text`"},
    {R"({"kind":"auto","value":{"geometry":"rect","adjust":null}})", "err invalid type: null, expected a map"},
    {R"({"kind":"auto","value":{"geometry":"rect","adjust":{"adj":1.5}}})",
     "err invalid type: floating point `1.5`, expected i64"},
    {R"({"kind":"auto","value":{"geometry":"rect","adjust":{"adj":9223372036854775808}}})",
     "err invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"kind":"auto","value":{"geometry":"custom"}})", "err invalid type: unit variant, expected struct variant"},
    // Pictures.
    {R"({"kind":"picture","value":{"media":3}})", R"(ok {"kind":"picture","value":{"media":3}})"},
    {R"({"kind":"picture","value":{"media":3,"props":{"brightness":0}}})", R"(ok {"kind":"picture","value":{"media":3}})"},
    {R"({"kind":"picture","value":{"media":3,"props":{"transparency":0.5}}})",
     R"(ok {"kind":"picture","value":{"media":3,"props":{"transparency":0.5}}})"},
    {R"({"kind":"picture","value":{"media":3,"props":null}})", "err invalid type: null, expected struct PictureProps"},
    {R"({"kind":"picture","value":{"props":{}}})", "err missing field `media`"},
    {R"({"kind":"picture","value":{"media":4294967296}})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"kind":"picture","value":{"media":-1}})", "err invalid value: integer `-1`, expected u32"},
    {R"({"kind":"picture","value":{"media":1,"media":1}})", "err duplicate field `media`"},
    {R"({"kind":"picture","value":{"media":1,"props":{},"props":{}}})", "err duplicate field `props`"},
    {R"({"kind":"picture","value":[3]})", "err invalid type: sequence, expected struct variant ShapeKind::Picture"},
    // Groups.
    {R"({"kind":"group","value":{}})", "err missing field `children`"},
    {R"({"kind":"group","value":{"children":null}})", "err invalid type: null, expected a sequence"},
    {R"({"kind":"group","value":{"children":[],"children":[]}})", "err duplicate field `children`"},
    {R"({"kind":"group","value":[[]]})", "err invalid type: sequence, expected struct variant ShapeKind::Group"},
    {R"({"kind":"group","value":{"children":[{}]}})", "err missing field `id`"},
    // The kinds whose content is a record of its own, in either of its forms.
    {R"({"kind":"connector","value":{}})", R"(ok {"kind":"connector","value":{"kind":"straight"}})"},
    {R"({"kind":"connector","value":["elbow"]})", R"(ok {"kind":"connector","value":{"kind":"elbow"}})"},
    {R"({"kind":"connector","value":null})", "err invalid type: null, expected struct Connector"},
    {R"({"kind":{"table":null},"value":{"rows":[],"cols":[],"cells":[]}})",
     R"(ok {"kind":"table","value":{"rows":[],"cols":[],"cells":[],"look":{}}})"},
    {R"({"kind":"table","value":[[],[],[]]})", R"(ok {"kind":"table","value":{"rows":[],"cols":[],"cells":[],"look":{}}})"},
    {R"({"kind":"table","value":{}})", "err missing field `rows`"},
    {R"({"kind":"chart","value":1})", "err invalid type: integer `1`, expected struct ChartShape"},
    {R"({"kind":"media","value":{"kind":"audio","media":2}})",
     R"(ok {"kind":"media","value":{"kind":"audio","media":2,"start":"onClick"}})"},
    {R"({"kind":"media","value":"clip"})", R"(err invalid type: string "clip", expected struct MediaClip)"},
    {R"({"kind":"media"})", "err missing field `value`"},
};

// Reads a kind with no shape around it, so a message such as a missing `value` belongs to the
// tagged form itself. The row with `[{}]` as children is the one that reaches into the record of a
// child, which then complains about its `id`.
TEST(ShapeKindJson, CaseTable) { testing::check_cases<ShapeKind>(kShapeKindCases); }

// The tables compare text with text, so two members swapped in both reading and writing could slip
// through them. Looking at the parsed structs ties each key to the member it must land in.
TEST(ShapeKindJson, ContentsOfTheThreeBodies) {
  auto k = json::read_json_text<ShapeKind>(
      R"({"kind":"auto","value":{"geometry":"ellipse","adjust":{"b":-2,"a":1},"text":{"paragraphs":[{}]}}})");
  // Stops the test here on a failed read, since the result is dereferenced on the next line.
  ASSERT_TRUE(k) << k.error().text();
  const auto& a = std::get<ShapeKind::Auto>(*k);
  EXPECT_EQ(a.geometry, Preset(PresetKind::ellipse));
  // The input names `b` before `a`; the map orders by name, so the order of the input leaves no
  // trace in the comparison.
  EXPECT_EQ(a.adjust, (std::map<std::string, std::int64_t>{{"a", 1}, {"b", -2}}));
  ASSERT_TRUE(a.text);
  // An empty object still counts as a paragraph and is not dropped.
  EXPECT_EQ(a.text->paragraphs.size(), 1u);

  // The child gives only its three required members and is itself of another kind, which takes the
  // reader from kind to shape and back to kind.
  auto g = json::read_json_text<ShapeKind>(
      R"({"kind":"group","value":{"children":[{"id":5,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"picture","value":{"media":9}}}]}})");
  ASSERT_TRUE(g) << g.error().text();
  const auto& children = std::get<ShapeKind::Group>(*g).children;
  // An assertion and not an expectation, because the lines below index the first child.
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].id, 5u);
  EXPECT_EQ(std::get<ShapeKind::Picture>(children[0].kind).media, 9u);
  // The writer leaves out settings equal to the default, so a missing `props` has to read as
  // exactly that default or a round trip would change the picture.
  EXPECT_EQ(std::get<ShapeKind::Picture>(children[0].kind).props, PictureProps{});
}

}  // namespace
}  // namespace dravo
