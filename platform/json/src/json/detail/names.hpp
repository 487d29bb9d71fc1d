#pragma once
// Reading the name of an enumeration value or a choice's variant.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "json/codec.hpp"

namespace dravo::json::detail {

using Names = std::span<const std::string_view>;
// A table of slots that finds a name in a probe or two (from name_table);
// empty: names are looked for one by one.
using NameTable = std::span<const std::uint16_t>;

// A name's place in the table: from its length and its first, middle and
// last bytes, which tell most declared names apart, mixed into the high
// bits.
constexpr std::uint32_t name_hash(std::string_view s) {
  const std::size_t n = s.size();
  if (n == 0) return 0;
  auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
  return (static_cast<std::uint32_t>(n) ^ at(0) << 8 ^ at(n / 2) << 16 ^ at(n - 1) << 24) * 0x9E3779B1u;
}

// Slots for N names: a power of two, at least twice N.
constexpr std::size_t name_slots(std::size_t n) {
  std::size_t m = 16;
  while (m < 2 * n) m *= 2;
  return m;
}

// The table of N names, made when they are declared: each slot holds the
// index of a name plus one (0 when free), a name standing at the first free
// slot from its hash's place on. Names go in by index, so of equal names
// the first is met first.
template <std::size_t N>
constexpr auto name_table(const std::array<std::string_view, N>& names) {
  constexpr std::size_t M = name_slots(N);
  static_assert(N < 65536);
  std::array<std::uint16_t, M> table{};
  constexpr int shift = 32 - std::countr_zero(M);
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t at = name_hash(names[i]) >> shift;
    while (table[at] != 0) at = (at + 1) % M;
    table[at] = static_cast<std::uint16_t>(i + 1);
  }
  return table;
}

// The first index of `name` (names.size() when absent), as find_variant.
std::size_t find_variant(Names names, std::string_view name);
std::size_t find_variant(Names names, NameTable table, std::string_view name);

// The name as a string or as an object whose only key is the name and whose
// value is null (tree reading: null or {}, only null when the reader says
// null_unit_names()), as unit enumerations are read.
bool read_enum_name_text(TextReader& r, Names names, std::size_t& idx, NameTable table = {});
bool read_enum_name_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameTable table = {});

// The pieces of those readings, for a codec that reads a name the same way
// but lets one name carry content ("custom" geometry):
// - at the opening quotation mark (already read): the string as one of
//   `names`, or the unknown-variant error;
bool read_name_string_text(TextReader& r, Names names, std::size_t& idx, NameTable table = {});
// - at '{' (not yet read): the object's opening, its first key as one of
//   `names` and the colon after it;
bool read_name_key_text(TextReader& r, Names names, std::size_t& idx, NameTable table = {});
// - the value of a name that carries nothing: null;
bool read_unit_value_text(TextReader& r);
// - after that value: the object's closing brace, the only member;
bool close_name_object_text(TextReader& r);
// - at a byte `c` (peeked, -1 at the end) that starts neither form;
bool not_a_name_text(TextReader& r, int c);
// - in a tree, a string as one of `names`, and the key of object `obj`,
//   which is to have one member, as one of `names`.
bool read_name_tree(TreeReader& t, Names names, std::string_view name, std::size_t& idx, NameTable table = {});
bool read_name_key_tree(TreeReader& t, const JsonValue& obj, Names names, std::size_t& idx, NameTable table = {});

// A variant identifier: a string; in tree reading also the variant's index.
bool read_identifier_text(TextReader& r, Names names, std::size_t& idx, NameTable table = {});
bool read_identifier_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameTable table = {});

}  // namespace dravo::json::detail
