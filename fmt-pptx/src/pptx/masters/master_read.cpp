#include "pptx/masters/master_read.hpp"

#include <string>
#include <vector>

#include "model/design/default_master.hpp"
#include "model/design/default_text_style.hpp"
#include "model/design/standard_records.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "model/patch/apply_patch.hpp"
#include "pptx/masters/layout_read.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/masters/placeholder_ph.hpp"
#include "pptx/shapes/placeholder_text_read.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/shapes/shape_tree_read.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

namespace {

constexpr BuiltinLayout kBuiltinOrder[] = {
    BuiltinLayout::title,      BuiltinLayout::titleContent,       BuiltinLayout::sectionHeader,
    BuiltinLayout::twoContent, BuiltinLayout::comparison,         BuiltinLayout::titleOnly,
    BuiltinLayout::blank,      BuiltinLayout::contentWithCaption, BuiltinLayout::pictureWithCaption,
    BuiltinLayout::verticalText, BuiltinLayout::verticalTitleText};

bool is_header_footer_kind(PlaceholderKind k) {
  return k == PlaceholderKind::dateTime || k == PlaceholderKind::footer || k == PlaceholderKind::slideNumber;
}

// The layout parts of the master: the id list first, then every further
// internal layout relationship, each part once.
std::vector<std::string> layout_parts(const ooxml::Package& pkg, std::string_view master_part, const XmlElement& root) {
  std::vector<std::string> out = collect_layout_id_targets(xml_child(root, "sldLayoutIdLst"), pkg, master_part);
  auto source = ooxml::part_name_from_str(master_part);
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, master_part);
  if (!rels || !source) return out;
  for (const ooxml::Relationship& r : *rels) {
    if (r.target_mode != ooxml::TargetMode::Internal) continue;
    std::string_view type = r.type;
    auto slash = type.rfind('/');
    if ((slash == std::string_view::npos ? type : type.substr(slash + 1)) != "slideLayout") continue;
    auto target = ooxml::resolve_relative_target(*source, r.target);
    if (!target) continue;
    bool seen = false;
    for (const std::string& s : out) seen = seen || s == target->str();
    if (!seen) out.push_back(target->str());
  }
  return out;
}

}  // namespace

