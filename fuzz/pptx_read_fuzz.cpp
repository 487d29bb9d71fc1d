// Reading any bytes as a presentation, and as a design source, never
// crashes: a read either fails with an error whose display text says what
// went wrong, or gives a model that the same bytes give again, with no
// pending link marker left in it.
#include <cstdlib>
#include <string>

#include "pptx/read/design_source.hpp"
#include "pptx/read/read_pptx.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dravo::ByteView bytes(data, size);
  auto first = dravo::pptx::read_pptx(bytes);
  if (!first) {
    if (dravo::pptx::fmt_pptx_error(first.error()).empty()) std::abort();
  } else {
    std::string json = dravo::pptx::pptx_read_result_json(*first);
    if (json.find("\\u0000") != std::string::npos) std::abort();
    auto again = dravo::pptx::read_pptx(bytes);
    if (!again || dravo::pptx::pptx_read_result_json(*again) != json) std::abort();
  }
  auto design = dravo::pptx::read_design_source(bytes, 12192000, 6858000);
  if (!design && dravo::pptx::fmt_pptx_error(design.error()).empty()) std::abort();
  return 0;
}
