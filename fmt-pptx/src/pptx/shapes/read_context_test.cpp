/*
 * Exercises the helpers that follow relationships from a part to other parts and links, and those
 * that finish shapes after a tree has been read. The package tests build a fresh fixture, add
 * relationships and parts to it, then look up by type, id or element; the shape tests build model
 * shapes directly and check what the helper changed in place. Lookups that cannot be resolved are
 * expected to give an empty result rather than an error.
 */
#include "pptx/package/read_context.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pptx/shapes/shape_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::ShapeFixture;

constexpr std::string_view kStrictNs = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
constexpr std::string_view kMain = "/ppt/presentation.xml";

TEST(ReadContext, VisitedPartsIgnoreAsciiCase) {
  VisitedParts set;
  // The result tells whether the name was already there, so the first insertion gives false. The
  // set keeps the spelling that came first.
  EXPECT_FALSE(part_set_insert(set, "/ppt/slides/slide1.xml"));
  EXPECT_TRUE(part_set_insert(set, "/PPT/Slides/Slide1.xml"));
  EXPECT_EQ(set.size(), 1u);
  EXPECT_EQ(*set.begin(), "/ppt/slides/slide1.xml");
}

TEST(ReadContext, RelatedPartsByTypeTail) {
  struct Case {
    std::string ns, type_name, expected;
  };
  // Only the tail of the relationship type is compared, so both namespaces find the part. The tail
  // is case-sensitive: "Theme" matches none of the relationships. In the first two rows the
  // external rId1 and the unresolvable rId2 are passed over, and rId3 is resolved against the
  // folder of the source part, giving /ppt/theme/theme2.xml.
  const Case cases[] = {
      {std::string(testing::kRelNs), "theme", "/ppt/theme/theme2.xml"},
      {std::string(kStrictNs), "theme", "/ppt/theme/theme2.xml"},
      {std::string(testing::kRelNs), "Theme", "-"},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    f.add_rel("rId1", "theme", "http://example.com/t.xml", true, kMain, c.ns);
    f.add_rel("rId2", "theme", "../../../theme1.xml", false, kMain, c.ns);  // escapes the root
    f.add_rel("rId3", "theme", "theme/theme2.xml", false, kMain, c.ns);
    auto part = find_related_part(f.pkg, kMain, c.type_name);
    EXPECT_EQ(part ? part->str() : "-", c.expected) << c.ns << c.type_name;
  }
}

TEST(ReadContext, RelatedXmlIsNoneForMissingOrBrokenParts) {
  ShapeFixture f;
  f.add_rel("rId1", "presProps", "presProps.xml", false, kMain);
  f.add_rel("rId2", "viewProps", "viewProps.xml", false, kMain);
  // The elements are left open, so this part exists but does not parse, while viewProps.xml has a
  // relationship and no part yet. Both lead to none.
  f.add_part("/ppt/presProps.xml", "application/xml", "<p:presentationPr><a>");
  EXPECT_FALSE(read_related_xml(f.pkg, kMain, "presProps").has_value());
  EXPECT_FALSE(read_related_xml(f.pkg, kMain, "viewProps").has_value());
  f.add_part("/ppt/viewProps.xml", "application/xml", "<p:viewPr/>");
  auto view = read_related_xml(f.pkg, kMain, "viewProps");
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->name, "viewPr");
  // These lookups leave no trace: neither the failed reads nor the successful one adds a warning
  // or marks a part as visited.
  EXPECT_TRUE(f.warning_codes().empty());
  EXPECT_TRUE(f.visited.empty());
}

