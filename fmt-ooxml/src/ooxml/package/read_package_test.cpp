#include "ooxml/package/read_package.hpp"

#include <gtest/gtest.h>

#include "ooxml/package/package_test_support.hpp"
#include "zip/format.hpp"

namespace dravo::ooxml {
namespace {

using testing::Entries;
using testing::kTypes;
using testing::rels_of;
using testing::zip_of;

std::string outcome(const Entries& entries) {
  auto r = read_package(zip_of(entries));
  return r ? "ok" : package_error_message(r.error());
}

TEST(ReadPackage, ReadsPartsTypesAndRelationships) {
  auto pkg = read_package(zip_of({
      {"ppt/", ""},
      {"ppt\\", ""},
      {"[content_types].XML", kTypes},
      {"_rels/.rels", rels_of("<Relationship Id=\"rId1\" Type=\"t/officeDocument\" Target=\"ppt/presentation.xml\"/>")},
      {"ppt/presentation.xml", "<p/>"},
      {"ppt/_rels/presentation.xml.rels",
       rels_of("<Relationship Id=\"rId1\" Type=\"t/image\" Target=\"media/image1.PNG\"/>"
               "<x:Relationship Id=\"rId2\" Type=\"t/link\" Target=\"http://a/?b&amp;c\" TargetMode=\"External\"/>")},
      {"ppt/media/image1.PNG", "png bytes"},
      {"ppt/slides/_rels/ghost.xml.rels", rels_of("")},
  }));
  ASSERT_TRUE(pkg) << package_error_message(pkg.error());
  ASSERT_EQ(pkg->parts.size(), 2u);
  EXPECT_EQ(pkg->parts[0].name.str(), "/ppt/presentation.xml");
  EXPECT_EQ(pkg->parts[0].content_type, "app/pres");
  EXPECT_EQ(pkg->parts[1].name.str(), "/ppt/media/image1.PNG");
  EXPECT_EQ(pkg->parts[1].content_type, "image/png");
  EXPECT_EQ(as_text(pkg->parts[1].data), "png bytes");
  EXPECT_EQ(pkg->defaults.size(), 3u);
  ASSERT_TRUE(pkg->root_rels);
  EXPECT_EQ(pkg->root_rels->at(0).target, "ppt/presentation.xml");
  const Relationships* rels = package_part_rels(*pkg, "/ppt/presentation.xml");
  ASSERT_TRUE(rels);
  ASSERT_EQ(rels->size(), 2u);
  EXPECT_EQ(rels->at(1), (Relationship{"rId2", "t/link", "http://a/?b&c", TargetMode::External}));
  // Relationships of a part that does not exist are kept.
  ASSERT_TRUE(package_part_rels(*pkg, "/ppt/slides/ghost.xml"));
  EXPECT_TRUE(package_part_rels(*pkg, "/ppt/slides/ghost.xml")->empty());
}

TEST(ReadPackage, RootRelationshipsAbsentOrEmpty) {
  auto without = read_package(zip_of({{"[Content_Types].xml", kTypes}}));
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->root_rels);
  auto empty = read_package(zip_of({{"[Content_Types].xml", kTypes}, {"_rels/.rels", rels_of("")}}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->root_rels && empty->root_rels->empty());
}

TEST(ReadPackage, NameRules) {
  // Names differing in case are two parts; an Override applies only to the
  // exact name, so the entry falls back to the Default of its extension.
  auto pkg = read_package(zip_of({{"[Content_Types].xml", kTypes},
                                  {"ppt/Slide1.xml", "a"},
                                  {"ppt/slide1.xml", "b"},
                                  {"PPT/presentation.xml", "c"}}));
  ASSERT_TRUE(pkg);
  ASSERT_EQ(pkg->parts.size(), 3u);
  EXPECT_EQ(pkg->parts[2].content_type, "application/xml");
  // A name not in UTF-8 is read as code page 437.
  auto cp = read_package(zip_of({{"[Content_Types].xml", kTypes}, {"caf\x82.xml", ""}}));
  ASSERT_TRUE(cp);
  EXPECT_EQ(cp->parts[0].name.str(), "/caf\xC3\xA9.xml");
}

TEST(ReadPackage, RefusesBadPackages) {
  const std::string types_head =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  struct Case {
    const char* label;
    Entries entries;
    std::string want;
  } cases[] = {
      {"no content types", {{"ppt/a.xml", "<a/>"}}, "package has no [Content_Types].xml"},
      {"content types with a leading slash",
       {{"/[Content_Types].xml", kTypes}},
       "package has no [Content_Types].xml"},
      {"duplicate part",
       {{"[Content_Types].xml", kTypes}, {"ppt/presentation.xml", ""}, {"/ppt/presentation.xml", ""}},
       "duplicate part /ppt/presentation.xml"},
      {"no content type", {{"[Content_Types].xml", kTypes}, {"ppt/blob", ""}}, "no content type for part /ppt/blob"},
      {"path escaping the root", {{"[Content_Types].xml", kTypes}, {"../x", ""}},
       "invalid part name /../x: '.' or '..' segment"},
      {"empty segment", {{"[Content_Types].xml", kTypes}, {"ppt//x.xml", ""}},
       "invalid part name /ppt//x.xml: empty segment"},
      {"ill-formed content types",
       {{"[Content_Types].xml", types_head + "<Default Extension=\"xml\" ContentType=\"a\"></Types>"}},
       "xml error in [Content_Types].xml: "},
      {"default without type",
       {{"[Content_Types].xml", types_head + "<Default Extension=\"xml\"/></Types>"}},
       "malformed [Content_Types].xml: Default without Extension/ContentType"},
      {"override without name",
       {{"[Content_Types].xml", types_head + "<Override ContentType=\"a\"/></Types>"}},
       "malformed [Content_Types].xml: Override without PartName/ContentType"},
      {"override name without slash",
       {{"[Content_Types].xml", types_head + "<Override PartName=\"ppt/a.xml\" ContentType=\"a\"/></Types>"}},
       "invalid part name ppt/a.xml: must start with '/'"},
      {"relationship without target",
       {{"[Content_Types].xml", kTypes}, {"ppt/_rels/a.xml.rels", rels_of("<Relationship Id=\"r\" Type=\"t\"/>")}},
       "malformed /ppt/_rels/a.xml.rels: Relationship without Id/Type/Target"},
      {"unknown target mode",
       {{"[Content_Types].xml", kTypes},
        {"_rels/.rels", rels_of("<Relationship Id=\"r\" Type=\"t\" Target=\"x\" TargetMode=\"external\"/>")}},
       "malformed /_rels/.rels: unknown TargetMode external"},
      {"ill-formed relationships",
       {{"[Content_Types].xml", kTypes}, {"_rels/.rels", "<Relationships><Relationship Id=\"a\" Type=\"t\" Target=\"x\"></Relationships>"}},
       "xml error in /_rels/.rels: "},
  };
  for (const auto& c : cases) {
    std::string got = outcome(c.entries);
    EXPECT_EQ(got.substr(0, c.want.size()), c.want) << c.label << ": " << got;
  }
  // The table's name differs only in case: accepted.
  EXPECT_EQ(outcome({{"[CONTENT_TYPES].XML", kTypes}}), "ok");
}

void put_le32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Byte offsets of the central-directory headers of an archive we wrote.
std::vector<std::size_t> central_headers(const Bytes& a) {
  using namespace zip::format;
  std::vector<std::size_t> out;
  std::size_t pos = get32(&a[a.size() - 6]);
  while (get32(&a[pos]) == kCentralHeaderSig) {
    out.push_back(pos);
    pos += kCentralHeaderSize + get16(&a[pos + 28]) + get16(&a[pos + 30]) + get16(&a[pos + 32]);
  }
  return out;
}

TEST(ReadPackage, RefusesDamagedArchives) {
  using namespace zip::format;
  const std::string media(200000, 'm');
  Bytes good = zip_of({{"[Content_Types].xml", kTypes}, {"ppt/media/a.png", media}});
  ASSERT_TRUE(read_package(good));
  auto headers = central_headers(good);
  ASSERT_EQ(headers.size(), 2u);

  Bytes crc = good;
  crc[headers[1] + 16] ^= 1;
  EXPECT_EQ(package_error_message(read_package(crc).error()), "i/o error: entry ppt/media/a.png fails its CRC-32 check");

  Bytes encrypted = good;
  encrypted[headers[1] + 8] |= kFlagEncrypted;
  EXPECT_EQ(package_error_message(read_package(encrypted).error()),
            "zip error: unsupported Zip archive: Password required to decrypt file");

  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  EXPECT_EQ(package_error_message(read_package(truncated).error()),
            "zip error: not a zip archive (no end of central directory record)");
  Bytes cut_cd(good.begin(), good.end() - 30);
  EXPECT_TRUE(package_error_message(read_package(cut_cd).error()).starts_with("zip error: "));

  // A bomb: the sizes declared add up past the cap; nothing is inflated.
  Bytes bomb = good;
  for (std::size_t h : headers) put_le32(bomb, h + 24, 0xF0000000u);
  EXPECT_EQ(package_error_message(read_package(bomb).error()),
            "zip error: archive declares more than 4294967296 bytes of uncompressed data");
  // Within the cap but past what the entry's data can hold.
  Bytes liar = good;
  put_le32(liar, headers[1] + 24, 0x7FFFFFFFu);
  EXPECT_EQ(package_error_message(read_package(liar).error()),
            "i/o error: entry ppt/media/a.png declares 2147483647 bytes, more than its " +
                std::to_string(get32(&good[headers[1] + 20])) + " compressed bytes can hold");
  // Declaring less than the data holds stops inflating at the declared size.
  Bytes shorter = good;
  put_le32(shorter, headers[1] + 24, 1000);
  EXPECT_EQ(package_error_message(read_package(shorter).error()),
            "i/o error: entry ppt/media/a.png inflates past its declared size of 1000 bytes");
  // A lower cap of the caller's.
  EXPECT_EQ(package_error_message(read_package(good, {.max_total_size = 100000}).error()),
            "zip error: archive declares more than 100000 bytes of uncompressed data");
}

}  // namespace
}  // namespace dravo::ooxml
