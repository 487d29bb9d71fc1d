#pragma once
// The fixed message texts of reading, built only when a read fails.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dravo::json::msg {

// "string \"...\"" with quotation marks, backslashes and control characters
// escaped.
std::string unexpected_string(std::string_view s);
std::string unexpected_float(double v);
std::string unexpected_uint(std::uint64_t v);
std::string unexpected_neg(std::uint64_t magnitude);

std::string invalid_type(std::string_view unexpected, std::string_view expected);
std::string invalid_value(std::string_view unexpected, std::string_view expected);
std::string invalid_length(std::size_t n, std::string_view expected);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
// "unknown variant `x`, expected one of `a`, `b`, `c`" (or "`a` or `b`",
// "`a`", "there are no variants").
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);
// "struct T with N elements" / "with 1 element".
std::string struct_with(std::string_view prefix, std::size_t n);
// "{N} elements in sequence" / "1 element in sequence".
std::string elements_in_sequence(std::size_t n);
// The variant's message name: its JSON name with the first letter upper-cased.
std::string variant_title(std::string_view json_name);
std::string variant_index(std::uint64_t index, std::size_t count);

}  // namespace dravo::json::msg
