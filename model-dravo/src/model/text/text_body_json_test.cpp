/*
 * Checks the JSON forms of a text body from the outside in: the body, its paragraphs, their runs
 * and the field a run may stand for. Each level has its own table of inputs and expected outcomes,
 * so a failure points to the level at fault; a row's third string is a second expected outcome for
 * the same input. The last test builds a nested body in C++ and sends it through a round trip.
 * What is left out on writing differs by level: a body writes its props even when they are
 * default, a paragraph or run does not.
 */
#include "model/text/text_body.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// The default body properties as they are written. It is a macro because the rows join it to
// neighbouring literals, which a constant could not do. A changed default in BodyProps has to be
// repeated here and in the "middle" row below, which spells out the insets and autofit it did not
// give.
#define BODY_PROPS R"({"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"})"

// A defaulted field may be absent but not null, so "props":null is an error while {} is accepted.
// The nested array row reads level by level: the body is [props, paragraphs], its paragraph is
// [{"level":1}, runs], and the run [{},"x"] stops after text because field and hyperlink may be
// left off the end.
constexpr Case kTextBodyCases[] = {
    // Every member has a default; the props are always written.
    {R"({})", "ok {\"props\":" BODY_PROPS ",\"paragraphs\":[]}"},
    {R"([])", "ok {\"props\":" BODY_PROPS ",\"paragraphs\":[]}"},
    {R"({"paragraphs":[{}]})", "ok {\"props\":" BODY_PROPS ",\"paragraphs\":[{\"runs\":[]}]}"},
    {R"([{"anchor":"middle","wrap":false},[[{"level":1},[[{},"x"]]]]])",
     R"(ok {"props":{"anchor":"middle","wrap":false,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"},"paragraphs":[{"props":{"level":1},"runs":[{"text":"x"}]}]})"},
    {R"({"paragraphs":[],"paragraphs":[]})", "err duplicate field `paragraphs`"},
    {R"({"props":null})", "err invalid type: null, expected struct BodyProps"},
    {R"({"paragraphs":{}})", "err invalid type: map, expected a sequence"},
    {R"({"paragraphs":[null]})", "err invalid type: null, expected struct TextParagraph"},
    {R"([{},[],1])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"({"note":[1,{"a":2}]})", "ok {\"props\":" BODY_PROPS ",\"paragraphs\":[]}"},
    {R"("text")", R"(err invalid type: string "text", expected struct TextBody)"},
};

TEST(TextBodyJson, CaseTable) { testing::check_cases<TextBody>(kTextBodyCases); }

// The properties are compared with their default after reading, not by whether the input had them:
// level 0 with a null alignment equals the default and disappears. The runs are written even when
// empty.
constexpr Case kTextParagraphCases[] = {
    {R"({})", R"(ok {"runs":[]})"},
    {R"({"props":{}})", R"(ok {"runs":[]})"},
    {R"({"props":{"level":0,"alignment":null}})", R"(ok {"runs":[]})"},
    // Level 1 alone makes the properties non-empty.
    {R"({"props":{"level":1}})", R"(ok {"props":{"level":1},"runs":[]})"},
    {R"([{"alignment":"center"},[{"text":"a"},{"text":"b"}]])",
     R"(ok {"props":{"alignment":"center"},"runs":[{"text":"a"},{"text":"b"}]})"},
    {R"({"props":null})", "err invalid type: null, expected struct TextParagraphProps"},
    {R"({"runs":[],"runs":[]})", "err duplicate field `runs`"},
    {R"({"runs":"a"})", R"(err invalid type: string "a", expected a sequence)"},
    {R"(7)", "err invalid type: integer `7`, expected struct TextParagraph"},
};

TEST(TextParagraphJson, CaseTable) { testing::check_cases<TextParagraph>(kTextParagraphCases); }

