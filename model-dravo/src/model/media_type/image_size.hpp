#pragma once
// The pixel size of a PNG, GIF, BMP or JPEG image, read from the first bytes
// of its file. Anything else, a header cut short, or a width or height of 0
// gives none.

#include <cstdint>
#include <optional>

#include "base/bytes.hpp"

namespace dravo {

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

std::optional<ImageSize> image_size_from_header(ByteView data);

}  // namespace dravo
