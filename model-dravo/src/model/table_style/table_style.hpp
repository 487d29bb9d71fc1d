#pragma once
// Table styles: the formatting of each region of a table (DrawingML
// a:tblStyle) and the style definitions that tables name by id.

#include <optional>
#include <string>

#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"
#include "model/outline/line.hpp"

namespace dravo {

// The formatting of one region; an absent field leaves the property unset.
// A fill of kind "none" is present: it sets "no fill".
struct TableStylePart {
  std::optional<Fill> fill;
  std::optional<Line> left;
  std::optional<Line> right;
  std::optional<Line> top;
  std::optional<Line> bottom;
  std::optional<Line> inside_h;  // between rows inside the region
  std::optional<Line> inside_v;  // between columns inside the region
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<Color> text_color;

  friend bool operator==(const TableStylePart&, const TableStylePart&);
};

// True when all ten fields are absent.
bool table_style_part_is_empty(const TableStylePart& part);

struct TableStyleDef {
  std::string id;  // what a table's styleId holds; a GUID in braces in DrawingML
  std::string name;
  TableStylePart whole;
  TableStylePart band1_h;
  TableStylePart band2_h;
  TableStylePart band1_v;
  TableStylePart band2_v;
  TableStylePart last_col;
  TableStylePart first_col;
  TableStylePart last_row;
  TableStylePart first_row;
  TableStylePart se_cell;
  TableStylePart sw_cell;
  TableStylePart ne_cell;
  TableStylePart nw_cell;
  std::optional<Fill> background;  // none: no background fill (unlike a "none" fill)

  friend bool operator==(const TableStyleDef&, const TableStyleDef&);
};

template <class = void>
constexpr auto json_declaration(json::For<TableStylePart>) {
  using json::field;
  using P = TableStylePart;
  return json::compiled_apart(json::record<P>(
      "TableStylePart", field("fill", &P::fill).optional().omit_if_default(),
      field("left", &P::left).optional().omit_if_default(), field("right", &P::right).optional().omit_if_default(),
      field("top", &P::top).optional().omit_if_default(), field("bottom", &P::bottom).optional().omit_if_default(),
      field("insideH", &P::inside_h).optional().omit_if_default(),
      field("insideV", &P::inside_v).optional().omit_if_default(),
      field("bold", &P::bold).optional().omit_if_default(), field("italic", &P::italic).optional().omit_if_default(),
      field("textColor", &P::text_color).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<TableStyleDef>) {
  using json::field;
  using D = TableStyleDef;
  constexpr auto empty = &table_style_part_is_empty;
  return json::compiled_apart(json::record<D>(
      "TableStyleDef", field("id", &D::id), field("name", &D::name), field("whole", &D::whole).defaulted(),
      field("band1H", &D::band1_h).defaulted().omit_when(empty),
      field("band2H", &D::band2_h).defaulted().omit_when(empty),
      field("band1V", &D::band1_v).defaulted().omit_when(empty),
      field("band2V", &D::band2_v).defaulted().omit_when(empty),
      field("lastCol", &D::last_col).defaulted().omit_when(empty),
      field("firstCol", &D::first_col).defaulted().omit_when(empty),
      field("lastRow", &D::last_row).defaulted().omit_when(empty),
      field("firstRow", &D::first_row).defaulted().omit_when(empty),
      field("seCell", &D::se_cell).defaulted().omit_when(empty),
      field("swCell", &D::sw_cell).defaulted().omit_when(empty),
      field("neCell", &D::ne_cell).defaulted().omit_when(empty),
      field("nwCell", &D::nw_cell).defaulted().omit_when(empty),
      field("background", &D::background).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::TableStylePart);
DRAVO_JSON_EXTERN(dravo::TableStyleDef);
