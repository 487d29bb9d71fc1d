/*
 * Checks the archives ZipWriter builds, both by reading them back with ZipReader and by picking
 * raw header fields out of the bytes. Test data come from seeded generators, so a failure repeats
 * with the same input. The `write` helper covers the plain path of add_view then finish, while
 * tests that mix methods, provoke errors or append to a text drive a writer themselves. Since
 * add_view keeps only a view, the entry data must outlive the call that finishes the archive.
 */
#include "zip/zip_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>

#include "zip/format.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::zip {
namespace {

using namespace format;

// About one byte in seven may take any value and the rest are a, b or c, so the data shrink under
// deflate without becoming trivial. Equal `n` and `seed` give equal bytes.
Bytes noise(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng() % 7 == 0 ? rng() : 'a' + rng() % 3);
  return b;
}

// Sixteen entries, 1212959 bytes in all. At 128 KiB per worker lay_out allows 1 + 1212959 / 131072
// = 10 workers, so a request for 8 threads is met in full; a much smaller sample would quietly run
// on fewer.
std::vector<std::pair<std::string, Bytes>> sample_entries() {
  std::vector<std::pair<std::string, Bytes>> v;
  v.emplace_back("[Content_Types].xml", Bytes{'<', 'x', '/', '>'});
  v.emplace_back("empty", Bytes{});
  for (int i = 0; i < 12; ++i)
    v.emplace_back("ppt/media/image" + std::to_string(i) + ".bin", noise(50000 + 7919 * i, i));
  // Media that do not compress deflate to nearly their bound, between
  // entries that shrink a lot.
  std::mt19937_64 rng(7);
  Bytes random(90001);
  for (auto& x : random) x = static_cast<std::uint8_t>(rng());
  // Index 3 is odd, so StoredEntriesKeepTheirBytes stores this entry instead of deflating it.
  v.emplace(v.begin() + 3, "ppt/media/media1.mp4", std::move(random));
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "de" would be read as part of \xA9.
  v.emplace_back("ppt/slides/sl\xC3\xA9" "de.xml", noise(300, 99));
  return v;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void.
Bytes write(const std::vector<std::pair<std::string, Bytes>>& entries, WriteOptions o = {}) {
  ZipWriter w(o);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w.add_view(name, data));
  auto out = w.finish();
  EXPECT_TRUE(out);
  return *out;
}

TEST(ZipWriter, WritesEntriesInOrderAndReadsBack) {
  auto entries = sample_entries();
  Bytes a = write(entries);
  auto z = ZipReader::open(a);
  ASSERT_TRUE(z) << z.error().message;
  ASSERT_EQ(z->entries().size(), entries.size());
  Inflater inf;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(z->entries()[i].name, entries[i].first);
    // This holds for the empty entry too: the method follows the request, not whether deflating
    // saved space.
    EXPECT_EQ(z->entries()[i].method, kMethodDeflated);
    auto d = z->read(i, inf);
    ASSERT_TRUE(d) << d.error().message;
    EXPECT_EQ(*d, entries[i].second);
  }
}

// Slots are fixed before the workers start and one thread packs them afterwards, so the order in
// which workers finish must not show. The last write leaves the thread count to the writer, which
// may consult the machine's cores.
TEST(ZipWriter, OutputIsIndependentOfThreadsAndRuns) {
  auto entries = sample_entries();
  Bytes one = write(entries, {.threads = 1});
  EXPECT_EQ(write(entries, {.threads = 1}), one);
  EXPECT_EQ(write(entries, {.threads = 3}), one);
  EXPECT_EQ(write(entries, {.threads = 8}), one);
  EXPECT_EQ(write(entries), one);
}

