/*
 * Damages a valid 3 × 3 table in one way per case and compares the text of the first fault that
 * check_table reports. Each case starts from a fresh table, so edits do not add up.
 */
#include "model/table/table_check.hpp"

#include <gtest/gtest.h>

#include "model/table/table_ops.hpp"

namespace dravo {
namespace {

std::string check(const Table& t) {
  auto r = check_table(t);
  return r ? "ok" : r.error();
}

TEST(CheckTable, Faults) {
  struct Case {
    const char* name;
    void (*edit)(Table&);
    std::string want;
  };
  const Case cases[] = {
      {"plain", [](Table&) {}, "ok"},
      {"no rows", [](Table& t) { t.rows.clear(); }, "a table needs at least one row and one column"},
      {"no columns", [](Table& t) { t.cols.clear(); }, "a table needs at least one row and one column"},
      {"missing cell row", [](Table& t) { t.cells.pop_back(); }, "table cells must be 3 \u00d7 3"},
      {"short cell row", [](Table& t) { t.cells[1].pop_back(); }, "table cells must be 3 \u00d7 3"},
      {"negative height", [](Table& t) { t.rows[2].height = -1; }, "table sizes must not be negative"},
      {"negative width first",
       [](Table& t) {
         // Two faults at once: the sizes are checked before the regions, so the orphaned cell 2,2
         // goes unreported.
         t.cols[1].width = -1;
         t.cells[2][2].covered = true;
       },
       "table sizes must not be negative"},
      {"zero span", [](Table& t) { t.cells[1][2].col_span = 0; }, "cell 1,2: spans must be at least 1"},
      {"leaves the table", [](Table& t) { t.cells[2][1].col_span = 3; }, "cell 2,1: merged region leaves the table"},
      {"not covered",
       [](Table& t) { t.cells[0][0].row_span = 2; },
       "cell 1,0 must be covered"},
      {"overlap",
       [](Table& t) {
         // Cell 0,1 claims 1,1 first; the region from 1,0 then runs into it. Covering 1,1 leaves
         // the overlap as the fault found.
         t.cells[0][1].row_span = 2;
         t.cells[1][1].covered = true;
         t.cells[1][0].col_span = 2;
       },
       "cell 1,1 is in two merged regions"},
      {"covered spans",
       [](Table& t) {
         // The region at 0,0 is sound, so the fault appears only when the scan reaches 0,1 itself.
         t.cells[0][0].col_span = 2;
         t.cells[0][1].covered = true;
         t.cells[0][1].col_span = 2;
       },
       "covered cell 0,1 must not span"},
      {"orphans",
       [](Table& t) {
         // Orphans are found row by row, so 1,0 is named before 2,2 although it is edited later.
         t.cells[2][2].covered = true;
         t.cells[1][0].covered = true;
       },
       "covered cell 1,0 belongs to no merged region"},
  };
  for (const auto& c : cases) {
    Table t = new_table(3, 3, 300, 300);
    c.edit(t);
    EXPECT_EQ(check(t), c.want) << c.name;
  }
  Table wide = new_table(2, 3, 3, 2);
  // The message gives the size the grid calls for, not the one found.
  wide.cells.resize(1);
  EXPECT_EQ(check(wide), "table cells must be 2 \u00d7 3");
  EXPECT_EQ(check(new_table(1, 1, 1, 1)), "ok");
}

}  // namespace
}  // namespace dravo
