#include "pptx/shapes/graphic_frame_read.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "ooxml/chart/read_chart.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/package/part_name.hpp"
#include "pptx/chart/collect_data.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/shapes/shape_frame_read.hpp"
#include "pptx/table/table_xml.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

// Values a chart part's caches may declare for each byte of the part, where
// that is more than one full cache (kChartCacheMaxValues, which any part
// may declare).
constexpr std::uint64_t kChartValuesPerByte = 4;

// The frame of a graphic frame, its rotation and flips dropped with
// `rotation_code`; none (after "pptx.shape.noPosition") without an xfrm.
std::optional<Shape> start_frame(ReadContext& ctx, const XmlElement& el, const GroupSpace& space,
                                 std::string_view rotation_code) {
  const XmlElement* xfrm = ooxml::xml_child(el, "xfrm");
  if (!xfrm) {
    warnings_push(ctx.warnings, NewWarning("pptx.shape.noPosition"));
    return std::nullopt;
  }
  Shape shape = start_shape(el, "nvGraphicFramePr");
  shape.transform = map_frame(read_xfrm(*xfrm, &ctx.warnings), space);
  Transform& t = shape.transform;
  if (t.flip_h || t.flip_v || t.rotation_deg != 0) warnings_push(ctx.warnings, NewWarning(rotation_code));
  t.rotation_deg = 0;
  t.flip_h = t.flip_v = false;
  return shape;
}

std::optional<ooxml::PartName> resolve_internal(const ooxml::Relationship& r, std::string_view source) {
  if (r.target_mode == ooxml::TargetMode::External) return std::nullopt;
  auto src = ooxml::part_name_from_str(source);
  if (!src) return std::nullopt;
  auto resolved = ooxml::resolve_relative_target(*src, r.target);
  if (!resolved) return std::nullopt;
  return *std::move(resolved);
}

// The pictures of a chart part's picture fills: the image parts its own
// relationships name, copied into the chart (which holds them itself), as
// far as the read's budget for such copies goes.
ooxml::ChartPictureSource chart_pictures(ReadContext& ctx, const ooxml::PartName& chart_part) {
  return [&ctx, source = chart_part.str()](std::string_view rid) -> std::optional<Media> {
    const ooxml::Relationships* rels = ooxml::package_part_rels(ctx.package, source);
    const ooxml::Relationship* rel = rels ? ooxml::find_relationship_by_id(*rels, rid) : nullptr;
    std::optional<ooxml::PartName> target = rel ? resolve_internal(*rel, source) : std::nullopt;
    if (!target) return std::nullopt;
    std::optional<std::string_view> type = ooxml::package_content_type_of(ctx.package, target->view());
    if (!type || !type->starts_with("image/")) return std::nullopt;
    std::optional<ByteView> bytes = read_part_bytes(ctx, target->view());
    if (!bytes || bytes->empty()) return std::nullopt;
    if (bytes->size() > kChartPictureBytesPerRead - ctx.chart_picture_bytes) return std::nullopt;
    ctx.chart_picture_bytes += bytes->size();
    return Media{std::string(*type), Bytes(bytes->begin(), bytes->end())};
  };
}

}  // namespace

std::optional<Shape> read_table_frame(ReadContext& ctx, const XmlElement& frame, const GroupSpace& space,
                                      const ShapeTreeContext& tree_ctx) {
  std::optional<Shape> shape = start_frame(ctx, frame, space, "pptx.table.rotation");
  if (!shape) return std::nullopt;
  const XmlElement* tbl = ooxml::xml_find_descendant(frame, "tbl");
  if (!tbl) return std::nullopt;
  DrawingReadContext dctx = drawing_context(ctx, tree_ctx);
  std::optional<Table> table = read_table(*tbl, ctx.default_table_style, dctx);
  if (!table) return std::nullopt;
  shape->kind = std::move(*table);
  return shape;
}

std::optional<Shape> read_chart_frame(ReadContext& ctx, const XmlElement& frame, const GroupSpace& space,
                                      const ShapeTreeContext& tree_ctx) {
  const XmlElement* data = ooxml::xml_find_descendant(frame, "graphicData");
  const XmlElement* chart_el = data ? ooxml::xml_child(*data, "chart") : nullptr;
  std::optional<std::string_view> rid = chart_el ? ooxml::xml_attr(*chart_el, "id") : std::nullopt;
  std::optional<Shape> shape = start_frame(ctx, frame, space, "pptx.chart.rotation");
  if (!shape || !rid) return std::nullopt;

  const ooxml::Relationships* rels = ooxml::package_part_rels(ctx.package, tree_ctx.part);
  const ooxml::Relationship* rel = rels ? ooxml::find_relationship_by_id(*rels, *rid) : nullptr;
  std::optional<ooxml::PartName> chart_part = rel ? resolve_internal(*rel, tree_ctx.part) : std::nullopt;
  if (!chart_part) {
    warnings_push(ctx.warnings, NewWarning("pptx.chart.dangling"));
    return std::nullopt;
  }
  auto view = ooxml::package_get_part(ctx.package, chart_part->view());
  if (!view) return std::nullopt;
  part_set_insert(ctx.visited, chart_part->str());
  ooxml::ChartReadLimits limits;
  limits.max_tree_bytes = view->xml_tree_limit;
  // What the part's caches may declare follows its bytes.
  limits.max_cached_values = std::clamp<std::uint64_t>(std::uint64_t{view->data.size()} * kChartValuesPerByte,
                                                       ooxml::kChartCacheMaxValues, limits.max_cached_values);
  const ooxml::ChartPictureSource pictures = chart_pictures(ctx, *chart_part);
  auto read = ooxml::read_chart(view->data, chart_part->view(), limits, &pictures);
  if (!read) {
    warnings_push(ctx.warnings,
                  NewWarning("pptx.chart.unreadable").with_param("error", ooxml::package_error_message(read.error())));
    return std::nullopt;
  }
  for (const std::string& note : read->notes) warnings_push(ctx.warnings, chart_note_to_warning(note));

  std::optional<ooxml::PartName> workbook_part;
  if (const ooxml::Relationships* chart_rels = ooxml::package_part_rels(ctx.package, chart_part->view())) {
    for (const ooxml::Relationship& r : *chart_rels) {
      std::optional<ooxml::PartName> target = resolve_internal(r, chart_part->view());
      if (!target) continue;
      if (read->external_data_id && r.id == *read->external_data_id) {
        if (ooxml::package_content_type_of(ctx.package, target->view()) ==
            std::optional<std::string_view>(kWorkbookContentType)) {
          if (!workbook_part) workbook_part = std::move(target);
          continue;
        }
        warnings_push(ctx.warnings, NewWarning("pptx.chart.oleData"));
      }
      part_set_insert(ctx.visited, target->str());
    }
  }

  bool cut = false;
  ChartShape chart = collect_chart_data(std::move(read->chart), std::nullopt, &cut);
  if (cut) warnings_push(ctx.warnings, NewWarning("pptx.chart.dataCut"));
  if (workbook_part) {
    std::optional<ByteView> stored = read_part_bytes(ctx, workbook_part->view());
    if (stored && !chart_workbook_differs(chart.data, *stored)) {
      part_set_insert(ctx.visited, workbook_part->str());
    } else {
      chart.workbook = load_media_part(ctx, workbook_part->view());
    }
  }
  shape->kind = ShapeChart(std::move(chart));
  return shape;
}

}  // namespace dravo::pptx
