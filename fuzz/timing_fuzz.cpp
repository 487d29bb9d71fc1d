// The slide timing readers never crash and never fail on any slide XML:
// the transition reader, the media timing reader and the timing tree reader
// run over whatever parses, as a slide and as a timing element, and every
// warning they record is one of the catalogue's.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ooxml/xml/parse.hpp"
#include "pptx/timing/media_timing.hpp"
#include "pptx/timing/timing_read.hpp"
#include "pptx/transition/transition_xml.hpp"
#include "pptx/warnings/catalogue.hpp"

namespace {

using namespace dravo::pptx;

void read_all(const dravo::ooxml::XmlElement& timing, const SpidTable& shapes, WarningSink& sink) {
  auto media = read_media_timing(timing);
  auto animations = read_timing(timing, shapes, sink);
  for (const auto& a : animations)
    if (a.id != 0 || !shapes.contains(static_cast<std::uint32_t>(a.shape))) std::abort();
  (void)media;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto root = dravo::ooxml::xml_parse_document(in, "/ppt/slides/slide1.xml");
  if (!root) return 0;
  SpidTable shapes;
  for (std::uint32_t spid = 1; spid <= 16; ++spid) shapes.emplace(spid, spid);
  WarningSink sink;
  auto transition = read_transition(*root, sink);
  if (transition && transition->transition.sound) std::abort();
  if (const auto* timing = find_slide_timing(*root)) read_all(*timing, shapes, sink);
  read_all(*root, shapes, sink);
  for (const Warning& w : sink.warnings)
    if (!warning_template(w.code) || w.count == 0) std::abort();
  return 0;
}
