#pragma once
// DrawingML fills, outlines and arrowheads and the model's Fill, Line and
// ArrowEnd. The model holds no fill or one solid colour, and a line of a
// fill, width, compound type and three dash styles: gradients, patterns,
// picture and group fills, the other preset dashes, custom dashes and unknown
// names degrade to the nearest model value with their warnings.

#include <optional>
#include <string_view>
#include <utility>

#include "model/connector/connector.hpp"
#include "model/fill/fill.hpp"
#include "ooxml/xml/element.hpp"
#include "model/outline/line.hpp"
#include "pptx/drawing/context.hpp"

namespace dravo::pptx {

// The line a shape gets when it inherits none: no fill, 1 pt, single, solid.
inline Line default_line() { return Line{Fill{FillNone{}}, kDefaultLineWidth, LineDash::solid, CompoundLine::single}; }

// The first fill choice among the parent's children (noFill, solidFill,
// gradFill, pattFill, blipFill, grpFill). None when the parent has no fill
// element at all: the caller then keeps an inherited or style fill, which it
// must not do for an explicit `Fill` none.
std::optional<Fill> read_fill(const ooxml::XmlElement& parent, DrawingReadContext& ctx);

// The line of an a:ln over a base (the inherited line; none: default_line).
// Without an a:ln the base comes back unchanged; attributes and children the
// element leaves out keep the base's values.
Line read_line(const ooxml::XmlElement* ln, const std::optional<Line>& base, DrawingReadContext& ctx);

// The arrowhead "headEnd" or "tailEnd" of an a:ln; the plain end without one.
ArrowEnd read_arrowhead(const ooxml::XmlElement* ln, std::string_view end_name, DrawingReadContext& ctx);

// (head, tail).
std::pair<ArrowEnd, ArrowEnd> read_line_ends(const ooxml::XmlElement* ln, DrawingReadContext& ctx);

// a:noFill, or a:solidFill holding the colour: a shape's or a line's fill.
void write_fill(DrawingWriteContext& ctx, const Fill& fill);

// Writes the line as an element of the given name ("a:ln", or a table cell
// border such as "a:lnL"), with head and tail ends when they are not plain.
void write_line(DrawingWriteContext& ctx, std::string_view element_name, const Line& line,
                const ArrowEnd& head = {}, const ArrowEnd& tail = {});

// The name tables.
std::string_view compound_token(CompoundLine c);  // "sng", "dbl", "thickThin", "thinThick", "tri"
std::optional<CompoundLine> compound_from_token(std::string_view token);
std::string_view dash_token(LineDash d);  // "solid", "dash", "sysDot"
std::optional<LineDash> dash_from_token(std::string_view token);
std::string_view arrow_kind_token(ArrowKind k);
std::optional<ArrowKind> arrow_kind_from_token(std::string_view token);

}  // namespace dravo::pptx
