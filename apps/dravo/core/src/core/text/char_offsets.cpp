#include "core/text/char_offsets.hpp"

namespace dravo::core {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t scalar_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += is_continuation(c) ? 0 : 1;
  return n;
}

std::optional<std::size_t> byte_offset(std::string_view text, std::size_t offset) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(static_cast<unsigned char>(text[i]))) continue;
    if (seen == offset) return i;
    ++seen;
  }
  if (seen == offset) return text.size();
  return std::nullopt;
}

Scalar first_scalar(std::string_view text) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  if (len > text.size()) len = text.size();
  char32_t v = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) v = (v << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return Scalar{v, len};
}

}  // namespace dravo::core
