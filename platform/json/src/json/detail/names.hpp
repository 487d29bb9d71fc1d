#pragma once
// Reading the name of an enumeration value or a choice's variant.

#include <cstddef>
#include <span>
#include <string_view>

#include "json/codec.hpp"

namespace dravo::json::detail {

using Names = std::span<const std::string_view>;

std::size_t find_variant(Names names, std::string_view name);

// The name as a string or as an object whose only key is the name and whose
// value is null (tree reading: null or {}, only null when the reader says
// null_unit_names()), as unit enumerations are read.
bool read_enum_name_text(TextReader& r, Names names, std::size_t& idx);
bool read_enum_name_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx);

// A variant identifier: a string; in tree reading also the variant's index.
bool read_identifier_text(TextReader& r, Names names, std::size_t& idx);
bool read_identifier_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx);

}  // namespace dravo::json::detail
