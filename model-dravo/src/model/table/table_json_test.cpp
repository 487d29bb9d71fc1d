/*
 * Pins the JSON form of the table records through lists of cases, one list per record, each
 * pairing an input text with its outcome: ok and the JSON written back, or err and the message.
 * The cases with a second err text are those whose array holds too many elements. Two further
 * tests work on built values instead: one for the empty-borders predicate that decides whether a
 * cell writes its borders, and one that takes a merged table through a round trip.
 */
#include "model/table/table.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// These are macros rather than constants so that the compiler can join them with the string
// literals around them into a single case text.
#define LINE_RED R"({"fill":{"kind":"solid","value":{"kind":"rgb","value":"FF0000"}},"width":12700,"dash":"solid"})"
// What a line given as {} is written back as: fill, width and dash all appear although the input
// names none of them.
#define PLAIN_LINE R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})"
// What a text given as {} is written back as. Its paragraphs are empty, unlike the cell from
// empty_table_cell, which starts with one paragraph.
#define EMPTY_BODY R"({"props":{"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"},"paragraphs":[]})"

// Output follows the order of the declaration, whatever order the input uses. A null styleId reads
// as unset and is left out, while look is written even when it is empty, because its field has a
// default but no omit rule. Unknown keys such as name are dropped without an error.
constexpr Case kTableCases[] = {
    {R"({"rows":[],"cols":[],"cells":[]})", R"(ok {"rows":[],"cols":[],"cells":[],"look":{}})"},
    {R"({"rows":[],"cols":[],"cells":[],"styleId":null,"look":{}})", R"(ok {"rows":[],"cols":[],"cells":[],"look":{}})"},
    {R"({"cells":[],"look":{"firstRow":true},"styleId":"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}","cols":[{"width":3048000}],"rows":[{"height":370840}]})",
     R"(ok {"rows":[{"height":370840}],"cols":[{"width":3048000}],"cells":[],"styleId":"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}","look":{"firstRow":true}})"},
    // The grid is not compared with the cells.
    {R"({"rows":[{"height":1}],"cols":[],"cells":[[],[]]})", R"(ok {"rows":[{"height":1}],"cols":[],"cells":[[],[]],"look":{}})"},
    {R"([[{"height":5}],[{"width":7}],[]])", R"(ok {"rows":[{"height":5}],"cols":[{"width":7}],"cells":[],"look":{}})"},
    {R"([[],[],[[{"text":{}}]],"s",[false,true]])",
     "ok {\"rows\":[],\"cols\":[],\"cells\":[[{\"text\":" EMPTY_BODY "}]],\"styleId\":\"s\",\"look\":{\"firstCol\":true}}"},
    {R"({"rows":[],"cols":[],"cells":[],"name":"T1"})", R"(ok {"rows":[],"cols":[],"cells":[],"look":{}})"},
    // Missing keys, in key order.
    {R"({})", "err missing field `rows`"},
    {R"({"cells":[],"cols":[]})", "err missing field `rows`"},
    {R"({"rows":[],"cells":[]})", "err missing field `cols`"},
    {R"({"rows":[],"cols":[]})", "err missing field `cells`"},
    {R"([])", "err invalid length 0, expected struct Table with 5 elements"},
    {R"([[]])", "err invalid length 1, expected struct Table with 5 elements"},
    {R"([[],[]])", "err invalid length 2, expected struct Table with 5 elements"},
    {R"([[],[],[],null,{},1])", "err trailing characters", "err invalid length 6, expected 5 elements in sequence"},
    {R"({"rows":[],"rows":[]})", "err duplicate field `rows`"},
    {R"({"rows":[],"cols":[],"cells":[],"look":{},"look":{}})", "err duplicate field `look`"},
    {R"({"rows":[],"cols":[],"cells":[],"styleId":null,"styleId":null})", "err duplicate field `styleId`"},
    // Types.
    {R"({"rows":[],"cols":[],"cells":[],"look":null})", "err invalid type: null, expected struct TableLook"},
    {R"({"rows":[],"cols":[],"cells":[],"styleId":5})", "err invalid type: integer `5`, expected a string"},
    {R"({"rows":{},"cols":[],"cells":[]})", "err invalid type: map, expected a sequence"},
    {R"({"rows":[],"cols":[],"cells":[{}]})", "err invalid type: map, expected a sequence"},
    {R"({"rows":[],"cols":[],"cells":[[null]]})", "err invalid type: null, expected struct TableCell"},
    {R"({"rows":[7],"cols":[],"cells":[]})", "err invalid type: integer `7`, expected struct RowSpec"},
    {R"("table")", R"(err invalid type: string "table", expected struct Table)"},
};

// A record may also be given as an array in declaration order. rows, cols and cells have no
// default, so lengths 0 to 2 fail, while styleId and look may be left off the end; the message
// still counts all 5 fields.
TEST(TableJson, CaseTable) { testing::check_cases<Table>(kTableCases); }

