/*
 * Pins down the JSON form of connectors, glue points and line ends: which inputs are read, what is
 * written back, and the exact error text. Three tables pair an input with its expected outcome,
 * "ok" with the JSON written back or "err" with the message, and some rows carry a second expected
 * string. One shared checker runs each table for its record type. Two further tests cover the
 * position in text errors and full round trips, which the tables do not show.
 */
#include "model/connector/connector.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// The kind is written even at its default, while the other fields are left out when they hold
// theirs. The array form is positional in the order kind, bends, start, end, head, tail, adjust,
// so it takes at most seven elements and may stop early. Reading checks only that bends fits in a
// byte: 0 and 255 pass although the geometry works with 1 to 4, and 256 fails. A change to the
// field order or to a default in the declaration changes these rows.
constexpr Case kConnectorCases[] = {
    // The all-default connector, from either form.
    {R"({})", R"(ok {"kind":"straight"})"},
    {R"([])", R"(ok {"kind":"straight"})"},
    // Corners: 2 is left out, 3 is written.
    {R"({"kind":"elbow","bends":2})", R"(ok {"kind":"elbow"})"},
    {R"({"kind":"elbow","bends":3})", R"(ok {"kind":"elbow","bends":3})"},
    {R"(["elbow",3])", R"(ok {"kind":"elbow","bends":3})"},
    {R"({"kind":"curved","bends":0})", R"(ok {"kind":"curved","bends":0})"},
    {R"({"bends":255})", R"(ok {"kind":"straight","bends":255})"},
    // Free and glued ends.
    {R"({"start":null})", R"(ok {"kind":"straight"})"},
    {R"({"start":{"shape":4,"site":2},"end":[9,0]})",
     R"(ok {"kind":"straight","start":{"shape":4,"site":2},"end":{"shape":9,"site":0}})"},
    {R"({"start":{"shape":18446744073709551615,"site":4294967295}})",
     R"(ok {"kind":"straight","start":{"shape":18446744073709551615,"site":4294967295}})"},
    {R"({"start":null,"start":null})", "err duplicate field `start`"},
    {R"({"end":{"site":1}})", "err missing field `shape`"},
    // Line ends: a plain one is not written, so its sizes are lost.
    {R"({"head":{"kind":"none","width":"large"}})", R"(ok {"kind":"straight"})"},
    {R"({"tail":{"kind":"triangle"}})",
     R"(ok {"kind":"straight","tail":{"kind":"triangle","width":"medium","length":"medium"}})"},
    {R"({"head":["oval","small","large"]})",
     R"(ok {"kind":"straight","head":{"kind":"oval","width":"small","length":"large"}})"},
    {R"({"head":{"kind":{"arrow":null}}})",
     R"(ok {"kind":"straight","head":{"kind":"arrow","width":"medium","length":"medium"}})"},
    // Adjust values are written in name order; a name given twice keeps the later value.
    {R"({"adjust":{"adj2":1,"adj1":-5}})", R"(ok {"kind":"straight","adjust":{"adj1":-5,"adj2":1}})"},
    {R"({"adjust":{"adj1":1,"adj1":2}})", R"(ok {"kind":"straight","adjust":{"adj1":2}})"},
    {R"({"adjust":{"adj1":-9223372036854775808}})",
     R"(ok {"kind":"straight","adjust":{"adj1":-9223372036854775808}})"},
    {R"({"adjust":{"adj1":9223372036854775808}})",
     "err invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"adjust":[]})", "err invalid type: sequence, expected a map"},
    // The whole array form, with null for the optional ends.
    {R"(["elbow",3,null,{"shape":4,"site":1},["triangle"],{"kind":"none"},{"adj1":7}])",
     R"(ok {"kind":"elbow","bends":3,"end":{"shape":4,"site":1},"head":{"kind":"triangle","width":"medium","length":"medium"},"adjust":{"adj1":7}})"},
    {R"(["elbow",3,null,null,{},{},{},1])", "err trailing characters",
     "err invalid length 8, expected 7 elements in sequence"},
    // Keys compare exactly; unknown keys are skipped.
    {R"({"Kind":"elbow","x":{"deep":[[{}]]}})", R"(ok {"kind":"straight"})"},
    {R"({"kind":"elbow","kind":"elbow"})", "err duplicate field `kind`"},
    // Numbers.
    {R"({"bends":256})", "err invalid value: integer `256`, expected u8"},
    {R"({"bends":-1})", "err invalid value: integer `-1`, expected u8"},
    {R"({"bends":2.5})", "err invalid type: floating point `2.5`, expected u8"},
    {R"({"bends":"2"})", R"(err invalid type: string "2", expected u8)"},
    {R"({"bends":null})", "err invalid type: null, expected u8"},
    {R"({"head":null})", "err invalid type: null, expected struct ArrowEnd"},
    // Names.
    {R"({"kind":"Elbow"})", "err unknown variant `Elbow`, expected one of `straight`, `elbow`, `curved`"},
    {R"({"kind":5})", "err expected value", "err invalid type: integer `5`, expected string or map"},
    {R"({"kind":null})", "err expected value", "err invalid type: null, expected string or map"},
    {R"({"kind":{"elbow":{}}})", "err invalid type: map, expected unit", R"(ok {"kind":"elbow"})"},
    // Not a record.
    {R"("straight")", R"(err invalid type: string "straight", expected struct Connector)"},
    {R"(null)", "err invalid type: null, expected struct Connector"},
};

