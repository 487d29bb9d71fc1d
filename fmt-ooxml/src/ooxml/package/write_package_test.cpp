/*
 * Checks the package writer from three sides: the entry names and their order, the exact XML of
 * the content-type and relationship tables, and what the reader gets back from a finished archive.
 * Most tests start from sample(), add the parts that matter to them and write the result in
 * memory, so no files are touched. Expected lists of entries and overrides depend on the order in
 * which sample() adds its parts, so a change there must be carried into them.
 */
#include "ooxml/package/write_package.hpp"

#include <gtest/gtest.h>

#include <map>

#include "ooxml/package/content_types.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/package/rels_xml.hpp"
#include "zip/format.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::ooxml {
namespace {

constexpr std::string_view kPresType = "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";

// The result is dereferenced unchecked, so pass only valid part names.
PartName pn(std::string_view s) { return *part_name_from_str(s); }
Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A small package that reaches each branch of the writer's entry order: root relationships, a part
// with relationships of its own, a part without them, and relationships whose source has no part.
Package sample() {
  Package pkg;
  package_put_part(pkg, pn("/ppt/presentation.xml"), kPresType, bytes("<p:presentation/>"));
  package_put_part(pkg, pn("/ppt/media/image1.png"), "image/png", bytes("\x89PNG"));
  push_relationship(package_root_rels_mut(pkg), kOfficeDocumentRelType, "ppt/presentation.xml", TargetMode::Internal);
  Relationships rels;
  push_relationship(rels, "http://t/image", "media/image1.png", TargetMode::Internal);
  // The & and the quotes in the target make the round trip depend on escaping. This entry becomes
  // rId2, as the one before it took rId1.
  push_relationship(rels, "http://t/hyperlink", "https://example.com/?a=1&b=\"2\"", TargetMode::External);
  package_rels_for_part_mut(pkg, "/ppt/presentation.xml", std::move(rels));
  // No part has this name and the list is empty, yet a relationship entry is still expected for
  // it, after all the parts.
  package_rels_for_part_mut(pkg, "/ppt/slides/orphan.xml", {});
  return pkg;
}

// Gives the names in the order the reader lists them. The opened archive is not checked, so it
// must be a valid one.
std::vector<std::string> entry_names(const Bytes& archive) {
  auto z = zip::ZipReader::open(archive);
  std::vector<std::string> names;
  for (const auto& e : z->entries()) names.push_back(e.name);
  return names;
}

TEST(WritePackage, EntryOrder) {
  auto out = write_package(sample());
  ASSERT_TRUE(out);
  EXPECT_EQ(entry_names(*out), (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "ppt/presentation.xml",
                                                         "ppt/_rels/presentation.xml.rels", "ppt/media/image1.png",
                                                         "ppt/slides/_rels/orphan.xml.rels"}));
  // With no root relationships the "_rels/.rels" entry is left out altogether, not written empty,
  // so index 1 is now the first part.
  Package no_root = sample();
  no_root.root_rels.reset();
  EXPECT_EQ(entry_names(*write_package(no_root))[1], "ppt/presentation.xml");
}

// A part needs an Override only when the default for its extension does not give its type. In the
// first table png has no default, so image1.png is overridden, and presentation.xml is because its
// type is not the plain application/xml.
TEST(WritePackage, ContentTypeTable) {
  Package pkg = sample();
  std::string xml(as_text(write_content_types_xml(build_content_types(pkg.defaults, pkg.parts))));
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
                std::string(kPresType) +
                "\"/>"
                "<Override PartName=\"/ppt/media/image1.png\" ContentType=\"image/png\"/>"
                "</Types>");

  // Extensions match without regard to case, so "PNG" covers image1.png. Types are compared
  // exactly: "image/PNG" differs from "image/png", and image2.png gets an Override. custom.xml
  // agrees with the "XML" default and needs none. The missing "rels" default is added after the
  // given ones.
  pkg.defaults = {{"PNG", "image/png"}, {"XML", "application/xml"}};
  package_put_part(pkg, pn("/ppt/media/image2.png"), "image/PNG", {});
  package_put_part(pkg, pn("/docProps/custom.xml"), "application/xml", {});
  ContentTypes ct = build_content_types(pkg.defaults, pkg.parts);
  EXPECT_EQ(ct.defaults, (ContentTypeDefaults{{"PNG", "image/png"}, {"XML", "application/xml"},
                                              {"rels", std::string(kRelsContentType)}}));
  std::vector<std::string> overridden;
  for (const auto& [name, type] : ct.overrides) overridden.push_back(name.str());
  EXPECT_EQ(overridden, (std::vector<std::string>{"/ppt/presentation.xml", "/ppt/media/image2.png"}));
}

