// One document core answers every line of the input as a request, in order:
// no reply is anything but {"ok":… or {"err":…, and after each the open
// document still passes the checks a loaded document must pass.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/doc/document_core.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dravo::core::DocumentCore core;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    const std::string reply = dravo::core::handle_request(core, line).reply;
    if (!reply.starts_with("{\"ok\":") && !reply.starts_with("{\"err\":")) std::abort();
    if (dravo::check_loaded_presentation(core.document.presentation)) std::abort();
  }
  return 0;
}
