/*
 * Checks the built-in style list and its lookups against values written out by hand. The helpers
 * build the expected colours, fills and lines, and the tests compare them with the parts of styles
 * found by id or list position. One test compares the default style part by part, another picks
 * out what is special in several families, and the last walks over the whole list. The tests only
 * read the shared list, so they can run in any order.
 */
#include "model/table_style/builtin_table_styles.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "json/json.hpp"

namespace dravo {
namespace {

// These helpers repeat those of the implementation, which sit in its unnamed namespace and cannot
// be reached from here. A changed helper there therefore shows up as a difference.
Color th(ThemeColorSlot s, double tint = 0) { return Color{std::in_place_index<2>, ColorTheme{s, tint}}; }
Fill solid(Color c) { return Fill{std::in_place_index<1>, std::move(c)}; }
Line border(Color c, std::int64_t w, CompoundLine k = CompoundLine::single) {
  Line l;
  l.fill = solid(std::move(c));
  l.width = w;
  l.compound = k;
  return l;
}
// A line that is present but has an empty fill. It does not compare equal to a side that was never
// set, and the tests below check for both states.
Line no_line() {
  Line l;
  l.fill = Fill{std::in_place_index<0>};
  return l;
}

// For ids that are known to be in the list; the expectation prints the id if the lookup finds
// nothing.
const TableStyleDef& style(std::string_view id) {
  const TableStyleDef* s = builtin_table_style_by_id(id);
  EXPECT_NE(s, nullptr) << id;
  return *s;
}

TEST(BuiltinTableStyles, ListOrderNamesAndIds) {
  const auto& all = builtin_table_styles();
  // A fatal check, because the cases below index the list up to position 73.
  ASSERT_EQ(all.size(), 74u);
  std::set<std::string> ids;
  for (const auto& s : all) {
    // insert reports false in second when the id is already in the set, so this catches
    // duplicates.
    EXPECT_TRUE(ids.insert(s.id).second) << s.id;
    // A braced GUID has 32 hex digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(s.id.size(), 38u) << s.id;
  }
  struct Case {
    std::size_t index;
    std::string_view name;
    std::string_view id;
  };
  // Positions follow from seven variants per family: Medium Style 2 is the seventh family, so its
  // Accent 1 is at 6 * 7 + 1 = 43. Dark Style 2 starts at 70 and has only four entries, so its
  // accents 3 and 5 come at 72 and 73.
  const Case cases[] = {
      {0, "No Style, No Grid", "{2D5ABB26-0587-4C30-8999-92F81FD0307C}"},
      {1, "Themed Style 1 - Accent 1", "{3C2FFA5D-87B4-456A-9821-1D502468CF0F}"},
      {7, "No Style, Table Grid", "{5940675A-B579-460E-94D1-54222C63F5DA}"},
      {14, "Light Style 1", "{9D7B26C5-4107-4FEC-AEDC-1716B250A1EF}"},
      {43, "Medium Style 2 - Accent 1", "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"},
      {69, "Dark Style 1 - Accent 6", "{AF606853-7671-496A-8E4F-DF71F8EC918B}"},
      {70, "Dark Style 2", "{5202B0CA-FC54-4496-8BCA-5EF66A818D29}"},
      {71, "Dark Style 2 - Accent 1/Accent 2", "{0660B408-B3CF-4A94-85FC-2B1E0A45F4A2}"},
      {72, "Dark Style 2 - Accent 3/Accent 4", "{91EBBBCC-DAD2-459C-BE2E-F6DE35CF9A28}"},
      {73, "Dark Style 2 - Accent 5/Accent 6", "{46F890A9-2807-4EBB-B81D-B2AA78EC7F39}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(all[c.index].name, c.name);
    EXPECT_EQ(all[c.index].id, c.id);
  }
  // The same list every time: built once.
  EXPECT_EQ(&builtin_table_styles(), &all);
}

TEST(BuiltinTableStyles, LookupFoldsAsciiCaseOnly) {
  const TableStyleDef* s = builtin_table_style_by_id("{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "Medium Style 2 - Accent 1");
  // Compares addresses, not contents: both spellings must lead to the same element of the shared
  // list.
  EXPECT_EQ(builtin_table_style_by_id(kDefaultTableStyleId), s);
  // A space before or after the id is not trimmed, so the lengths already differ and nothing
  // matches.
  EXPECT_EQ(builtin_table_style_by_id(" {5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"), nullptr);
  EXPECT_EQ(builtin_table_style_by_id("{5C22544A-7EE6-4342-B048-85BDC9FD1C3A} "), nullptr);
  EXPECT_EQ(builtin_table_style_by_id(""), nullptr);
}

TEST(BuiltinTableStyles, PartByName) {
  TableStyleDef s = new_table_style("x", "y");
  EXPECT_EQ(s.id, "x");
  EXPECT_EQ(s.name, "y");
  EXPECT_EQ(table_style_part_by_name(s, "wholeTbl"), &s.whole);
  EXPECT_EQ(table_style_part_by_name(s, "band2V"), &s.band2_v);
  EXPECT_EQ(table_style_part_by_name(s, "nwCell"), &s.nw_cell);
  // Names that differ only in case or are cut short give null; unlike ids, part names are not
  // folded.
  EXPECT_EQ(table_style_part_by_name(s, "WholeTbl"), nullptr);
  EXPECT_EQ(table_style_part_by_name(s, "whole"), nullptr);
  EXPECT_EQ(table_style_part_by_name(s, "firstrow"), nullptr);
  // The const reference selects the const overload, which must point into the same object as the
  // mutable one.
  const TableStyleDef& cs = s;
  EXPECT_EQ(table_style_part_by_name(cs, "lastCol"), &s.last_col);
  // A new style writes only its id, name and empty whole part.
  EXPECT_EQ(json::to_json(s), R"({"id":"x","name":"y","whole":{}})");
}

TEST(BuiltinTableStyles, DefaultStyleParts) {
  const TableStyleDef& s = style(kDefaultTableStyleId);
  const Color a1 = th(ThemeColorSlot::accent1);
  const Color l1 = th(ThemeColorSlot::light1);
  // Each expected part is built in full and compared as a whole, so a side or flag set by mistake
  // fails the test as well as a missing one.
  TableStylePart whole;
  for (auto* side : {&whole.left, &whole.right, &whole.top, &whole.bottom, &whole.inside_h, &whole.inside_v})
    *side = border(l1, 12700);
  whole.fill = solid(th(ThemeColorSlot::accent1, 0.8));
  whole.text_color = th(ThemeColorSlot::dark1);
  EXPECT_EQ(s.whole, whole);
  TableStylePart band;
  band.fill = solid(th(ThemeColorSlot::accent1, 0.6));
  EXPECT_EQ(s.band1_h, band);
  EXPECT_EQ(s.band1_v, band);
  TableStylePart header;
  header.bottom = border(l1, 38100);
  header.fill = solid(a1);
  header.text_color = l1;
  header.bold = true;
  EXPECT_EQ(s.first_row, header);
  // The last row mirrors the header: same fill, text and bold, but with the wide line on top
  // instead of at the bottom.
  TableStylePart footer = header;
  footer.bottom.reset();
  footer.top = border(l1, 38100);
  EXPECT_EQ(s.last_row, footer);
  TableStylePart col;
  col.fill = solid(a1);
  col.text_color = l1;
  col.bold = true;
  EXPECT_EQ(s.first_col, col);
  EXPECT_EQ(s.last_col, col);
  // Parts the Medium Style 2 rule never touches must stay empty.
  for (const auto* p : {&s.band2_h, &s.band2_v, &s.se_cell, &s.sw_cell, &s.ne_cell, &s.nw_cell})
    EXPECT_TRUE(table_style_part_is_empty(*p));
  EXPECT_FALSE(s.background.has_value());
}

// Parts that single out one family rule each.
TEST(BuiltinTableStyles, FamilyRules) {
  using enum ThemeColorSlot;
  // Themed Style 1, plain: no-line borders, explicit empty fill, nothing else.
  const TableStyleDef& t1 = builtin_table_styles()[0];
  EXPECT_EQ(t1.whole.inside_v, no_line());
  EXPECT_EQ(t1.whole.fill, Fill{std::in_place_index<0>});
  // The plain rule returns early, so the header has no settings at all, not even explicit empty
  // ones.
  EXPECT_TRUE(table_style_part_is_empty(t1.first_row));
  EXPECT_FALSE(t1.background);

  // Themed Style 1 - Accent 2: the background, the header's light bottom.
  const TableStyleDef& t1a2 = style("{284E427A-3D55-4303-BF80-6455036E1DE7}");
  EXPECT_EQ(t1a2.background, solid(th(accent2, 0.27)));
  EXPECT_EQ(t1a2.first_row.bottom, border(th(light1), 12700));
  EXPECT_EQ(t1a2.first_row.inside_v, no_line());
  EXPECT_EQ(t1a2.last_col.left, border(th(accent2), 12700));
  EXPECT_EQ(t1a2.last_col.right, border(th(accent2), 6350));
  EXPECT_EQ(t1a2.band1_v.top, border(th(accent2), 6350));
  // Only the vertical band has borders in this family; the horizontal one differs by fill alone.
  EXPECT_FALSE(t1a2.band1_h.top);

  // Themed Style 2 - Accent 4: tinted outer borders, corner cells.
  const TableStyleDef& t2a4 = style("{E269D01E-BC32-4049-B463-5C60D7B0CCD2}");
  EXPECT_EQ(t2a4.whole.left, border(th(accent4, 0.5), 6350));
  EXPECT_EQ(t2a4.whole.text_color, th(light1));
  EXPECT_EQ(t2a4.background, solid(th(accent4)));
  EXPECT_EQ(t2a4.se_cell.left, no_line());
  EXPECT_EQ(t2a4.se_cell.top, no_line());
  // Unset, as opposed to the explicit empty lines on the left and top of the same cell.
  EXPECT_FALSE(t2a4.se_cell.right);
  EXPECT_EQ(t2a4.ne_cell.bottom, no_line());
  EXPECT_TRUE(table_style_part_is_empty(t2a4.nw_cell));

  // Light Style 2 - Accent 3: both vertical bands carry borders, a double
  // line above the last row.
  const TableStyleDef& l2 = style("{F2DE63D5-997A-4646-A377-4702673A728D}");
  EXPECT_EQ(l2.band2_v.left, border(th(accent3), 6350));
  EXPECT_EQ(l2.band1_v.right, border(th(accent3), 6350));
  EXPECT_TRUE(table_style_part_is_empty(l2.band2_h));
  EXPECT_EQ(l2.last_row.top, border(th(accent3), 50800, CompoundLine::double_));
  // No fill is set here, not even an explicit empty one.
  EXPECT_FALSE(l2.last_row.fill);

  // Medium Style 3 - Accent 5: bands use dark1 in every variant.
  const TableStyleDef& m3 = style("{74C1A8A3-306A-4EB7-A6B1-4F7E0EB9C5D6}");
  EXPECT_EQ(m3.band1_h.fill, solid(th(dark1, 0.8)));
  EXPECT_EQ(m3.first_row.fill, solid(th(accent5)));
  // The bottom corner goes back to dark1, although the first column uses light1 text.
  EXPECT_EQ(m3.sw_cell.text_color, th(dark1));
  EXPECT_EQ(m3.sw_cell.bold, true);

  // Dark Style 1: the plain and accent tints differ.
  const TableStyleDef& d1 = style("{E8034E78-7F5D-4C2E-B375-FC64B27BC917}");
  EXPECT_EQ(d1.whole.fill, solid(th(dark1, 0.8)));
  EXPECT_EQ(d1.last_row.fill, solid(th(dark1, 0.4)));
  const TableStyleDef& d1a6 = style("{AF606853-7671-496A-8E4F-DF71F8EC918B}");
  // The accent variants use tint 0 for the whole part, which equals the untinted accent.
  EXPECT_EQ(d1a6.whole.fill, solid(th(accent6, 0)));
  EXPECT_EQ(d1a6.band1_h.fill, solid(th(accent6, -0.4)));
  EXPECT_EQ(d1a6.last_row.fill, solid(th(accent6, -0.6)));
  EXPECT_EQ(d1a6.first_row.fill, solid(th(dark1)));
  // The top corners drop the inner line that the edge columns draw: right on the left corner, left
  // on the right one.
  EXPECT_EQ(d1a6.nw_cell.right, no_line());
  EXPECT_EQ(d1a6.ne_cell.left, no_line());

  // Dark Style 2: the header takes the next accent.
  EXPECT_EQ(style("{5202B0CA-FC54-4496-8BCA-5EF66A818D29}").first_row.fill, solid(th(dark1)));
  // Accent 1 gives accent1 + (1 % 6), which is accent2.
  EXPECT_EQ(style("{0660B408-B3CF-4A94-85FC-2B1E0A45F4A2}").first_row.fill, solid(th(accent2)));
  EXPECT_EQ(style("{46F890A9-2807-4EBB-B81D-B2AA78EC7F39}").first_row.fill, solid(th(accent6)));
  EXPECT_EQ(style("{46F890A9-2807-4EBB-B81D-B2AA78EC7F39}").whole.fill, solid(th(accent5, 0.8)));
}

TEST(BuiltinTableStyles, NoStyleSetsItalicAndEveryOneHasAWholePart) {
  for (const auto& s : builtin_table_styles()) {
    // This covers the plain themed styles too, whose rules return early but set the text colour
    // first.
    EXPECT_TRUE(s.whole.text_color.has_value()) << s.name;
    // Going through the names also exercises the lookup for all thirteen parts of each style.
    for (const char* name : {"wholeTbl", "band1H", "band2H", "band1V", "band2V", "lastCol", "firstCol", "lastRow",
                             "firstRow", "seCell", "swCell", "neCell", "nwCell"})
      EXPECT_FALSE(table_style_part_by_name(s, name)->italic) << s.name << " " << name;
  }
}

}  // namespace
}  // namespace dravo