// Markup characters become entities and the carriage return becomes &#13;, because an XML parser
// would otherwise turn a raw CR LF into a single newline. The tab and the newline are written as
// they are.
TEST(WritePackage, RelationshipPart) {
  Relationships rels = {{"rId1", "http://t/a", "a<b>'&.xml", TargetMode::Internal},
                        {"rId2", "http://t/b", "x\ty\r\nz", TargetMode::External}};
  std::string xml(as_text(write_rels_xml(rels)));
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://t/a\" Target=\"a&lt;b&gt;&apos;&amp;.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://t/b\" Target=\"x\ty&#13;\nz\" TargetMode=\"External\"/>"
            "</Relationships>");
  // An empty list still gives a complete document with an opening and a closing tag.
  EXPECT_EQ(std::string(as_text(write_rels_xml({}))),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"></Relationships>");
  // Only the first relationship is compared after the round trip; its <, >, ' and & must come back
  // from their entities.
  auto back = read_rels_xml(write_rels_xml(rels), "/x.rels");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at(0), rels[0]);
}

TEST(WritePackage, ReadsBackTheSamePackageAndRepeatsItsBytes) {
  Package pkg = sample();
  auto first = write_package(pkg);
  ASSERT_TRUE(first);
  // A second write of the same package must match byte for byte, so nothing that varies between
  // runs, such as the current time, may get into the archive.
  EXPECT_EQ(*write_package(pkg), *first);
  auto back = read_package(*first);
  ASSERT_TRUE(back) << package_error_message(back.error());
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(back->parts.size(), pkg.parts.size());
  for (std::size_t i = 0; i < pkg.parts.size(); ++i) {
    EXPECT_EQ(back->parts[i].name, pkg.parts[i].name);
    EXPECT_EQ(back->parts[i].content_type, pkg.parts[i].content_type);
    EXPECT_EQ(back->parts[i].data, pkg.parts[i].data);
  }
  EXPECT_EQ(back->root_rels, pkg.root_rels);
  // This covers the empty list of orphan.xml as well: the reader has to keep a source that has no
  // part and no relationships.
  EXPECT_EQ(back->part_rels, pkg.part_rels);
}

// The added part has the very name the writer derives for the relationships of presentation.xml.
// Those are written right after their part, so the clash shows when the later part is added, and
// the zip writer's message comes back under the "zip error" prefix.
TEST(WritePackage, NameClashIsAZipError) {
  Package pkg = sample();
  package_put_part(pkg, pn("/ppt/_rels/presentation.xml.rels"), "application/xml", {});
  auto out = write_package(pkg);
  ASSERT_FALSE(out);
  EXPECT_EQ(package_error_message(out.error()), "zip error: duplicate entry name ppt/_rels/presentation.xml.rels");
}

// The literal is split after each hex escape because a and b are hex digits themselves and would
// be read as part of it.
TEST(WritePackage, CleansWhatXmlForbidsFromTargetsAndContentTypes) {
  // JSON can carry any control character into a link target or a media
  // type; the package parts must stay well-formed and read back.
  Relationships rels = {{"rId1", "http://t/link", std::string("https://e.com/\x01" "a\x1F" "b\x7F"), TargetMode::External},
                        {"rId2", "http://t/image", "media/image1.png", TargetMode::Internal}};
  auto back = read_rels_xml(write_rels_xml(rels), "/x.rels");
  ASSERT_TRUE(back) << package_error_message(back.error());
  ASSERT_EQ(back->size(), 2u);
  // \x01 and \x1F are dropped, while \x7F stays, as XML 1.0 allows it.
  EXPECT_EQ(back->at(0).target, "https://e.com/ab\x7F");
  EXPECT_EQ(back->at(1), rels[1]);

  // The same holds for a media type: "image/\x02png" must read back from the content-type table as
  // "image/png".
  Package pkg = sample();
  package_put_part(pkg, pn("/ppt/media/image2.png"), std::string("image/\x02png"), bytes("x"));
  auto ct = read_content_types(write_content_types_xml(build_content_types(pkg.defaults, pkg.parts)));
  ASSERT_TRUE(ct) << package_error_message(ct.error());
  EXPECT_EQ(content_type_for_part(*ct, "/ppt/media/image2.png"), "image/png");
  auto archive = write_package(pkg);
  ASSERT_TRUE(archive);
  EXPECT_TRUE(read_package(*archive)) << "the whole package reads back";
}

