#pragma once
// The content of a table shape: one height per grid row, one width per grid
// column, the cells row by row, the id of its table style and the flags of
// which special parts of that style it shows. Reading takes the cell rows,
// their lengths and the spans as given and does not compare them with the
// grid; keeping grid and cells in step is the business of the table
// operations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/fill/fill.hpp"
#include "json/declare.hpp"
#include "model/outline/line.hpp"
#include "model/text/text_body.hpp"

namespace dravo {

// The cell's own lines; an absent side sets no line of its own there.
struct CellBorders {
  std::optional<Line> left;
  std::optional<Line> right;
  std::optional<Line> top;
  std::optional<Line> bottom;
  std::optional<Line> diag_down;  // top-left to bottom-right
  std::optional<Line> diag_up;    // bottom-left to top-right

  friend bool operator==(const CellBorders&, const CellBorders&);
};

// True when none of the six sides is present.
inline bool cell_borders_is_empty(const CellBorders& b) {
  return !b.left && !b.right && !b.top && !b.bottom && !b.diag_down && !b.diag_up;
}

// A cell that starts a merged region carries the region's size in its
// spans; every other cell of the region keeps its place and is `covered`.
struct TableCell {
  TextBody text;
  std::optional<Fill> fill;  // none: no fill of the cell's own
  CellBorders borders;
  std::uint32_t row_span = 1;
  std::uint32_t col_span = 1;
  bool covered = false;

  friend bool operator==(const TableCell&, const TableCell&);
};

struct RowSpec {
  std::int64_t height = 0;  // EMU

  friend bool operator==(const RowSpec&, const RowSpec&);
};

struct ColSpec {
  std::int64_t width = 0;  // EMU

  friend bool operator==(const ColSpec&, const ColSpec&);
};

// Which special parts of the table style apply.
struct TableLook {
  bool first_row = false;
  bool first_col = false;
  bool last_row = false;
  bool last_col = false;
  bool band_rows = false;
  bool band_cols = false;

  friend bool operator==(const TableLook&, const TableLook&);
};

struct Table {
  std::vector<RowSpec> rows;                  // top to bottom
  std::vector<ColSpec> cols;                  // left to right
  std::vector<std::vector<TableCell>> cells;  // cells[r][c]
  std::optional<std::string> style_id;        // none: no table style
  TableLook look;

  friend bool operator==(const Table&, const Table&);
};

template <class = void>
constexpr auto json_declaration(json::For<CellBorders>) {
  using json::field;
  using B = CellBorders;
  return json::compiled_apart(json::record<B>("CellBorders", field("left", &B::left).optional().omit_if_default(),
                         field("right", &B::right).optional().omit_if_default(),
                         field("top", &B::top).optional().omit_if_default(),
                         field("bottom", &B::bottom).optional().omit_if_default(),
                         field("diagDown", &B::diag_down).optional().omit_if_default(),
                         field("diagUp", &B::diag_up).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<TableCell>) {
  using json::field;
  using C = TableCell;
  return json::compiled_apart(json::record<C>("TableCell", field("text", &C::text),
                         field("fill", &C::fill).optional().omit_if_default(),
                         field("borders", &C::borders).defaulted().omit_when(&cell_borders_is_empty),
                         field("rowSpan", &C::row_span).defaulted(std::uint32_t{1}).omit_if(std::uint32_t{1}),
                         field("colSpan", &C::col_span).defaulted(std::uint32_t{1}).omit_if(std::uint32_t{1}),
                         field("covered", &C::covered).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<RowSpec>) {
  return json::compiled_apart(json::record<RowSpec>("RowSpec", json::field("height", &RowSpec::height)));
}

template <class = void>
constexpr auto json_declaration(json::For<ColSpec>) {
  return json::compiled_apart(json::record<ColSpec>("ColSpec", json::field("width", &ColSpec::width)));
}

template <class = void>
constexpr auto json_declaration(json::For<TableLook>) {
  using json::field;
  using L = TableLook;
  return json::compiled_apart(json::record<L>("TableLook", field("firstRow", &L::first_row).defaulted().omit_if_default(),
                         field("firstCol", &L::first_col).defaulted().omit_if_default(),
                         field("lastRow", &L::last_row).defaulted().omit_if_default(),
                         field("lastCol", &L::last_col).defaulted().omit_if_default(),
                         field("bandRows", &L::band_rows).defaulted().omit_if_default(),
                         field("bandCols", &L::band_cols).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<Table>) {
  using json::field;
  return json::compiled_apart(json::record<Table>("Table", field("rows", &Table::rows), field("cols", &Table::cols),
                             field("cells", &Table::cells),
                             field("styleId", &Table::style_id).optional().omit_if_default(),
                             field("look", &Table::look).defaulted()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::CellBorders);
DRAVO_JSON_EXTERN(dravo::TableCell);
DRAVO_JSON_EXTERN(dravo::RowSpec);
DRAVO_JSON_EXTERN(dravo::ColSpec);
DRAVO_JSON_EXTERN(dravo::TableLook);
DRAVO_JSON_EXTERN(dravo::Table);