std::expected<void, PptxError> read_master(ReadContext& ctx, std::string_view part) {
  auto bytes = ooxml::package_get_part(ctx.package, part);
  if (!bytes) return {};
  part_set_insert(ctx.visited, std::string(part));
  auto parsed = ooxml::xml_parse_document(bytes->data, part, bytes->xml_tree_limit);
  if (!parsed) return std::unexpected(part_parse_error(std::move(parsed.error())));
  const XmlElement& root = *parsed;
  Presentation& p = ctx.presentation;
  const SlideMaster defaults = default_master(p.slide_size.width, p.slide_size.height);

  SlideMaster master;
  master.color_map = read_color_map(xml_child(root, "clrMap"));
  DrawingReadContext dctx{ctx.warnings, master.color_map};

  const XmlElement* c_sld = xml_child(root, "cSld");
  master.background = read_part_background(ctx, c_sld, part, master.color_map).value_or(default_master_background());
  master.name = c_sld ? std::string(xml_attr(*c_sld, "name").value_or("")) : std::string();
  master.text_styles = read_text_styles(xml_child(root, "txStyles"), dctx);
  master.guides = read_ext_guides(root);

  std::vector<HeaderFooterSource> sources;
  const XmlElement* sp_tree = c_sld ? xml_child(*c_sld, "spTree") : nullptr;
  if (sp_tree) {
    for (const XmlElement& shape : ooxml::xml_child_elements(*sp_tree)) {
      if (shape.name != "sp") continue;
      const XmlElement* ph = placeholder_ph(shape);
      if (!ph) continue;
      std::string_view ph_type = xml_attr(*ph, "type").value_or("obj");
      auto kind = placeholder_kind_from_type(ph_type, false);
      if (!kind) {
        warnings_push(ctx.warnings, NewWarning("pptx.master.placeholderType").with_param("phType", ph_type));
        continue;
      }
      PlaceholderDef def;
      def.kind = *kind;
      if (const XmlElement* xfrm = shape_xfrm(shape)) def.transform = placeholder_frame(*xfrm, ctx.warnings);
      else if (const PlaceholderDef* d = find_placeholder_by_type(defaults.placeholders, *kind)) def.transform = d->transform;
      auto [style_run, style_para] = placeholder_text_style(master.text_styles, *kind);
      const XmlElement* tx_body = xml_child(shape, "txBody");
      LevelStyle own = read_list_style_level1(tx_body, dctx);
      if (is_header_footer_kind(*kind) && !own.run.size)
        if (auto sz = first_run_size(tx_body)) own.run.size = *sz;
      std::tie(def.body_defaults, def.vertical) =
          read_placeholder_body_props(tx_body, placeholder_body_defaults(), xml_attr(*ph, "orient") == "vert", dctx);
      if (is_header_footer_kind(*kind)) {
        auto [text, field] = read_placeholder_text(shape, ctx.warnings);
        sources.push_back({std::move(text), *kind, std::move(field)});
      }
      auto idx = xml_attr(*ph, "idx");
      def.idx = (idx ? ooxml::xml_parse_u32(*idx) : std::nullopt).value_or(0);
      def.run_defaults = run_props_merged(style_run, own.run);
      def.paragraph_defaults = overlay_paragraph_props(style_para, own.paragraph);
      def.text_only = ph_type == "body";
      def.prompt = read_placeholder_prompt(shape, *ph);
      def.levels = read_list_style_levels(tx_body, dctx);
      master.placeholders.push_back(std::move(def));
    }
    master.shapes = read_design_shape_tree(ctx, part, *sp_tree, master.color_map);
  }

  // The default placeholders the file lacks keep only what they set beyond
  // the default text style, on top of the file's text style.
  const TextStyles default_styles = default_text_style();
  const std::size_t read_count = master.placeholders.size();
  for (const PlaceholderDef& d : defaults.placeholders) {
    bool have = false;
    for (std::size_t i = 0; i < read_count; ++i) have = have || master.placeholders[i].kind == d.kind;
    if (have) continue;
    TextStyleList list = text_style_list_for(placeholder_class(d.kind));
    LevelStyle base = master_text_level(default_styles, list, 0);
    LevelStyle file = master_text_level(master.text_styles, list, 0);
    PlaceholderDef added = d;
    added.paragraph_defaults =
        overlay_paragraph_props(file.paragraph, paragraph_props_difference(d.paragraph_defaults, base.paragraph));
    added.run_defaults = run_props_merged(file.run, run_props_difference(d.run_defaults, base.run));
    master.placeholders.push_back(std::move(added));
  }

  // The layouts read next see this master.
  p.master = master;

  std::vector<Layout> layouts;
  bool title_hides = false;
  for (const std::string& layout_part : layout_parts(ctx.package, part, root)) {
    auto read = read_layout(ctx, layout_part, master, layouts, master.color_map);
    if (!read) return std::unexpected(std::move(read.error()));
    if (!*read) continue;
    LayoutRead& lr = **read;
    sources.insert(sources.end(), lr.header_footer_sources.begin(), lr.header_footer_sources.end());
    if (lr.layout.kind == LayoutKind(BuiltinLayout::title) && lr.hides_all_header_footer) title_hides = true;
    ctx.layout_part_map.insert_or_assign(layout_part, ReadLayout{ctx.design_id, lr.layout.kind});
    layouts.push_back(std::move(lr.layout));
  }
  const std::size_t file_layouts = layouts.size();
  for (BuiltinLayout k : kBuiltinOrder) {
    bool have = false;
    for (std::size_t i = 0; i < file_layouts; ++i) have = have || layouts[i].kind == LayoutKind(k);
    if (have) continue;
    ctx.added_layout_kinds.insert(LayoutKind(k));
    layouts.push_back(standard_layout(LayoutKind(k), master, p.slide_size.width, p.slide_size.height));
  }

  master.header_footer = read_master_header_footer(xml_child(root, "hf"), sources, title_hides);
  p.master = std::move(master);
  p.layouts = std::move(layouts);
  return {};
}

}  // namespace dravo::pptx
