#include "model/table/cell_style.hpp"

#include <gtest/gtest.h>

#include "model/table/table_ops.hpp"

namespace dravo {
namespace {

using enum ThemeColorSlot;

Color th(ThemeColorSlot s, double tint = 0) { return Color{std::in_place_index<2>, ColorTheme{s, tint}}; }
Fill solid(Color c) { return Fill{std::in_place_index<1>, std::move(c)}; }
Line border(Color c, std::int64_t w) {
  Line l;
  l.fill = solid(std::move(c));
  l.width = w;
  return l;
}

// The default style on a new 4 × 3 table: header row, banded rows.
TEST(BuiltinCellStyle, DefaultStyleColoursBandingAndHeaderBorder) {
  Table t = new_table(4, 3, 300, 400);
  CellStyle head = builtin_cell_style(t, 0, 1);
  EXPECT_EQ(head.fill, solid(th(accent1)));
  EXPECT_EQ(head.text_color, th(light1));
  EXPECT_TRUE(head.bold);
  EXPECT_EQ(head.borders.bottom, border(th(light1), 38100));
  EXPECT_EQ(head.borders.top, border(th(light1), 12700));

  CellStyle band1 = builtin_cell_style(t, 1, 1);
  EXPECT_EQ(band1.fill, solid(th(accent1, 0.6)));
  EXPECT_EQ(band1.text_color, th(dark1));
  EXPECT_FALSE(band1.bold);
  // The header's bottom (priority 7) beats this cell's own top from the
  // whole table (priority 1).
  EXPECT_EQ(band1.borders.top, border(th(light1), 38100));
  EXPECT_EQ(band1.borders.bottom, border(th(light1), 12700));
  EXPECT_EQ(band1.borders.left, border(th(light1), 12700));
  EXPECT_FALSE(band1.borders.diag_down);

  EXPECT_EQ(builtin_cell_style(t, 2, 0).fill, solid(th(accent1, 0.8)));
  EXPECT_EQ(builtin_cell_style(t, 3, 2).fill, solid(th(accent1, 0.6)));
  EXPECT_EQ(builtin_cell_style(t, 2, 1).borders.top, border(th(light1), 12700));

  t.look.first_row = false;
  EXPECT_EQ(builtin_cell_style(t, 0, 0).fill, solid(th(accent1, 0.6)));
  EXPECT_EQ(builtin_cell_style(t, 1, 0).fill, solid(th(accent1, 0.8)));
  EXPECT_FALSE(builtin_cell_style(t, 0, 0).bold);
}

TEST(BuiltinCellStyle, NoStyleOrUnknownStyle) {
  Table t = new_table(2, 2, 2, 2);
  t.style_id.reset();
  EXPECT_EQ(builtin_cell_style(t, 0, 0), CellStyle{});
  t.style_id = "{00000000-0000-0000-0000-000000000000}";
  EXPECT_EQ(builtin_cell_style(t, 0, 0), CellStyle{});
  t.style_id = "{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}";
  EXPECT_EQ(builtin_cell_style(t, 0, 0).fill, solid(th(accent1)));
}

TEST(BuiltinCellStyle, OneCellWithEveryFlag) {
  // Medium Style 3: first and last column and row fill with the accent; the
  // corner cells set text dark1. On 1 × 1 only firstRow, firstCol and nwCell
  // apply.
  Table t = new_table(1, 1, 1, 1);
  t.style_id = "{6E25E649-3F16-4E02-A733-19D2CDBF48F0}";  // Medium Style 3 - Accent 1
  t.look = TableLook{true, true, true, true, true, true};
  CellStyle s = builtin_cell_style(t, 0, 0);
  EXPECT_EQ(s.fill, solid(th(accent1)));
  EXPECT_EQ(s.text_color, th(light1));  // swCell/seCell (dark1) do not apply
  EXPECT_EQ(s.borders.bottom, border(th(dark1), 25400));
  EXPECT_TRUE(s.bold);

  Table u = new_table(2, 2, 2, 2);
  u.style_id = t.style_id;
  u.look = t.look;
  EXPECT_EQ(builtin_cell_style(u, 1, 1).text_color, th(dark1));  // seCell
  // The last row's double top line (priority 6) gives way to the header's
  // bottom (priority 7).
  EXPECT_EQ(builtin_cell_style(u, 1, 1).borders.top, border(th(dark1), 25400));
  EXPECT_EQ(builtin_cell_style(u, 1, 1).borders.right, (Line{Fill{std::in_place_index<0>}, 12700}));
}

TEST(BuiltinCellStyle, BackgroundWhereNoFill) {
  Table t = new_table(3, 2, 2, 3);
  t.style_id = "{284E427A-3D55-4303-BF80-6455036E1DE7}";  // Themed Style 1 - Accent 2
  EXPECT_EQ(builtin_cell_style(t, 2, 0).fill, solid(th(accent2, 0.27)));  // band2H: whole's none fill
  EXPECT_EQ(builtin_cell_style(t, 1, 0).fill, solid(th(accent2, 0.16)));  // band1H
  EXPECT_EQ(builtin_cell_style(t, 0, 0).fill, solid(th(accent2)));
}

TEST(BuiltinCellStyle, VerticalBandsBetweenFirstAndLastColumn) {
  Table t = new_table(3, 5, 5, 3);
  t.style_id = "{3B4B98B0-60AC-42C2-AFA5-B58CD77FA1E5}";  // Light Style 1 - Accent 1
  t.look = TableLook{false, true, false, true, false, true};
  EXPECT_EQ(builtin_cell_style(t, 1, 0).fill, Fill{std::in_place_index<0>});  // first column
  EXPECT_EQ(builtin_cell_style(t, 1, 1).fill, solid(th(accent1, 0.8)));      // band1V
  EXPECT_EQ(builtin_cell_style(t, 1, 2).fill, Fill{std::in_place_index<0>});  // band2V is empty
  EXPECT_EQ(builtin_cell_style(t, 1, 3).fill, solid(th(accent1, 0.8)));
  EXPECT_TRUE(builtin_cell_style(t, 1, 4).bold);  // last column
  EXPECT_FALSE(builtin_cell_style(t, 1, 3).bold);
}

}  // namespace
}  // namespace dravo
