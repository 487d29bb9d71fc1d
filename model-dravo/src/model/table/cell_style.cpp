/*
 * Builds a cell's built-in formatting by laying the style's parts over one another, weakest first,
 * so that a later part replaces only what it sets itself. resolve chooses the parts for one
 * position and hands them to apply, which notes for each side the priority of the part that set
 * it. builtin_cell_style resolves the cell and then its existing neighbours, settles shared edges
 * by those priorities, and last falls back to the style's background.
 */
#include "model/table/cell_style.hpp"

#include <array>
#include <cstdint>

#include "model/table_style/builtin_table_styles.hpp"

namespace dravo {

namespace {

// These values index the pointer arrays in apply and in take, so the order must stay the same in
// all three places.
enum SideIndex { kLeft, kRight, kTop, kBottom };

struct Resolved {
  CellStyle style;
  std::array<int, 4> priority{};  // of the part that set each side; 0: unset
};

struct Area {
  std::int64_t r0, r1, c0, c1;  // inclusive
};

// A side on the edge of the part's area takes the outer line, a side within it an inside line. In
// a header row over 3 columns, the middle cell gets inside_v left and right, but the part's own
// top and bottom.
void apply(Resolved& out, const TableStylePart& p, const Area& a, int priority, std::int64_t r, std::int64_t c) {
  if (p.fill) out.style.fill = p.fill;
  if (p.text_color) out.style.text_color = p.text_color;
  if (p.bold) out.style.bold = *p.bold;
  const std::optional<Line>* offered[4] = {
      c == a.c0 ? &p.left : &p.inside_v,
      c == a.c1 ? &p.right : &p.inside_v,
      r == a.r0 ? &p.top : &p.inside_h,
      r == a.r1 ? &p.bottom : &p.inside_h,
  };
  std::optional<Line>* sides[4] = {&out.style.borders.left, &out.style.borders.right, &out.style.borders.top,
                                   &out.style.borders.bottom};
  for (int s = 0; s < 4; ++s) {
    if (*offered[s]) {
      *sides[s] = *offered[s];
      out.priority[static_cast<std::size_t>(s)] = priority;
    }
  }
}

Resolved resolve(const TableStyleDef& s, const TableLook& look, std::int64_t rows, std::int64_t cols,
                 std::int64_t r, std::int64_t c) {
  Resolved out;
  const std::int64_t f = look.first_col ? 1 : 0;
  // Bands skip the flagged outer columns: 5 columns with both flags give f = 1 and l = 3, so
  // columns 1 and 3 take band1_v and column 2 takes band2_v.
  const std::int64_t l = look.last_col && cols > 1 ? cols - 2 : cols - 1;
  const std::int64_t g = look.first_row ? 1 : 0;
  const std::int64_t m = look.last_row ? (rows < 2 ? 0 : rows - 2) : rows - 1;
  const Area cell{r, r, c, c};

  apply(out, s.whole, Area{0, rows - 1, 0, cols - 1}, 1, r, c);
  if (look.band_cols && f <= c && c <= l)
    apply(out, (c - f) % 2 == 0 ? s.band1_v : s.band2_v, Area{g, m, c, c}, 2, r, c);
  if (look.band_rows && g <= r && r <= m)
    apply(out, (r - g) % 2 == 0 ? s.band1_h : s.band2_h, Area{r, r, f, l}, 3, r, c);
  // A single column never counts as last, nor a single row, so a 1 × 1 table can take no corner
  // part but nw_cell.
  const bool last_col = look.last_col && cols > 1 && c == cols - 1;
  const bool first_col = look.first_col && c == 0;
  const bool last_row = look.last_row && rows > 1 && r == rows - 1;
  const bool first_row = look.first_row && r == 0;
  if (last_col) apply(out, s.last_col, Area{0, rows - 1, c, c}, 4, r, c);
  if (first_col) apply(out, s.first_col, Area{0, rows - 1, 0, 0}, 5, r, c);
  if (last_row) apply(out, s.last_row, Area{r, r, 0, cols - 1}, 6, r, c);
  if (first_row) apply(out, s.first_row, Area{0, 0, 0, cols - 1}, 7, r, c);
  if (last_row && last_col) apply(out, s.se_cell, cell, 8, r, c);
  if (last_row && first_col) apply(out, s.sw_cell, cell, 9, r, c);
  if (first_row && last_col) apply(out, s.ne_cell, cell, 10, r, c);
  if (first_row && first_col) apply(out, s.nw_cell, cell, 11, r, c);
  return out;
}

bool is_no_fill(const std::optional<Fill>& f) { return !f || std::holds_alternative<FillNone>(*f); }

}  // namespace

CellStyle builtin_cell_style(const Table& t, std::size_t row, std::size_t col) {
  if (!t.style_id) return {};
  const TableStyleDef* s = builtin_table_style_by_id(*t.style_id);
  if (!s) return {};
  const auto rows = static_cast<std::int64_t>(t.rows.size());
  const auto cols = static_cast<std::int64_t>(t.cols.size());
  const auto r = static_cast<std::int64_t>(row);
  const auto c = static_cast<std::int64_t>(col);
  Resolved self = resolve(*s, t.look, rows, cols, r, c);
  CellBorders& b = self.style.borders;

  // A shared edge takes the neighbour's border when the part that set it
  // ranks strictly higher.
  auto take = [&](std::int64_t nr, std::int64_t nc, SideIndex mine, SideIndex theirs) {
    Resolved n = resolve(*s, t.look, rows, cols, nr, nc);
    // A tie keeps the cell's own line; an unset side has priority 0 and yields to whatever set the
    // neighbour's.
    if (n.priority[theirs] <= self.priority[mine]) return;
    const CellBorders& nb = n.style.borders;
    const std::optional<Line>* from[4] = {&nb.left, &nb.right, &nb.top, &nb.bottom};
    std::optional<Line>* to[4] = {&b.left, &b.right, &b.top, &b.bottom};
    *to[mine] = *from[theirs];
  };
  auto take_side = [&](bool exists, std::int64_t nr, std::int64_t nc, SideIndex mine, SideIndex theirs) {
    if (exists) take(nr, nc, mine, theirs);
  };
  take_side(c > 0, r, c - 1, kLeft, kRight);
  take_side(c + 1 < cols, r, c + 1, kRight, kLeft);
  take_side(r > 0, r - 1, c, kTop, kBottom);
  take_side(r + 1 < rows, r + 1, c, kBottom, kTop);

  // An explicit no-fill gives way to the background just as an absent fill does.
  if (is_no_fill(self.style.fill) && s->background) self.style.fill = s->background;
  return self.style;
}

}  // namespace dravo
