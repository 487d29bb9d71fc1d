#pragma once
// Failures are values. TRY(expr) evaluates an expression yielding a
// std::expected; on failure it returns the error from the enclosing function
// (converted to that function's error type), otherwise it yields the value.

#include <expected>
#include <utility>

#define TRY(...)                                                        \
  __extension__({                                                       \
    auto&& dravo_try_result_ = (__VA_ARGS__);                           \
    if (!dravo_try_result_)                                             \
      return std::unexpected(std::move(dravo_try_result_).error());     \
    std::move(dravo_try_result_).value();                               \
  })
