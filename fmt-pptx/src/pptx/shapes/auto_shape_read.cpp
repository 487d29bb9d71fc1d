#include "pptx/shapes/auto_shape_read.hpp"

#include <algorithm>
#include <utility>

#include "model/design/default_master.hpp"
#include "coremodel/geometry/connector.hpp"
#include "ooxml/xml/values.hpp"
#include "model/patch/text_upkeep.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/shapes/shape_frame_read.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

std::optional<std::int64_t> attr_i64(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  return v ? ooxml::xml_parse_i64(*v) : std::nullopt;
}

std::optional<std::uint32_t> attr_u32(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  return v ? ooxml::xml_parse_u32(*v) : std::nullopt;
}

const XmlElement* child_of(const XmlElement* el, std::string_view name) {
  return el ? ooxml::xml_child(*el, name) : nullptr;
}

// The frame of the shape's spPr/xfrm in the group space, when it has one.
std::optional<Transform> own_frame(const XmlElement* sp_pr, const GroupSpace& space, WarningSink& sink) {
  const XmlElement* xfrm = child_of(sp_pr, "xfrm");
  if (!xfrm) return std::nullopt;
  return map_frame(read_xfrm(*xfrm, &sink), space);
}

// The body defaults of a placeholder of a known kind: the layout's
// matching placeholder, else the current master's of that type.
BodyProps placeholder_body_defaults_for(const Presentation& p, const ShapeTreeContext& tree_ctx,
                                        PlaceholderKind kind, std::optional<std::uint32_t> idx) {
  const PlaceholderDef* def = find_master_placeholder(tree_ctx.layout.placeholders, kind, idx);
  if (!def) def = find_placeholder_by_type(p.master.placeholders, kind);
  return def ? def->body_defaults : default_body_props();
}

}  // namespace

ShapeStyleRefs read_shape_style(const XmlElement* style, DrawingReadContext& ctx) {
  ShapeStyleRefs refs;
  if (!style) return refs;
  if (const XmlElement* fill_ref = ooxml::xml_child(*style, "fillRef")) {
    if (auto idx = attr_i64(*fill_ref, "idx"); idx && *idx > 0) refs.fill_color = read_color_choice(*fill_ref, ctx);
  }
  if (const XmlElement* ln_ref = ooxml::xml_child(*style, "lnRef")) {
    auto idx = attr_i64(*ln_ref, "idx");
    if (idx && *idx > 0) {
      if (auto color = read_color_choice(*ln_ref, ctx)) {
        std::int64_t width = *idx == 1 ? 6350 : *idx == 2 ? 12700 : 19050;
        refs.line = Line{solid_fill(*color), width, LineDash::solid, CompoundLine::single};
      }
    }
  }
  if (const XmlElement* font_ref = ooxml::xml_child(*style, "fontRef")) refs.text_color = read_color_choice(*font_ref, ctx);
  if (const XmlElement* effect_ref = ooxml::xml_child(*style, "effectRef")) {
    if (auto idx = attr_i64(*effect_ref, "idx")) refs.effect = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*idx, 0, 3));
  }
  return refs;
}

const XmlElement* shape_placeholder_element(const XmlElement& shape) {
  const XmlElement* nv = first_nv_element(shape);
  return child_of(child_of(nv, "nvPr"), "ph");
}

std::string_view placeholder_type_text(const XmlElement& ph) { return ooxml::xml_attr(ph, "type").value_or("obj"); }

bool layout_is_title(const ShapeTreeContext& tree_ctx) {
  return tree_ctx.layout.kind.builtin() == std::optional<BuiltinLayout>(BuiltinLayout::title);
}

std::optional<Transform> inherit_placeholder_frame(const Presentation& presentation, const XmlElement& ph,
                                                   std::optional<PlaceholderKind> kind,
                                                   const ShapeTreeContext& tree_ctx) {
  if (!kind) kind = placeholder_kind_from_type(placeholder_type_text(ph), false);
  if (!kind) return std::nullopt;
  std::optional<std::uint32_t> idx = attr_u32(ph, "idx");  // 0 counts here
  const PlaceholderDef* def = nullptr;
  if (tree_ctx.slide_layout) def = find_master_placeholder(tree_ctx.slide_layout->placeholders, *kind, idx);
  if (!def) def = find_master_placeholder(tree_ctx.layout.placeholders, *kind, idx);
  if (!def) def = find_placeholder_by_type(presentation.master.placeholders, *kind);
  if (!def) return std::nullopt;
  return def->transform;
}

