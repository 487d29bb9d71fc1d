#pragma once
// Test helpers for the shape readers: a package built in memory around one
// slide part, a reading context over it, and shorthands for the XML of
// shape trees.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ooxml/package/package.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx::testing {

inline constexpr std::string_view kSlidePart = "/ppt/slides/slide1.xml";
inline constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Wraps shape elements into a p:spTree.
inline std::string sp_tree(std::string_view children) {
  return "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/></p:nvGrpSpPr><p:grpSpPr/>" + std::string(children) +
         "</p:spTree>";
}

// A p:sp with an id, a frame and optional extra children.
inline std::string sp(int id, std::string_view frame, std::string_view more = "", std::string_view nv_more = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"S" + std::to_string(id) +
         "\"/><p:cNvSpPr/><p:nvPr>" + std::string(nv_more) + "</p:nvPr></p:nvSpPr><p:spPr>" + std::string(frame) +
         "</p:spPr>" + std::string(more) + "</p:sp>";
}

inline std::string xfrm(long long x, long long y, long long cx, long long cy, std::string_view attrs = "") {
  return "<a:xfrm" + std::string(attrs) + "><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><a:ext cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></a:xfrm>";
}

inline std::string prst(std::string_view name) { return "<a:prstGeom prst=\"" + std::string(name) + "\"/>"; }

// A p:pic of the image relationship `rid`.
inline std::string pic(int id, std::string_view rid, std::string_view frame, std::string_view blip_more = "",
                       std::string_view fill_more = "", std::string_view nv_more = "",
                       std::string_view sp_pr_more = "") {
  return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"P" + std::to_string(id) +
         "\"/><p:cNvPicPr/><p:nvPr>" + std::string(nv_more) + "</p:nvPr></p:nvPicPr><p:blipFill><a:blip r:embed=\"" +
         std::string(rid) + "\">" + std::string(blip_more) + "</a:blip>" + std::string(fill_more) +
         "<a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" + std::string(frame) + std::string(sp_pr_more) +
         "</p:spPr></p:pic>";
}

// A package with a slide part, relationships and parts added by the test,
// and a reading context over it.
struct ShapeFixture {
  ooxml::Package pkg;
  Presentation presentation = presentation_with_size(12192000, 6858000);
  WarningSink sink;
  VisitedParts visited;
  ReadContext ctx{.default_table_style = std::nullopt, .design_id = std::nullopt, .package = pkg,
                  .presentation = presentation, .warnings = sink, .visited = visited};

  ShapeFixture() { add_part(kSlidePart, "application/vnd.openxmlformats-officedocument.presentationml.slide+xml", ""); }
  ShapeFixture(const ShapeFixture&) = delete;
  ShapeFixture& operator=(const ShapeFixture&) = delete;

  void add_part(std::string_view name, std::string_view type, std::string_view data) {
    ooxml::package_put_part(pkg, *ooxml::part_name_from_str(name), type, bytes_of(data));
  }
  void add_part(std::string_view name, std::string_view type, Bytes data) {
    ooxml::package_put_part(pkg, *ooxml::part_name_from_str(name), type, std::move(data));
  }
  // A relationship of `source`; `type` is the tail after the namespace.
  void add_rel(std::string_view id, std::string_view type, std::string_view target, bool external = false,
               std::string_view source = kSlidePart, std::string_view ns = kRelNs) {
    ooxml::Relationships& rels = pkg.part_rels[std::string(source)];
    rels.push_back({std::string(id), std::string(ns) + std::string(type), std::string(target),
                    external ? ooxml::TargetMode::External : ooxml::TargetMode::Internal});
  }

  ShapeTreeContext tree_context(BuiltinLayout kind = BuiltinLayout::titleContent) const {
    return ShapeTreeContext{.layout = clone_layout(presentation, kind), .slide_layout = std::nullopt,
                            .part = std::string(kSlidePart)};
  }

  // The shapes of a p:spTree text (file ids kept).
  std::vector<Shape> read(std::string_view tree_xml, const ShapeTreeContext& tree_ctx) {
    ooxml::XmlElement tree = parse_xml(tree_xml);
    return read_shape_tree(ctx, tree, GroupSpace{}, tree_ctx);
  }
  std::vector<Shape> read(std::string_view tree_xml) { return read(tree_xml, tree_context()); }

  std::vector<std::string> warning_codes() const { return codes(sink); }
  // The value of a parameter of the first warning with that code, or "-".
  std::string param(std::string_view code, const std::string& name) const {
    for (const Warning& w : sink.warnings)
      if (w.code == code) {
        auto it = w.params.find(name);
        return it == w.params.end() ? "-" : it->second;
      }
    return "-";
  }
};

}  // namespace dravo::pptx::testing
