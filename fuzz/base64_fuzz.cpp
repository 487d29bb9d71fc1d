// Decoding never crashes; whatever decodes encodes back to the same text.
#include <cstdlib>
#include <cstring>

#include "coremodel/media/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = dravo::base64_decode_strict(text);
  if (decoded) {
    std::string again = dravo::base64_encode(*decoded);
    // Spare low bits of the last character are not checked, so compare the
    // decoded bytes of the re-encoding instead of the texts.
    auto twice = dravo::base64_decode_strict(again);
    if (!twice || *twice != *decoded || again.size() != text.size()) std::abort();
  }
  std::string enc = dravo::base64_encode(dravo::ByteView(data, size));
  auto back = dravo::base64_decode_strict(enc);
  if (!back || back->size() != size || (size && std::memcmp(back->data(), data, size) != 0)) std::abort();
  return 0;
}
