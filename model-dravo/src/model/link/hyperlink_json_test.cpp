/*
 * Checks how hyperlinks, their targets and slide references are read from JSON and written back.
 * Each table row gives an input and the expected outcome, either "ok" with the rewritten text or
 * "err" with the message. A third entry appears where reading from a tree ends differently from
 * reading text. The tables go from the outer record inwards, and a final test sends built values
 * through writing and reading.
 */
#include "model/link/hyperlink.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

constexpr Case kHyperlinkCases[] = {
    {R"({"target":{"kind":"url","value":"https://example.com/a?b=1"}})",
     R"(ok {"target":{"kind":"url","value":"https://example.com/a?b=1"}})"},
    // The address is any text: kept unchanged, the empty one and odd schemes included.
    {R"({"target":{"kind":"url","value":""}})", R"(ok {"target":{"kind":"url","value":""}})"},
    {R"j({"target":["url","javascript:alert(1)"]})j", R"j(ok {"target":{"kind":"url","value":"javascript:alert(1)"}})j"},
    {R"({"target":{"kind":"url","value":"a\"\u00e9\n"}})", "ok {\"target\":{\"kind\":\"url\",\"value\":\"a\\\"\xc3\xa9\\n\"}}"},
    {R"({"tooltip":"Next","target":{"kind":"slide","value":{"kind":"next"}}})",
     R"(ok {"target":{"kind":"slide","value":{"kind":"next"}},"tooltip":"Next"})"},
    {R"({"target":{"kind":"endShow"},"tooltip":null})", R"(ok {"target":{"kind":"endShow"}})"},
    {R"({"target":{"kind":"endShow"},"other":[1,{}]})", R"(ok {"target":{"kind":"endShow"}})"},
    {R"([{"kind":"endShow"}])", R"(ok {"target":{"kind":"endShow"}})"},
    {R"([{"kind":"endShow"},"tip"])", R"(ok {"target":{"kind":"endShow"},"tooltip":"tip"})"},
    {R"([])", "err invalid length 0, expected struct Hyperlink with 2 elements"},
    {R"([{"kind":"endShow"},null,3])", "err trailing characters",
     "err invalid length 3, expected 2 elements in sequence"},
    {R"({"tooltip":"x"})", "err missing field `target`"},
    {R"({"target":{"kind":"endShow"},"target":{"kind":"endShow"}})", "err duplicate field `target`"},
    {R"({"target":{"kind":"endShow"},"tooltip":null,"tooltip":"x"})", "err duplicate field `tooltip`"},
    {R"({"target":{"kind":"endShow"},"tooltip":5})", "err invalid type: integer `5`, expected a string"},
    {R"({"target":null})", "err invalid type: null, expected adjacently tagged enum LinkTarget"},
    {R"("https://example.com")", R"(err invalid type: string "https://example.com", expected struct Hyperlink)"},
};

TEST(HyperlinkJson, CaseTable) { testing::check_cases<Hyperlink>(kHyperlinkCases); }

