// Reading a chart part never crashes on any input, and whatever reads is a
// chart whose JSON reads back to the same chart (no number in it is
// non-finite). A kept chart's text parses again. Memory stays bounded: a
// part cannot claim more cached values than its budget.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/xml/parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravo::ooxml;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto r = read_chart(in, "/ppt/charts/chart1.xml");
  if (!r) {
    if (package_error_message(r.error()).empty()) std::abort();
    return 0;
  }
  for (const auto& note : r->notes)
    if (note.empty()) std::abort();
  auto back = chart_from_json(chart_to_json(r->chart));
  if (!back || !(*back == r->chart)) std::abort();
  if (const auto* kept = std::get_if<dravo::UnsupportedChart>(&r->chart.kind)) {
    if (kept->xml.size() > in.size()) std::abort();
    if (!xml_parse_document(std::string_view(kept->xml), "/kept.xml")) std::abort();
  }
  return 0;
}