// The template argument picks the codec under test, so it must match the record the table was
// written for.
TEST(ConnectorJson, CaseTable) { testing::check_cases<Connector>(kConnectorCases); }

// Neither field has a default, so both must be given and both are written, even when zero. With
// both missing, the error names shape, the first one declared. The array form needs exactly two
// elements, shape then site: [3,1] is site 1 of shape 3. The value 4294967296 is one more than a
// 32-bit site can hold.
constexpr Case kAttachCases[] = {
    {R"({"shape":3,"site":1})", R"(ok {"shape":3,"site":1})"},
    {R"({"site":1,"shape":3,"other":true})", R"(ok {"shape":3,"site":1})"},
    {R"([3,1])", R"(ok {"shape":3,"site":1})"},
    {R"([])", "err invalid length 0, expected struct Attach with 2 elements"},
    {R"([7])", "err invalid length 1, expected struct Attach with 2 elements"},
    {R"([7,1,2])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"({})", "err missing field `shape`"},
    {R"({"site":1})", "err missing field `shape`"},
    {R"({"shape":1})", "err missing field `site`"},
    {R"({"shape":1,"shape":1})", "err duplicate field `shape`"},
    {R"({"shape":-1,"site":0})", "err invalid value: integer `-1`, expected u64"},
    {R"({"shape":1,"site":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"shape":1.0,"site":0})", "err invalid type: floating point `1.0`, expected u64"},
    {R"(true)", "err invalid type: boolean `true`, expected struct Attach"},
};

TEST(ConnectorJson, AttachCaseTable) { testing::check_cases<Attach>(kAttachCases); }

// On its own a line end writes all three fields, defaults included; leaving out a plain end is a
// rule of the connector that holds it. The array order is kind, width, length, so the second name
// in ["stealth","large"] sets the width and the length stays medium. Names are matched by exact
// case, and the map form of a name must hold a single key.
constexpr Case kArrowEndCases[] = {
    {R"({})", R"(ok {"kind":"none","width":"medium","length":"medium"})"},
    {R"([])", R"(ok {"kind":"none","width":"medium","length":"medium"})"},
    {R"({"kind":"triangle"})", R"(ok {"kind":"triangle","width":"medium","length":"medium"})"},
    {R"(["stealth","large"])", R"(ok {"kind":"stealth","width":"large","length":"medium"})"},
    {R"({"length":"small","kind":"diamond"})", R"(ok {"kind":"diamond","width":"medium","length":"small"})"},
    {R"(["arrow","small","small","small"])", "err trailing characters",
     "err invalid length 4, expected 3 elements in sequence"},
    {R"({"kind":"Triangle"})",
     "err unknown variant `Triangle`, expected one of `none`, `triangle`, `stealth`, `diamond`, `oval`, `arrow`"},
    {R"({"width":"huge"})", "err unknown variant `huge`, expected one of `small`, `medium`, `large`"},
    {R"({"width":null})", "err expected value", "err invalid type: null, expected string or map"},
    {R"({"kind":{"oval":null,"arrow":null}})", "err expected value",
     "err invalid value: map, expected map with a single key"},
    {R"({"kind":{}})", "err expected value", "err invalid value: map, expected map with a single key"},
    {R"(7)", "err invalid type: integer `7`, expected struct ArrowEnd"},
};

TEST(ConnectorJson, ArrowEndCaseTable) { testing::check_cases<ArrowEnd>(kArrowEndCases); }

// The connector table has the same bad value without a position; here the message must also say
// where in the text it was found.
TEST(ConnectorJson, TextErrorsCarryThePosition) {
  // The number stands on the second line after two spaces, the quoted key, a colon and a space.
  // Its digits fill columns 12 to 14, and the reported column is that of the last digit.
  auto e = json::read_json_text<Connector>("{\n  \"bends\": 256\n}");
  // Stops the test if the read succeeded, because there would be no error to look at below.
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().text(), "invalid value: integer `256`, expected u8 at line 2 column 14");
}

// Every field is set away from its default, so none is left out when written and each must come
// back from the JSON.
TEST(ConnectorJson, FullConnectorRoundTrips) {
  Connector c;
  c.kind = ConnectorKind::curved;
  c.bends = 0;
  // The largest 32-bit site and, on the next line, the largest 64-bit shape id would show any loss
  // from a narrower or signed number on the way.
  c.start = Attach{1, 4294967295u};
  c.end = Attach{18446744073709551615u, 0};
  // The kind must not be none, or the end would be left out and its sizes lost. Head and tail use
  // opposite sizes, so mixing up the two ends, or width and length, would show.
  c.head = {ArrowKind::stealth, ArrowSize::small, ArrowSize::large};
  c.tail = {ArrowKind::arrow, ArrowSize::large, ArrowSize::small};
  // Includes a negative value, the largest 64-bit signed value and a name outside adj1 to adj3,
  // which must be carried as it is.
  c.adjust = {{"adj1", -1}, {"adj3", 100000}, {"zz", 9223372036854775807}};
  testing::check_round_trip(c);
  // The opposite case: everything but the kind is left out, and reading must fill the defaults
  // back in.
  testing::check_round_trip(Connector{});
}

}  // namespace
}  // namespace dravo