TEST(ZipWriter, UsesFixedTimeStampAndPermissions) {
  Bytes a = write({{"a.xml", Bytes{'x'}}, {"n\xC3\xA9", Bytes{'y'}}});
  // Local header of the first entry.
  EXPECT_EQ(get32(&a[0]), kLocalHeaderSig);
  EXPECT_EQ(get16(&a[6]), 0);             // flags: ASCII name
  EXPECT_EQ(get16(&a[8]), kMethodDeflated);
  EXPECT_EQ(get16(&a[10]), 0);            // 00:00:00
  EXPECT_EQ(get16(&a[12]), 0x21);         // 1980-01-01
  EXPECT_EQ(get16(&a[28]), 0);            // no extra field
  // Central directory.
  std::size_t cd = get32(&a[a.size() - 6]);
  // The archive ends with the directory's offset (4 bytes) and a zero comment length (2 bytes),
  // hence the read 6 bytes before the end.
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t* p = &a[cd];
    ASSERT_EQ(get32(p), kCentralHeaderSig);
    EXPECT_EQ(get16(p + 4) >> 8, 3);       // made on Unix
    EXPECT_EQ(get16(p + 8), i == 0 ? 0 : kFlagUtf8);
    EXPECT_EQ(get16(p + 12), 0);
    EXPECT_EQ(get16(p + 14), 0x21);
    EXPECT_EQ(get32(p + 38), 0100644u << 16);
    // With no extra field or comment, the next record follows the name: 46 + 5 = 51 bytes on for
    // a.xml.
    cd += kCentralHeaderSize + get16(p + 28);
  }
}

TEST(ZipWriter, RefusesANameWrittenTwice) {
  ZipWriter w;
  ASSERT_TRUE(w.add("a", Bytes{1}));
  // The data differ, but only the name counts: check_name refuses it before the entry is queued.
  auto r = w.add("a", Bytes{2});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "duplicate entry name a");
}

// Appended to a text, the archive has the bytes `finish` gives, after what
// the text held; the room asked for is there, so the text can grow into it
// without moving. A failing archive leaves the text as it was.
TEST(ZipWriter, FinishIntoAppendsTheSameArchiveWithTheRoomAskedFor) {
  const auto entries = sample_entries();
  const Bytes plain = write(entries);
  for (OutputRoom room : {OutputRoom{}, OutputRoom{4, 100}}) {
    ZipWriter w;
    for (const auto& [name, data] : entries) ASSERT_TRUE(w.add_view(name, data));
    std::string out = "prefix";
    ASSERT_TRUE(w.finish_into(out, room));
    EXPECT_EQ(out.substr(0, 6), "prefix");
    EXPECT_EQ(as_bytes(std::string_view(out).substr(6)).size(), plain.size());
    EXPECT_TRUE(std::ranges::equal(as_bytes(std::string_view(out).substr(6)), plain));
    // (size + 2) / 3 counts the begun groups of three: 10 bytes make 4 groups, so 16 bytes at 4
    // per group. The writer reserves from the largest possible size, so the capacity may be
    // greater.
    EXPECT_GE(out.capacity(), 6 + (plain.size() + 2) / 3 * room.per_3_bytes + room.extra);
  }
  ZipWriter w;
  // Adds 65536 entries, one more than the end record's 16-bit count can hold. Adding succeeds; the
  // count is checked only on finishing, before any room is requested.
  for (int i = 0; i <= 0xFFFF; ++i) ASSERT_TRUE(w.add("e" + std::to_string(i), Bytes{}));
  std::string out = "kept";
  auto r = w.finish_into(out, OutputRoom{4, 0});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "too many entries (65536) for an archive without ZIP64");
  EXPECT_EQ(out, "kept");
}

