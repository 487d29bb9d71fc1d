#include "model/presentation/slide_order.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dravo {
namespace {

std::string joined(const std::vector<NodeId>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out;
}

// The text is the ids joined by commas, and every start points at its id's digits.
void expect_consistent(const SlideOrderText& order, const std::vector<NodeId>& want) {
  ASSERT_TRUE(order.holds(want.size()));
  EXPECT_EQ(order.ids(), want);
  EXPECT_EQ(order.text(), joined(want));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::string digits = std::to_string(want[i]);
    EXPECT_EQ(order.text().substr(order.start(i), digits.size()), digits) << "id " << i;
  }
  EXPECT_EQ(order.start(want.size()), order.text().size() + 1);
}

struct Step {
  enum Kind { insert, erase, move } kind;
  std::size_t a = 0, b = 0;  // insert: at, id; erase: at; move: from, to
};

TEST(SlideOrderText, EachStepKeepsTextAndStartsInStepWithTheIds) {
  SlideOrderText order;
  std::vector<NodeId> want;
  order.assign(want);
  const Step steps[] = {
      {Step::insert, 0, 7},          // into an empty list
      {Step::insert, 1, 123456},     // at the end
      {Step::insert, 0, 9},          // at the front
      {Step::insert, 1, 18446744073709551615ull},  // the widest id, in the middle
      {Step::insert, 2, 40},
      {Step::move, 0, 4},            // first to last
      {Step::move, 4, 0},            // last to first
      {Step::move, 1, 3},            // forward in the middle
      {Step::move, 3, 1},            // back in the middle
      {Step::move, 2, 2},            // nowhere
      {Step::erase, 2},              // middle
      {Step::erase, 0},              // first
      {Step::erase, 2},              // last
      {Step::erase, 1},
      {Step::erase, 0},              // the only one
      {Step::insert, 0, 5},
  };
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::insert:
        order.insert(s.a, s.b);
        want.insert(want.begin() + static_cast<std::ptrdiff_t>(s.a), s.b);
        break;
      case Step::erase:
        order.erase(s.a);
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(s.a));
        break;
      case Step::move: {
        order.move(s.a, s.b);
        const NodeId id = want[s.a];
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(s.a));
        want.insert(want.begin() + static_cast<std::ptrdiff_t>(s.b), id);
        break;
      }
    }
    expect_consistent(order, want);
  }
}

// A long list is kept in blocks that split as they grow and join or go
// as they shrink: steps at the front, the back and at random, through a
// list long enough to split many times and down to empty, keep the text,
// the starts and the ids as one list would have them.
TEST(SlideOrderText, ManyStepsThroughGrowingAndShrinkingBlocksKeepTheWholeInStep) {
  SlideOrderText order;
  std::vector<NodeId> want;
  for (NodeId id = 1; id <= 300; ++id) want.push_back(id * 37);
  order.assign(want);
  expect_consistent(order, want);
  std::mt19937_64 rng(69);
  NodeId next = 100000;
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto insert = [&](std::size_t at) {
    order.insert(at, next);
    want.insert(want.begin() + static_cast<std::ptrdiff_t>(at), next);
    next += 1 + rng() % 1000000;  // ids of varying width
  };
  auto erase = [&](std::size_t at) {
    order.erase(at);
    want.erase(want.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // Grown at one place, so that one block splits again and again.
  for (int i = 0; i < 700; ++i) insert(want.size() / 3);
  expect_consistent(order, want);
  for (int i = 0; i < 3000; ++i) {
    const std::size_t n = want.size();
    switch (rng() % 5) {
      case 0: insert(pick(n + 1)); break;
      case 1: insert(n); break;
      case 2: erase(pick(n)); break;
      case 3: erase(0); break;
      default: {
        const std::size_t from = pick(n), to = pick(n);
        order.move(from, to);
        const NodeId id = want[from];
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(from));
        want.insert(want.begin() + static_cast<std::ptrdiff_t>(to), id);
      }
    }
    if (i % 100 == 0) expect_consistent(order, want);
  }
  expect_consistent(order, want);
  for (std::size_t i = 0; i < want.size(); i += 7) EXPECT_EQ(order.id(i), want[i]);
  // A short block beside one too full to take it in empties and goes, with
  // the comma between them.
  want.clear();
  for (NodeId id = 1; id <= 129; ++id) want.push_back(id);
  order.assign(want);
  for (int i = 0; i < 100; ++i) insert(0);
  erase(want.size() - 1);
  expect_consistent(order, want);
  // Shrunk from the middle to nothing, then grown again from empty.
  while (!want.empty()) erase(want.size() / 2);
  expect_consistent(order, want);
  for (int i = 0; i < 400; ++i) insert(pick(want.size() + 1));
  expect_consistent(order, want);
  std::string appended = "[";
  order.append_text(appended);
  EXPECT_EQ(appended, "[" + joined(want));
}

TEST(SlideOrderText, AStepOutOfRangeOrACopyLeavesItNotKept) {
  SlideOrderText order;
  order.assign({1, 2, 3});
  EXPECT_TRUE(order.holds(3));
  EXPECT_FALSE(order.holds(4));
  const SlideOrderText copy = order;
  EXPECT_FALSE(copy.kept());

  for (auto step : {+[](SlideOrderText& o) { o.insert(4, 9); }, +[](SlideOrderText& o) { o.erase(3); },
                    +[](SlideOrderText& o) { o.move(0, 3); }}) {
    SlideOrderText o;
    o.assign({1, 2, 3});
    step(o);
    EXPECT_FALSE(o.kept());
    // Steps on a dropped order leave it dropped.
    o.insert(0, 5);
    EXPECT_FALSE(o.kept());
  }
}

}  // namespace
}  // namespace dravo