TEST(ReadContext, RelationshipIdsOfAnElement) {
  ShapeFixture f;
  f.add_rel("rId1", "slideMaster", "http://example.com/m.xml", true, kMain);
  f.add_rel("rId2", "slideMaster", "slideMasters/slideMaster1.xml", false, kMain);
  f.add_rel("7", "slideMaster", "slideMasters/slideMaster7.xml", false, kMain);
  auto target = [&](std::string_view xml) {
    ooxml::XmlElement el = testing::parse_xml(xml);
    auto part = rid_target_part(f.pkg, kMain, el.attrs);
    return part ? part->str() : "-";
  };
  EXPECT_EQ(target("<p:sldMasterId r:id=\"rId1\"/>"), "-");
  // A plain id attribute can name a relationship too: "7" is one here and wins over the r:id that
  // follows it. In the next check no relationship is called "2147483648", so r:id decides.
  EXPECT_EQ(target("<p:sldMasterId id=\"7\" r:id=\"rId2\"/>"), "/ppt/slideMasters/slideMaster7.xml");
  EXPECT_EQ(target("<p:sldMasterId id=\"2147483648\" r:id=\"rId2\"/>"), "/ppt/slideMasters/slideMaster1.xml");

  ooxml::XmlElement list = testing::parse_xml(
      "<p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/><p:sldMasterId r:id=\"rId2\"/><p:other r:id=\"rId2\"/>"
      "</p:sldMasterIdLst>");
  // Of the three children one master remains: the first points outside the package, and p:other is
  // not a sldMasterId although its r:id would resolve.
  auto masters = collect_master_parts(f.pkg, kMain, list);
  ASSERT_EQ(masters.size(), 1u);
  EXPECT_EQ(masters[0].str(), "/ppt/slideMasters/slideMaster1.xml");
}

TEST(ReadContext, LinkTargets) {
  ShapeFixture f;
  f.add_rel("rId1", "hyperlink", "http://example.com/?a=1", true);
  f.add_rel("rId2", "slide", "slide3.xml");
  f.add_rel("rId3", "slide", "../../../x.xml");
  const ooxml::Relationships* rels = ooxml::package_part_rels(f.pkg, testing::kSlidePart);
  // An external target is kept exactly as written, while an internal one is resolved against the
  // slide's folder, so "slide3.xml" becomes /ppt/slides/slide3.xml. The type is reduced to its
  // tail.
  auto ext = rid_link_target(rels, testing::kSlidePart, "rId1");
  ASSERT_TRUE(ext.has_value());
  EXPECT_EQ(ext->type, "hyperlink");
  EXPECT_EQ(ext->target, "http://example.com/?a=1");
  EXPECT_TRUE(ext->external);
  auto slide = rid_link_target(rels, testing::kSlidePart, "rId2");
  ASSERT_TRUE(slide.has_value());
  EXPECT_EQ(slide->target, "/ppt/slides/slide3.xml");
  EXPECT_FALSE(slide->external);
  // None results from a target that climbs above the package root, from an unknown id and from a
  // part without relationships.
  EXPECT_FALSE(rid_link_target(rels, testing::kSlidePart, "rId3").has_value());
  EXPECT_FALSE(rid_link_target(rels, testing::kSlidePart, "rId4").has_value());
  EXPECT_FALSE(rid_link_target(nullptr, testing::kSlidePart, "rId1").has_value());
}

