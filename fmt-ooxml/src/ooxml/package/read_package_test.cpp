#include "ooxml/package/read_package.hpp"

#include <gtest/gtest.h>

#include "ooxml/package/package_test_support.hpp"
#include "ooxml/package/write_package.hpp"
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

// Each part inflates within the cap of what reads it, and all of them
// within the package's budget; the error names the part.
TEST(ReadPackage, PartsInflateWithinTheirCapsAndThePackageBudget) {
  const InflateLimits limits{.xml_part = 1000,
                             .embedded_package = 2000,
                             .media_part = 3000,
                             .per_file_byte = 0,
                             .floor = 8000,
                             .ceiling = 8000};
  const std::string types =
      "<Types><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"png\" ContentType=\"image/png\"/>"
      "<Default Extension=\"xlsx\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
      "sheet\"/></Types>";
  auto bytes = [](std::size_t n) { return std::string(n, 'x'); };
  struct Case {
    const char* label;
    Entries entries;
    std::string want;  // "ok" or the error text
  };
  const Case cases[] = {
      {"each under its cap", {{"a.xml", bytes(1000)}, {"b.xlsx", bytes(2000)}, {"c.png", bytes(3000)}}, "ok"},
      {"an XML part over its cap", {{"ppt/slides/slide1.xml", bytes(1001)}},
       "i/o error: ppt/slides/slide1.xml inflates past 1000 bytes"},
      {"a workbook over its cap", {{"b.xlsx", bytes(2001)}}, "i/o error: b.xlsx inflates past 2000 bytes"},
      {"a picture over its cap", {{"c.png", bytes(3001)}}, "i/o error: c.png inflates past 3000 bytes"},
      {"a relationship part over the XML cap", {{"_rels/.rels", rels_of(bytes(1000))}},
       "i/o error: _rels/.rels inflates past 1000 bytes"},
      {"the package over its budget",
       {{"a.png", bytes(3000)}, {"b.png", bytes(3000)}, {"c.png", bytes(2500)}},
       "i/o error: c.png inflates the package past its limit of 8000 bytes"},
  };
  for (const Case& c : cases) {
    Entries entries = c.entries;
    entries.insert(entries.begin(), {"[Content_Types].xml", types});
    auto got = read_package_with(zip_of(entries), ReadOptions{.inflate = limits});
    EXPECT_EQ(got ? "ok" : package_error_message(got.error()), c.want) << c.label;
  }
}

TEST(ReadPackage, CapsByContentTypeAndTheBudgetByFileSize) {
  const InflateLimits l;
  EXPECT_EQ(part_inflate_cap("application/vnd.openxmlformats-officedocument.presentationml.slide+xml", l), l.xml_part);
  EXPECT_EQ(part_inflate_cap("application/XML", l), l.xml_part);
  EXPECT_EQ(part_inflate_cap("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", l),
            l.embedded_package);
  EXPECT_EQ(part_inflate_cap("application/vnd.openxmlformats-officedocument.oleObject", l), l.embedded_package);
  EXPECT_EQ(part_inflate_cap("image/png", l), l.media_part);
  EXPECT_EQ(part_inflate_cap("video/mp4", l), l.media_part);
  EXPECT_EQ(package_inflate_budget(1000, l), l.floor);
  EXPECT_EQ(package_inflate_budget(std::uint64_t{100} << 20, l), std::uint64_t{1600} << 20);
  EXPECT_EQ(package_inflate_budget(std::uint64_t{1} << 40, l), l.ceiling);
  // Trees of parts read from a file stay within the budget.
  Package built;
  EXPECT_EQ(xml_tree_limit(built), SIZE_MAX);
  auto small = read_package(zip_of({{"[Content_Types].xml", kTypes}}));
  ASSERT_TRUE(small);
  EXPECT_EQ(xml_tree_limit(*small), kXmlTreeFloor);
  auto tiny = read_package_with(zip_of({{"[Content_Types].xml", kTypes}}),
                                ReadOptions{.inflate = {.per_file_byte = 0, .floor = 1 << 30, .ceiling = 1 << 30}});
  ASSERT_TRUE(tiny);
  EXPECT_EQ(xml_tree_limit(*tiny), std::size_t{1} << 30);
}

// Read deferred, a part is inflated when it is first asked for; one nobody
// asks for stays as its compressed bytes, and is written back as the bytes
// it holds.
TEST(ReadPackage, DeferredPartsInflateWhenRead) {
  const std::string big(100000, 'm');
  Bytes file = zip_of({{"[Content_Types].xml", kTypes},
                       {"ppt/presentation.xml", "<p/>"},
                       {"ppt/media/a.png", big},
                       {"ppt/media/b.png", "unread"}});
  auto pkg = read_package_deferred(file);
  ASSERT_TRUE(pkg) << package_error_message(pkg.error());
  ASSERT_EQ(pkg->parts.size(), 3u);
  for (const Part& p : pkg->parts) EXPECT_TRUE(p.data.deferred_entry()) << p.name.str();
  EXPECT_EQ(package_content_type_of(*pkg, "/ppt/media/a.png"), "image/png");
  EXPECT_TRUE(pkg->parts[1].data.deferred_entry());
  auto a = package_get_part(*pkg, "/ppt/media/a.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(as_text(a->data), big);
  EXPECT_FALSE(pkg->parts[1].data.deferred_entry());
  EXPECT_TRUE(pkg->parts[2].data.deferred_entry());
  EXPECT_FALSE(package_inflation_error(*pkg));

  auto eager = read_package(file);
  ASSERT_TRUE(eager);
  auto from_deferred = write_package(*pkg);
  auto from_eager = write_package(*eager);
  ASSERT_TRUE(from_deferred && from_eager);
  EXPECT_EQ(*from_deferred, *from_eager);
}

TEST(ReadPackage, ADeferredPartThatCannotInflateReadsAsAbsentAndKeepsItsError) {
  using namespace zip::format;
  Bytes file = zip_of({{"[Content_Types].xml", kTypes}, {"ppt/media/a.png", std::string(5000, 'm')},
                       {"ppt/media/b.png", "fine"}});
  auto headers = central_headers(file);
  ASSERT_EQ(headers.size(), 3u);
  file[headers[1] + 16] ^= 1;  // a CRC that does not match
  auto pkg = read_package_deferred(file);
  ASSERT_TRUE(pkg);  // nothing read yet
  EXPECT_FALSE(package_get_part(*pkg, "/ppt/media/a.png"));
  EXPECT_TRUE(package_get_part(*pkg, "/ppt/media/b.png"));
  ASSERT_TRUE(package_inflation_error(*pkg));
  EXPECT_EQ(package_error_message(*package_inflation_error(*pkg)),
            "i/o error: entry ppt/media/a.png fails its CRC-32 check");
  EXPECT_FALSE(write_package(*pkg));
}

}  // namespace
}  // namespace dravo::ooxml