// A stored entry keeps its bytes as they are, in the archive and both
// headers, between deflated ones; the archive reads back whole.
TEST(ZipWriter, StoredEntriesKeepTheirBytes) {
  const auto entries = sample_entries();
  for (unsigned threads : {1u, 4u}) {
    // Only even entries are deflated. Their 635088 bytes allow 1 + 4 = 5 workers, so the request
    // for 4 is met.
    ZipWriter w(WriteOptions{kDefaultLevel, threads});
    for (std::size_t i = 0; i < entries.size(); ++i)
      ASSERT_TRUE(w.add_view(entries[i].first, entries[i].second, i % 2 ? Method::store : Method::deflate));
    auto a = w.finish();
    ASSERT_TRUE(a);
    auto z = ZipReader::open(*a);
    ASSERT_TRUE(z) << z.error().message;
    Inflater inf;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& e = z->entries()[i];
      EXPECT_EQ(e.method, i % 2 ? kMethodStored : kMethodDeflated) << e.name;
      if (i % 2) {
        EXPECT_EQ(e.compressed_size, entries[i].second.size()) << e.name;
        // Reads the method straight from the local header, where it lies 8 bytes in.
        EXPECT_EQ(get16(a->data() + e.local_header_offset + 8), kMethodStored) << e.name;
      }
      auto d = z->read(i, inf);
      ASSERT_TRUE(d) << d.error().message;
      EXPECT_EQ(*d, entries[i].second) << e.name;
    }
  }
}

// With no entries the archive is the end record alone, with zero counts and a directory offset of
// 0.
TEST(ZipWriter, EmptyArchiveIsValid) {
  ZipWriter w;
  auto a = w.finish();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->size(), kEndSize);
  auto z = ZipReader::open(*a);
  ASSERT_TRUE(z);
  EXPECT_TRUE(z->entries().empty());
}

// Entries repeating earlier bytes, among distinct entries of the same size
// and stored copies, each carry the data, CRC and sizes a write of that
// entry alone gives them, however many workers deflate.
TEST(ZipWriter, RepeatedEntriesGetTheirOwnCompleteData) {
  // `rels` and `other` have equal sizes, so find_repeats must compare their bytes to tell them
  // apart.
  const Bytes rels = noise(700, 5), other = noise(700, 6), big = noise(200000, 7);
  const std::vector<std::tuple<std::string, Bytes, Method>> entries = {
      {"a.rels", rels, Method::deflate},  {"b.rels", other, Method::deflate}, {"big1", big, Method::deflate},
      {"c.rels", rels, Method::deflate},  {"d.rels", rels, Method::store},    {"e", Bytes{}, Method::deflate},
      {"f", Bytes{}, Method::deflate},    {"big2", big, Method::deflate},     {"g.rels", other, Method::deflate},
  };
  // A writer with one entry has nothing to share, so this gives the reference CRC, sizes and data.
  // The compressed bytes are copied out because the archive ends with the call.
  auto alone = [](const Bytes& data, Method method) {
    ZipWriter w;
    EXPECT_TRUE(w.add("x", data, method));
    auto a = w.finish();
    auto z = ZipReader::open(*a);
    auto d = z->locate(0);
    return std::pair{z->entries()[0], Bytes(d->compressed.begin(), d->compressed.end())};
  };
  std::optional<Bytes> first;
  // The distinct data to deflate come to 201400 bytes, which allows 1 + 1 = 2 workers, so the
  // request for 8 also runs on two.
  for (unsigned threads : {1u, 2u, 8u}) {
    ZipWriter w(WriteOptions{kDefaultLevel, threads});
    for (const auto& [name, data, method] : entries) ASSERT_TRUE(w.add_view(name, data, method));
    auto a = w.finish();
    ASSERT_TRUE(a);
    if (!first) first = *a;
    EXPECT_EQ(*a, *first) << threads;
    auto z = ZipReader::open(*a);
    ASSERT_TRUE(z) << z.error().message;
    ASSERT_EQ(z->entries().size(), entries.size());
    Inflater inf;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& [name, data, method] = entries[i];
      const auto& [info, compressed] = alone(data, method);
      const auto& e = z->entries()[i];
      EXPECT_EQ(e.crc32, info.crc32) << name;
      EXPECT_EQ(e.compressed_size, info.compressed_size) << name;
      EXPECT_EQ(e.size, data.size()) << name;
      auto d = z->locate(i);
      ASSERT_TRUE(d) << name;
      EXPECT_TRUE(std::ranges::equal(d->compressed, compressed)) << name;
      auto back = z->read(i, inf);
      ASSERT_TRUE(back) << back.error().message;
      EXPECT_EQ(*back, data) << name;
    }
  }
}

}  // namespace
}  // namespace dravo::zip
