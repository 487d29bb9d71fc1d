/*
 * Builds the fixed list of built-in table styles from a table of ids and one rule function per
 * family. For each id in the table, a style is created empty, given its name, and passed with its
 * variant colours to the family's rule, which fills in borders, fills, text colours and bold.
 * Lookups by id scan the finished list, and a separate lookup maps element names to the parts of a
 * given style. The list is the only shared state; it is built on the first call that needs it and
 * handed out as const from then on.
 */
#include "model/table_style/builtin_table_styles.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace dravo {

namespace {

// Tag that selects the rule in apply_family and the special names in style_name. The order of the
// list comes from kFamilies, not from this enum.
enum class Family {
  themed1,
  themed2,
  light1,
  light2,
  light3,
  medium1,
  medium2,
  medium3,
  medium4,
  dark1,
  dark2,
};

// One row of the id table. The views point at string literals, so they stay valid for the whole
// run.
struct FamilyIds {
  Family family;
  std::string_view name;
  // Plain, then accents 1 to 6; empty where the family has no such variant.
  std::array<std::string_view, 7> ids;
};

// Both orders here matter. The rows give the order of the public list, and the position inside ids
// is the accent number, so an id moved to another position would get another accent's colours and
// name. Dark Style 2 has ids at positions 0, 1, 3 and 5 only, because each of its accent variants
// covers a pair of accents.
constexpr std::array<FamilyIds, 11> kFamilies = {{
    {Family::themed1,
     "Themed Style 1",
     {"{2D5ABB26-0587-4C30-8999-92F81FD0307C}", "{3C2FFA5D-87B4-456A-9821-1D502468CF0F}",
      "{284E427A-3D55-4303-BF80-6455036E1DE7}", "{69C7853C-536D-4A76-A0AE-DD22124D55A5}",
      "{775DCB02-9BB8-47FD-8907-85C794F793BA}", "{35758FB7-9AC5-4552-8A53-C91805E547FA}",
      "{08FB837D-C827-4EFA-A057-4D05807E0F7C}"}},
    {Family::themed2,
     "Themed Style 2",
     {"{5940675A-B579-460E-94D1-54222C63F5DA}", "{D113A9D2-9D6B-4929-AA2D-F23B5EE8CBE7}",
      "{18603FDC-E32A-4AB5-989C-0864C3EAD2B8}", "{306799F8-075E-4A3A-A7F6-7FBC6576F1A4}",
      "{E269D01E-BC32-4049-B463-5C60D7B0CCD2}", "{327F97BB-C833-4FB7-BDE5-3F7075034690}",
      "{638B1855-1B75-4FBE-930C-398BA8C253C6}"}},
    {Family::light1,
     "Light Style 1",
     {"{9D7B26C5-4107-4FEC-AEDC-1716B250A1EF}", "{3B4B98B0-60AC-42C2-AFA5-B58CD77FA1E5}",
      "{0E3FDE45-AF77-4B5C-9715-49D594BDF05E}", "{C083E6E3-FA7D-4D7B-A595-EF9225AFEA82}",
      "{D27102A9-8310-4765-A935-A1911B00CA55}", "{5FD0F851-EC5A-4D38-B0AD-8093EC10F338}",
      "{68D230F3-CF80-4859-8CE7-A43EE81993B5}"}},
    {Family::light2,
     "Light Style 2",
     {"{7E9639D4-E3E2-4D34-9284-5A2195B3D0D7}", "{69012ECD-51FC-41F1-AA8D-1B2483CD663E}",
      "{72833802-FEF1-4C79-8D5D-14CF1EAF98D9}", "{F2DE63D5-997A-4646-A377-4702673A728D}",
      "{17292A2E-F333-43FB-9621-5CBBE7FDCDCB}", "{5A111915-BE36-4E01-A7E5-04B1672EAD32}",
      "{912C8C85-51F0-491E-9774-3900AFEF0FD7}"}},
    {Family::light3,
     "Light Style 3",
     {"{616DA210-FB5B-4158-B5E0-FEB733F419BA}", "{BC89EF96-8CEA-46FF-86C4-4CE0E7609802}",
      "{5DA37D80-6434-44D0-A028-1B22A696006F}", "{8799B23B-EC83-4686-B30A-512413B5E67A}",
      "{ED083AE6-46FA-4A59-8FB0-9F97EB10719F}", "{BDBED569-4797-4DF1-A0F4-6AAB3CD982D8}",
      "{E8B1032C-EA38-4F05-BA0D-38AFFFC7BED3}"}},
    {Family::medium1,
     "Medium Style 1",
     {"{793D81CF-94F2-401A-BA57-92F5A7B2D0C5}", "{B301B821-A1FF-4177-AEE7-76D212191A09}",
      "{9DCAF9ED-07DC-4A11-8D7F-57B35C25682E}", "{1FECB4D8-DB02-4DC6-A0A2-4F2EBAE1DC90}",
      "{1E171933-4619-4E11-9A3F-F7608DF75F80}", "{FABFCF23-3B69-468F-B69F-88F6DE6A72F2}",
      "{10A1B5D5-9B99-4C35-A422-299274C87663}"}},
    {Family::medium2,
     "Medium Style 2",
     {"{073A0DAA-6AF3-43AB-8588-CEC1D06C72B9}", "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}",
      "{21E4AEA4-8DFA-4A89-87EB-49C32662AFE0}", "{F5AB1C69-6EDB-4FF4-983F-18BD219EF322}",
      "{00A15C55-8517-42AA-B614-E9B94910E393}", "{7DF18680-E054-41AD-8BC1-D1AEF772440D}",
      "{93296810-A885-4BE3-A3E7-6D5BEEA58F35}"}},
    {Family::medium3,
     "Medium Style 3",
     {"{8EC20E35-A176-4012-BC5E-935CFFF8708E}", "{6E25E649-3F16-4E02-A733-19D2CDBF48F0}",
      "{85BE263C-DBD7-4A20-BB59-AAB30ACAA65A}", "{EB344D84-9AFB-497E-A393-DC336BA19D2E}",
      "{EB9631B5-78F2-41C9-869B-9F39066F8104}", "{74C1A8A3-306A-4EB7-A6B1-4F7E0EB9C5D6}",
      "{2A488322-F2BA-4B5B-9748-0D474271808F}"}},
    {Family::medium4,
     "Medium Style 4",
     {"{D7AC3CCA-C797-4891-BE02-D94E43425B78}", "{69CF1AB2-1976-4502-BF36-3FF5EA218861}",
      "{8A107856-5554-42FB-B03E-39F5DBC370BA}", "{0505E3EF-67EA-436B-97B2-0124C06EBD24}",
      "{C4B1156A-380E-4F78-BDF5-A606A8083BF9}", "{22838BEF-8BB2-4498-84A7-C5851F593DF1}",
      "{16D9F66E-5EB9-4882-86FB-DCBF35E3C3E4}"}},
    {Family::dark1,
     "Dark Style 1",
     {"{E8034E78-7F5D-4C2E-B375-FC64B27BC917}", "{125E5076-3810-47DD-B79F-674D7AD40C01}",
      "{37CE84F3-28C3-443E-9E96-99CF82512B78}", "{D03447BB-5D67-496B-8E87-E561075AD55C}",
      "{E929F9F4-4A8F-4326-A1B4-22849713DDAB}", "{8FD4443E-F989-4FC4-A0C8-D5A2AF1F390B}",
      "{AF606853-7671-496A-8E4F-DF71F8EC918B}"}},
    {Family::dark2,
     "Dark Style 2",
     {"{5202B0CA-FC54-4496-8BCA-5EF66A818D29}", "{0660B408-B3CF-4A94-85FC-2B1E0A45F4A2}", "",
      "{91EBBBCC-DAD2-459C-BE2E-F6DE35CF9A28}", "", "{46F890A9-2807-4EBB-B81D-B2AA78EC7F39}", ""}},
}};

// ---- Building blocks --------------------------------------------------

Color theme(ThemeColorSlot slot, double tint = 0) { return Color{std::in_place_index<2>, ColorTheme{slot, tint}}; }

constexpr ThemeColorSlot kDark1 = ThemeColorSlot::dark1;
constexpr ThemeColorSlot kLight1 = ThemeColorSlot::light1;

// The fill kind is chosen by its position in Fill, here and in fill_none, so reordering the
// alternatives of Fill would change what these helpers build.
Fill solid(Color c) { return Fill{std::in_place_index<1>, std::move(c)}; }
// An explicit "no fill", which is not the same as leaving a part's fill unset.
Fill fill_none() { return Fill{std::in_place_index<0>}; }

// A solid border of the colour and width, single or double.
Line border(Color c, std::int64_t width, CompoundLine compound = CompoundLine::single) {
  Line l;
  l.fill = solid(std::move(c));
  l.width = width;
  l.compound = compound;
  return l;
}
// A border without fill: it removes the border where an unset one would
// leave it to other parts.
Line no_line() {
  Line l;
  l.fill = fill_none();
  return l;
}

// Setters for the sides of a part.
enum Side : unsigned { kL = 1, kR = 2, kT = 4, kB = 8, kH = 16, kV = 32, kAll = 63 };

// Copies the line to each side whose bit is in the mask and leaves the others as they were. A
// later call for the same side replaces the earlier line. For example kT | kB is 12, which sets
// top and bottom only.
void sides(TableStylePart& p, unsigned which, const Line& line) {
  if (which & kL) p.left = line;
  if (which & kR) p.right = line;
  if (which & kT) p.top = line;
  if (which & kB) p.bottom = line;
  if (which & kH) p.inside_h = line;
  if (which & kV) p.inside_v = line;
}

// The colours a family rule works from. Both must hold a theme colour, since tinted reads them as
// ColorTheme.
struct Variant {
  int accent = 0;  // 0: plain; 1 to 6: the accent
  Color c;         // the variant colour
  Color c2;        // the second colour of Dark Style 2
};

// Turns an accent number from 0 to 6 into colours. The plain variant uses dark1 for both, so the
// rules need no separate colour path for it.
Variant make_variant(int accent) {
  Variant v;
  v.accent = accent;
  if (accent == 0) {
    v.c = theme(kDark1);
    v.c2 = theme(kDark1);
  } else {
    // Relies on accent1 to accent6 being consecutive in ThemeColorSlot. Accent 3 gives accent1 +
    // 2, which is accent3.
    auto slot = static_cast<ThemeColorSlot>(static_cast<int>(ThemeColorSlot::accent1) + accent - 1);
    v.c = theme(slot);
    // The accent after this one, wrapping at the end: accent 3 gives accent1 + 3, which is
    // accent4, and accent 6 gives accent1 + 0, which is accent1 again.
    auto next = static_cast<ThemeColorSlot>(static_cast<int>(ThemeColorSlot::accent1) + (accent % 6));
    v.c2 = theme(next);
  }
  return v;
}

// Replaces the tint rather than adding to it, and leaves the original colour untouched. std::get
// throws if the colour is not a theme colour.
Color tinted(const Color& c, double tint) {
  ColorTheme t = std::get<ColorTheme>(c);
  t.tint = tint;
  return Color{std::in_place_index<2>, t};
}

void bold(TableStylePart& p) { p.bold = true; }

// ---- Family rules -----------------------------------------------------

void themed1(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  // The plain variant stops here with only the whole part set; its bands, edge parts and
  // background stay empty.
  if (v.accent == 0) {
    sides(s.whole, kAll, no_line());
    s.whole.fill = fill_none();
    s.whole.text_color = theme(kDark1);
    return;
  }
  sides(s.whole, kAll, border(c, 6350));
  s.whole.fill = fill_none();
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.16));
  sides(s.band1_v, kT | kB, border(c, 6350));
  s.band1_v.fill = solid(tinted(c, 0.16));
  // The edge column gets a line twice as wide on the side facing the rest of the table, and the
  // thin line on its other sides. The two calls name different sides, so their order does not
  // matter.
  sides(s.last_col, kL, border(c, 12700));
  sides(s.last_col, kR | kT | kB | kH, border(c, 6350));
  sides(s.last_col, kV, no_line());
  bold(s.last_col);
  sides(s.first_col, kR, border(c, 12700));
  sides(s.first_col, kL | kT | kB | kH, border(c, 6350));
  sides(s.first_col, kV, no_line());
  bold(s.first_col);
  sides(s.last_row, kL | kR, border(c, 6350));
  sides(s.last_row, kT | kB, border(c, 12700));
  sides(s.last_row, kH | kV, no_line());
  s.last_row.fill = fill_none();
  bold(s.last_row);
  sides(s.first_row, kL | kR | kT, border(c, 6350));
  // The header is filled with the variant colour, so its lower edge is drawn in light1; a line in
  // the variant colour would not show against that fill.
  sides(s.first_row, kB, border(theme(kLight1), 12700));
  sides(s.first_row, kH | kV, no_line());
  s.first_row.fill = solid(c);
  s.first_row.text_color = theme(kLight1);
  bold(s.first_row);
  // Only the accent variants of the two themed families set a background; the other families leave
  // it unset.
  s.background = solid(tinted(c, 0.27));
}

