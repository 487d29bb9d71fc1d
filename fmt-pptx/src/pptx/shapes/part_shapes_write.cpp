#include "pptx/shapes/part_shapes_write.hpp"

#include <utility>

#include "model/presentation/presentation.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

PartWriter new_part_writer(const Presentation& doc, ooxml::Relationships relationships,
                           PackageWriteContext& package, std::span<const Shape> shapes) {
  auto xml = std::make_unique<ooxml::XmlWriter>();
  ooxml::XmlWriter& ref = *xml;
  PartWriter w{.xml_owner = std::move(xml),
               .draw = DrawingWriteContext{ref, package.active_color_map, package.date_texts},
               .doc = doc,
               .package = package,
               .relationships = std::move(relationships)};
  std::uint32_t counter = 2;
  assign_xml_shape_ids(shapes, counter, w.xml_ids);
  return w;
}

PartOutput finish_part(PartWriter&& w) {
  return PartOutput{ooxml::xml_writer_into_bytes(std::move(*w.xml_owner)), std::move(w.relationships)};
}

}  // namespace dravo::pptx
