#pragma once
// Positions in text counted in Unicode scalar values, the unit the page's
// character offsets use (not bytes, not UTF-16 units). Texts are valid
// UTF-8 (the JSON reader and the package reader see to it); were an
// ill-formed sequence to get in, each maximal ill-formed part of it counts
// as one U+FFFD (as `decode_utf8` reads it).

#include <cstddef>
#include <optional>
#include <string_view>

namespace dravo::core {

// The number of scalar values of the text.
std::size_t scalar_length(std::string_view text);

// The byte position of scalar value `offset`; the text's size for an offset
// equal to its length; none beyond it.
std::optional<std::size_t> byte_offset(std::string_view text, std::size_t offset);

// The first scalar value of a non-empty text and its length in bytes.
struct Scalar {
  char32_t value = 0;
  std::size_t bytes = 1;
};
Scalar first_scalar(std::string_view text);

}  // namespace dravo::core