void themed2(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  // The plain variant is a dark1 grid without fill, and nothing beyond the whole part is set.
  if (v.accent == 0) {
    sides(s.whole, kAll, border(theme(kDark1), 12700));
    s.whole.fill = fill_none();
    s.whole.text_color = theme(kDark1);
    return;
  }
  // In the accent variants the full accent colour goes into the background at the end, while the
  // whole part has an explicit empty fill and light1 text. The outer border is the same accent
  // with tint 0.5.
  sides(s.whole, kL | kR | kT | kB, border(tinted(c, 0.5), 6350));
  sides(s.whole, kH | kV, no_line());
  s.whole.fill = fill_none();
  s.whole.text_color = theme(kLight1);
  s.band1_h.fill = solid(tinted(c, 0.2));
  s.band1_v.fill = solid(tinted(c, 0.2));
  sides(s.last_col, kL, border(theme(kLight1), 12700));
  bold(s.last_col);
  sides(s.first_col, kR, border(theme(kLight1), 12700));
  bold(s.first_col);
  sides(s.last_row, kT, border(theme(kLight1), 12700));
  s.last_row.fill = fill_none();
  bold(s.last_row);
  sides(s.first_row, kB, border(theme(kLight1), 19050));
  s.first_row.fill = fill_none();
  bold(s.first_row);
  // Clears the borders of three corner cells on the sides that face the table: left and top at the
  // bottom right, right and top at the bottom left, bottom at the top right. The top left corner
  // is left unset.
  sides(s.se_cell, kL | kT, no_line());
  sides(s.sw_cell, kR | kT, no_line());
  sides(s.ne_cell, kB, no_line());
  s.background = solid(c);
}

