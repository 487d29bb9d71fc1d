/*
 * Builds small shapes and presentations, runs them through the part writer and hands back the XML,
 * the relationships or the shapes read again. write_slide does the writing and collects media and
 * chart parts in the caller's PackageWriteContext. install_part needs that same context
 * afterwards, because the slide's relationships point to parts kept only there. round_trip joins
 * both steps with the reader, while written_xml and rels_of stop after the writing. A failure to
 * write is reported through an expectation and gives an empty result, so the calling test goes on.
 */
#pragma once
// Test helpers for the part writer: shapes written as the tree of a slide
// part, the part and everything it made put into a package, and the tree
// read back through the shape readers.

#include <gtest/gtest.h>

#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/try.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/xml/writer.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/shapes/part_shapes_read.hpp"
#include "pptx/package/package_context.hpp"
#include "pptx/shapes/part_shapes_write.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx::testing {

inline constexpr std::string_view kSlideContentType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";

// Keeps what finish_part returns together with the tables on shapes and media that the writer
// filled along the way, since the writer itself is used up by then.
struct WrittenPart {
  PartOutput part;
  std::string xml;  // the part's text
  TimingShapeTable shape_info;
  std::vector<ShapeMediaClip> media_shapes;
};

// Writes a slide part holding the shapes (and the background) with the
// package context `ctx`; `placeholder_indexes` and `layout` as the package
// writer would set them.
inline std::expected<WrittenPart, PptxError> write_slide(
    const Presentation& doc, PackageWriteContext& ctx, const std::vector<Shape>& shapes,
    ooxml::Relationships rels = {}, std::optional<std::vector<PlaceholderDef>> layout = std::nullopt,
    const std::optional<Background>& background = std::nullopt, bool placeholder_indexes = true) {
  // The writer gets the whole shape list before anything is written, so a connector can refer to a
  // shape that comes after it.
  PartWriter w = new_part_writer(doc, std::move(rels), ctx, shapes);
  w.layout_placeholders = std::move(layout);
  if (placeholder_indexes) collect_placeholder_indexes(shapes, w.placeholder_indexes);
  ooxml::xml_write_start(w.xml(), "p:sld",
                         {{"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                          {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
                          {"xmlns:p", "http://schemas.openxmlformats.org/presentationml/2006/main"}});
  ooxml::xml_write_start(w.xml(), "p:cSld");
  // The background has to come before the shape tree, as cSld demands that order. TRY leaves the
  // function with the error when a write fails, so a half-written part is never returned.
  if (background) TRY(write_background(w, *background));
  // Opens p:spTree, which the first end tag after the loop closes.
  write_group_tree_start(w.xml());
  for (const Shape& s : shapes) TRY(write_shape(w, s));
  ooxml::xml_write_end(w.xml(), "p:spTree");
  ooxml::xml_write_end(w.xml(), "p:cSld");
  ooxml::xml_write_end(w.xml(), "p:sld");
  // Both tables are copied here because finish_part takes the writer over on the next lines.
  TimingShapeTable info = w.shape_info;
  std::vector<ShapeMediaClip> media = w.media_shapes;
  PartOutput out = finish_part(std::move(w));
  std::string text(out.xml.begin(), out.xml.end());
  return WrittenPart{std::move(out), std::move(text), std::move(info), std::move(media)};
}

// Puts the part (under `name`, with its relationships) into the package,
// with the media and chart parts of the context that it does not hold yet.
inline void install_part(ooxml::Package& pkg, std::string_view name, const WrittenPart& written,
                         const PackageWriteContext& ctx) {
  // The name is dereferenced unchecked, so callers must pass a valid part name.
  ooxml::package_put_part(pkg, *ooxml::part_name_from_str(name), kSlideContentType, written.part.xml);
  ooxml::package_rels_for_part_mut(pkg, name, written.part.relationships);
  for (const MediaPartOut& m : ctx.media_parts) {
    std::string part = "/ppt/" + m.name;
    // A context shared by several slides still lists the media of the earlier ones. Skipping the
    // names already present lets each slide be installed in turn.
    if (!ooxml::package_get_part(pkg, part))
      ooxml::package_put_part(pkg, *ooxml::part_name_from_str(part), m.content_type, Bytes(m.data.begin(), m.data.end()));
  }
  for (const ChartPartOut& c : ctx.chart_parts) {
    std::string part = "/ppt/" + c.name;
    // Skips the relationships and the workbook too, as they were added together with the chart
    // part.
    if (ooxml::package_get_part(pkg, part)) continue;
    ooxml::package_put_part(pkg, *ooxml::part_name_from_str(part), kChartContentType, c.xml);
    ooxml::package_rels_for_part_mut(pkg, part, c.relationships);
    if (c.workbook)
      ooxml::package_put_part(pkg, *ooxml::part_name_from_str("/ppt/" + c.workbook->name),
                              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", c.workbook->data);
  }
}

// The text between the first `open` and the next `close` after it.
inline std::string between(const std::string& text, std::string_view open, std::string_view close) {
  // The result includes both markers. It is empty when either is missing, so a check that
  // something is absent from it needs another check that it was found.
  auto a = text.find(open);
  if (a == std::string::npos) return {};
  auto b = text.find(close, a + open.size());
  if (b == std::string::npos) return {};
  return text.substr(a, b + close.size() - a);
}

// Counts matches that do not overlap. The searched text must not be empty: the search would then
// find the same position again and again and the loop would not end.
inline std::size_t count_of(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// ---------------------------------------------------------------- shapes and slides

inline constexpr std::string_view kPart = "/ppt/slides/slide1.xml";

// The default frame is 1 inch from the left and half an inch from the top, 2 inches wide and 1
// inch high, at 914400 EMU to the inch. Fill and line are set explicitly, so tests change only
// what they are about.
inline Shape base_shape(NodeId id, std::string name, ShapeKind kind, Transform t = {914400, 457200, 1828800, 914400}) {
  Shape s;
  s.id = id;
  s.name = std::move(name);
  s.transform = t;
  s.kind = std::move(kind);
  s.fill = Fill{FillNone{}};
  s.line = default_line();
  return s;
}

// There is one paragraph with one run even for an empty text, and tests rely on this when they
// reach for the first run.
inline TextBody text_of(std::string text) {
  TextBody body{.props = default_body_props(), .paragraphs = {}};
  TextParagraph p;
  p.runs.push_back(TextRun{.props = {}, .text = std::move(text), .field = std::nullopt, .hyperlink = std::nullopt});
  body.paragraphs.push_back(std::move(p));
  return body;
}

inline Shape text_box(NodeId id, std::string name, std::string text) {
  return base_shape(id, std::move(name), ShapeAuto{Preset(PresetKind::rect), {}, text_of(std::move(text))});
}

// Has no text body at all, unlike a text_box with an empty text.
inline Shape rect(NodeId id, std::string name) { return base_shape(id, std::move(name), ShapeAuto{Preset(PresetKind::rect), {}, std::nullopt}); }

// The default width of 12700 EMU is 1 point.
inline Line solid_line(Color c, std::int64_t width = 12700) {
  return Line{Fill{std::move(c)}, width, LineDash::solid, CompoundLine::single};
}

inline Presentation doc_with_size() { return presentation_with_size(12192000, 6858000); }

// The result of the insertion is dereferenced unchecked, so it must succeed.
inline MediaId add_media(Presentation& doc, std::string type, std::string bytes) {
  return *doc.media.insert(std::move(type), Bytes(bytes.begin(), bytes.end()));
}

// Writes the shapes into a slide, puts it into an empty package and reads
// its tree back.
inline PartShapes round_trip(const Presentation& doc, const std::vector<Shape>& shapes) {
  PackageWriteContext ctx;
  auto written = write_slide(doc, ctx, shapes);
  EXPECT_TRUE(written.has_value());
  // A function that returns a value cannot use ASSERT, so the failure is recorded above and the
  // function leaves by hand before the missing value is touched.
  if (!written) return {};
  ooxml::Package pkg;
  install_part(pkg, kPart, *written, ctx);
  // The package holds the slide, its media and its charts, but no presentation or layout part, so
  // the reader works from defaults for those.
  auto read = read_part_shapes(std::move(pkg), kPart);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error());
  if (!read) return {};
  return *std::move(read);
}

// The context belongs to the caller, who can set date texts or a colour map before the call.
inline std::string written_xml(const Presentation& doc, const std::vector<Shape>& shapes, PackageWriteContext& ctx,
                        std::optional<std::vector<PlaceholderDef>> layout = std::nullopt,
                        ooxml::Relationships rels = {}) {
  auto written = write_slide(doc, ctx, shapes, std::move(rels), std::move(layout));
  EXPECT_TRUE(written.has_value());
  return written ? written->xml : std::string();
}

// For tests that need nothing from the context; each call starts with a fresh one, so chart and
// media numbering begins anew.
inline std::string written_xml(const Presentation& doc, const std::vector<Shape>& shapes) {
  PackageWriteContext ctx;
  return written_xml(doc, shapes, ctx);
}

inline ooxml::Relationships rels_of(const Presentation& doc, const std::vector<Shape>& shapes, PackageWriteContext& ctx) {
  auto written = write_slide(doc, ctx, shapes);
  EXPECT_TRUE(written.has_value());
  return written ? written->part.relationships : ooxml::Relationships{};
}

}  // namespace dravo::pptx::testing
