#include "pptx/masters/layout_read.hpp"

#include <cmath>
#include <string>

#include "model/design/default_master.hpp"
#include "model/design/layouts.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "model/patch/apply_patch.hpp"
#include "pptx/drawing/element_lists.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/masters/placeholder_ph.hpp"
#include "pptx/shapes/placeholder_text_read.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "pptx/drawing/ext_list.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

namespace {

bool attr_true_unless_false(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  auto b = v ? ooxml::xml_parse_bool(*v) : std::nullopt;
  return b.value_or(true);
}

std::uint32_t idx_of(const XmlElement& ph) {
  auto v = xml_attr(ph, "idx");
  auto n = v ? ooxml::xml_parse_u32(*v) : std::nullopt;
  return n.value_or(0);
}

bool is_header_footer_kind(PlaceholderKind k) {
  return k == PlaceholderKind::dateTime || k == PlaceholderKind::footer || k == PlaceholderKind::slideNumber;
}

// The kind a layout takes beside the existing ones.
std::pair<LayoutKind, std::string> decide_kind(std::optional<LayoutKind> typed, std::string_view csld_name,
                                               std::span<const Layout> existing) {
  if (typed) {
    bool taken = false;
    for (const Layout& l : existing) taken = taken || l.kind == *typed;
    if (!taken) {
      std::string name = csld_name == layout_kind_display_name(*typed) ? std::string() : std::string(csld_name);
      return {*typed, name};
    }
  }
  std::string base = csld_name.empty() ? std::string("Custom Layout") : std::string(csld_name);
  auto free = [&](const std::string& text) {
    for (const Layout& l : existing)
      if (const std::string* n = l.kind.custom_name(); n && *n == text) return false;
    return true;
  };
  std::string candidate = base;
  // At most one candidate per existing layout can be taken.
  for (std::size_t n = 2; !free(candidate) && n <= existing.size() + 2; ++n) candidate = base + " " + std::to_string(n);
  return {LayoutKind::custom(candidate), std::string()};
}

}  // namespace

Transform placeholder_frame(const XmlElement& xfrm, WarningSink& sink) {
  XfrmData d = read_xfrm(xfrm, &sink);
  Transform t;
  t.x = d.x;
  t.y = d.y;
  t.w = d.cx;
  t.h = d.cy;
  double deg = std::fmod(static_cast<double>(d.rot) / 60000.0, 360.0);
  if (deg < 0) deg += 360.0;
  t.rotation_deg = deg == 0 ? 0.0 : deg;
  t.flip_h = d.flip_h;
  t.flip_v = d.flip_v;
  return t;
}

const XmlElement* shape_xfrm(const XmlElement& shape) {
  const XmlElement* sp_pr = xml_child(shape, "spPr");
  return sp_pr ? xml_child(*sp_pr, "xfrm") : nullptr;
}

std::vector<Guide> read_ext_guides(const XmlElement& el) { return collect_ext_guides(ext_list_children(el, "sldGuideLst")); }

std::optional<Background> read_part_background(ReadContext& ctx, const XmlElement* c_sld, std::string_view part,
                                               const ColorMap& color_map) {
  const XmlElement* bg = c_sld ? xml_child(*c_sld, "bg") : nullptr;
  if (!bg) return std::nullopt;
  return read_background(ctx, *bg, part, color_map);
}

PptxError part_parse_error(ooxml::PackageError e) { return pptx_error_from_package(std::move(e)); }