void light1(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  // The two calls together cover all six sides: horizontal rules at the top and bottom of the
  // table, and an explicit empty line everywhere else.
  sides(s.whole, kL | kR | kH | kV, no_line());
  sides(s.whole, kT | kB, border(c, 12700));
  s.whole.fill = fill_none();
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.8));
  s.band1_v.fill = solid(tinted(c, 0.8));
  bold(s.last_col);
  bold(s.first_col);
  sides(s.last_row, kT, border(c, 12700));
  s.last_row.fill = fill_none();
  bold(s.last_row);
  sides(s.first_row, kB, border(c, 12700));
  s.first_row.fill = fill_none();
  bold(s.first_row);
}

void light2(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kL | kR | kT | kB, border(c, 6350));
  sides(s.whole, kH | kV, no_line());
  s.whole.fill = fill_none();
  s.whole.text_color = theme(kDark1);
  // Banding is drawn with lines here, not fills. Both vertical bands get side borders, but only
  // the first horizontal band gets any, since its top and bottom lines already separate it from
  // its neighbours.
  sides(s.band1_h, kT | kB, border(c, 6350));
  sides(s.band1_v, kL | kR, border(c, 6350));
  sides(s.band2_v, kL | kR, border(c, 6350));
  bold(s.last_col);
  bold(s.first_col);
  // The double line is four times as wide as the 12700 lines used elsewhere. The last row's fill
  // stays unset in this family, whereas light3 sets an explicit empty one.
  sides(s.last_row, kT, border(c, 50800, CompoundLine::double_));
  bold(s.last_row);
  s.first_row.fill = solid(c);
  s.first_row.text_color = theme(kLight1);
  bold(s.first_row);
}