std::optional<Shape> read_auto_shape(ReadContext& ctx, const XmlElement& sp, const GroupSpace& space,
                                     const ShapeTreeContext& tree_ctx) {
  DrawingReadContext dctx = drawing_context(ctx, tree_ctx);
  Shape shape = start_shape(sp, "nvSpPr");

  const XmlElement* ph = shape_placeholder_element(sp);
  std::optional<PlaceholderKind> kind;
  std::optional<std::uint32_t> idx;
  if (ph) {
    std::string_view type = placeholder_type_text(*ph);
    kind = placeholder_kind_from_type(type, layout_is_title(tree_ctx));
    if (!kind) warnings_push(ctx.warnings, NewWarning("pptx.placeholder.plainText").with_param("phType", type));
    if (auto i = attr_u32(*ph, "idx"); i && *i != 0) idx = i;
  }

  const XmlElement* sp_pr = ooxml::xml_child(sp, "spPr");
  ShapeStyleRefs style = read_shape_style(ooxml::xml_child(sp, "style"), dctx);

  std::optional<Transform> frame = own_frame(sp_pr, space, ctx.warnings);
  if (!frame && ph) frame = inherit_placeholder_frame(ctx.presentation, *ph, kind, tree_ctx);
  if (!frame) {
    warnings_push(ctx.warnings, NewWarning("pptx.shape.noPosition"));
    return std::nullopt;
  }
  shape.transform = *frame;

  auto [geometry, adjust] = read_geometry(sp_pr, static_cast<double>(frame->w), static_cast<double>(frame->h),
                                          ctx.warnings);

  std::optional<Fill> fill = sp_pr ? read_fill(*sp_pr, dctx) : std::nullopt;
  if (!fill && style.fill_color) fill = solid_fill(*style.fill_color);
  shape.fill = fill.value_or(Fill{FillNone{}});

  const XmlElement* ln = child_of(sp_pr, "ln");
  shape.line = read_line(ln, style.line, dctx);
  ArrowEnd head = read_arrowhead(ln, "headEnd", dctx);
  ArrowEnd tail = read_arrowhead(ln, "tailEnd", dctx);
  bool arrows = !head.is_plain() || !tail.is_plain();

  BodyProps defaults = kind ? placeholder_body_defaults_for(ctx.presentation, tree_ctx, *kind, idx) : default_body_props();
  std::optional<TextBody> text;
  if (const XmlElement* tx_body = ooxml::xml_child(sp, "txBody")) {
    text = read_text_body(*tx_body, defaults, dctx);
  } else if (kind) {
    text = TextBody{.props = defaults, .paragraphs = {}};
  }
  bool is_line = geometry.kind == PresetKind::line;
  if (is_line && text && text_body_is_blank(*text)) text.reset();

  if (!kind && is_line && !text && arrows) {
    Connector c;
    c.kind = ConnectorKind::straight;
    c.bends = 2;
    c.head = head;
    c.tail = tail;
    shape.kind = std::move(c);
  } else {
    if (arrows) warnings_push(ctx.warnings, NewWarning("pptx.connector.arrowheads"));
    shape.kind = ShapeAuto{std::move(geometry), std::move(adjust), std::move(text)};
  }
  shape.text_color = style.text_color;
  shape.effect_ref = style.effect;
  shape.placeholder = kind;
  if (kind) shape.placeholder_idx = idx;
  return shape;
}

std::optional<Shape> read_connector(ReadContext& ctx, const XmlElement& cxn, const GroupSpace& space,
                                    const ShapeTreeContext& tree_ctx) {
  DrawingReadContext dctx = drawing_context(ctx, tree_ctx);
  Shape shape = start_shape(cxn, "nvCxnSpPr");
  const XmlElement* sp_pr = ooxml::xml_child(cxn, "spPr");
  std::optional<Transform> frame = own_frame(sp_pr, space, ctx.warnings);
  if (!frame) {
    warnings_push(ctx.warnings, NewWarning("pptx.shape.noPosition"));
    return std::nullopt;
  }
  shape.transform = *frame;

  Connector c;
  const XmlElement* prst_geom = child_of(sp_pr, "prstGeom");
  std::optional<std::string_view> prst = prst_geom ? ooxml::xml_attr(*prst_geom, "prst") : std::nullopt;
  if (prst) {
    if (auto k = connector_kind_from_preset_name(*prst)) {
      c.kind = k->first;
      c.bends = c.kind == ConnectorKind::straight ? 2 : k->second;
    } else {
      warnings_push(ctx.warnings, NewWarning("pptx.connector.kind").with_param("kind", *prst));
    }
  }
  if (child_of(sp_pr, "custGeom")) warnings_push(ctx.warnings, NewWarning("pptx.connector.customGeometry"));
  if (prst) {
    static constexpr std::string_view kNames[] = {"adj1", "adj2", "adj3"};
    std::vector<std::pair<std::string_view, std::int64_t>> permitted;
    if (c.kind != ConnectorKind::straight) {
      std::size_t n = static_cast<std::size_t>(c.bends) + 1;  // the N of the preset name
      for (std::size_t i = 0; i + 2 < n && i < 3; ++i) permitted.push_back({kNames[i], 50000});
    }
    c.adjust = read_adjust_values(*prst_geom, permitted, *prst, ctx.warnings);
  }

  ShapeStyleRefs style = read_shape_style(ooxml::xml_child(cxn, "style"), dctx);
  std::optional<Fill> fill = sp_pr ? read_fill(*sp_pr, dctx) : std::nullopt;
  shape.fill = fill.value_or(Fill{FillNone{}});
  const XmlElement* ln = child_of(sp_pr, "ln");
  shape.line = read_line(ln, style.line, dctx);
  std::tie(c.head, c.tail) = read_line_ends(ln, dctx);

  const XmlElement* c_nv = child_of(ooxml::xml_child(cxn, "nvCxnSpPr"), "cNvCxnSpPr");
  auto attach = [&](std::string_view name) -> std::optional<Attach> {
    const XmlElement* el = child_of(c_nv, name);
    if (!el) return std::nullopt;
    auto id = attr_u32(*el, "id");
    if (!id) return std::nullopt;
    return Attach{*id, attr_u32(*el, "idx").value_or(0)};
  };
  c.start = attach("stCxn");
  c.end = attach("endCxn");

  bool plain_line = !prst || *prst == "line";
  if (plain_line && !c.start && !c.end && c.head.is_plain() && c.tail.is_plain()) {
    shape.kind = ShapeAuto{Preset(PresetKind::line), {}, std::nullopt};
  } else {
    shape.kind = std::move(c);
  }
  return shape;
}

}  // namespace dravo::pptx
