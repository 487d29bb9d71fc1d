/*
 * Tests archive reading on bytes laid out by hand, so a header can disagree with the data it
 * describes. RawEntry and RawArchive hold the settings, build() turns them into local headers,
 * data, a central directory and end records, and the tests pass the result to read_all or straight
 * to ZipReader::open. They cover accepted layouts, error texts, damage at each byte position and
 * the caller's size limit. A reader only views its archive, so the bytes must stay alive for as
 * long as entries are read.
 */
#include "base/try.hpp"
#include "zip/zip_reader.hpp"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <optional>
#include <string>
#include <vector>

#include "zip/format.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::zip {
namespace {

using namespace format;

// Produces a bare deflate stream without a zlib or gzip wrapper, as ZIP method 8 expects. The
// buffer starts at the worst-case bound, so compression cannot run out of room, and is then cut to
// the length actually written.
Bytes deflate_raw(std::string_view text) {
  auto* c = libdeflate_alloc_compressor(6);
  Bytes out(libdeflate_deflate_compress_bound(c, text.size()));
  out.resize(libdeflate_deflate_compress(c, text.data(), text.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

std::uint32_t crc_of(std::string_view text) { return libdeflate_crc32(0, text.data(), text.size()); }

// Low half first, so that get64 reads the value back.
void put64(Bytes& b, std::uint64_t v) {
  put32(b, static_cast<std::uint32_t>(v));
  put32(b, static_cast<std::uint32_t>(v >> 32));
}

// Lays out archives by hand, with the variations other writers produce.
struct RawEntry {
  // The tests fill these fields by position, so reordering them or inserting one changes what the
  // existing cases mean.
  std::string name;
  std::string text;
  std::uint16_t method = kMethodDeflated;
  std::uint16_t flags = 0;
  bool descriptor = false;  // sizes and CRC after the data, zero in the local header
  bool zip64 = false;       // sizes and offset in a ZIP64 extra field
  // Replaces the computed CRC in the headers while the data stays intact, which makes a CRC
  // mismatch.
  std::optional<std::uint32_t> crc;
  // Changes only the uncompressed size; the compressed size written is still the real length of
  // the data.
  std::optional<std::uint64_t> declared_size;
  std::optional<std::string> local_name;       // the local header's name, when it differs
  std::optional<std::uint16_t> local_method;   // the local header's method, when it differs
};

struct RawArchive {
  std::vector<RawEntry> entries;
  std::string comment;
  std::string prefix;  // bytes before the archive
  // Adds the ZIP64 end record and its locator and saturates the classic end record. It is
  // independent of the per-entry zip64 flag.
  bool zip64_end = false;

  // Local headers and data go straight into the result while the central directory grows beside it
  // in cd, because each directory record needs the offset of an entry already placed. The
  // directory and the end records are appended last.
  Bytes build() const {
    Bytes a(prefix.begin(), prefix.end());
    Bytes cd;
    for (const auto& e : entries) {
      Bytes data = e.method == kMethodDeflated ? deflate_raw(e.text) : Bytes(e.text.begin(), e.text.end());
      std::uint32_t crc = e.crc.value_or(crc_of(e.text));
      std::uint64_t size = e.declared_size.value_or(e.text.size());
      // Offsets leave out the prefix, as if the stub had been added later. With the 13-byte stub
      // the first entry records offset 0 but stands at byte 13, and the reader must work out that
      // shift from where the directory ends.
      std::uint64_t offset = a.size() - prefix.size();
      std::uint16_t flags = static_cast<std::uint16_t>(e.flags | (e.descriptor ? kFlagDataDescriptor : 0));
      put32(a, kLocalHeaderSig);
      put16(a, 20);
      put16(a, flags);
      put16(a, e.local_method.value_or(e.method));
      put16(a, 0);
      put16(a, 0x21);
      put32(a, e.descriptor ? 0 : crc);
      put32(a, e.descriptor ? 0 : static_cast<std::uint32_t>(data.size()));
      put32(a, e.descriptor ? 0 : static_cast<std::uint32_t>(size));
      const std::string& local_name = e.local_name ? *e.local_name : e.name;
      put16(a, static_cast<std::uint16_t>(local_name.size()));
      // No local extra field, even for zip64 entries: their 64-bit values appear only in the
      // central directory, which is where the reader takes sizes from.
      put16(a, 0);
      put_bytes(a, local_name.data(), local_name.size());
      put_bytes(a, data.data(), data.size());
      // The reader does not parse this trailer. It takes the sizes and CRC from the central
      // directory and finds the next entry by its recorded offset.
      if (e.descriptor) {
        put32(a, 0x08074b50);
        put32(a, crc);
        put32(a, static_cast<std::uint32_t>(data.size()));
        put32(a, static_cast<std::uint32_t>(size));
      }
      put32(cd, kCentralHeaderSig);
      put16(cd, 0x0314);
      put16(cd, e.zip64 ? 45 : 20);
      put16(cd, flags);
      put16(cd, e.method);
      put16(cd, 0);
      put16(cd, 0x21);
      put32(cd, crc);
      // A saturated field tells the reader to take the real value from the ZIP64 extra field.
      put32(cd, e.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(data.size()));
      put32(cd, e.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size));
      put16(cd, static_cast<std::uint16_t>(e.name.size()));
      // 34 bytes in all: a 4-byte header and three 8-byte values, then a 4-byte header and 2 bytes
      // of payload.
      put16(cd, e.zip64 ? 4 + 24 + 4 + 2 : 0);  // plus an unknown extra field after it
      put16(cd, 0);
      put16(cd, 0);
      put16(cd, 0);
      put32(cd, 0);
      put32(cd, e.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(offset));
      put_bytes(cd, e.name.data(), e.name.size());
      if (e.zip64) {
        put16(cd, kZip64ExtraId);
        put16(cd, 24);
        // The order is fixed: uncompressed size, compressed size, offset. The values carry no
        // tags, so the reader assigns them purely by position.
        put64(cd, size);
        put64(cd, data.size());
        put64(cd, offset);
        put16(cd, 0xCAFE);
        put16(cd, 2);
        put16(cd, 0);
      }
    }
    std::uint64_t cd_offset = a.size() - prefix.size();
    put_bytes(a, cd.data(), cd.size());
    std::uint16_t count = static_cast<std::uint16_t>(entries.size());
    if (zip64_end) {
      std::uint64_t end64 = a.size() - prefix.size();
      put32(a, kZip64EndSig);
      // The record's own size field leaves out the signature and the size field itself, 12 bytes
      // together, so 56 is written as 44.
      put64(a, kZip64EndSize - 12);
      put16(a, 45);
      put16(a, 45);
      put32(a, 0);
      put32(a, 0);
      put64(a, entries.size());
      put64(a, entries.size());
      put64(a, cd.size());
      put64(a, cd_offset);
      put32(a, kZip64LocatorSig);
      put32(a, 0);
      put64(a, end64);
      put32(a, 1);
      // The real count is in the ZIP64 record, which replaces the classic values once the reader
      // finds the locator.
      count = 0xFFFF;
    }
    put32(a, kEndSig);
    put16(a, 0);
    put16(a, 0);
    put16(a, count);
    put16(a, count);
    put32(a, zip64_end ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cd.size()));
    put32(a, zip64_end ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cd_offset));
    put16(a, static_cast<std::uint16_t>(comment.size()));
    put_bytes(a, comment.data(), comment.size());
    return a;
  }
};

// Reads the entries in directory order with one shared Inflater and stops at the first error,
// whether from opening or from an entry. Names and contents are copied out, so the result does not
// depend on the archive bytes.
std::expected<std::vector<std::pair<std::string, std::string>>, ZipError> read_all(ByteView a,
                                                                                   const ReadLimits& l = {}) {
  auto z = TRY(ZipReader::open(a, l));
  Inflater inf;
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i < z.entries().size(); ++i) {
    auto d = TRY(z.read(i, inf));
    out.emplace_back(z.entries()[i].name, std::string(as_text(d)));
  }
  return out;
}

