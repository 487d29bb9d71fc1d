#include "base/indirect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using dravo::Indirect;

struct Big {
  std::string name;
  std::vector<int> values;
  char pad[1024] = {};

  friend bool operator==(const Big& a, const Big& b) { return a.name == b.name && a.values == b.values; }
};

struct Small {
  int v = 0;
  friend bool operator==(const Small&, const Small&) = default;
};

TEST(Indirect, HoldsADefaultValueAndCostsOnePointer) {
  Indirect<Big> b;
  EXPECT_EQ(*b, Big{});
  EXPECT_TRUE(b->name.empty());
  static_assert(sizeof(Indirect<Big>) == sizeof(void*));
  static_assert(std::is_nothrow_move_constructible_v<Indirect<Big>>);
  static_assert(std::is_nothrow_move_assignable_v<Indirect<Big>>);
}

TEST(Indirect, CopiesAreDeepAndEqualByValue) {
  Indirect<Big> a(Big{"a", {1, 2}});
  Indirect<Big> b = a;
  EXPECT_EQ(a, b);
  EXPECT_NE(&*a, &*b);
  b->values.push_back(3);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->values, (std::vector<int>{1, 2}));

  Indirect<Big> c(Big{"c", {}});
  c = a;  // copy assignment reuses c's storage
  EXPECT_EQ(c, a);
  const Indirect<Big>& same = c;
  c = same;
  EXPECT_EQ(c->name, "a");
  EXPECT_EQ(a, (Big{"a", {1, 2}}));
  EXPECT_EQ((Big{"a", {1, 2}}), a);
}

TEST(Indirect, MovesHandOverTheValueWithoutCopying) {
  Indirect<Big> a(Big{"a", {7}});
  const Big* held = &*a;
  Indirect<Big> b = std::move(a);
  EXPECT_EQ(&*b, held);

  // Move assignment swaps: both sides still hold a value.
  Indirect<Big> c(Big{"c", {}});
  c = std::move(b);
  EXPECT_EQ(&*c, held);
  EXPECT_EQ(b->name, "c");

  // A box moved out by construction takes a new value.
  a = Big{"again", {}};
  EXPECT_EQ(a->name, "again");
  Indirect<Big> d(Big{"d", {}});
  Indirect<Big> e = std::move(d);
  d = e;
  EXPECT_EQ(d, e);
}

TEST(Indirect, StandsInForItsValueInAVariant) {
  using Kind = std::variant<Small, Indirect<Big>>;
  Kind k = Big{"chart", {1}};
  ASSERT_TRUE(std::holds_alternative<Indirect<Big>>(k));
  EXPECT_EQ(std::get<Indirect<Big>>(k)->name, "chart");

  Kind copy = k;
  EXPECT_EQ(copy, k);
  std::get<Indirect<Big>>(copy)->name = "other";
  EXPECT_NE(copy, k);

  std::vector<Kind> many(3, k);
  many.resize(100);  // reallocation moves the boxes
  EXPECT_EQ(many[0], k);
  EXPECT_EQ(std::get<Small>(many[99]).v, 0);
}

TEST(Indirect, InPlaceConstruction) {
  Indirect<std::string> s(std::in_place, 3, 'x');
  EXPECT_EQ(*s, "xxx");
  EXPECT_EQ(*std::move(s), "xxx");
}

}  // namespace
