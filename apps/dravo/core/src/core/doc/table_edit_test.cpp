// The table commands through the document core's requests: a new table,
// rows and columns with the frame following them, merged cells, cell text
// and properties, style and grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/doc/shape_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace testing;
using Sizes = std::vector<std::int64_t>;

// A rows × cols table shape with rows 100 high and columns 200 wide.
std::string table(std::uint64_t id, std::size_t rows, std::size_t cols) {
  // A separator goes before each element except the first, so the JSON has no trailing comma, and
  // a count of zero would give an empty list. The brackets opened here are closed where the pieces
  // are joined.
  std::string r = "[", c = "[", cells = "[";
  for (std::size_t i = 0; i < rows; ++i) r += std::string(i ? "," : "") + R"({"height":100})";
  for (std::size_t j = 0; j < cols; ++j) c += std::string(j ? "," : "") + R"({"width":200})";
  for (std::size_t i = 0; i < rows; ++i) {
    cells += i ? ",[" : "[";
    for (std::size_t j = 0; j < cols; ++j) cells += std::string(j ? "," : "") + R"({"text":{"paragraphs":[{}]}})";
    cells += "]";
  }
  // The frame is derived from the grid, 200 per column and 100 per row, so a 2 × 3 table starts at
  // 600 by 200. The frames expected in the tests below follow from these numbers.
  return R"({"id":)" + std::to_string(id) + R"(,"name":"T","transform":{"x":0,"y":0,"w":)" +
         std::to_string(200 * cols) + R"(,"h":)" + std::to_string(100 * rows) +
         R"(},"kind":{"kind":"table","value":{"rows":)" + r + R"(],"cols":)" + c + R"(],"cells":)" + cells + "]}}}";
}

// std::get throws when the shape is not a table, so a wrong id of that sort ends the test. The
// tests take the table afresh after each command instead of holding on to the reference.
const Table& table_of(DocumentCore& core, std::uint64_t id) { return std::get<Table>(shape_of(core, id).kind); }
Sizes frame(DocumentCore& core, std::uint64_t id) {
  const Transform& t = shape_of(core, id).transform;
  return {t.x, t.y, t.w, t.h};
}

TEST(TableCommands, InsertTablePlacesItOnTheSlideByDefault) {
  DocumentCore core;
  const std::string reply =
      apply_and_check_undo(core, R"({"type":"insertTable","slide":1,"rows":3,"cols":2,"newId":-1})");
  // A negative newId is a placeholder: the core picks the id itself, and the patch's idMap pairs
  // the placeholder with the one picked, here 4.
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,4]]");
  EXPECT_EQ(shape_of(core, 4).name, "Table 4");
  // The width is two thirds of the slide's 12192000, the height 370840 for each of three rows, and
  // the frame is centred both ways: (12192000 - 8128000) / 2 = 2032000 and (6858000 - 1112520) / 2
  // = 2872740.
  EXPECT_EQ(frame(core, 4), (Sizes{2032000, 2872740, 8128000, 1112520}));
  EXPECT_EQ(table_of(core, 4).cells.size(), 3u);
  EXPECT_EQ(table_of(core, 4).cells[0].size(), 2u);

  // Taller than the slide: y is 0.
  apply_and_check_undo(core, R"({"type":"insertTable","slide":1,"rows":19,"cols":1,"newId":-2})");
  // Nineteen rows are 19 × 370840 = 7045960 high against a slide of 6858000, so centring would
  // give a y of -93980. Eighteen rows would still fit.
  EXPECT_EQ(frame(core, 5)[1], 0);
  // Named after its own id whatever the other names.
  apply_and_check_undo(core, R"({"type":"setName","shape":5,"name":"Table 7"})");
  // A positive newId is used as it is. The name comes from that id, so the neighbour just renamed
  // to "Table 7" does not make this one "Table 8".
  apply_and_check_undo(core, R"({"type":"insertTable","slide":1,"rows":1,"cols":1,"newId":12,)"
                             R"("transform":{"x":1,"y":2,"w":300,"h":40}})");
  EXPECT_EQ(shape_of(core, 12).name, "Table 12");
  EXPECT_EQ(frame(core, 12), (Sizes{1, 2, 300, 40}));
  // With a transform given, the columns share its width instead of the default one; the single
  // column takes all 300.
  EXPECT_EQ(table_of(core, 12).cols[0].width, 300);
}

