/*
 * Converts between DrawingML fill, outline and arrowhead elements and the model's values, in both
 * directions. On reading, read_line starts from the inherited line and overwrites just what the
 * element states, taking its fill from read_fill; what the model cannot hold becomes a near value
 * and a warning in the context's sink. On writing, write_line emits the outline with write_fill
 * and the arrow ends inside it. Both directions share the token tables, whose order is tied to the
 * enum values.
 */
#include "pptx/drawing/fill_line.hpp"

#include <array>

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

// The colour of a fill element's first colour child: solid with it, or none.
Fill solid_from_color_child(const XmlElement* holder, DrawingReadContext& ctx) {
  // A gradient without stops or a pattern without a foreground colour arrives here as null. The
  // result is an explicit no fill, not an absent one, so the caller does not go on to inherit a
  // fill.
  if (!holder) return Fill{FillNone{}};
  auto color = read_color_choice(*holder, ctx);
  if (!color) return Fill{FillNone{}};
  return Fill{*color};
}

std::string_view size_token(ArrowSize s) {
  switch (s) {
    case ArrowSize::small:
      return "sm";
    case ArrowSize::large:
      return "lg";
    case ArrowSize::medium:
      break;
  }
  return "med";
}

ArrowSize size_from_attr(const XmlElement& el, std::string_view attr) {
  // Tokens are compared with their case, so "SM" counts as medium, as does a missing attribute.
  auto v = ooxml::xml_attr(el, attr);
  if (v == "sm") return ArrowSize::small;
  if (v == "lg") return ArrowSize::large;
  return ArrowSize::medium;
}

// The position in each table is the numeric value of its enum. Reordering the table or the enum
// alone would silently change what is read and written.
constexpr std::array<std::string_view, 5> kCompoundTokens = {"sng", "dbl", "thickThin", "thinThick", "tri"};
constexpr std::array<std::string_view, 6> kArrowKindTokens = {"none", "triangle", "stealth",
                                                              "diamond", "oval", "arrow"};

}  // namespace

std::string_view compound_token(CompoundLine c) { return kCompoundTokens[static_cast<std::size_t>(c)]; }

std::optional<CompoundLine> compound_from_token(std::string_view token) {
  for (std::size_t i = 0; i < kCompoundTokens.size(); ++i)
    if (kCompoundTokens[i] == token) return static_cast<CompoundLine>(i);
  return std::nullopt;
}

// The model's dot is written as sysDot, so a line read from "dot" comes out under the other name.
std::string_view dash_token(LineDash d) {
  switch (d) {
    case LineDash::dash:
      return "dash";
    case LineDash::dot:
      return "sysDot";
    case LineDash::solid:
      break;
  }
  return "solid";
}

std::optional<LineDash> dash_from_token(std::string_view t) {
  if (t == "solid") return LineDash::solid;
  // Three names collapse into one dash without a warning; "lgDash" is therefore written back as
  // "dash".
  if (t == "dash" || t == "lgDash" || t == "sysDash") return LineDash::dash;
  if (t == "dot" || t == "sysDot") return LineDash::dot;
  return std::nullopt;
}

std::string_view arrow_kind_token(ArrowKind k) { return kArrowKindTokens[static_cast<std::size_t>(k)]; }

std::optional<ArrowKind> arrow_kind_from_token(std::string_view token) {
  for (std::size_t i = 0; i < kArrowKindTokens.size(); ++i)
    if (kArrowKindTokens[i] == token) return static_cast<ArrowKind>(i);
  return std::nullopt;
}

std::optional<Fill> read_fill(const XmlElement& parent, DrawingReadContext& ctx) {
  // Children that are no fill, such as prstGeom or ln, are passed over, and the first fill element
  // returns at once. A blipFill followed by a solidFill thus gives no fill.
  for (const XmlElement& c : ooxml::xml_child_elements(parent)) {
    const std::string& n = c.name;
    if (n == "noFill") return Fill{FillNone{}};
    if (n == "solidFill") return solid_from_color_child(&c, ctx);
    if (n == "gradFill") {
      warnings_push(ctx.sink, NewWarning("pptx.fill.gradient"));
      // Takes the first stop in document order, whatever its pos: red at 100000 listed before blue
      // at 0 gives red.
      return solid_from_color_child(ooxml::xml_find_descendant(c, "gs"), ctx);
    }
    if (n == "pattFill") {
      warnings_push(ctx.sink, NewWarning("pptx.fill.pattern"));
      return solid_from_color_child(ooxml::xml_child(c, "fgClr"), ctx);
    }
    if (n == "blipFill") {
      warnings_push(ctx.sink, NewWarning("pptx.fill.picture"));
      return Fill{FillNone{}};
    }
    if (n == "grpFill") {
      warnings_push(ctx.sink, NewWarning("pptx.fill.group"));
      return Fill{FillNone{}};
    }
  }
  return std::nullopt;
}