// Heights are signed 64-bit integers. 9223372036854775807 is the largest that fits, and one more
// is refused rather than wrapped. A number written with a fraction or an exponent counts as
// floating point, so 1e3 fails even though its value is whole. Negative heights read without
// error, since check_table is what rejects them.
constexpr Case kRowSpecCases[] = {
    {R"({"height":-914400})", R"(ok {"height":-914400})"},
    {R"({"height":0})", R"(ok {"height":0})"},
    {R"([9223372036854775807])", R"(ok {"height":9223372036854775807})"},
    {R"({"height":9223372036854775808})", "err invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"height":12.5})", "err invalid type: floating point `12.5`, expected i64"},
    {R"({"height":1e3})", "err invalid type: floating point `1000.0`, expected i64"},
    {R"({"height":"12"})", R"(err invalid type: string "12", expected i64)"},
    {R"({})", "err missing field `height`"},
    {R"({"height":1,"height":1})", "err duplicate field `height`"},
    {R"([])", "err invalid length 0, expected struct RowSpec with 1 element"},
    {R"([1,2])", "err trailing characters", "err invalid length 2, expected 1 element in sequence"},
    {R"({"height":1,"h":2})", R"(ok {"height":1})"},
};

TEST(RowSpecJson, CaseTable) { testing::check_cases<RowSpec>(kRowSpecCases); }

// A width follows the same rules as a height: it has no default, so both {} and [] fail, and -1 is
// read as it stands. A null in place of the whole record is an error, not an empty record.
constexpr Case kColSpecCases[] = {
    {R"({"width":3048000})", R"(ok {"width":3048000})"},
    {R"([-1])", R"(ok {"width":-1})"},
    {R"({})", "err missing field `width`"},
    {R"({"width":1,"width":2})", "err duplicate field `width`"},
    {R"([])", "err invalid length 0, expected struct ColSpec with 1 element"},
    {R"(null)", "err invalid type: null, expected struct ColSpec"},
};

TEST(ColSpecJson, CaseTable) { testing::check_cases<ColSpec>(kColSpecCases); }

// Each flag defaults to false and is left out when false, so {} and [] mean the same, and an
// explicit false vanishes on writing. The default covers only an absent flag: null is refused, and
// so is 1, which is not taken as true. Keys are case-sensitive, so FirstRow is an unknown key and
// sets nothing.
constexpr Case kTableLookCases[] = {
    {R"({})", R"(ok {})"},
    {R"([])", R"(ok {})"},
    {R"([true])", R"(ok {"firstRow":true})"},
    {R"({"firstRow":false,"bandRows":true,"bandCols":true})", R"(ok {"bandRows":true,"bandCols":true})"},
    {R"([true,true,true,true,true,true])",
     R"(ok {"firstRow":true,"firstCol":true,"lastRow":true,"lastCol":true,"bandRows":true,"bandCols":true})"},
    {R"([false,false,false,false,false,false,false])", "err trailing characters",
     "err invalid length 7, expected 6 elements in sequence"},
    {R"({"bandRows":true,"bandRows":false})", "err duplicate field `bandRows`"},
    {R"({"lastCol":null})", "err invalid type: null, expected a boolean"},
    {R"({"lastCol":1})", "err invalid type: integer `1`, expected a boolean"},
    {R"({"FirstRow":true})", R"(ok {})"},
};

// An array may stop after any flag, as [true] does with firstRow alone, but a seventh element is
// an error.
TEST(TableLookJson, CaseTable) { testing::check_cases<TableLook>(kTableLookCases); }