using Contents = std::vector<std::pair<std::string, std::string>>;

TEST(ZipReader, ReadsTheFormsOtherWritersProduce) {
  // Long enough to outgrow the first output buffer: the run deflates to well under 1 KiB, so 64
  // KiB plus 32 times that falls short of 100,000 and the inflater has to try again with more
  // room.
  const std::string big(100000, 'x');
  struct Case {
    const char* label;
    RawArchive archive;
  };
  std::vector<Case> cases = {
      {"stored and deflated", {{{"a.txt", "hello", kMethodStored}, {"b/c.xml", big}}}},
      {"data descriptors", {{{"a.txt", "hello", kMethodStored, 0, true}, {"b/c.xml", big, kMethodDeflated, 0, true}}}},
      {"zip64 records", {{{"a.txt", "hello", kMethodStored, 0, false, true}, {"b/c.xml", big, kMethodDeflated, 0, false, true}},
                         "",
                         "",
                         true}},
      {"comment", {{{"a.txt", "hello", kMethodStored}, {"b/c.xml", big}}, "made by hand"}},
      {"prefixed stub", {{{"a.txt", "hello", kMethodStored}, {"b/c.xml", big}}, "", "MZ stub bytes"}},
  };
  for (const auto& c : cases) {
    Bytes a = c.archive.build();
    auto got = read_all(a);
    ASSERT_TRUE(got) << c.label << ": " << got.error().message;
    EXPECT_EQ(*got, (Contents{{"a.txt", "hello"}, {"b/c.xml", big}})) << c.label;
    // comment() views a string inside the temporary reader, which lives until this comparison is
    // done.
    EXPECT_EQ(ZipReader::open(a)->comment(), c.archive.comment) << c.label;
  }
}

