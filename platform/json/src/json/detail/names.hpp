#pragma once
// Reading the name of an enumeration value or a choice's variant.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "json/codec.hpp"

namespace dravo::json::detail {

using Names = std::span<const std::string_view>;
// The indices of names ordered by length and then by their bytes (empty:
// names are looked for one by one).
using NameOrder = std::span<const std::uint16_t>;

constexpr bool name_before(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return false;
}

// The order of N names, made when they are declared, so that a name among
// many is found in a few steps; equal names keep their declared order.
template <std::size_t N>
constexpr std::array<std::uint16_t, N> order_of_names(const std::array<std::string_view, N>& names) {
  static_assert(N < 65536);
  std::array<std::uint16_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t j = i;
    for (; j > 0 && name_before(names[i], names[order[j - 1]]); --j) order[j] = order[j - 1];
    order[j] = static_cast<std::uint16_t>(i);
  }
  return order;
}

// The first index of `name` (names.size() when absent), as find_variant.
std::size_t find_variant(Names names, std::string_view name);
std::size_t find_variant(Names names, NameOrder order, std::string_view name);

// The name as a string or as an object whose only key is the name and whose
// value is null (tree reading: null or {}, only null when the reader says
// null_unit_names()), as unit enumerations are read.
bool read_enum_name_text(TextReader& r, Names names, std::size_t& idx, NameOrder order = {});
bool read_enum_name_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameOrder order = {});

// A variant identifier: a string; in tree reading also the variant's index.
bool read_identifier_text(TextReader& r, Names names, std::size_t& idx, NameOrder order = {});
bool read_identifier_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameOrder order = {});

}  // namespace dravo::json::detail
