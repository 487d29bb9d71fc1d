// Every supported chart of the shared corpus: the data collected from its
// caches, written with the chart (caches rebuilt from the data) and read
// again, give the same chart and the same data; the workbook built from
// those data is the one the reader rebuilds, so it would not be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/chart/chart_shape_json.hpp"
#include "pptx/chart/collect_data.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/chart/chart_cache.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

std::string load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ChartDataCorpus, DataSurviveAWriteAndARead) {
  constexpr std::string_view kChartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int supported = 0;
  for (const fs::path& file : files) {
    const std::string bytes = load(file);
    auto pkg = ooxml::read_package(as_bytes(bytes));
    if (!pkg) continue;
    for (const ooxml::Part& p : pkg->parts) {
      if (p.content_type != kChartType) continue;
      auto first = ooxml::read_chart(p.data, p.name.view());
      if (!first || std::holds_alternative<UnsupportedChart>(first->chart.kind)) continue;
      ++supported;
      const std::string where = file.filename().string() + " " + std::string(p.name.view());
      const ChartShape shape = collect_chart_data(first->chart);
      const Bytes part = ooxml::write_chart(shape.chart, build_chart_cache_lookup(shape), {.external_data_id = "rId1"});
      auto again = ooxml::read_chart(part, p.name.view());
      ASSERT_TRUE(again) << where;
      const ChartShape back = collect_chart_data(again->chart);
      EXPECT_EQ(ooxml::chart_to_json(back.chart), ooxml::chart_to_json(shape.chart)) << where;
      EXPECT_EQ(chart_data_to_json(back.data), chart_data_to_json(shape.data)) << where;
      auto ours = write_chart_workbook(shape.data);
      ASSERT_TRUE(ours) << where;
      EXPECT_FALSE(chart_workbook_differs(back.data, *ours)) << where;
    }
  }
  EXPECT_GT(supported, 0);
}

TEST(ChartDataCorpus, AnEmbeddedWorkbookOfOtherBytesIsKept) {
  const ChartData data{{"a"}, {{"S", {1.0}, std::nullopt}}};
  auto ours = write_chart_workbook(data);
  ASSERT_TRUE(ours);
  EXPECT_FALSE(chart_workbook_differs(data, *ours));
  Bytes other = *ours;
  other.push_back(0);
  EXPECT_TRUE(chart_workbook_differs(data, other));
  EXPECT_TRUE(chart_workbook_differs(ChartData{{"b"}, data.series}, *ours));
  // The same entries and end record around one changed byte still differ.
  Bytes changed = *ours;
  changed[changed.size() / 2] ^= 1;
  EXPECT_TRUE(chart_workbook_differs(data, changed));
  EXPECT_TRUE(chart_workbook_differs(data, Bytes{}));
}

}  // namespace
}  // namespace dravo::pptx