TEST(ZipReader, KeepsCentralDirectoryOrderAndRawNames) {
  RawArchive r{{{"z", "1"}, {"ppt/", ""}, {"a\x81name", "2"}}};
  // The built bytes are gone after this statement. Only the names are checked below, and the
  // reader holds its own copies of them; reading an entry here would need the archive kept in a
  // variable.
  auto z = ZipReader::open(r.build());
  ASSERT_TRUE(z);
  ASSERT_EQ(z->entries().size(), 3u);
  EXPECT_EQ(z->entries()[0].name, "z");
  EXPECT_TRUE(z->entries()[1].is_directory());
  EXPECT_EQ(z->entries()[2].name, "a\x81name");
}

TEST(ZipReader, RefusesBadArchivesWithClearErrors) {
  const std::string text(5000, 'q');
  struct Case {
    const char* label;
    RawArchive archive;
    ReadLimits limits;
    std::string want;  // start of the error text
  };
  // The cases fail at different stages. Two entries of 5000 bytes under a cap of 9000 fail in
  // open, since the second exceeds the 4000 left. Declaring 3,000,000,000 fails the ratio check
  // before any buffer is made, while 6000 passes it and fails only when the stream ends at 5000.
  std::vector<Case> cases = {
      {"crc mismatch", {{{"a", text, kMethodDeflated, 0, false, false, 0x1234}}}, {}, "entry a fails its CRC-32 check"},
      {"stored crc mismatch", {{{"a", text, kMethodStored, 0, false, false, 0x1234}}}, {}, "entry a fails its CRC-32"},
      {"inflates past its size",
       {{{"a", text, kMethodDeflated, 0, false, false, std::nullopt, 100}}},
       {},
       "entry a inflates past its declared size of 100 bytes"},
      {"shorter than declared",
       {{{"a", text, kMethodDeflated, 0, false, false, std::nullopt, 6000}}},
       {},
       "entry a inflates to 5000 bytes, not its declared 6000"},
      {"impossible declared size",
       {{{"a", text, kMethodDeflated, 0, false, false, std::nullopt, 3'000'000'000}}},
       {},
       "entry a declares 3000000000 bytes, more than its"},
      {"encrypted", {{{"a", text, kMethodStored, kFlagEncrypted}}}, {}, kEncryptedEntryText},
      {"unknown method", {{{"a", text, 14}}}, {}, "unsupported Zip archive: compression method 14 in entry a"},
      {"declared total over the cap",
       {{{"a", text}, {"b", text}}},
       {.max_total_size = 9000},
       "archive declares more than 9000 bytes of uncompressed data"},
      {"too many entries", {{{"a", "1"}, {"b", "2"}, {"c", "3"}}}, {.max_entries = 2}, "archive has 3 entries"},
  };
  for (const auto& c : cases) {
    auto got = read_all(c.archive.build(), c.limits);
    ASSERT_FALSE(got) << c.label;
    // Only the start of the message is compared, so a case may leave out a tail such as the
    // compressed size.
    EXPECT_EQ(got.error().message.substr(0, c.want.size()), c.want) << c.label << ": " << got.error().message;
  }
}

TEST(ZipReader, RefusesDamagedStructure) {
  Bytes good = RawArchive{{{"a.txt", "hello"}, {"b.txt", std::string(3000, 'b')}}}.build();
  Bytes bad_local = good;
  // Without a prefix, byte 0 belongs to the first local header. The central directory is
  // untouched, so opening succeeds and the failure comes from locating the entry.
  bad_local[0] = 'X';
  EXPECT_EQ(read_all(bad_local).error().message, "damaged local header of entry a.txt");
  // The local header must name the entry the central directory names, with
  // its method: another name or method is refused, not read as the other.
  struct Case {
    RawEntry entry;
    std::string want;
  };
  // Starts from a valid deflated entry and applies one change, so each case differs from a
  // readable archive only in what it sets.
  auto with = [](auto f) {
    RawEntry e{"ppt/slides/slide1.xml", "<p:sld/>"};
    f(e);
    return e;
  };
  const Case mismatches[] = {
      {with([](RawEntry& e) { e.local_name = "ppt/slides/slide2.xml"; }),
       "local header of entry ppt/slides/slide1.xml names another entry"},
      {with([](RawEntry& e) { e.local_name = "PPT/slides/slide1.xml"; }),
       "local header of entry ppt/slides/slide1.xml names another entry"},
      {with([](RawEntry& e) { e.local_name = ""; }), "local header of entry ppt/slides/slide1.xml names another entry"},
      {with([](RawEntry& e) { e.local_method = kMethodStored; }),
       "local header of entry ppt/slides/slide1.xml gives another compression method"},
      {with([](RawEntry& e) {
         e.method = kMethodStored;
         e.local_method = kMethodDeflated;
       }),
       "local header of entry ppt/slides/slide1.xml gives another compression method"},
  };
  for (const Case& c : mismatches) {
    // A good entry comes first, so the error must name the second one.
    auto got = read_all(RawArchive{{{"a.txt", "hello"}, c.entry}}.build());
    ASSERT_FALSE(got) << c.want;
    EXPECT_EQ(got.error().message, c.want);
  }
  // Local sizes and CRC left zero (sizes after the data) still read.
  auto zero_sizes = read_all(RawArchive{{with([](RawEntry& e) { e.descriptor = true; })}}.build());
  ASSERT_TRUE(zero_sizes);
  EXPECT_EQ(*zero_sizes, (Contents{{"ppt/slides/slide1.xml", "<p:sld/>"}}));
  // A run of 0x5A never matches a signature, so the whole search for an end record comes up empty.
  Bytes random(1000, 0x5A);
  EXPECT_EQ(read_all(random).error().message, "not a zip archive (no end of central directory record)");
  EXPECT_FALSE(read_all(Bytes{}));
}

// Every prefix of an archive, and every single-byte corruption of it, gives
// an error or the right contents: never a crash or an out-of-bounds read.
TEST(ZipReader, TruncatedOrCorruptedArchivesFailCleanly) {
  RawArchive r{{{"a.txt", "hello", kMethodStored}, {"b.xml", std::string(2000, 'b') + "tail", kMethodDeflated, 0, true},
                {"c.bin", "zip64 entry", kMethodDeflated, 0, false, true}},
               "comment",
               "",
               true};
  Bytes good = r.build();
  ASSERT_TRUE(read_all(good));
  // Even losing one byte must fail: the end record still declares a 7-byte comment, which no
  // longer fits.
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(read_all(cut)) << "prefix of " << n << " bytes";
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes bad = good;
    // The outcome is not checked, because a flip in a field the reader ignores, such as the
    // timestamp, still reads well. The loop only requires that each read returns.
    bad[i] ^= 0xFF;
    (void)read_all(bad);
  }
}

// An entry is inflated into a buffer that grows with what the stream
// produces, up to the caller's limit; past the limit it is refused, named as
// the entry it is, whatever it declares.
TEST(ZipReader, EntriesInflateWithinTheCallersLimit) {
  const std::string text(5000, 'q');
  // About 4 KiB compressed, so the first buffer is near 196,000 bytes and five enlargements
  // follow, the last capped at 4,194,304.
  const std::string zeros(4 << 20, '\0');  // deflates a thousandfold: the buffer grows many times
  struct Case {
    const char* label;
    RawEntry entry;
    std::uint64_t limit;
    std::string want;  // the contents, or the error text
  };
  // The limit is inclusive: 5000 bytes pass at 5000 and fail at 4999. In the last case the 100
  // extra declared bytes fit in the ratio check's slack of 1024, so the entry gets as far as the 2
  // MiB limit.
  const Case cases[] = {
      {"under the limit", {"a", text}, 5000, text},
      {"grows to its size", {"z", zeros}, 8 << 20, zeros},
      {"deflated, over the limit", {"a", text}, 4999, "a inflates past 4999 bytes"},
      {"stored, over the limit", {"a", text, kMethodStored}, 1000, "a inflates past 1000 bytes"},
      {"over a limit in MiB", {"z", zeros}, 1 << 20, "z inflates past 1 MiB"},
      {"declaring more than it holds, under the limit",
       {"a", text, kMethodDeflated, 0, false, false, std::nullopt, 6000},
       5500,
       "entry a inflates to 5000 bytes, not its declared 6000"},
      {"declaring less than it holds",
       {"z", zeros, kMethodDeflated, 0, false, false, std::nullopt, 100000},
       8 << 20,
       "entry z inflates past its declared size of 100000 bytes"},
      {"declaring more than the limit, holding more",
       {"z", zeros, kMethodDeflated, 0, false, false, std::nullopt, (4 << 20) + 100},
       2 << 20,
       "z inflates past 2 MiB"},
  };
  for (const Case& c : cases) {
    RawArchive r{{c.entry}};
    Bytes a = r.build();
    auto z = ZipReader::open(a);
    ASSERT_TRUE(z) << c.label;
    Inflater inf;
    auto got = z->read(0, inf, c.limit);
    // Contents and error text share one string, so a case expecting an error also fails if the
    // read succeeds.
    EXPECT_EQ(got ? std::string(as_text(*got)) : got.error().message, c.want) << c.label;
  }
  EXPECT_EQ(size_text(std::uint64_t{256} << 20), "256 MiB");
  // Also a whole number of MiB, so the larger unit has to be tried first.
  EXPECT_EQ(size_text(std::uint64_t{4} << 30), "4 GiB");
  EXPECT_EQ(size_text(1000), "1000 bytes");
}

TEST(ZipReader, EntryNeverInflatesPastItsDeclaredSize) {
  // A bomb: a megabyte of zeros that declares ten bytes.
  std::string zeros(1 << 20, '\0');
  // The declared 10 bytes pass the total and ratio checks and become the whole output buffer. The
  // stream overflows it, and as the buffer already has the declared size, it is refused instead of
  // enlarged.
  RawArchive r{{{"bomb", zeros, kMethodDeflated, 0, false, false, std::nullopt, 10}}};
  auto got = read_all(r.build());
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "entry bomb inflates past its declared size of 10 bytes");
}

}  // namespace
}  // namespace dravo::zip