// Only text is required, and an empty string satisfies it and is still written. In array form the
// reported length is the position of the missing element: props at 0 is filled by its default and
// text at 1 cannot be, so [] and [{}] both report length 1. A link that is present must be
// complete, hence the missing target error for {}.
constexpr Case kTextRunCases[] = {
    {R"({"text":"a"})", R"(ok {"text":"a"})"},
    {R"({"text":""})", R"(ok {"text":""})"},
    {R"({"text":"a","field":null,"hyperlink":null,"props":{}})", R"(ok {"text":"a"})"},
    {R"({"text":"a","lang":"en-GB"})", R"(ok {"text":"a"})"},
    {R"({"props":{"bold":false},"text":"a"})", R"(ok {"props":{"bold":false},"text":"a"})"},
    {R"({"text":"3","field":{"kind":"slideNumber"},"hyperlink":{"target":{"kind":"url","value":"https://example.com/"},"tooltip":"t"}})",
     R"(ok {"text":"3","field":{"kind":"slideNumber"},"hyperlink":{"target":{"kind":"url","value":"https://example.com/"},"tooltip":"t"}})"},
    {R"([{},"a",["dateTime",{"format":1}],null])", R"(ok {"text":"a","field":{"kind":"dateTime","value":{"format":1}}})"},
    {R"({})", "err missing field `text`"},
    {R"({"text":"a","text":"b"})", "err duplicate field `text`"},
    {R"([])", "err invalid length 1, expected struct TextRun with 4 elements"},
    {R"([{}])", "err invalid length 1, expected struct TextRun with 4 elements"},
    {R"([{},"a",null,null,null])", "err trailing characters",
     "err invalid length 5, expected 4 elements in sequence"},
    {R"({"text":null})", "err invalid type: null, expected a string"},
    {R"({"text":1})", "err invalid type: integer `1`, expected a string"},
    {R"({"props":null,"text":"a"})", "err invalid type: null, expected struct RunProperties"},
    {R"({"text":"a","hyperlink":{}})", "err missing field `target`"},
    {R"(true)", "err invalid type: boolean `true`, expected struct TextRun"},
};

TEST(TextRunJson, CaseTable) { testing::check_cases<TextRun>(kTextRunCases); }

// A field is a kind with a value beside it, in either order, so the value may arrive before the
// kind that says how to read it. slideNumber takes no value: null is accepted and dropped on
// writing, while {} is refused. The array form needs both elements even then, so ["slideNumber"]
// fails. The format number is 8 bits wide: 255 is kept and 256 refused. For a kind given as the
// number 0 the two expected outcomes differ, one an error and the other the first kind.
constexpr Case kTextFieldCases[] = {
    {R"({"kind":"slideNumber"})", R"(ok {"kind":"slideNumber"})"},
    {R"({"kind":"slideNumber","value":null})", R"(ok {"kind":"slideNumber"})"},
    {R"({"value":null,"kind":"slideNumber"})", R"(ok {"kind":"slideNumber"})"},
    {R"({"kind":"slideNumber","value":{}})", "err invalid type: map, expected unit variant TextField::SlideNumber"},
    {R"({"kind":{"slideNumber":null}})", R"(ok {"kind":"slideNumber"})"},
    {R"({"value":{"format":3},"kind":"dateTime"})", R"(ok {"kind":"dateTime","value":{"format":3}})"},
    {R"({"kind":"dateTime","value":{"format":255}})", R"(ok {"kind":"dateTime","value":{"format":255}})"},
    {R"({"kind":"dateTime","value":{"format":256}})", "err invalid value: integer `256`, expected u8"},
    {R"({"kind":"dateTime"})", "err missing field `value`"},
    {R"({"kind":"dateTime","value":{}})", "err missing field `format`"},
    {R"({"kind":"dateTime","value":[1]})", "err invalid type: sequence, expected struct variant TextField::DateTime"},
    {R"({"kind":"other","value":{"type":"author"}})", R"(ok {"kind":"other","value":{"type":"author"}})"},
    {R"({"kind":"other","value":"author"})",
     R"(err invalid type: string "author", expected struct variant TextField::Other)"},
    {R"({"kind":"other","value":{}})", "err missing field `type`"},
    {R"({"kind":"time"})", "err unknown variant `time`, expected one of `slideNumber`, `dateTime`, `other`"},
    {R"({})", "err missing field `kind`"},
    {R"({"value":1,"value":2})", "err duplicate field `value`"},
    {R"({"kind":"slideNumber","kind":"slideNumber"})", "err duplicate field `kind`"},
    {R"({"kind":"slideNumber","value":null,"value":null})", "err duplicate field `value`"},
    {R"(["slideNumber",null])", R"(ok {"kind":"slideNumber"})"},
    {R"(["slideNumber"])", "err invalid length 1, expected adjacently tagged enum TextField"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum TextField"},
    {R"(["other",{"type":"x"},1])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"([0,null])", "err invalid type: integer `0`, expected variant identifier", R"(ok {"kind":"slideNumber"})"},
    {R"("slideNumber")", R"(err invalid type: string "slideNumber", expected adjacently tagged enum TextField)"},
};

TEST(TextFieldJson, CaseTable) { testing::check_cases<TextField>(kTextFieldCases); }

TEST(TextBodyJson, FullBodyRoundTrips) {
  TextRun link{.text = "site", .hyperlink = Hyperlink{.target = LinkTarget{std::string("https://example.com/")}}};
  TextRun field{.props = RunProperties{.bold = true}, .text = "4"};
  // Creates the boxed field with its default value; without this the run would be plain text.
  field.field.emplace();  // the slide number
  // The runs are copied in here, so later changes to link or field would not reach the paragraph.
  TextParagraph p{.props = TextParagraphProps{.level = 2}, .runs = {link, field}};
  // The second paragraph is left empty to cover one with default properties and no runs.
  TextBody body{.props = BodyProps{.anchor = TextAnchor::bottom, .columns = 2}, .paragraphs = {p, {}}};
  testing::check_round_trip(body);
}

}  // namespace
}  // namespace dravo
