#pragma once
// Declares a unit enumeration's JSON form from its name array (the names in
// ordinal order), so that the array stays the one list of the names.

#include <array>
#include <cstddef>
#include <string_view>

#include "json/declare.hpp"

namespace dravo {

template <class E, std::size_t N>
constexpr json::UnitEnum<E, N> declare_unit_enum(std::string_view type_name,
                                                 const std::array<std::string_view, N>& names) {
  return {type_name, names};
}

}  // namespace dravo
