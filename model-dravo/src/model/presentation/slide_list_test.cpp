#include "model/presentation/slide_list.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

Slide slide(NodeId id) {
  Slide s;
  s.id = id;
  s.notes = "notes of " + std::to_string(id);
  return s;
}

std::vector<NodeId> ids(const SlideList& list) {
  std::vector<NodeId> out;
  for (const Slide& s : list) out.push_back(s.id);
  return out;
}

// Every change gives the slides a vector would hold after it, each slide
// keeps its place in memory while it stays in the list, and the slides
// taken out come back whole.
TEST(SlideList, ChangesMatchAVectorAndLeaveTheSlidesInPlace) {
  SlideList list(std::vector<Slide>{slide(1), slide(2), slide(3), slide(4), slide(5)});
  const Slide* three = &list[2];
  list.insert(list.begin() + 1, slide(6));  // 1 6 2 3 4 5
  list.move(0, 4);                           // 6 2 3 4 1 5
  list.move(5, 0);                           // 5 6 2 3 4 1
  list.erase(list.begin() + 1);              // 5 2 3 4 1
  EXPECT_EQ(ids(list), (std::vector<NodeId>{5, 2, 3, 4, 1}));
  EXPECT_EQ(&list[2], three);
  EXPECT_EQ(list[2].notes, "notes of 3");

  const std::vector<Slide> taken = list.take({0, 2, 4});
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0], slide(5));
  EXPECT_EQ(taken[1], slide(3));
  EXPECT_EQ(taken[2], slide(1));
  EXPECT_EQ(ids(list), (std::vector<NodeId>{2, 4}));

  EXPECT_EQ(erase_if(list, [](const Slide& s) { return s.id == 4; }), 1u);
  list.push_back(slide(7));
  EXPECT_EQ(list.to_vector(), (std::vector<Slide>{slide(2), slide(7)}));
}

TEST(SlideList, CopiesAreValuesOfTheirOwn) {
  SlideList a(std::vector<Slide>{slide(1), slide(2)});
  SlideList b = a;
  EXPECT_EQ(a, b);
  EXPECT_NE(&a[0], &b[0]);
  b[0].notes = "changed";
  EXPECT_NE(a, b);
  EXPECT_EQ(a[0].notes, "notes of 1");
  std::string json;
  json::write_json(json, a);
  std::string plain;
  json::write_json(plain, a.to_vector());
  EXPECT_EQ(json, plain);
}

}  // namespace
}  // namespace dravo