void light3(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  // Unlike the other two light families, this one draws a full grid in the variant colour, with a
  // wider line under the header.
  sides(s.whole, kAll, border(c, 12700));
  s.whole.fill = fill_none();
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.8));
  s.band1_v.fill = solid(tinted(c, 0.8));
  bold(s.last_col);
  bold(s.first_col);
  sides(s.last_row, kT, border(c, 50800, CompoundLine::double_));
  s.last_row.fill = fill_none();
  bold(s.last_row);
  sides(s.first_row, kB, border(c, 25400));
  s.first_row.fill = fill_none();
  bold(s.first_row);
}

void medium1(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kL | kR | kT | kB | kH, border(c, 12700));
  sides(s.whole, kV, no_line());
  // The medium families always give the whole part a real fill, in contrast to the themed and
  // light ones. Here it is light1, and the last row repeats it explicitly.
  s.whole.fill = solid(theme(kLight1));
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.8));
  s.band1_v.fill = solid(tinted(c, 0.8));
  bold(s.last_col);
  bold(s.first_col);
  sides(s.last_row, kT, border(c, 50800, CompoundLine::double_));
  s.last_row.fill = solid(theme(kLight1));
  bold(s.last_row);
  s.first_row.fill = solid(c);
  s.first_row.text_color = theme(kLight1);
  bold(s.first_row);
}

