#include "pptx/shapes/part_shapes_read.hpp"

#include <utility>

#include "model/design/layouts.hpp"
#include "json/json.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/shape_tree_read.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

constexpr std::int64_t kDefaultWidth = 12192000;
constexpr std::int64_t kDefaultHeight = 6858000;

// The slide size of the presentation part, the default without one.
std::pair<std::int64_t, std::int64_t> slide_size(const ooxml::Package& pkg) {
  std::pair<std::int64_t, std::int64_t> size{kDefaultWidth, kDefaultHeight};
  auto main = ooxml::package_main_document_part(pkg);
  if (!main) return size;
  auto part = ooxml::package_get_part(pkg, main->view());
  if (!part) return size;
  auto root = ooxml::xml_parse_document(part->data, main->view(), part->xml_tree_limit);
  const XmlElement* sz = root ? ooxml::xml_child(*root, "sldSz") : nullptr;
  if (!sz) return size;
  std::int64_t w = ooxml::xml_attr_i64_or_zero(*sz, "cx"), h = ooxml::xml_attr_i64_or_zero(*sz, "cy");
  if (w > 0 && h > 0) size = {w, h};
  return size;
}

// The kind of the layout a slide part names, or of the layout part itself.
LayoutKind part_layout_kind(const ooxml::Package& pkg, std::string_view part, const XmlElement& root) {
  auto kind_of = [](const XmlElement& layout_root) -> std::optional<LayoutKind> {
    if (layout_root.name != "sldLayout") return std::nullopt;
    return layout_kind_from_pptx_type(ooxml::xml_attr(layout_root, "type").value_or("obj"));
  };
  if (auto k = kind_of(root)) return *k;
  if (auto layout = read_related_xml(pkg, part, "slideLayout"))
    if (auto k = kind_of(*layout)) return *k;
  return BuiltinLayout::titleContent;
}

}  // namespace

std::expected<PartShapes, std::string> read_part_shapes(ooxml::Package package, std::string_view part) {
  auto view = ooxml::package_get_part(package, part);
  if (!view) return std::unexpected("no part " + std::string(part));
  auto root = ooxml::xml_parse_document(view->data, part, view->xml_tree_limit);
  if (!root) return std::unexpected(ooxml::package_error_message(root.error()));
  const XmlElement* c_sld = ooxml::xml_child(*root, "cSld");
  const XmlElement* sp_tree = c_sld ? ooxml::xml_child(*c_sld, "spTree") : nullptr;
  if (!sp_tree) return std::unexpected("no p:cSld/p:spTree in " + std::string(part));

  auto [w, h] = slide_size(package);
  PartShapes out{.shapes = {}, .warnings = {}, .presentation = presentation_with_size(w, h)};
  WarningSink sink;
  VisitedParts visited;
  ReadContext ctx{.default_table_style = std::nullopt, .design_id = std::nullopt, .package = package,
                  .presentation = out.presentation, .warnings = sink, .visited = visited};
  ShapeTreeContext tree_ctx{.layout = clone_layout(out.presentation, part_layout_kind(package, part, *root)),
                            .slide_layout = std::nullopt, .part = std::string(part)};
  if (const XmlElement* clr_map = ooxml::xml_child(*root, "clrMap")) tree_ctx.color_map = read_color_map(clr_map);

  out.shapes = read_shape_tree(ctx, *sp_tree, GroupSpace{}, tree_ctx);
  RidLinkResolver resolver = rid_link_resolver(package, std::string(part));
  for_each_hyperlink(out.shapes, [&](std::optional<Hyperlink>& slot) { resolve_rid_link(resolver, sink, slot); });
  ShapeIdMap ids;
  for (Shape& s : out.shapes) renumber_shape(out.presentation, s, ids);
  if (remap_connector_attachments(out.shapes, ids)) warnings_push(sink, NewWarning("pptx.connector.missingShapes"));
  complete_placeholder_indices(out.shapes, tree_ctx.layout.placeholders);
  out.warnings = finish_warnings(std::move(sink)).warnings;
  return out;
}

std::string shapes_to_json(const std::vector<Shape>& shapes) { return json::to_json(shapes); }

std::expected<std::vector<Shape>, std::string> shapes_from_json(std::string_view text) {
  return json::read_json_text_or_message<std::vector<Shape>>(text);
}

std::string part_shapes_json(const PartShapes& read) {
  std::string out = "{\"shapes\":";
  out += shapes_to_json(read.shapes);
  out += ",\"warnings\":[";
  for (std::size_t i = 0; i < read.warnings.size(); ++i) {
    if (i) out += ',';
    append_warning_json(out, read.warnings[i]);
  }
  out += "]}";
  return out;
}

}  // namespace dravo::pptx
