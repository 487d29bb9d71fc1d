#pragma once
// Readers of the DrawingML formats attached to chart elements: colours with
// their lightness modifiers, fills, lines, shape properties (c:spPr), text
// properties (c:txPr, c:rich), number formats (c:numFmt) and manual layouts
// (c:layout). Each takes the element whose children it reads and keeps what
// the model holds; everything else is dropped silently.

#include <optional>
#include <utility>

#include "model/chart/fills.hpp"
#include "model/chart/formats.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "model/fill/chart_fill.hpp"
#include "model/fill/color.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

// The first child of a colour holder (a:solidFill, a:fgClr, a:gs ...) that
// gives a colour: a:srgbClr, a:sysClr (lastClr), a:prstClr (tint applied at
// once) or a:schemeClr (tint kept).
std::optional<Color> read_chart_color(const XmlElement& holder);
// a:tint, a:shade, a:lumMod and a:lumOff folded into one tint in -1..1,
// rounded to five decimal places.
double color_tint_from_mods(const XmlElement& color);

// The first of a:noFill, a:solidFill, a:gradFill (its first stop) and
// a:pattFill (its foreground) among the children decides.
std::optional<ChartFill> read_chart_fill(const XmlElement& parent);
// The fill and the a:ln line of a c:spPr.
std::pair<std::optional<ChartFill>, std::optional<LineFormat>> read_fill_and_line(const XmlElement& sp_pr);
// The line of one a:ln.
LineFormat read_line(const XmlElement& ln);
// The full shape format of a c:spPr: gradients and pictures too, and the
// outer shadow flag. A picture fill takes its picture from the context's
// picture source; one the source cannot give leaves the fill absent and
// "blipFill" dropped. Without a context or source the picture stays empty.
ShapeFormat read_shape_format(const XmlElement& sp_pr, ChartReadContext* ctx = nullptr);
bool shape_format_is_empty(const ShapeFormat& f);
// A shape format that is not empty, else none.
std::optional<ShapeFormat> read_shape_format_opt(const XmlElement* sp_pr, ChartReadContext* ctx = nullptr);
// Whether the fill of a series' or point's c:spPr is a picture, which their
// fills (none or one colour) cannot hold.
bool has_picture_fill(const XmlElement& sp_pr);

// The rotation of a:bodyPr and the run properties of the first paragraph
// (a:defRPr, then the first run's a:rPr); none when nothing is set.
std::optional<TextFormat> read_text_format(const XmlElement& tx_pr);
void apply_run_properties(const XmlElement& run_props, TextFormat& f);
bool text_format_is_empty(const TextFormat& f);

// The format code of the first c:numFmt child; none when source-linked.
std::optional<std::string> read_number_format(const XmlElement& parent);

// An edge-mode c:manualLayout inside a c:layout, fractions clamped to 0..1.
std::optional<ManualLayout> read_manual_layout(const XmlElement& layout);
// The finite val of the first child of that name of a c:manualLayout.
std::optional<double> layout_value(const XmlElement& manual_layout, std::string_view name);

}  // namespace dravo::ooxml