Line read_line(const XmlElement* ln, const std::optional<Line>& base, DrawingReadContext& ctx) {
  Line line = base.value_or(default_line());
  if (!ln) return line;
  // An unreadable width keeps the base's, while a negative one becomes 0: "abc" over 25400 stays
  // 25400, "-5" gives 0.
  if (auto w = ooxml::xml_attr(*ln, "w"))
    if (auto v = ooxml::xml_parse_i64(*w)) line.width = *v > 0 ? *v : 0;
  // An empty optional means no fill element, so the base fill stays; an explicit noFill does
  // replace it.
  if (auto fill = read_fill(*ln, ctx)) line.fill = *fill;
  if (const XmlElement* dash = ooxml::xml_child(*ln, "prstDash")) {
    // A prstDash without val means solid and still overrides the base's dash. Because this branch
    // is tested first, a prstDash also wins over a custDash that precedes it.
    std::string_view val = ooxml::xml_attr_val(*dash).value_or("solid");
    if (auto d = dash_from_token(val)) {
      line.dash = *d;
    } else {
      warnings_push(ctx.sink, NewWarning("pptx.line.dash").with_param("value", val));
      line.dash = LineDash::dash;
    }
  } else if (ooxml::xml_child(*ln, "custDash")) {
    warnings_push(ctx.sink, NewWarning("pptx.line.customDash"));
    line.dash = LineDash::dash;
  }
  if (auto cmpd = ooxml::xml_attr(*ln, "cmpd")) {
    if (auto c = compound_from_token(*cmpd)) {
      line.compound = *c;
    } else {
      warnings_push(ctx.sink, NewWarning("pptx.line.compound").with_param("value", *cmpd));
      // An unknown compound name resets to single and does not keep the base's value.
      line.compound = CompoundLine::single;
    }
  }
  return line;
}

ArrowEnd read_arrowhead(const XmlElement* ln, std::string_view end_name, DrawingReadContext& ctx) {
  ArrowEnd end;
  if (!ln) return end;
  const XmlElement* el = ooxml::xml_child(*ln, end_name);
  if (!el) return end;
  // A missing type means no arrowhead, but the sizes below are still read into the result.
  std::string_view type = ooxml::xml_attr(*el, "type").value_or("none");
  if (auto k = arrow_kind_from_token(type)) {
    end.kind = *k;
  } else {
    warnings_push(ctx.sink, NewWarning("pptx.line.arrowhead").with_param("kind", type));
    end.kind = ArrowKind::triangle;
  }
  end.width = size_from_attr(*el, "w");
  end.length = size_from_attr(*el, "len");
  return end;
}

std::pair<ArrowEnd, ArrowEnd> read_line_ends(const XmlElement* ln, DrawingReadContext& ctx) {
  // The head is read in its own statement before the tail, which fixes the order of their
  // warnings.
  ArrowEnd head = read_arrowhead(ln, "headEnd", ctx);
  ArrowEnd tail = read_arrowhead(ln, "tailEnd", ctx);
  return {head, tail};
}

namespace {

void write_arrow_end(DrawingWriteContext& ctx, std::string_view name, const ArrowEnd& end) {
  // An end of kind none writes no element, so its sizes are lost and it reads back as the plain
  // end.
  if (end.kind == ArrowKind::none) return;
  std::vector<ooxml::XmlWriteAttr> attrs{{"type", arrow_kind_token(end.kind)}};
  // Medium is left out because size_from_attr gives medium for a missing attribute.
  if (end.width != ArrowSize::medium) attrs.push_back({"w", size_token(end.width)});
  if (end.length != ArrowSize::medium) attrs.push_back({"len", size_token(end.length)});
  ooxml::xml_write_empty(ctx.xml, name, attrs);
}

}  // namespace

void write_fill(DrawingWriteContext& ctx, const Fill& fill) {
  if (const Color* c = std::get_if<Color>(&fill)) {
    ooxml::xml_write_start(ctx.xml, "a:solidFill");
    write_color(ctx, *c, 1.0);
    ooxml::xml_write_end(ctx.xml, "a:solidFill");
  } else {
    ooxml::xml_write_empty(ctx.xml, "a:noFill");
  }
}

void write_line(DrawingWriteContext& ctx, std::string_view element_name, const Line& line, const ArrowEnd& head,
                const ArrowEnd& tail) {
  std::string w = format_i64(line.width < 0 ? 0 : line.width);
  std::vector<ooxml::XmlWriteAttr> attrs{{"w", w}};
  if (line.compound != CompoundLine::single) attrs.push_back({"cmpd", compound_token(line.compound)});
  ooxml::xml_write_start(ctx.xml, element_name, attrs);
  // The schema fixes the order of these children: fill, dash, head end, tail end.
  write_fill(ctx, line.fill);
  ooxml::xml_write_empty(ctx.xml, "a:prstDash", {{"val", dash_token(line.dash)}});
  write_arrow_end(ctx, "a:headEnd", head);
  write_arrow_end(ctx, "a:tailEnd", tail);
  ooxml::xml_write_end(ctx.xml, element_name);
}

}  // namespace dravo::pptx