TEST(TableCommands, InsertTableChecksInOrder) {
  DocumentCore core;
  // This tail closes the request object as well as the transform, so the commands that use it
  // leave their own brace open.
  const std::string bad = R"(,"transform":{"x":0,"y":0,"w":-1,"h":1}})";
  // The first three cases carry more than one fault, and the message wanted shows which check
  // comes first: the slide, then the row and column counts, then the negative size. The id in use
  // is tried with no other fault beside it.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"insertTable","slide":9,"rows":0,"cols":1,"newId":-1)" + bad, "err unknown_slide: unknown slide 9"},
      {R"({"type":"insertTable","slide":1,"rows":0,"cols":1,"newId":-1)" + bad,
       invalid("a table needs 1\u20131000 rows and columns")},
      {R"({"type":"insertTable","slide":1,"rows":1,"cols":1001,"newId":-1)" + bad,
       invalid("a table needs 1\u20131000 rows and columns")},
      {R"({"type":"insertTable","slide":1,"rows":1,"cols":1,"newId":-1)" + bad, invalid("shape size must not be negative")},
      {R"({"type":"insertTable","slide":1,"rows":1,"cols":1,"newId":2})", invalid("id 2 is already in use")},
  };
  for (const auto& [command, want] : cases) expect_refused(core, command, want);
}

TEST(TableCommands, DefaultFrameOfTheWidestSlideDoesNotOverflow) {
  DocumentCore core;
  // Both sides are the largest signed 64-bit number, so doubling the width before dividing by
  // three would overflow. Halves are rounded down: 3074457345618258603 is left beside the table,
  // and x is 1537228672809129301.
  load(core, R"({"slideSize":{"width":9223372036854775807,"height":9223372036854775807},)"
             R"("slides":[{"id":1,"layout":"blank"}]})");
  apply_and_check_undo(core, R"({"type":"insertTable","slide":1,"rows":1,"cols":1,"newId":-1})");
  // Two thirds of 2^63 - 1, and half of what is left; centred down.
  EXPECT_EQ(frame(core, 2), (Sizes{1537228672809129301, 4611686018427202483, 6148914691236517204, 370840}));
}

TEST(TableCommands, RowsAndColumnsCarryTheFrameWithThem) {
  DocumentCore core;
  load(core, deck(table(2, 2, 3) + "," + table(3, 1, 1)));
  // An index equal to the row count appends. The new row is 100 high like its neighbours, and the
  // frame grows by that much, from 200 to 300.
  apply_and_check_undo(core, R"({"type":"insertTableRow","shape":2,"index":2})");
  EXPECT_EQ(table_of(core, 2).rows.size(), 3u);
  EXPECT_EQ(frame(core, 2)[3], 300);
  apply_and_check_undo(core, R"({"type":"insertTableCol","shape":2,"index":0})");
  EXPECT_EQ(frame(core, 2)[2], 800);
  // The insertion made four columns, so index 3 is the last one; the frame gives back its 200.
  apply_and_check_undo(core, R"({"type":"deleteTableCol","shape":2,"index":3})");
  EXPECT_EQ(frame(core, 2)[2], 600);
  EXPECT_EQ(table_of(core, 2).cells[0].size(), 3u);
  // The table is 3 × 3 by now. An insertion may name the place after the last row or column, hence
  // the inclusive 0..=3, while a deletion must name one that exists, hence 0..3. Table 3 has a
  // single row and column, and neither may go.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"insertTableRow","shape":2,"index":4})", invalid("row index 4 out of range 0..=3")},
      {R"({"type":"insertTableCol","shape":2,"index":4})", invalid("column index 4 out of range 0..=3")},
      {R"({"type":"deleteTableRow","shape":2,"index":3})", invalid("row index 3 out of range 0..3")},
      {R"({"type":"deleteTableRow","shape":3,"index":0})", invalid("cannot delete the only row")},
      {R"({"type":"deleteTableCol","shape":3,"index":0})", invalid("cannot delete the only column")},
      {R"({"type":"insertTableRow","shape":99,"index":0})", "err unknown_shape: unknown shape 99"},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);

}

TEST(TableCommands, DeletingATallRowLeavesAFrameOfZeroHeight) {
  DocumentCore core;
  std::string t = table(2, 2, 1);
  // Only the first match is replaced, so row 0 becomes 400000 high and row 1 stays at 100. The
  // frame is then set to 300000, less than the row about to be deleted.
  t.replace(t.find(R"("height":100})"), 13, R"("height":400000})");
  t.replace(t.find(R"("h":200})"), 8, R"("h":300000})");
  load(core, deck(t));
  apply_and_check_undo(core, R"({"type":"deleteTableRow","shape":2,"index":0})");
  // The deleted row's height is taken off the frame's: 300000 - 400000 is negative and is held at
  // 0. The frame is not recomputed from the remaining row, which would give 100.
  EXPECT_EQ(frame(core, 2)[3], 0);
  EXPECT_EQ(table_of(core, 2).rows.size(), 1u);
}