void medium2(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kAll, border(theme(kLight1), 12700));
  s.whole.fill = solid(tinted(c, 0.8));
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.6));
  s.band1_v.fill = solid(tinted(c, 0.6));
  // The four edge parts share fill, text colour and bold. The lines that differ follow after the
  // loop: a light1 line, three times as wide as the grid, above the last row and below the header.
  for (TableStylePart* p : {&s.last_col, &s.first_col, &s.last_row, &s.first_row}) {
    p->fill = solid(c);
    p->text_color = theme(kLight1);
    bold(*p);
  }
  sides(s.last_row, kT, border(theme(kLight1), 38100));
  sides(s.first_row, kB, border(theme(kLight1), 38100));
}

void medium3(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kL | kR | kH | kV, no_line());
  sides(s.whole, kT | kB, border(theme(kDark1), 25400));
  s.whole.fill = solid(theme(kLight1));
  s.whole.text_color = theme(kDark1);
  // The bands are tinted from dark1, not from the variant colour, so they look the same in all
  // seven variants.
  s.band1_h.fill = solid(theme(kDark1, 0.8));
  s.band1_v.fill = solid(theme(kDark1, 0.8));
  for (TableStylePart* p : {&s.last_col, &s.first_col}) {
    p->fill = solid(c);
    p->text_color = theme(kLight1);
    bold(*p);
  }
  sides(s.last_row, kT, border(theme(kDark1), 50800, CompoundLine::double_));
  s.last_row.fill = solid(theme(kLight1));
  bold(s.last_row);
  sides(s.first_row, kB, border(theme(kDark1), 25400));
  s.first_row.fill = solid(c);
  s.first_row.text_color = theme(kLight1);
  bold(s.first_row);
  // The edge columns ask for light1 text while the last row is filled with light1. The two bottom
  // corners, where they meet, set dark1 text so that it stays readable on that fill.
  for (TableStylePart* p : {&s.se_cell, &s.sw_cell}) {
    p->text_color = theme(kDark1);
    bold(*p);
  }
}

