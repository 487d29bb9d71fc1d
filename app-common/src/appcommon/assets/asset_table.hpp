#pragma once
// One entry of the embedded front-end table: a page file's path below the
// front-end directory ("/index.html", "/assets/index-….js") and its bytes
// compressed with brotli. The build's asset packer writes the table; the
// entries point into read-only data linked into the program.

#include <cstddef>
#include <string_view>

namespace dravo::assets {

struct AssetEntry {
  std::string_view key;
  const unsigned char* data = nullptr;
  std::size_t size = 0;          // compressed bytes
  std::size_t decoded_size = 0;  // bytes after decoding, as the packer saw them
};

}  // namespace dravo::assets
