#include "coremodel/media/media_store.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "coremodel/media/siphash.hpp"

namespace dravo {
namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(SipHash13, ReferenceVectors) {
  // Reference outputs of SipHash-1-3 with the key 00 01 .. 0f over the
  // messages 00, 00 01, ...: first, 8-byte and 15-byte messages.
  std::uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
  auto h = [&](std::size_t n) {
    std::vector<std::uint8_t> m(n);
    for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(i);
    SipHash13 s(k0, k1);
    s.update(m);
    return s.finish();
  };
  auto split = [&](std::size_t n, std::size_t cut) {
    std::vector<std::uint8_t> m(n);
    for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(i);
    SipHash13 s(k0, k1);
    s.update(std::span(m).first(cut));
    s.update(std::span(m).subspan(cut));
    return s.finish();
  };
  EXPECT_EQ(h(0), 0xabac0158050fc4dcULL);
  for (std::size_t n : {1u, 7u, 8u, 15u, 16u, 63u})
    for (std::size_t cut = 0; cut <= n; ++cut) EXPECT_EQ(split(n, cut), h(n)) << n << "/" << cut;
}

TEST(MediaStore, IdsAndDeduplication) {
  MediaStore s;
  EXPECT_EQ(s.insert("image/png", bytes("one")).value(), 1u);
  EXPECT_EQ(s.insert("image/png", bytes("two")).value(), 2u);
  EXPECT_EQ(s.insert("image/png", bytes("one")).value(), 1u);
  EXPECT_EQ(s.size(), 2u);
  // Same bytes, other type; same type, other bytes of equal length.
  EXPECT_EQ(s.insert("image/jpeg", bytes("one")).value(), 3u);
  EXPECT_EQ(s.insert("image/png", bytes("onf")).value(), 4u);
  EXPECT_EQ(s.insert("image/png", Bytes{}).value(), 5u);
  EXPECT_EQ(s.insert("image/png", Bytes{}).value(), 5u);
}

TEST(MediaStore, RemoveFreesNoIdAndRestoreBringsItBack) {
  MediaStore s;
  s.insert("a", bytes("1")).value();
  s.insert("a", bytes("2")).value();
  auto removed = s.remove(2);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->data, bytes("2"));
  EXPECT_EQ(s.insert("a", bytes("2")).value(), 3u);
  s.restore(2, *removed);
  ASSERT_NE(s.get(2), nullptr);
  EXPECT_EQ(s.size(), 3u);
  // Both equal contents stay; the one indexed first is found.
  EXPECT_EQ(s.insert("a", bytes("2")).value(), 3u);
  EXPECT_FALSE(s.remove(99));
  EXPECT_EQ(s.size(), 3u);
}

TEST(MediaStore, RestoreRaisesCounterAndReplaces) {
  MediaStore s;
  for (auto c : {"1", "2"}) s.insert("a", bytes(c)).value();
  EXPECT_EQ(s.next_id(), 3u);
  s.restore(10, Media{"a", bytes("ten")});
  EXPECT_EQ(s.next_id(), 11u);
  EXPECT_EQ(s.insert("a", bytes("new")).value(), 11u);
  s.restore(1, Media{"a", bytes("replaced")});
  EXPECT_EQ(s.insert("a", bytes("1")).value(), 12u);
  EXPECT_EQ(s.insert("a", bytes("replaced")).value(), 1u);
}

TEST(MediaStore, FromEntries) {
  auto s = MediaStore::from_entries({{5, "a", bytes("x")}, {2, "a", bytes("y")}});
  EXPECT_EQ(s.next_id(), 6u);
  auto zero = MediaStore::from_entries({{0, "a", bytes("z")}});
  EXPECT_EQ(zero.next_id(), 1u);
  ASSERT_NE(zero.get(0), nullptr);
  auto rep = MediaStore::from_entries({{4, "a", bytes("early")}, {4, "a", bytes("late")}});
  EXPECT_EQ(rep.size(), 1u);
  EXPECT_EQ(rep.insert("a", bytes("late")).value(), 4u);
  EXPECT_EQ(rep.insert("a", bytes("early")).value(), 5u);
  EXPECT_EQ(MediaStore::from_entries({}).next_id(), 0u);
  auto sorted = MediaStore::from_entries({{3, "a", bytes("3")}, {1, "a", bytes("1")}, {2, "a", bytes("2")}});
  EXPECT_EQ(sorted.sorted_ids(), (std::vector<MediaId>{1, 2, 3}));
}

TEST(MediaStore, ContentsStoredUnderTheirIdsAreFoundInTheOrderStored) {
  // Equal contents under two ids, as a document may carry them; one content
  // removed and one replaced before anything is inserted.
  auto s = MediaStore::from_entries(
      {{5, "a", bytes("x")}, {2, "a", bytes("x")}, {7, "a", bytes("y")}, {3, "a", bytes("old")}});
  s.remove(7);
  s.restore(3, Media{"a", bytes("new")});
  EXPECT_EQ(s.insert("a", bytes("x")).value(), 5u);
  EXPECT_EQ(s.insert("a", bytes("y")).value(), 8u);
  EXPECT_EQ(s.insert("a", bytes("old")).value(), 9u);
  EXPECT_EQ(s.insert("a", bytes("new")).value(), 3u);
  // Once found, removing and storing again keeps to the same order.
  s.remove(5);
  EXPECT_EQ(s.insert("a", bytes("x")).value(), 2u);
  s.restore(5, Media{"a", bytes("x")});
  s.remove(2);
  EXPECT_EQ(s.insert("a", bytes("x")).value(), 5u);
  // A copy finds what the original finds.
  MediaStore copy = s;
  EXPECT_EQ(copy.insert("a", bytes("y")).value(), 8u);
  EXPECT_EQ(copy.insert("b", bytes("y")).value(), 10u);
}

TEST(MediaStore, TopIdNeverOverwritesALiveEntry) {
  constexpr MediaId top = std::numeric_limits<MediaId>::max();
  MediaStore s;
  s.restore(top, Media{"a", bytes("top")});
  EXPECT_EQ(s.next_id(), top);
  // The counter cannot move past the top: the lowest free id is taken.
  EXPECT_EQ(s.insert("a", bytes("b")).value(), 1u);
  EXPECT_EQ(s.insert("a", bytes("c")).value(), 2u);
  EXPECT_EQ(s.get(top)->data, bytes("top"));
  s.remove(1);
  EXPECT_EQ(s.insert("a", bytes("d")).value(), 1u);

  // Handing out the top id through the counter spends it as well.
  MediaStore t;
  t.restore(top - 1, Media{"a", bytes("x")});
  EXPECT_EQ(t.insert("a", bytes("y")).value(), top);
  EXPECT_EQ(t.insert("a", bytes("z")).value(), 1u);
  EXPECT_EQ(t.get(top)->data, bytes("y"));
}

}  // namespace
}  // namespace dravo