void medium4(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kAll, border(c, 12700));
  s.whole.fill = solid(tinted(c, 0.8));
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.6));
  s.band1_v.fill = solid(tinted(c, 0.6));
  bold(s.last_col);
  bold(s.first_col);
  sides(s.last_row, kT, border(c, 25400));
  // The last row and the header repeat the tint of the whole part, 0.8, and not the 0.6 of the
  // bands. The header is set apart by bold alone, without its own border or text colour.
  s.last_row.fill = solid(tinted(c, 0.8));
  bold(s.last_row);
  s.first_row.fill = solid(tinted(c, 0.8));
  bold(s.first_row);
}

void dark1(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  const bool plain = v.accent == 0;
  // Tints for the whole part (w), the bands (a), the edge columns (b) and the last row (cc). The
  // plain variant starts from dark1 and uses 0.8, 0.6, 0.4 and 0.4. The accent variants use 0,
  // -0.4, -0.4 and -0.6, so their whole part shows the accent unchanged.
  const double w = plain ? 0.8 : 0, a = plain ? 0.6 : -0.4, b = plain ? 0.4 : -0.4, cc = plain ? 0.4 : -0.6;
  sides(s.whole, kAll, no_line());
  s.whole.fill = solid(tinted(c, w));
  s.whole.text_color = theme(kLight1);
  s.band1_h.fill = solid(tinted(c, a));
  s.band1_v.fill = solid(tinted(c, a));
  sides(s.last_col, kL, border(theme(kLight1), 25400));
  s.last_col.fill = solid(tinted(c, b));
  bold(s.last_col);
  sides(s.first_col, kR, border(theme(kLight1), 25400));
  s.first_col.fill = solid(tinted(c, b));
  bold(s.first_col);
  sides(s.last_row, kT, border(theme(kLight1), 25400));
  s.last_row.fill = solid(tinted(c, cc));
  bold(s.last_row);
  sides(s.first_row, kB, border(theme(kLight1), 25400));
  // The header is dark1 in every variant, not the accent. It sets no text colour of its own.
  s.first_row.fill = solid(theme(kDark1));
  bold(s.first_row);
  // The edge columns draw a light1 line on their inner side. Each corner cell removes it again on
  // that same side, so the line does not run into the header or the last row.
  sides(s.se_cell, kL, no_line());
  sides(s.ne_cell, kL, no_line());
  sides(s.sw_cell, kR, no_line());
  sides(s.nw_cell, kR, no_line());
}

void dark2(TableStyleDef& s, const Variant& v) {
  const Color& c = v.c;
  sides(s.whole, kAll, no_line());
  s.whole.fill = solid(tinted(c, 0.8));
  s.whole.text_color = theme(kDark1);
  s.band1_h.fill = solid(tinted(c, 0.6));
  s.band1_v.fill = solid(tinted(c, 0.6));
  bold(s.last_col);
  bold(s.first_col);
  sides(s.last_row, kT, border(theme(kDark1), 50800, CompoundLine::double_));
  s.last_row.fill = solid(tinted(c, 0.8));
  bold(s.last_row);
  // The only use of the second colour. Accent 5 has a body in accent5 with tint 0.8 under a header
  // in accent6; in the plain variant both come from dark1.
  s.first_row.fill = solid(v.c2);
  s.first_row.text_color = theme(kLight1);
  bold(s.first_row);
}

// There is no default case, so a compiler that checks enum switches can report a family without a
// rule. A family not listed here would produce a style with a name and id but empty parts.
void apply_family(Family f, TableStyleDef& s, const Variant& v) {
  switch (f) {
    case Family::themed1: return themed1(s, v);
    case Family::themed2: return themed2(s, v);
    case Family::light1: return light1(s, v);
    case Family::light2: return light2(s, v);
    case Family::light3: return light3(s, v);
    case Family::medium1: return medium1(s, v);
    case Family::medium2: return medium2(s, v);
    case Family::medium3: return medium3(s, v);
    case Family::medium4: return medium4(s, v);
    case Family::dark1: return dark1(s, v);
    case Family::dark2: return dark2(s, v);
  }
}