TEST(TableCommands, MergedCellsAndCellText) {
  DocumentCore core;
  load(core, deck(table(2, 3, 3)));
  apply_and_check_undo(core, R"({"type":"mergeTableCells","shape":2,"row":0,"col":0,"rowSpan":2,"colSpan":2})");
  // The merge keeps every cell in the grid and marks those under the anchor cell as covered, so
  // the rows, columns and frame keep their sizes.
  EXPECT_TRUE(table_of(core, 2).cells[1][1].covered);
  EXPECT_EQ(frame(core, 2), (Sizes{0, 0, 600, 300}));
  // The body brings a bottom anchor along on purpose, to show below that setting a cell's text
  // takes its paragraphs and not its properties.
  const std::string body = R"({"props":{"anchor":"bottom"},"paragraphs":[{"runs":[{"text":"hi"}]}]})";
  expect_refused(core, R"({"type":"setTableCellText","shape":2,"row":1,"col":0,"body":)" + body + "}",
                 invalid("cell 1,0 is covered by a merged cell"));
  expect_refused(core, R"({"type":"setTableCellText","shape":2,"row":0,"col":3,"body":)" + body + "}",
                 invalid("cell 0,3 out of the table"));
  apply_and_check_undo(core, R"({"type":"setTableCellText","shape":2,"row":0,"col":0,"body":)" + body + "}");
  const TableCell& anchor = table_of(core, 2).cells[0][0];
  EXPECT_EQ(anchor.text.paragraphs.at(0).runs.at(0).text, "hi");
  EXPECT_EQ(anchor.text.props.anchor, TextAnchor::top);  // the cell's own properties stay
  // A body without paragraphs still leaves the cell with one, so a cell's text is not left without
  // a paragraph.
  apply_and_check_undo(core, R"({"type":"setTableCellText","shape":2,"row":2,"col":2,"body":{}})");
  EXPECT_EQ(table_of(core, 2).cells[2][2].text.paragraphs.size(), 1u);

  // Row 4294967295 plus a span of 1 is 0 in 32 bits, which would look like a range inside the
  // table. A plain cell cannot be un-merged, though it can be split into a grid, as the end of
  // this test does.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"mergeTableCells","shape":2,"row":2,"col":2,"rowSpan":1,"colSpan":1})",
       invalid("merging needs at least two cells")},
      {R"({"type":"mergeTableCells","shape":2,"row":4294967295,"col":0,"rowSpan":1,"colSpan":2})",
       invalid("cell range 4294967295,0 1\u00d72 out of the table")},
      {R"({"type":"splitTableCell","shape":2,"row":2,"col":2})", invalid("cell 2,2 is not a merged cell")},
      {R"({"type":"splitTableCellGrid","shape":2,"row":2,"col":2,"rows":51,"cols":1})",
       invalid("split into 1\u201350 rows and columns")},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);
  apply_and_check_undo(core, R"({"type":"splitTableCell","shape":2,"row":0,"col":0})");
  EXPECT_FALSE(table_of(core, 2).cells[1][1].covered);
  // Splitting an unmerged cell in two each way needs one more row and one more column in the whole
  // table, so 3 × 3 becomes 4 × 4.
  apply_and_check_undo(core, R"({"type":"splitTableCellGrid","shape":2,"row":2,"col":2,"rows":2,"cols":2})");
  EXPECT_EQ(table_of(core, 2).rows.size(), 4u);
  EXPECT_EQ(table_of(core, 2).cols.size(), 4u);
}