// Only text is required. Null is accepted for fill, which is optional, but not for borders, which
// merely has a default. A fill of kind none is kept, since it differs from having no fill. Spans
// must fit 32 unsigned bits: 0 and 4294967295 pass, -1 and 4294967296 do not. A zero span is
// therefore readable here and is left for check_table to refuse.
constexpr Case kTableCellCases[] = {
    {R"({"text":{}})", "ok {\"text\":" EMPTY_BODY "}"},
    {R"({"text":{},"rowSpan":1,"colSpan":1,"covered":false,"borders":{},"fill":null})", "ok {\"text\":" EMPTY_BODY "}"},
    {R"([{}])", "ok {\"text\":" EMPTY_BODY "}"},
    // The start of a merged region and a covered cell.
    {R"({"text":{},"borders":{"bottom":)" LINE_RED R"(},"rowSpan":2,"colSpan":3})",
     "ok {\"text\":" EMPTY_BODY ",\"borders\":{\"bottom\":" LINE_RED "},\"rowSpan\":2,\"colSpan\":3}"},
    {R"({"covered":true,"text":{}})", "ok {\"text\":" EMPTY_BODY ",\"covered\":true}"},
    {R"([{},{"kind":"solid","value":{"kind":"auto"}},{},0,4294967295,true])",
     "ok {\"text\":" EMPTY_BODY ",\"fill\":{\"kind\":\"solid\",\"value\":{\"kind\":\"auto\"}},\"rowSpan\":0,\"colSpan\":4294967295,\"covered\":true}"},
    {R"([{},null,null])", "err invalid type: null, expected struct CellBorders"},
    {R"({"text":{},"fill":{"kind":"none"}})", "ok {\"text\":" EMPTY_BODY ",\"fill\":{\"kind\":\"none\"}}"},
    {R"({"text":{},"borders":{"left":null}})", "ok {\"text\":" EMPTY_BODY "}"},
    {R"({"text":{},"name":"A1"})", "ok {\"text\":" EMPTY_BODY "}"},
    {R"({"fill":null})", "err missing field `text`"},
    {R"([])", "err invalid length 0, expected struct TableCell with 6 elements"},
    {R"([{},null,{},1,1,false,0])", "err trailing characters", "err invalid length 7, expected 6 elements in sequence"},
    {R"({"text":{},"text":{}})", "err duplicate field `text`"},
    {R"({"text":{},"covered":false,"covered":false})", "err duplicate field `covered`"},
    {R"({"text":{},"borders":null})", "err invalid type: null, expected struct CellBorders"},
    {R"({"text":{},"rowSpan":-1})", "err invalid value: integer `-1`, expected u32"},
    {R"({"text":{},"colSpan":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"text":{},"colSpan":1.5})", "err invalid type: floating point `1.5`, expected u32"},
    {R"({"text":{},"covered":"yes"})", R"(err invalid type: string "yes", expected a boolean)"},
    {R"({"text":null})", "err invalid type: null, expected struct TextBody"},
    {R"(null)", "err invalid type: null, expected struct TableCell"},
};

// Borders holding only a null left side count as empty, so the whole key disappears from the
// output.
TEST(TableCellJson, CaseTable) { testing::check_cases<TableCell>(kTableCellCases); }

// Array positions run left, right, top, bottom, diagDown, diagUp, so three nulls and then {} set
// the bottom. Null leaves a side absent, whereas {} makes it a line with default values, which is
// written out in full.
constexpr Case kCellBordersCases[] = {
    {R"({})", R"(ok {})"},
    {R"([])", R"(ok {})"},
    {R"([null,null,null,{}])", "ok {\"bottom\":" PLAIN_LINE "}"},
    {R"({"diagUp":{},"left":{},"diagDown":null})", "ok {\"left\":" PLAIN_LINE ",\"diagUp\":" PLAIN_LINE "}"},
    {R"([{},{},{},{},{},{}])",
     "ok {\"left\":" PLAIN_LINE ",\"right\":" PLAIN_LINE ",\"top\":" PLAIN_LINE ",\"bottom\":" PLAIN_LINE
     ",\"diagDown\":" PLAIN_LINE ",\"diagUp\":" PLAIN_LINE "}"},
    {R"([null,null,null,null,null,null,null])", "err trailing characters",
     "err invalid length 7, expected 6 elements in sequence"},
    {R"({"diagUp":{},"diagUp":{}})", "err duplicate field `diagUp`"},
    {R"({"top":{"width":"x"}})", R"(err invalid type: string "x", expected i64)"},
    {R"({"name":1})", R"(ok {})"},
    {R"(1)", "err invalid type: integer `1`, expected struct CellBorders"},
};

TEST(CellBordersJson, CaseTable) { testing::check_cases<CellBorders>(kCellBordersCases); }

// Presence is what counts: a default Line still makes the borders non-empty. If the predicate
// missed a side, a cell with only that line would lose it on writing.
TEST(CellBorders, EmptyOnlyWithoutAnySide) {
  CellBorders b;
  EXPECT_TRUE(cell_borders_is_empty(b));
  b.diag_up = Line{};
  EXPECT_FALSE(cell_borders_is_empty(b));
  // Clears the diagonal so that left alone must make the result false.
  b = {};
  b.left = Line{};
  EXPECT_FALSE(cell_borders_is_empty(b));
}

// Sends a 2 × 2 table that is a single merged region through the codec, with nested text, one
// border, a style id and two look flags set.
TEST(TableJson, MergedTableRoundTrips) {
  // Designated initialisers must follow the order of the members, and whatever is not named keeps
  // its default.
  TableCell start{.borders = CellBorders{.bottom = Line{.width = 25400}}, .row_span = 2, .col_span = 2};
  start.text.paragraphs.push_back(TextParagraph{.runs = {TextRun{.text = "merged"}}});
  // Its spans stay 1 × 1, which check_table requires of a covered cell.
  TableCell covered{.covered = true};
  // The start cell at 0,0 spans all four positions, so the other three hold the same covered cell.
  Table t{.rows = {{370840}, {370840}},
          .cols = {{1524000}, {1524000}},
          .cells = {{start, covered}, {covered, covered}},
          .style_id = "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}",
          .look = TableLook{.first_row = true, .band_rows = true}};
  testing::check_round_trip(t);
}

}  // namespace
}  // namespace dravo
