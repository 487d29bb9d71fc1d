#pragma once
// The writer of one part that holds a shape tree (a slide, a layout or a
// master): its XML, its relationships, and the tables the later writers of
// the same part need (which model shape became which XML shape id, which
// shapes carry text, which audio and video clips were written).
//
// The caller begins the root element, writes the background and the tree
// start (write_group_tree_start) and calls write_shape once per top-level
// shape; it closes the tree and the root and takes the bytes and the
// relationships with finish_part.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/background/background.hpp"
#include "base/bytes.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/ids/node_id.hpp"
#include "model/link/hyperlink.hpp"
#include "coremodel/media/media_store.hpp"
#include "ooxml/package/relationships.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/timing/timing_write.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/timing/timing_lists.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "pptx/package/package_context.hpp"

namespace dravo {
struct Presentation;
struct Shape;
}  // namespace dravo

namespace dravo::pptx {

struct PartWriter {
  // The part's XML writer (already holding the declaration), behind a
  // pointer so that the drawing context's reference survives a move.
  std::unique_ptr<ooxml::XmlWriter> xml_owner;
  // The drawing writers' context: the XML writer above, the colour map and
  // the date texts in force for this part.
  DrawingWriteContext draw;
  const Presentation& doc;
  PackageWriteContext& package;
  // The part's relationships: those the caller pushed before, then the ones
  // the shapes and the background need, in writing order.
  ooxml::Relationships relationships;
  // One image relationship per media id.
  std::map<MediaId, std::string> image_relationships;
  // One relationship per link target: "type target" to id.
  RelationshipIndex link_relationships;
  // Model shape id to XML shape id, for every shape of the tree (pre-order,
  // from 2); filled before any shape is written.
  std::map<NodeId, std::uint32_t> xml_ids;
  std::uint32_t next_xml_id = 2;
  // Slides: the placeholder index of each placeholder shape that has one.
  std::map<NodeId, std::uint32_t> placeholder_indexes;
  // Slides: the placeholders of the slide's layout.
  std::optional<std::vector<PlaceholderDef>> layout_placeholders;
  // What the timing writer needs of the shapes written.
  TimingShapeTable shape_info;
  std::vector<ShapeMediaClip> media_shapes;  // model shape id and clip, in writing order
  std::string slide_link_prefix = "../slides/";

  ooxml::XmlWriter& xml() { return *xml_owner; }
};

// A writer for a part whose top-level shapes are `shapes` (numbered here),
// with the relationships pushed so far; the colour map and date texts are
// those in force in `package`.
PartWriter new_part_writer(const Presentation& doc, ooxml::Relationships relationships,
                           PackageWriteContext& package, std::span<const Shape> shapes);

// One shape (a group with all its members). Fails with a missing medium
// (InvalidPresentation) or a workbook that cannot be written.
std::expected<void, PptxError> write_shape(PartWriter& w, const Shape& shape);

// p:bg of a slide, layout or master; a picture background adds its image
// relationship. Fails only with a missing medium.
std::expected<void, PptxError> write_background(PartWriter& w, const Background& background);

// What a finished part hands back.
struct PartOutput {
  Bytes xml;
  ooxml::Relationships relationships;
};
PartOutput finish_part(PartWriter&& w);

}  // namespace dravo::pptx