TEST(TableCommands, CellPropsCoverTheWholeRectangleAndNeverWrap) {
  DocumentCore core;
  load(core, deck(table(2, 3, 3)));
  // The merge puts covered cells at 1,2, at 2,1 and at 2,2, all inside the rectangle that is
  // filled at the end.
  apply_and_check_undo(core, R"({"type":"mergeTableCells","shape":2,"row":1,"col":1,"rowSpan":2,"colSpan":2})");
  const std::string fill = R"("patch":{"fill":{"kind":"solid","value":{"kind":"rgb","value":"00FF00"}}}})";
  // The whole range has to lie inside the table: a span of 0 is refused as well, and row 2 with a
  // rowSpan of 2 would end at 4 in a table of three rows.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"setTableCellProps","shape":2,"row":0,"col":0,"rowSpan":0,"colSpan":1,)" + fill,
       invalid("cell range 0,0 0\u00d71 out of the table")},
      {R"({"type":"setTableCellProps","shape":2,"row":2,"col":0,"rowSpan":2,"colSpan":1,)" + fill,
       invalid("cell range 2,0 2\u00d71 out of the table")},
      // Summed in 32 bits this would wrap to 0 and pass.
      {R"({"type":"setTableCellProps","shape":2,"row":4294967295,"col":0,"rowSpan":1,"colSpan":1,)" + fill,
       invalid("cell range 4294967295,0 1\u00d71 out of the table")},
      {R"({"type":"setTableCellProps","shape":2,"row":0,"col":4294967295,"rowSpan":1,"colSpan":1,)" + fill,
       invalid("cell range 0,4294967295 1\u00d71 out of the table")},
      {R"({"type":"setTableCellProps","shape":2,"row":1,"col":1,"rowSpan":4294967295,"colSpan":1,)" + fill,
       invalid("cell range 1,1 4294967295\u00d71 out of the table")},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);
  apply_and_check_undo(core, R"({"type":"setTableCellProps","shape":2,"row":1,"col":0,"rowSpan":2,"colSpan":3,)" + fill);
  const Table& t = table_of(core, 2);
  // Rows 1 and 2 are filled in every column, the covered cells included, and row 0 stays without a
  // fill.
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(t.cells[i][j].fill.has_value(), i >= 1) << i << "," << j;
}

TEST(TableCommands, StyleAndGrid) {
  DocumentCore core;
  load(core, deck(table(2, 2, 3) + "," + rect(5, "R", 0, 0, 1, 1)));
  apply_and_check_undo(core, R"({"type":"setTableStyle","shape":2,"styleId":"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}",)"
                             R"("look":{"firstRow":true,"bandCols":true}})");
  EXPECT_TRUE(table_of(core, 2).style_id.has_value());
  EXPECT_TRUE(table_of(core, 2).look.band_cols);
  apply_and_check_undo(core, R"({"type":"setTableStyle","shape":2,"styleId":"","look":{"lastCol":true}})");
  EXPECT_FALSE(table_of(core, 2).style_id.has_value());
  // The look is replaced as a whole: only lastCol was sent, so the firstRow and bandCols set
  // before are off again.
  EXPECT_EQ(table_of(core, 2).look, (TableLook{false, false, false, true, false, false}));

  // A list that is present must have one entry for each column or row, so an empty one is an error
  // and not a way to leave the widths alone.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"setTableGrid","shape":2,"colWidths":[]})", invalid("expected 3 column widths \u2265 0")},
      {R"({"type":"setTableGrid","shape":2,"colWidths":[1,-1,1]})", invalid("expected 3 column widths \u2265 0")},
      // Right widths, wrong heights: nothing is kept.
      {R"({"type":"setTableGrid","shape":2,"colWidths":[1,2,3],"rowHeights":[5]})", invalid("expected 2 row heights \u2265 0")},
      {R"({"type":"setTableGrid","shape":5,"rowHeights":[5]})", invalid("shape 5 is not a table")},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);
  // The list left out keeps its values: three columns of 200 still make 600, while the frame's
  // height becomes 7 + 8 = 15.
  apply_and_check_undo(core, R"({"type":"setTableGrid","shape":2,"rowHeights":[7,8]})");
  EXPECT_EQ(frame(core, 2), (Sizes{0, 0, 600, 15}));
  apply_and_check_undo(core, R"({"type":"setTableGrid","shape":2,"colWidths":[1,2,3],"rowHeights":[0,0]})");
  EXPECT_EQ(frame(core, 2), (Sizes{0, 0, 6, 0}));
}

TEST(TableCommands, ATableInsideAGroupChangesAloneItsGroupStays) {
  DocumentCore core;
  load(core, deck(group(9, "G", 0, 0, 1000, 1000, table(2, 2, 2))));
  apply_and_check_undo(core, R"({"type":"insertTableRow","shape":2,"index":0})");
  // The columns add up to ten times the group's width. The table's own frame follows its grid, but
  // the group's frame is not widened to enclose it.
  apply_and_check_undo(core, R"({"type":"setTableGrid","shape":2,"colWidths":[5000,5000]})");
  EXPECT_EQ(frame(core, 2), (Sizes{0, 0, 10000, 300}));
  EXPECT_EQ(frame(core, 9), (Sizes{0, 0, 1000, 1000}));
}

}  // namespace
}  // namespace dravo::core
