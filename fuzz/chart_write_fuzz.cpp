// Whatever chart part reads is written as a chart part that reads again:
// its data collected, the part written with caches from the data, and the
// workbook of the data built, without a crash or a failure.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ooxml/chart/read_chart.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "pptx/chart/collect_data.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/chart/chart_cache.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravo;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  auto r = ooxml::read_chart(in, "/ppt/charts/chart1.xml");
  if (!r) return 0;
  const ChartShape shape = pptx::collect_chart_data(r->chart);
  const Bytes part = ooxml::write_chart(shape.chart, pptx::build_chart_cache_lookup(shape), {.external_data_id = "rId1"});
  if (!ooxml::read_chart(part, "/ppt/charts/chart2.xml")) std::abort();
  if (!pptx::write_chart_workbook(shape.data)) std::abort();
  return 0;
}