// An object may omit "value" for a kind without content, but the array form needs both elements,
// so ["endShow"] fails with length 1. A numeric tag depends on the source: [1,[0,12]] is refused
// as text at the 1, yet from a tree it gives slide with id 12. When "value" comes before "kind" it
// is held as a tree, so its inner [0,12] is accepted even in text. A custom show's id stops at
// 4294967295, the largest 32-bit value; "returnAfter" defaults to false and is written out even
// then, and its content must be an object, not an array.
constexpr Case kLinkTargetCases[] = {
    // Variants without content: "value" absent or null, written with "kind" alone.
    {R"({"kind":"endShow"})", R"(ok {"kind":"endShow"})"},
    {R"({"kind":"endShow","value":null})", R"(ok {"kind":"endShow"})"},
    {R"({"value":null,"kind":"endShow"})", R"(ok {"kind":"endShow"})"},
    {R"(["endShow",null])", R"(ok {"kind":"endShow"})"},
    {R"(["endShow"])", "err invalid length 1, expected adjacently tagged enum LinkTarget"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum LinkTarget"},
    {R"({"kind":"endShow","value":{}})", "err invalid type: map, expected unit variant LinkTarget::EndShow"},
    {R"({"kind":"endShow","value":0})", "err invalid type: integer `0`, expected unit variant LinkTarget::EndShow"},
    // Content before the kind is held and read once the kind is known.
    {R"({"value":{"kind":"first"},"kind":"slide"})", R"(ok {"kind":"slide","value":{"kind":"first"}})"},
    {R"({"value":["id",12],"kind":"slide"})", R"(ok {"kind":"slide","value":{"kind":"id","value":12}})"},
    // Read from a tree (and so when held before its kind), a tag may be the index.
    {R"({"value":[0,12],"kind":"slide"})", R"(ok {"kind":"slide","value":{"kind":"id","value":12}})"},
    {R"([1,[0,12]])", "err invalid type: integer `1`, expected variant identifier",
     R"(ok {"kind":"slide","value":{"kind":"id","value":12}})"},
    {R"([4,null])", "err invalid type: integer `4`, expected variant identifier",
     "err invalid value: integer `4`, expected variant index 0 <= i < 4"},
    {R"({"kind":"url"})", "err missing field `value`"},
    {R"({"kind":"url","value":7})", "err invalid type: integer `7`, expected a string"},
    {R"({"value":"x"})", "err missing field `kind`"},
    {R"({})", "err missing field `kind`"},
    {R"({"value":"a","value":"b","kind":"url"})", "err duplicate field `value`"},
    {R"({"kind":"url","kind":"url","value":"a"})", "err duplicate field `kind`"},
    {R"({"kind":"url","value":"a","kind":"url"})", "err duplicate field `kind`"},
    {R"({"kind":"url","value":"a","value":"b"})", "err duplicate field `value`"},
    {R"({"kind":"endShow","value":null,"value":null})", "err duplicate field `value`"},
    {R"({"extra":1,"kind":"url","more":{},"value":"a"})", R"(ok {"kind":"url","value":"a"})"},
    {R"({"kind":"URL","value":"a"})",
     "err unknown variant `URL`, expected one of `url`, `slide`, `endShow`, `customShow`"},
    {R"({"kind":{"url":null},"value":"a"})", R"(ok {"kind":"url","value":"a"})"},
    {R"({"kind":{"url":{}},"value":"a"})", "err invalid type: map, expected unit", R"(ok {"kind":"url","value":"a"})"},
    // The custom show.
    {R"({"kind":"customShow","value":{"id":3}})", R"(ok {"kind":"customShow","value":{"id":3,"returnAfter":false}})"},
    {R"({"kind":"customShow","value":{"returnAfter":true,"id":4294967295,"x":0}})",
     R"(ok {"kind":"customShow","value":{"id":4294967295,"returnAfter":true}})"},
    {R"({"kind":"customShow","value":[3,true]})",
     "err invalid type: sequence, expected struct variant LinkTarget::CustomShow"},
    {R"({"kind":"customShow","value":{"returnAfter":true}})", "err missing field `id`"},
    {R"({"kind":"customShow","value":{"id":1,"id":1}})", "err duplicate field `id`"},
    {R"({"kind":"customShow","value":{"id":1,"returnAfter":false,"returnAfter":false}})",
     "err duplicate field `returnAfter`"},
    {R"({"kind":"customShow","value":{"id":4294967296}})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"kind":"customShow","value":{"id":1,"returnAfter":1}})", "err invalid type: integer `1`, expected a boolean"},
    {R"("url")", R"(err invalid type: string "url", expected adjacently tagged enum LinkTarget)"},
    {R"(null)", "err invalid type: null, expected adjacently tagged enum LinkTarget"},
};

TEST(HyperlinkJson, LinkTargetCaseTable) { testing::check_cases<LinkTarget>(kLinkTargetCases); }

// A slide id uses the full unsigned 64-bit range and must keep every digit: 18446744073709551615
// comes back unchanged, which a pass through double would not allow, and one more is refused. A
// negative number is an invalid value, while 2.5 is an invalid type. The kinds without content
// refuse even an empty array or false as their value; only null or no value will do.
constexpr Case kSlideRefCases[] = {
    {R"({"kind":"id","value":18446744073709551615})", R"(ok {"kind":"id","value":18446744073709551615})"},
    {R"({"kind":"id","value":-1})", "err invalid value: integer `-1`, expected u64"},
    {R"({"kind":"id","value":2.5})", "err invalid type: floating point `2.5`, expected u64"},
    {R"({"kind":"id","value":18446744073709551616})",
     "err invalid value: integer `18446744073709551616`, expected u64"},
    {R"({"kind":"id"})", "err missing field `value`"},
    {R"({"kind":"lastViewed"})", R"(ok {"kind":"lastViewed"})"},
    {R"(["previous",null])", R"(ok {"kind":"previous"})"},
    {R"({"kind":"last","value":false})", "err invalid type: boolean `false`, expected unit variant SlideRef::Last"},
    {R"({"kind":"first","value":[]})", "err invalid type: sequence, expected unit variant SlideRef::First"},
    {R"({"kind":"Next"})",
     "err unknown variant `Next`, expected one of `id`, `first`, `last`, `next`, `previous`, `lastViewed`"},
    {R"(["next"])", "err invalid length 1, expected adjacently tagged enum SlideRef"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum SlideRef"},
    {R"(3)", "err invalid type: integer `3`, expected adjacently tagged enum SlideRef"},
};

TEST(HyperlinkJson, SlideRefCaseTable) { testing::check_cases<SlideRef>(kSlideRefCases); }

// Covers the direction the tables do not start from: a value built in C++ must survive being
// written and read.
TEST(HyperlinkJson, EveryTargetRoundTrips) {
  // Takes in each of the four target kinds, with slide twice: once with an id as content and once
  // with a reference that has none. The custom show sets its flag to true, since false is also the
  // default and would hide a lost member.
  const LinkTarget targets[] = {
      LinkTarget{std::string("file:///C:/x y.pptx")}, LinkTarget{SlideRef{std::uint64_t{7}}},
      LinkTarget{SlideRef{SlideLastViewed{}}},        LinkTarget{LinkEndShow{}},
      LinkTarget{LinkCustomShow{9, true}},
  };
  for (const auto& t : targets) {
    // Each target runs without and with a tooltip, because an absent one is left out of the text
    // and must come back as absent.
    testing::check_round_trip(Hyperlink{t, std::nullopt});
    testing::check_round_trip(Hyperlink{t, std::string("tip")});
  }
}

}  // namespace
}  // namespace dravo
