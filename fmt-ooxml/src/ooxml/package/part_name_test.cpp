#include "ooxml/package/part_name.hpp"

#include <gtest/gtest.h>

namespace dravo::ooxml {
namespace {

std::string outcome(const std::expected<PartName, PackageError>& r) {
  return r ? r->str() : package_error_message(r.error());
}

TEST(PartName, Validation) {
  struct Case {
    std::string name, want;
  } cases[] = {
      {"ppt/a.xml", "invalid part name ppt/a.xml: must start with '/'"},
      {"", "invalid part name : must start with '/'"},
      {"/", "invalid part name /: must not be the root"},
      {"//", "invalid part name //: must not end with '/'"},
      {"/ppt/", "invalid part name /ppt/: must not end with '/'"},
      {"/ppt//a.xml", "invalid part name /ppt//a.xml: empty segment"},
      {"/ppt/./a.xml", "invalid part name /ppt/./a.xml: '.' or '..' segment"},
      {"/ppt/../a.xml", "invalid part name /ppt/../a.xml: '.' or '..' segment"},
      {"/ppt/slides/slide1.xml", "/ppt/slides/slide1.xml"},
      {"/ppt/my [copy] 1.xml", "/ppt/my [copy] 1.xml"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(validate_part_name(c.name)), c.want);
    EXPECT_EQ(outcome(part_name_from_str(c.name)), c.want);
  }
}

TEST(PartName, ResolvesTargets) {
  auto slide = *part_name_from_str("/ppt/slides/slide1.xml");
  struct Case {
    std::string target, want;
  } cases[] = {
      {"../media/image1.png", "/ppt/media/image1.png"},
      {"slide2.xml", "/ppt/slides/slide2.xml"},
      {"/ppt/theme/theme1.xml", "/ppt/theme/theme1.xml"},
      {"../../../x.xml", "invalid part name ../../../x.xml: target escapes the package root"},
      {"../media/", "invalid part name ../media/: must not end with '/'"},
      {"./a/../b.xml", "/ppt/slides/b.xml"},
      {"a%20b.xml?x#y", "/ppt/slides/a%20b.xml?x#y"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(resolve_relative_target(slide, c.target)), c.want) << c.target;
  EXPECT_EQ(outcome(resolve_target("/", "ppt/presentation.xml")), "/ppt/presentation.xml");
  EXPECT_EQ(outcome(resolve_target("/", "a/..")), "invalid part name /: must not be the root");
}

TEST(PartName, RelationshipPartNames) {
  EXPECT_EQ(rels_part_name(*part_name_from_str("/ppt/slides/slide1.xml")).str(), "/ppt/slides/_rels/slide1.xml.rels");
  EXPECT_EQ(rels_part_name(*part_name_from_str("/x")).str(), "/_rels/x.rels");

  using K = RelsPartKind::Kind;
  struct Case {
    std::string name;
    K kind;
    std::string source;
  } cases[] = {
      {"/_rels/.rels", K::PackageRels, ""},
      {"/_RELS/.RELS", K::PackageRels, ""},
      {"/ppt/_rels/.rels", K::Ordinary, ""},
      {"/ppt/slides/_rels/slide1.xml.rels", K::PartRels, "/ppt/slides/slide1.xml"},
      {"/ppt/slides/_Rels/slide1.xml.RELS", K::PartRels, "/ppt/slides/slide1.xml"},
      {"/_rels/x.rels", K::PartRels, "/x"},
      {"/ppt/slides/slide1.xml.rels", K::Ordinary, ""},
      {"/ppt/rels/slide1.xml.rels", K::Ordinary, ""},
  };
  for (const auto& c : cases) {
    RelsPartKind k = source_part_of_rels(*part_name_from_str(c.name));
    EXPECT_EQ(k.kind, c.kind) << c.name;
    EXPECT_EQ(k.source ? k.source->str() : "", c.source) << c.name;
  }
}

TEST(PartName, ExtensionAndEntryName) {
  EXPECT_EQ(part_name_extension(*part_name_from_str("/a/b.c/d")), std::nullopt);
  EXPECT_EQ(part_name_extension(*part_name_from_str("/a/x.")), "");
  EXPECT_EQ(part_name_extension(*part_name_from_str("/a/pic.JPEG")), "JPEG");
  EXPECT_EQ(part_name_extension(*part_name_from_str("/a/b.tar.gz")), "gz");
  EXPECT_EQ(zip_entry_name(*part_name_from_str("/ppt/a.xml")), "ppt/a.xml");
}

TEST(PartName, CaseInsensitiveOrder) {
  EXPECT_EQ(cmp_ignore_ascii_case("/ppt/Slide1.xml", "/ppt/slide1.xml"), std::strong_ordering::equal);
  EXPECT_EQ(cmp_ignore_ascii_case("abc", "ABCD"), std::strong_ordering::less);
  EXPECT_EQ(cmp_ignore_ascii_case("b", "A"), std::strong_ordering::greater);
  EXPECT_EQ(cmp_ignore_ascii_case("_", "a"), std::strong_ordering::less);  // '_' sorts before the letters
  EXPECT_EQ(cmp_ignore_ascii_case("\xC3\x89", "\xC3\xA9"), std::strong_ordering::less);  // no folding beyond ASCII
}

}  // namespace
}  // namespace dravo::ooxml
