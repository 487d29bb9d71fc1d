#include "base/try.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fault {
  std::string what;
};

std::expected<int, Fault> parse_digit(char c) {
  if (c < '0' || c > '9') return std::unexpected(Fault{"not a digit"});
  return c - '0';
}

std::expected<void, Fault> check(bool ok) {
  if (!ok) return std::unexpected(Fault{"failed check"});
  return {};
}

std::expected<int, Fault> sum_two(char a, char b, bool ok) {
  int x = TRY(parse_digit(a));
  TRY(check(ok));
  int y = TRY(parse_digit(b));
  return x + y;
}

TEST(Try, PropagatesFirstFailureAndYieldsValues) {
  EXPECT_EQ(sum_two('3', '4', true).value(), 7);
  EXPECT_EQ(sum_two('x', '4', true).error().what, "not a digit");
  EXPECT_EQ(sum_two('3', '4', false).error().what, "failed check");
  EXPECT_EQ(sum_two('3', 'y', true).error().what, "not a digit");
}

}  // namespace
