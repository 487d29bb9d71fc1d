// Reading a request never crashes; what reads writes a dump that reads again
// to the same dump.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/request/request_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = dravo::core::read_request(text);
  if (!r) {
    if (r.error().message.empty()) std::abort();
    return 0;
  }
  std::string dump = dravo::core::request_to_json(*r);
  auto again = dravo::core::read_request(dump);
  if (!again || dravo::core::request_to_json(*again) != dump) std::abort();
  return 0;
}
