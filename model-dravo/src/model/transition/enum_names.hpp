#pragma once
// Looking up the values of the transition, animation and media enumerations
// by their JSON names, and their display forms for messages.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "json/declare.hpp"
#include "json/detail/names.hpp"
#include "json/messages.hpp"

namespace dravo {

// The value named `name` (exact, case-sensitive), or the unknown-variant
// message listing every name in order.
template <class E>
std::expected<E, std::string> enum_from_name(std::string_view name) {
  const auto& names = json::declaration_of<E>.names;
  const std::size_t idx = json::detail::find_variant(names, name);
  if (idx >= names.size()) return std::unexpected(json::msg::unknown_variant(name, names));
  return static_cast<E>(idx);
}

template <class E>
std::string_view enum_json_name(E v) {
  return json::declaration_of<E>.names[static_cast<std::size_t>(v)];
}

// The name with its first letter upper-cased, as messages show values:
// "fallOver" gives "FallOver", "leftUp" gives "LeftUp".
template <class E>
std::string enum_display_name(E v) {
  return json::msg::variant_title(enum_json_name(v));
}

}  // namespace dravo