// The plain variants of the two themed families have names of their own, so the family name shows
// up only in their accent variants.
std::string style_name(const FamilyIds& f, int accent) {
  if (accent == 0) {
    if (f.family == Family::themed1) return "No Style, No Grid";
    if (f.family == Family::themed2) return "No Style, Table Grid";
    return std::string(f.name);
  }
  std::string n = std::string(f.name) + " - Accent " + std::to_string(accent);
  // Names the pair of accents, such as "Dark Style 2 - Accent 3/Accent 4". The highest accent with
  // an id is 5, so the second number never passes 6.
  if (f.family == Family::dark2) n += "/Accent " + std::to_string(accent + 1);
  return n;
}

std::vector<TableStyleDef> build_styles() {
  std::vector<TableStyleDef> out;
  // Eleven families of seven variants make 77, less the three empty ids of Dark Style 2. This is
  // only a capacity; the table decides the real count.
  out.reserve(74);
  for (const FamilyIds& f : kFamilies) {
    for (int accent = 0; accent < 7; ++accent) {
      std::string_view id = f.ids[static_cast<std::size_t>(accent)];
      // Skipping a gap must not shift the numbering: the loop index stays the accent number, so
      // the third Dark Style 2 entry is accent 3.
      if (id.empty()) continue;
      TableStyleDef s = new_table_style(std::string(id), style_name(f, accent));
      apply_family(f.family, s, make_variant(accent));
      out.push_back(std::move(s));
    }
  }
  return out;
}

bool ascii_case_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds A to Z only and ignores the locale. 'C' becomes 'c', while braces, hyphens, digits and
  // bytes outside ASCII compare as they are.
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// One body serves both public overloads. Def is deduced as const for a const style, and Part then
// becomes const too, so a const style never yields a writable part.
template <class Def>
auto* part_by_name(Def& s, std::string_view name) {
  using Part = std::conditional_t<std::is_const_v<Def>, const TableStylePart, TableStylePart>;
  // Built on each call, because the pointers refer to the parts of this particular style. The
  // result is valid only as long as that style lives.
  const std::pair<std::string_view, Part*> parts[] = {
      {"wholeTbl", &s.whole},     {"band1H", &s.band1_h},     {"band2H", &s.band2_h},
      {"band1V", &s.band1_v},     {"band2V", &s.band2_v},     {"lastCol", &s.last_col},
      {"firstCol", &s.first_col}, {"lastRow", &s.last_row},   {"firstRow", &s.first_row},
      {"seCell", &s.se_cell},     {"swCell", &s.sw_cell},     {"neCell", &s.ne_cell},
      {"nwCell", &s.nw_cell},
  };
  for (const auto& [n, p] : parts)
    if (n == name) return p;
  // The cast gives this return the same type as the one in the loop, which the deduced return type
  // requires; a bare nullptr would not compile.
  return static_cast<Part*>(nullptr);
}

}  // namespace

TableStyleDef new_table_style(std::string id, std::string name) {
  TableStyleDef s;
  s.id = std::move(id);
  s.name = std::move(name);
  return s;
}

// The vector is const and never grows after it is built, so references and pointers to its
// elements keep their address for the rest of the run.
const std::vector<TableStyleDef>& builtin_table_styles() {
  // Built on first use; a function-local static is initialised once even
  // when several threads get here together.
  static const std::vector<TableStyleDef> styles = build_styles();
  return styles;
}

// A linear scan over the list, which is built first if this is the first call. An empty id matches
// nothing, because build_styles skips empty ids.
const TableStyleDef* builtin_table_style_by_id(std::string_view id) {
  for (const TableStyleDef& s : builtin_table_styles())
    if (ascii_case_equal(s.id, id)) return &s;
  return nullptr;
}

const TableStylePart* table_style_part_by_name(const TableStyleDef& style, std::string_view name) {
  return part_by_name(style, name);
}

// For styles the caller owns and edits. Built-in styles are const and so take the overload above.
TableStylePart* table_style_part_by_name(TableStyleDef& style, std::string_view name) {
  return part_by_name(style, name);
}

}  // namespace dravo
