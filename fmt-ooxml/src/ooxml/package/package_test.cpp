#include "ooxml/package/package.hpp"

#include <gtest/gtest.h>

namespace dravo::ooxml {
namespace {

PartName pn(std::string_view s) { return *part_name_from_str(s); }

Relationship rel(std::string id, std::string type = "t", std::string target = "x.xml",
                 TargetMode mode = TargetMode::Internal) {
  return {std::move(id), std::move(type), std::move(target), mode};
}

TEST(Relationships, FreshIds) {
  struct Case {
    std::vector<std::string> ids;
    std::string want;
  } cases[] = {
      {{"rId1", "rId7", "rId+3"}, "rId8"},
      {{}, "rId1"},
      {{"rIdA"}, "rId1"},
      {{"rId", "link1", "rId-4", "rId2x", "rId+9"}, "rId10"},
      {{"rId18446744073709551616"}, "rId1"},  // outside the 64-bit range: ignored
      {{"rId18446744073709551615"}, "rId18446744073709551616"},
  };
  for (const auto& c : cases) {
    Relationships rels;
    for (const auto& id : c.ids) rels.push_back(rel(id));
    const Relationship& r = push_relationship(rels, "type", "target.xml", TargetMode::External);
    EXPECT_EQ(r.id, c.want);
    EXPECT_EQ(rels.back(), (Relationship{c.want, "type", "target.xml", TargetMode::External}));
  }
}

TEST(Relationships, FindById) {
  Relationships rels = {rel("rId1", "a"), rel("rId2", "b"), rel("rId2", "c")};
  EXPECT_EQ(find_relationship_by_id(rels, "rId2")->type, "b");
  EXPECT_EQ(find_relationship_by_id(rels, "RID2"), nullptr);
}

TEST(Package, MainDocumentPart) {
  Package pkg;
  EXPECT_EQ(package_main_document_part(pkg), std::nullopt);
  auto& rels = package_root_rels_mut(pkg);
  rels.push_back(rel("rId1", std::string(kOfficeDocumentRelType), "http://x/", TargetMode::External));
  EXPECT_EQ(package_main_document_part(pkg), std::nullopt);
  rels.push_back(rel("rId2", std::string(kStrictOfficeDocumentRelType), "ppt/strict.xml"));
  EXPECT_EQ(package_main_document_part(pkg)->str(), "/ppt/strict.xml");
  rels.push_back(rel("rId3", std::string(kOfficeDocumentRelType), "ppt/presentation.xml"));
  EXPECT_EQ(package_main_document_part(pkg)->str(), "/ppt/presentation.xml");
  rels[2].target = "../x.xml";
  EXPECT_EQ(package_main_document_part(pkg), std::nullopt);
}

TEST(Package, PutPartReplacesInPlace) {
  Package pkg;
  EXPECT_FALSE(package_put_part(pkg, pn("/a.xml"), "t/a", Bytes{1}));
  EXPECT_FALSE(package_put_part(pkg, pn("/b.xml"), "t/b", Bytes{2}));
  EXPECT_FALSE(package_put_part(pkg, pn("/A.xml"), "t/A", Bytes{3}));
  auto old = package_put_part_owned(pkg, pn("/a.xml"), "t/new", Bytes{4});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->content_type, "t/a");
  EXPECT_EQ(old->data, Bytes{1});
  ASSERT_EQ(pkg.parts.size(), 3u);
  EXPECT_EQ(pkg.parts[0].name.str(), "/a.xml");
  EXPECT_EQ(pkg.parts[0].content_type, "t/new");
  EXPECT_EQ(package_content_type_of(pkg, "/A.xml"), "t/A");
  EXPECT_EQ(package_get_part(pkg, "/b.xml")->data[0], 2);
  EXPECT_EQ(package_get_part(pkg, "/c.xml"), std::nullopt);
}

TEST(Package, RelationshipMapIgnoresCaseAndKeepsFirstSpelling) {
  Package pkg;
  EXPECT_FALSE(package_rels_for_part_mut(pkg, "/ppt/Slide1.xml", {rel("rId1")}));
  auto old = package_rels_for_part_mut(pkg, "/ppt/slide1.xml", {rel("rId2")});
  ASSERT_TRUE(old);
  EXPECT_EQ((*old)[0].id, "rId1");
  ASSERT_EQ(pkg.part_rels.size(), 1u);
  EXPECT_EQ(pkg.part_rels.begin()->first, "/ppt/Slide1.xml");
  EXPECT_EQ(package_part_rels(pkg, "/PPT/SLIDE1.XML")->at(0).id, "rId2");
  EXPECT_EQ(package_part_rels(pkg, "/ppt/slide2.xml"), nullptr);
  EXPECT_FALSE(pkg.root_rels);
  package_root_rels_mut(pkg);
  EXPECT_TRUE(pkg.root_rels && pkg.root_rels->empty());
}

}  // namespace
}  // namespace dravo::ooxml
