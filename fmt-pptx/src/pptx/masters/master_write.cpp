#include "pptx/masters/master_write.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "base/try.hpp"
#include "model/design/default_master.hpp"
#include "model/design/layouts.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/write_package.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/theme/theme_xml.hpp"
#include "pptx/package/package_names.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::pptx {
namespace {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

constexpr std::string_view kMasterGuidesUri = "{27BBF7A9-308A-43DC-89C8-2F10F3537804}";
constexpr std::string_view kLayoutGuidesUri = "{DCECCB84-F9BA-43D5-87BE-67443E8EF086}";

std::string rel_id(std::uint64_t n) { return "rId" + format_i64(static_cast<std::int64_t>(n)); }

void start_root(ooxml::XmlWriter& w, std::string_view root, std::vector<ooxml::XmlWriteAttr> extra = {}) {
  std::vector<ooxml::XmlWriteAttr> attrs{{"xmlns:a", names::kNsA}, {"xmlns:r", names::kNsR}, {"xmlns:p", names::kNsP}};
  attrs.insert(attrs.end(), extra.begin(), extra.end());
  xml_write_start(w, root, attrs);
}

std::expected<void, PptxError> write_shapes(PartWriter& pw, std::span<const Shape> shapes) {
  for (const Shape& s : shapes)
    TRY(write_shape(pw, s));
  return {};
}

bool frame_differs(const Transform& a, const Transform& b) {
  return a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || a.rotation_deg != b.rotation_deg ||
         a.flip_h != b.flip_h || a.flip_v != b.flip_v;
}

void write_guides_ext_list(ooxml::XmlWriter& w, std::string_view uri, std::span<const Guide> guides) {
  if (guides.empty()) return;
  xml_write_start(w, "p:extLst");
  write_guide_extension(w, uri, "p15:sldGuideLst", guides);
  xml_write_end(w, "p:extLst");
}

}  // namespace

