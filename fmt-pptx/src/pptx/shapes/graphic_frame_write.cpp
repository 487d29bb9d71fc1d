// Tables and charts: graphic frames. A chart also makes its chart part and,
// for the kinds the model holds, the embedded workbook, both stored in the
// package context.

#include <algorithm>
#include <utility>
#include <variant>

#include "ooxml/chart/write_chart.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/chart/chart_cache.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/table/table_xml.hpp"
#include "pptx/drawing/routines.hpp"
#include "pptx/shapes/shape_writers.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

void write_graphic_frame_start(PartWriter& w, const Shape& shape) {
  auto& xml = w.xml();
  xml_write_start(xml, "p:graphicFrame");
  xml_write_start(xml, "p:nvGraphicFramePr");
  write_cnvpr(w, shape);
  xml_write_start(xml, "p:cNvGraphicFramePr");
  if (shape.lock_aspect)
    xml_write_empty(xml, "a:graphicFrameLocks", {{"noGrp", "1"}, {"noChangeAspect", "1"}});
  else
    xml_write_empty(xml, "a:graphicFrameLocks", {{"noGrp", "1"}});
  xml_write_end(xml, "p:cNvGraphicFramePr");
  xml_write_empty(xml, "p:nvPr");
  xml_write_end(xml, "p:nvGraphicFramePr");
  const Transform& t = shape.transform;
  xml_write_start(xml, "p:xfrm");
  xml_write_empty(xml, "a:off", {{"x", format_i64(clamp_coordinate(t.x))}, {"y", format_i64(clamp_coordinate(t.y))}});
  xml_write_empty(xml, "a:ext", {{"cx", format_i64(clamp_extent(t.w))}, {"cy", format_i64(clamp_extent(t.h))}});
  xml_write_end(xml, "p:xfrm");
}

std::expected<void, PptxError> write_table_frame(PartWriter& w, const Shape& shape) {
  auto& xml = w.xml();
  write_graphic_frame_start(w, shape);
  xml_write_start(xml, "a:graphic");
  xml_write_start(xml, "a:graphicData", {{"uri", "http://schemas.openxmlformats.org/drawingml/2006/table"}});
  write_table(w.draw, std::get<Table>(shape.kind), part_link_resolver(w));
  xml_write_end(xml, "a:graphicData");
  xml_write_end(xml, "a:graphic");
  xml_write_end(xml, "p:graphicFrame");
  return {};
}

std::expected<void, PptxError> write_chart_frame(PartWriter& w, const Shape& shape) {
  const ChartShape& chart = *std::get<ShapeChart>(shape.kind);
  const std::string n = format_i64(static_cast<std::int64_t>(w.package.chart_parts.size() + 1));
  ChartPartOut part;
  part.name = "charts/chart" + n + ".xml";

  ooxml::ChartWriteOptions options{.external_data_id = std::nullopt, .no_fill_chart_area = true};
  const bool supported = !std::holds_alternative<UnsupportedChart>(chart.chart.kind);
  if (supported) {
    ooxml::PartBytes workbook;
    const Media* kept = chart.workbook ? w.doc.media.get(*chart.workbook) : nullptr;
    if (kept) {
      workbook = ooxml::PartBytes::borrow(kept->data);
    } else {
      auto built = write_chart_workbook(chart.data);
      if (!built) return std::unexpected(pptx_error_from_package(built.error()));
      workbook = *std::move(built);
    }
    std::string wb_name = "embeddings/Microsoft_Excel_Worksheet" + n + ".xlsx";
    const ooxml::Relationship& rel =
        ooxml::push_relationship(part.relationships, kPackageRelType, "../" + wb_name, ooxml::TargetMode::Internal);
    options.external_data_id = rel.id;
    part.workbook = ChartWorkbookOut{std::move(wb_name), std::move(workbook)};
  }
  for (const Media* picture : ooxml::chart_fill_pictures(chart.chart)) {
    const std::string name = picture_part_name(w.package, *picture);
    const ooxml::Relationship& rel =
        ooxml::push_relationship(part.relationships, kImageRelType, "../" + name, ooxml::TargetMode::Internal);
    options.pictures.push_back(ooxml::ChartPictureRef{picture, rel.id});
  }
  ooxml::ChartCacheLookup lookup = build_chart_cache_lookup(chart);
  part.xml = ooxml::write_chart(chart.chart, lookup, options);
  std::string rid = ooxml::push_relationship(w.relationships, kChartRelType, "../" + part.name,
                                             ooxml::TargetMode::Internal)
                        .id;
  w.package.chart_parts.push_back(std::move(part));

  auto& xml = w.xml();
  write_graphic_frame_start(w, shape);
  xml_write_start(xml, "a:graphic");
  xml_write_start(xml, "a:graphicData", {{"uri", "http://schemas.openxmlformats.org/drawingml/2006/chart"}});
  xml_write_empty(xml, "c:chart",
                  {{"xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
                   {"xmlns:r", kOfficeRelNs},
                   {"r:id", rid}});
  xml_write_end(xml, "a:graphicData");
  xml_write_end(xml, "a:graphic");
  xml_write_end(xml, "p:graphicFrame");
  return {};
}

}  // namespace dravo::pptx
