/*
 * Finds an image's pixel size by matching the leading signature and then reading fixed offsets for
 * PNG, GIF and BMP, or walking the segments for JPEG. The byte helpers do not check bounds, so
 * each caller compares the length first.
 */
#include "model/media_type/image_size.hpp"

#include <cstddef>
#include <initializer_list>

namespace dravo {
namespace {

std::uint32_t be16(ByteView d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) << 8 | d[at + 1];
}
std::uint32_t be32(ByteView d, std::size_t at) {
  return be16(d, at) << 16 | be16(d, at + 2);
}
std::uint32_t le16(ByteView d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at + 1]) << 8 | d[at];
}
std::uint32_t le32(ByteView d, std::size_t at) {
  return le16(d, at + 2) << 16 | le16(d, at);
}

// The magnitude of a little-endian two's-complement 32-bit number, computed
// without signed arithmetic so that -2^31 gives 2^31.
std::uint32_t le32_magnitude(ByteView d, std::size_t at) {
  const std::uint32_t v = le32(d, at);
  // Top-down bitmaps store a negative height: 0xFFFFFF38 is -200 and gives 200.
  return (v & 0x80000000u) ? 0u - v : v;
}

bool starts_with(ByteView d, std::initializer_list<std::uint8_t> sig) {
  if (d.size() < sig.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t b : sig)
    if (d[i++] != b) return false;
  return true;
}

std::optional<ImageSize> nonzero(std::uint32_t w, std::uint32_t h) {
  if (w == 0 || h == 0) return std::nullopt;
  return ImageSize{w, h};
}

std::optional<ImageSize> jpeg_size(ByteView d) {
  std::size_t i = 2;
  while (i < d.size()) {
    // Between segments, bytes are skipped until 0xFF; a run of 0xFF before a marker code is
    // padding.
    if (d[i] != 0xFF) {
      ++i;
      continue;
    }
    while (i < d.size() && d[i] == 0xFF) ++i;
    if (i >= d.size()) break;
    const std::uint8_t code = d[i];
    // These markers stand alone, with no length field to jump by.
    if (code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) {
      ++i;
      continue;
    }
    // Frame headers hold the size; C4, C8 and CC lie in the same range but are not frame headers.
    if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
      // length (2), precision (1), height (2), width (2)
      if (d.size() - i < 8) return std::nullopt;
      // Height is stored before width, hence the swapped offsets.
      return nonzero(be16(d, i + 6), be16(d, i + 4));
    }
    if (d.size() - i < 3) return std::nullopt;
    // The length counts its own two bytes but not the code, hence the extra 1, which also
    // guarantees progress when the length is 0. Jumping whole segments keeps an embedded
    // thumbnail's header from being taken for the image's.
    i += 1 + be16(d, i + 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> image_size_from_header(ByteView d) {
  if (starts_with(d, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
    // Width and height follow the 8-byte signature and the first chunk's 8-byte length and type,
    // ending at byte 24.
    if (d.size() < 24) return std::nullopt;
    return nonzero(be32(d, 16), be32(d, 20));
  }
  if (starts_with(d, {'G', 'I', 'F', '8', '7', 'a'}) || starts_with(d, {'G', 'I', 'F', '8', '9', 'a'})) {
    if (d.size() < 10) return std::nullopt;
    return nonzero(le16(d, 6), le16(d, 8));
  }
  if (starts_with(d, {'B', 'M'})) {
    if (d.size() < 26) return std::nullopt;
    return nonzero(le32_magnitude(d, 18), le32_magnitude(d, 22));
  }
  if (starts_with(d, {0xFF, 0xD8})) return jpeg_size(d);
  return std::nullopt;
}

}  // namespace dravo