std::int64_t guide_position(std::int64_t emu) {
  const double v = std::round(static_cast<double>(emu) / 1587.5);
  constexpr double kMax = 9223372036854775807.0;  // 2^63 as a double
  if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

void write_guide_extension(ooxml::XmlWriter& w, std::string_view uri, std::string_view list_element,
                           std::span<const Guide> guides) {
  if (guides.empty()) return;
  xml_write_start(w, "p:ext", {{"uri", uri}});
  xml_write_start(w, list_element, {{"xmlns:p15", names::kNsP15}});
  std::int64_t n = 0;
  for (const Guide& g : guides) {
    const std::string id = format_i64(++n);
    const std::string pos = format_i64(guide_position(g.pos));
    if (g.orient == GuideOrient::horizontal)
      xml_write_start(w, "p15:guide", {{"id", id}, {"orient", "horz"}, {"pos", pos}, {"userDrawn", "1"}});
    else
      xml_write_start(w, "p15:guide", {{"id", id}, {"pos", pos}, {"userDrawn", "1"}});
    xml_write_start(w, "p15:clr");
    xml_write_empty(w, "a:srgbClr", {{"val", g.color ? std::string_view(*g.color) : std::string_view("FBAE40")}});
    xml_write_end(w, "p15:clr");
    xml_write_end(w, "p15:guide");
  }
  xml_write_end(w, list_element);
  xml_write_end(w, "p:ext");
}

std::expected<PartOutput, PptxError> write_slide_master(const Presentation& doc, const DesignEntry& entry,
                                                        PackageWriteContext& ctx) {
  const SlideMaster& master = *entry.master;
  const std::size_t count = entry.layouts.size();
  ooxml::Relationships rels;
  for (std::size_t i = 1; i <= count; ++i)
    ooxml::push_relationship_owned(
        rels, names::kRelSlideLayout,
        "../slideLayouts/slideLayout" + format_i64(static_cast<std::int64_t>(entry.layout_offset + i)) + ".xml",
        ooxml::TargetMode::Internal);
  ooxml::push_relationship_owned(rels, names::kRelTheme, "../theme/theme" + format_i64(entry.master_number) + ".xml",
                                 ooxml::TargetMode::Internal);
  PartWriter pw = new_part_writer(doc, std::move(rels), ctx, master.shapes);
  auto& w = pw.xml();
  start_root(w, "p:sldMaster");
  if (master.name.empty())
    xml_write_start(w, "p:cSld");
  else
    xml_write_start(w, "p:cSld", {{"name", master.name}});
  TRY(write_background(pw, master.background));
  write_group_tree_start(w);
  TRY(write_shapes(pw, master.shapes));
  for (const PlaceholderDef& p : master.placeholders) {
    const LevelStyle level = master_text_level(master.text_styles, text_style_list_for(p.kind), 0);
    PlaceholderWriteRequest req;
    req.reference_paragraph = level.paragraph;
    req.reference_run = level.run;
    req.placeholder = p;
    req.header_footer = master.header_footer;
    req.id = pw.next_xml_id++;
    req.write_frame = true;
    req.master = true;
    write_layout_placeholder(pw.draw, req);
  }
  xml_write_end(w, "p:spTree");
  xml_write_end(w, "p:cSld");
  write_color_map(pw.draw, master.color_map);
  xml_write_start(w, "p:sldLayoutIdLst");
  for (std::size_t i = 1; i <= count; ++i)
    xml_write_empty(w, "p:sldLayoutId",
                    {{"id", std::to_string(entry.master_id + i)}, {"r:id", rel_id(i)}});
  xml_write_end(w, "p:sldLayoutIdLst");
  const HeaderFooter& hf = master.header_footer;
  xml_write_empty(w, "p:hf",
                  {{"sldNum", hf.slide_number ? "1" : "0"},
                   {"hdr", "0"},
                   {"ftr", hf.footer ? "1" : "0"},
                   {"dt", std::holds_alternative<HfDateOff>(hf.date) ? "0" : "1"}});
  write_text_styles(pw.draw, master.text_styles);
  write_guides_ext_list(w, kMasterGuidesUri, master.guides);
  xml_write_end(w, "p:sldMaster");
  return finish_part(std::move(pw));
}

std::expected<PartOutput, PptxError> write_slide_layout(const Presentation& doc, const DesignEntry& entry,
                                                        const Layout& layout, PackageWriteContext& ctx) {
  const SlideMaster& master = *entry.master;
  ooxml::Relationships rels;
  ooxml::push_relationship_owned(rels, names::kRelSlideMaster,
                                 "../slideMasters/slideMaster" + format_i64(entry.master_number) + ".xml",
                                 ooxml::TargetMode::Internal);
  ColorMapScope scope(ctx, layout.color_map.value_or(master.color_map));
  PartWriter pw = new_part_writer(doc, std::move(rels), ctx, layout.shapes);
  auto& w = pw.xml();
  if (layout.show_master_shapes)
    start_root(w, "p:sldLayout", {{"type", layout_pptx_type(layout.kind)}, {"preserve", "1"}});
  else
    start_root(w, "p:sldLayout", {{"type", layout_pptx_type(layout.kind)}, {"preserve", "1"}, {"showMasterSp", "0"}});
  xml_write_start(w, "p:cSld", {{"name", layout_display_name(layout)}});
  if (layout.background)
    TRY(write_background(pw, *layout.background));
  write_group_tree_start(w);
  TRY(write_shapes(pw, layout.shapes));
  for (const PlaceholderDef& p : layout.placeholders) {
    PlaceholderWriteRequest req;
    if (const PlaceholderDef* inherited = find_placeholder_by_type(master.placeholders, p.kind)) {
      req.reference_paragraph = inherited->paragraph_defaults;
      req.reference_run = inherited->run_defaults;
      req.reference_body = inherited->body_defaults;
      req.write_frame = frame_differs(p.transform, inherited->transform);
    } else {
      auto [run, paragraph] = placeholder_text_style(master.text_styles, p.kind);
      req.reference_paragraph = std::move(paragraph);
      req.reference_run = std::move(run);
      req.reference_body = BodyProps{};
      req.write_frame = true;
    }
    // What the layout inherits is written against its own map.
    if (layout.color_map)
      req.reference_run = run_props_under_map(std::move(req.reference_run), master.color_map, *layout.color_map);
    req.placeholder = p;
    req.header_footer = master.header_footer;
    req.id = pw.next_xml_id++;
    req.master = false;
    write_layout_placeholder(pw.draw, req);
  }
  xml_write_end(w, "p:spTree");
  xml_write_end(w, "p:cSld");
  write_color_map_override(w, layout.color_map);
  if (layout.kind == LayoutKind(BuiltinLayout::title) && master.header_footer.not_on_title)
    xml_write_empty(w, "p:hf", {{"sldNum", "0"}, {"hdr", "0"}, {"ftr", "0"}, {"dt", "0"}});
  write_guides_ext_list(w, kLayoutGuidesUri, layout.guides);
  xml_write_end(w, "p:sldLayout");
  return finish_part(std::move(pw));
}

std::expected<Bytes, PptxError> write_theme_package(const Presentation& doc) {
  const std::vector<DesignEntry> list = build_design_list(doc);
  const DesignEntry& entry = list.front();
  PackageWriteContext ctx;
  ColorMapScope scope(ctx, entry.master->color_map);
  auto master = TRY(write_slide_master(doc, entry, ctx));
  std::vector<PartOutput> layouts;
  layouts.reserve(entry.layouts.size());
  for (const Layout& layout : entry.layouts) {
    auto part = TRY(write_slide_layout(doc, entry, layout, ctx));
    layouts.push_back(std::move(part));
  }

  ooxml::Package pkg;
  auto put = [&](std::string name, std::string_view type, ooxml::PartBytes data,
                 const ooxml::Relationships* rels) -> std::expected<void, PptxError> {
    auto pn = ooxml::part_name_from_str(name);
    if (!pn) return std::unexpected(PptxError{PptxError::Package{std::move(pn).error()}});
    if (rels && !rels->empty()) ooxml::package_rels_for_part_mut(pkg, pn->view(), *rels);
    ooxml::package_put_part(pkg, std::move(*pn), type, std::move(data));
    return {};
  };
  ooxml::Relationships theme_rels;
  ooxml::push_relationship(theme_rels, names::kRelSlideMaster, "../slideMasters/slideMaster1.xml",
                           ooxml::TargetMode::Internal);
  TRY(put("/theme/theme/theme1.xml", names::kTypeTheme, write_theme_xml(doc.theme), &theme_rels));
  TRY(put("/theme/slideMasters/slideMaster1.xml", names::kTypeSlideMaster, std::move(master.xml),
          &master.relationships));
  for (std::size_t i = 0; i < layouts.size(); ++i)
    TRY(put("/theme/slideLayouts/slideLayout" + format_i64(static_cast<std::int64_t>(i + 1)) + ".xml",
            names::kTypeSlideLayout, std::move(layouts[i].xml), &layouts[i].relationships));
  for (const MediaPartOut& m : ctx.media_parts)
    TRY(put("/theme/" + m.name, m.content_type, ooxml::PartBytes::borrow(m.data), nullptr));
  // The charts of the master and layouts go with them: their relationships
  // point at these parts, relative to the design parts under /theme/.
  for (ChartPartOut& c : ctx.chart_parts) {
    TRY(put("/theme/" + c.name, kChartContentType, std::move(c.xml), &c.relationships));
    if (c.workbook)
      TRY(put("/theme/" + c.workbook->name, names::kTypeWorkbook, std::move(c.workbook->data), nullptr));
  }
  ooxml::push_relationship(ooxml::package_root_rels_mut(pkg), names::kRelOfficeDocument, "theme/theme/theme1.xml",
                           ooxml::TargetMode::Internal);
  auto bytes = ooxml::write_package(pkg);
  if (!bytes) return std::unexpected(PptxError{PptxError::Package{std::move(bytes).error()}});
  return std::move(*bytes);
}

}  // namespace dravo::pptx