TEST(ReadContext, AlternativeTextComesFromTheFirstNvElement) {
  struct Case {
    std::string xml;
    std::optional<std::string> alt;
  };
  // An empty descr counts as no alternative text. In the last row the first nv element has no
  // cNvPr, and the search ends there instead of going on to the second.
  const Case cases[] = {
      {"<p:sp><p:nvSpPr><p:cNvPr id=\"1\" descr=\"a cat\"/></p:nvSpPr></p:sp>", "a cat"},
      {"<p:sp><p:nvSpPr><p:cNvPr id=\"1\" descr=\"\"/></p:nvSpPr></p:sp>", std::nullopt},
      {"<p:sp><p:nvSpPr/><p:nvPicPr><p:cNvPr descr=\"later\"/></p:nvPicPr></p:sp>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_shape_descr(testing::parse_xml(c.xml)), c.alt) << c.xml;
}

Shape connector(std::optional<Attach> start, std::optional<Attach> end) {
  Connector c;
  c.start = start;
  c.end = end;
  Shape s;
  s.kind = std::move(c);
  return s;
}

TEST(ReadContext, ConnectorEndsAreMappedIntoGroupsOrDetached) {
  Shape group;
  group.kind = ShapeGroup{{connector(Attach{5, 2}, Attach{6, 0})}};
  std::vector<Shape> shapes{connector(Attach{5, 1}, Attach{0x100000005ull, 0}), group};
  // The map knows just file id 5. Ends attached to it get the new id 50 and keep their second
  // value; the end attached to 6 is detached. The low 32 bits of 0x100000005 are 5, so a lookup
  // that cut the id short would wrongly attach that end to shape 50.
  EXPECT_TRUE(remap_connector_attachments(shapes, ShapeIdMap{{5, 50}}));
  const Connector& top = std::get<Connector>(shapes[0].kind);
  EXPECT_EQ(top.start, (Attach{50, 1}));
  EXPECT_FALSE(top.end.has_value());  // beyond 32 bits
  const Connector& inner = std::get<Connector>(std::get<ShapeGroup>(shapes[1].kind).children[0].kind);
  EXPECT_EQ(inner.start, (Attach{50, 2}));
  EXPECT_FALSE(inner.end.has_value());

  // The result is false for shapes without connectors, and true when an empty map costs a
  // connector its one attached end.
  std::vector<Shape> plain(2);
  EXPECT_FALSE(remap_connector_attachments(plain, {}));
  std::vector<Shape> glued{connector(Attach{1, 0}, std::nullopt)};
  EXPECT_TRUE(remap_connector_attachments(glued, {}));
}

Shape placeholder(PlaceholderKind kind, std::optional<std::uint32_t> idx = std::nullopt) {
  Shape s;
  s.placeholder = kind;
  s.placeholder_idx = idx;
  return s;
}

TEST(ReadContext, PlaceholderIndicesAreCompletedOncePerIndex) {
  PlaceholderDef title, body;
  title.kind = PlaceholderKind::title;
  title.idx = 1;
  body.kind = PlaceholderKind::body;
  body.idx = 0;
  std::vector<PlaceholderDef> defs{title, body};

  std::vector<Shape> shapes{placeholder(PlaceholderKind::title), placeholder(PlaceholderKind::title),
                            placeholder(PlaceholderKind::body)};
  // Both titles match the definition with index 1, but an index is handed out once: the first
  // title takes it and the second stays without.
  complete_placeholder_indices(shapes, defs);
  EXPECT_EQ(shapes[0].placeholder_idx, 1u);
  EXPECT_FALSE(shapes[1].placeholder_idx.has_value());
  EXPECT_FALSE(shapes[2].placeholder_idx.has_value());  // index 0 is none

  // An index already used anywhere in the tree is not handed out; a group
  // is visited before its members.
  Shape group = placeholder(PlaceholderKind::centeredTitle);
  // The member holding index 1 comes after the title that would want it, so the indices in use
  // must be known before the first one is handed out.
  group.kind = ShapeGroup{{placeholder(PlaceholderKind::title, 1u)}};
  std::vector<Shape> used{placeholder(PlaceholderKind::title), group};
  complete_placeholder_indices(used, defs);
  EXPECT_FALSE(used[0].placeholder_idx.has_value());
  EXPECT_FALSE(used[1].placeholder_idx.has_value());
}

TEST(ReadContext, SectionExtensionAndSlideIdChildren) {
  ooxml::XmlElement ext = testing::parse_xml(
      "<p:extLst><p:ext uri=\"{521415D9-36F7-43E2-AB2F-B90AF26B5E84}x\"><p14:sectionLst n=\"0\"/></p:ext>"
      "<p:ext uri=\"{521415D9-36F7-43E2-AB2F-B90AF26B5E84}\"/>"
      "<p:ext uri=\"{521415D9-36F7-43E2-AB2F-B90AF26B5E84}\"><p14:sectionLst n=\"2\"/></p:ext></p:extLst>");
  // The uri must match exactly, which rules out the first entry with its trailing x. The second
  // matches but holds no list, so the search goes on to the third, whose n is 2.
  const ooxml::XmlElement* list = find_sections_ext(&ext);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ooxml::xml_attr(*list, "n"), "2");
  EXPECT_EQ(find_sections_ext(nullptr), nullptr);

  ooxml::XmlElement ids = testing::parse_xml("<l><p:sldId id=\"1\"/><x/><p:sldId id=\"2\"/><sld/></l>");
  // The position is the caller's cursor: each call resumes after the child found last and skips
  // other elements such as x. It has to be set back to 0 before the same children are searched
  // again.
  std::size_t pos = 0;
  EXPECT_EQ(ooxml::xml_attr(*next_sld_id_child(&ids, pos), "id"), "1");
  EXPECT_EQ(ooxml::xml_attr(*next_sld_id_child(&ids, pos), "id"), "2");
  EXPECT_EQ(next_sld_id_child(&ids, pos), nullptr);
  pos = 0;
  EXPECT_NE(next_sld_child(&ids, pos), nullptr);
  EXPECT_EQ(next_sld_child(nullptr, pos), nullptr);
}

}  // namespace
}  // namespace dravo::pptx