std::expected<std::optional<LayoutRead>, PptxError> read_layout(ReadContext& ctx, std::string_view part,
                                                                const SlideMaster& master,
                                                                std::span<const Layout> existing,
                                                                const ColorMap& color_map) {
  auto bytes = ooxml::package_get_part(ctx.package, part);
  if (!bytes) return std::optional<LayoutRead>{};
  part_set_insert(ctx.visited, std::string(part));
  auto parsed = ooxml::xml_parse_document(bytes->data, part, bytes->xml_tree_limit);
  if (!parsed) return std::unexpected(part_parse_error(std::move(parsed.error())));
  const XmlElement& root = *parsed;
  // A layout may map the four logical colours its own way: its markup and
  // the slides under it then read through that map.
  std::optional<ColorMap> own_map;
  if (const XmlElement* ovr = xml_child(root, "clrMapOvr"))
    if (const XmlElement* mapping = xml_child(*ovr, "overrideClrMapping"))
      if (ColorMap m = read_color_map(mapping); !(m == color_map)) own_map = m;
  const ColorMap& map = own_map ? *own_map : color_map;
  DrawingReadContext dctx{ctx.warnings, map};

  const XmlElement* c_sld = xml_child(root, "cSld");
  std::string_view csld_name = c_sld ? xml_attr(*c_sld, "name").value_or("") : "";
  std::string_view type = xml_attr(root, "type").value_or("cust");
  auto typed = layout_kind_from_pptx_type(type);

  LayoutRead out;
  Layout& layout = out.layout;
  std::tie(layout.kind, layout.name) = decide_kind(typed, csld_name, existing);
  layout.show_master_shapes = attr_true_unless_false(root, "showMasterSp");
  layout.guides = read_ext_guides(root);
  layout.color_map = own_map;
  layout.background = read_part_background(ctx, c_sld, part, map);

  const bool title_flag = layout.kind == LayoutKind(BuiltinLayout::title);
  const XmlElement* sp_tree = c_sld ? xml_child(*c_sld, "spTree") : nullptr;
  if (sp_tree) {
    for (const XmlElement& shape : ooxml::xml_child_elements(*sp_tree)) {
      if (shape.name != "sp" && shape.name != "pic") continue;
      const XmlElement* ph = placeholder_ph(shape);
      if (!ph) continue;
      std::string_view ph_type = xml_attr(*ph, "type").value_or("obj");
      auto kind = placeholder_kind_from_type(ph_type, title_flag);
      if (!kind) {
        warnings_push(ctx.warnings, NewWarning("pptx.layout.placeholderType").with_param("phType", ph_type));
        continue;
      }
      const PlaceholderDef* from = find_placeholder_by_type(master.placeholders, *kind);
      PlaceholderDef def;
      def.kind = *kind;
      if (const XmlElement* xfrm = shape_xfrm(shape)) {
        def.transform = placeholder_frame(*xfrm, ctx.warnings);
      } else if (from && !(from->transform == Transform{})) {
        def.transform = from->transform;
      } else {
        warnings_push(ctx.warnings, NewWarning("pptx.layout.placeholderNoPosition"));
        continue;
      }
      RunProperties base_run;
      TextParagraphProps base_para;
      if (from) {
        base_run = from->run_defaults;
        base_para = from->paragraph_defaults;
      } else {
        std::tie(base_run, base_para) = placeholder_text_style(master.text_styles, *kind);
      }
      // The master's colours, read under its map, as this layout's map names them.
      base_run = run_props_under_map(std::move(base_run), color_map, map);
      const XmlElement* tx_body = xml_child(shape, "txBody");
      LevelStyle own = read_list_style_level1(tx_body, dctx);
      if (is_header_footer_kind(*kind) && !own.run.size)
        if (auto sz = first_run_size(tx_body)) own.run.size = *sz;
      BodyProps body_start = from ? from->body_defaults : placeholder_body_defaults();
      std::tie(def.body_defaults, def.vertical) =
          read_placeholder_body_props(tx_body, body_start, xml_attr(*ph, "orient") == "vert", dctx);
      if (is_header_footer_kind(*kind)) {
        auto [text, field] = read_placeholder_text(shape, ctx.warnings);
        out.header_footer_sources.push_back({std::move(text), *kind, std::move(field)});
      }
      def.idx = idx_of(*ph);
      def.run_defaults = run_props_merged(base_run, own.run);
      def.paragraph_defaults = overlay_paragraph_props(base_para, own.paragraph);
      def.text_only = ph_type == "body";
      def.prompt = read_placeholder_prompt(shape, *ph);
      def.levels = read_list_style_levels(tx_body, dctx);
      layout.placeholders.push_back(std::move(def));
    }
    layout.shapes = read_design_shape_tree(ctx, part, *sp_tree, map);
  }

  if (const XmlElement* hf = xml_child(root, "hf")) {
    HfFlags f = read_hf_flags(hf);
    out.hides_all_header_footer = !f.dt && !f.ftr && !f.sld_num;
  }
  return std::optional<LayoutRead>(std::move(out));
}

}  // namespace dravo::pptx