// The part refers to the caller's memory, as the equal data pointers show, so medium has to
// outlive every use of pkg's part. The package read back holds equal bytes but does not borrow
// them.
TEST(WritePackage, BorrowedPartBytesAreWrittenWithoutACopy) {
  const Bytes medium = bytes("a medium the package does not own");
  Package pkg = sample();
  package_put_part(pkg, pn("/ppt/media/media1.mp4"), "video/mp4", PartBytes::borrow(medium));
  // This reference stays good only while no further part is added to pkg.
  const Part& part = pkg.parts.back();
  EXPECT_TRUE(part.data.borrowed());
  EXPECT_EQ(part.data.data(), medium.data());
  EXPECT_EQ(part.data, PartBytes(medium));
  auto archive = write_package(pkg);
  ASSERT_TRUE(archive);
  auto back = read_package(*archive);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->parts.back().data, PartBytes(medium));
  EXPECT_FALSE(back->parts.back().data.borrowed());
  // Taking a borrowed part's bytes copies them and leaves the store alone.
  Bytes taken = std::move(pkg.parts.back().data).take();
  EXPECT_EQ(taken, medium);
  EXPECT_NE(taken.data(), medium.data());
}

// Media and embedded packages, compressed already, are stored, whatever
// the case of their type;
// everything else is deflated. Either kind reads back the same, and the
// archive written into a text is the archive `write_package` gives.
TEST(WritePackage, StoresMediaCompressedAlreadyAndDeflatesTheRest) {
  Package pkg = sample();
  // The odd case here, and in macroEnabled below, checks that types are folded to lower case
  // before they are looked up.
  package_put_part(pkg, pn("/ppt/media/image2.jpeg"), "Image/JPEG", bytes("jpeg bytes"));
  package_put_part(pkg, pn("/ppt/media/media1.mp4"), "video/mp4", bytes("mp4 bytes"));
  package_put_part(pkg, pn("/ppt/media/media2.m4a"), "audio/mp4", bytes("m4a bytes"));
  // WAV is the exception among the audio types: it usually holds plain PCM, which still shrinks,
  // so it is deflated.
  package_put_part(pkg, pn("/ppt/media/media3.wav"), "audio/wav", bytes("wav bytes"));
  package_put_part(pkg, pn("/ppt/media/image3.emf"), "image/x-emf", bytes("emf bytes"));
  package_put_part(pkg, pn("/ppt/embeddings/book1.xlsx"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                   bytes("xlsx bytes"));
  package_put_part(pkg, pn("/ppt/embeddings/book2.xlsm"), "application/vnd.ms-excel.sheet.macroEnabled.12",
                   bytes("xlsm bytes"));
  // The content type decides, not the folder: this object lies beside the stored workbooks but is
  // deflated.
  package_put_part(pkg, pn("/ppt/embeddings/object1.bin"), "application/vnd.openxmlformats-officedocument.oleObject",
                   bytes("ole bytes"));
  auto archive = write_package(pkg);
  ASSERT_TRUE(archive);
  auto z = zip::ZipReader::open(*archive);
  ASSERT_TRUE(z);
  const std::map<std::string, std::uint16_t> want = {
      {"ppt/presentation.xml", zip::format::kMethodDeflated}, {"ppt/media/image1.png", zip::format::kMethodStored},
      {"ppt/media/image2.jpeg", zip::format::kMethodStored},  {"ppt/media/media1.mp4", zip::format::kMethodStored},
      {"ppt/media/media2.m4a", zip::format::kMethodStored},   {"ppt/media/media3.wav", zip::format::kMethodDeflated},
      {"ppt/media/image3.emf", zip::format::kMethodDeflated},
      {"ppt/embeddings/book1.xlsx", zip::format::kMethodStored},
      {"ppt/embeddings/book2.xlsm", zip::format::kMethodStored},
      {"ppt/embeddings/object1.bin", zip::format::kMethodDeflated}};
  // Entries outside the table, such as the content types and the relationship parts, are passed
  // over. That every part is present is checked by the read-back below.
  for (const auto& e : z->entries()) {
    if (auto it = want.find(e.name); it != want.end()) {
      EXPECT_EQ(e.method, it->second) << e.name;
    }
  }
  auto back = read_package(*archive);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->parts.size(), pkg.parts.size());
  for (std::size_t i = 0; i < pkg.parts.size(); ++i) {
    EXPECT_EQ(back->parts[i].name.view(), pkg.parts[i].name.view());
    EXPECT_EQ(back->parts[i].data, pkg.parts[i].data) << pkg.parts[i].name.view();
  }

  // The text starts non-empty to show that the archive is appended. Its bytes equal those of the
  // separate archive, so the offsets inside count from the archive's own start, not from the start
  // of the text.
  std::string text = "lead";
  ASSERT_TRUE(write_package_into(pkg, text));
  EXPECT_EQ(text, "lead" + std::string(as_text(*archive)));
}

}  // namespace
}  // namespace dravo::ooxml
