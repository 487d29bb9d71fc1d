// Every chart part of the shared corpus reads, and reads as its reviewed
// golden line (kind, series with caches, axes, notes, external data id);
// every read chart's JSON reads back to the same chart. A hand-made part
// with a second axis pair shows the secondary value axis.
//
// DRAVO_UPDATE_CHART_GOLDEN=1 rewrites the golden files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/package/read_package.hpp"

namespace dravo::ooxml {
namespace {

namespace fs = std::filesystem;

// Both roots come from macros that the build must define: the inputs are shared, the golden files
// lie in the source tree.
const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
const fs::path kGolden = fs::path(DRAVO_SOURCE_DIR) / "fmt-ooxml/src/ooxml/chart/testdata/corpus";
constexpr std::string_view kChartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// Binary mode keeps the bytes unchanged, which zipped packages need. A file that cannot be opened
// gives an empty string.
std::string load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct PartRead {
  std::string name;
  ChartRead read;
};

// Reads every chart part of one package in package order. ASSERT macros need a function returning
// void, so failures are recorded with EXPECT: an unreadable package gives an empty list, and an
// unreadable chart is left out while the others go on.
std::vector<PartRead> read_charts(const fs::path& file) {
  std::string bytes = load(file);
  auto pkg = read_package(as_bytes(bytes));
  EXPECT_TRUE(pkg) << file;
  std::vector<PartRead> out;
  if (!pkg) return out;
  for (const Part& p : pkg->parts) {
    if (p.content_type != kChartType) continue;
    auto r = read_chart(p.data, p.name.view());
    EXPECT_TRUE(r) << file << " " << p.name.view() << ": " << (r ? "" : package_error_message(r.error()));
    if (r) out.push_back({std::string(p.name.view()), std::move(*r)});
  }
  return out;
}

TEST(ChartCorpus, EveryChartPartReadsAsItsGolden) {
  const bool update = std::getenv("DRAVO_UPDATE_CHART_GOLDEN") != nullptr;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kCorpus)) files.push_back(e.path());
  // Directory order is unspecified, so sorting keeps the order of failures and updates stable.
  std::sort(files.begin(), files.end());
  int parts = 0;
  for (const fs::path& file : files) {
    std::vector<PartRead> charts = read_charts(file);
    // Packages without charts need no golden file.
    if (charts.empty()) continue;
    std::string lines;
    for (const PartRead& c : charts) {
      ++parts;
      lines += chart_read_to_json(c.name, c.read) + "\n";
      // The round trip is checked in update mode too, before the golden file is written. A chart
      // that does not read back ends the test there, so its file and those after it are not
      // rewritten.
      auto back = chart_from_json(chart_to_json(c.read.chart));
      ASSERT_TRUE(back) << file << c.name << ": " << back.error();
      EXPECT_EQ(*back, c.read.chart) << file << c.name;
    }
    const fs::path golden = kGolden / (file.filename().string() + ".jsonl");
    if (update) {
      fs::create_directories(kGolden);
      std::ofstream(golden, std::ios::binary) << lines;
      continue;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    std::istringstream want(load(golden)), got(lines);
    std::string w, g;
    int line = 0;
    // Compares line by line, so a failure names the chart's line instead of printing the whole
    // file. If one side is longer, its first extra line is reported against an empty string and
    // the loop stops.
    while (true) {
      bool more_w = static_cast<bool>(std::getline(want, w));
      bool more_g = static_cast<bool>(std::getline(got, g));
      ++line;
      if (!more_w && !more_g) break;
      EXPECT_EQ(g, w) << golden.filename() << " line " << line;
      if (more_w != more_g) break;
    }
  }
  // Guards against passing on a corpus in which no chart was found.
  EXPECT_GT(parts, 0);
}

// Bars and lines that share one axis pair still make a combo: each series carries its own kind,
// all stay on the primary axes and no secondary value axis appears.
TEST(ChartCorpus, BarAndLineChartIsComboOnPrimaryAxes) {
  std::vector<PartRead> charts = read_charts(kCorpus / "cht-series.pptx");
  int combos = 0;
  for (const PartRead& c : charts) {
    if (!std::holds_alternative<ComboChart>(c.read.chart.kind)) continue;
    ++combos;
    bool bar = false, line = false;
    for (const Series& s : c.read.chart.series) {
      EXPECT_EQ(s.axis, AxisGroup::primary) << c.name;
      // The kind is dereferenced just below, so a missing one must end the test.
      ASSERT_TRUE(s.kind) << c.name;
      bar = bar || std::holds_alternative<BarChart>(*s.kind);
      line = line || std::holds_alternative<LineChart>(*s.kind);
    }
    EXPECT_TRUE(bar && line) << c.name;
    EXPECT_EQ(c.read.chart.axes.second_val, std::nullopt) << c.name;
  }
  // Exactly one combo is expected; with none, the loop above would have checked nothing.
  EXPECT_EQ(combos, 1);
}

// Follows one file through the whole reader: the second series moves to the secondary group, and
// the secondary value axis keeps its own maximum, number format and crossing.
TEST(ChartCorpus, SecondAxisPairGivesTheSecondaryValueAxis) {
  auto r = read_chart(load(fs::path(DRAVO_SOURCE_DIR) / "fmt-ooxml/src/ooxml/chart/testdata/secondary_axes.xml"),
                      "/ppt/charts/chart1.xml");
  ASSERT_TRUE(r) << package_error_message(r.error());
  const Chart& c = r->chart;
  EXPECT_EQ(c.kind, ChartKind{ComboChart{}});
  ASSERT_EQ(c.series.size(), 2u);
  EXPECT_EQ(c.series[0].axis, AxisGroup::primary);
  EXPECT_EQ(c.series[1].axis, AxisGroup::secondary);
  EXPECT_EQ(c.series[1].kind, ChartKind{(LineChart{BarGrouping::standard, true})});
  ASSERT_TRUE(c.axes.second_val);
  EXPECT_EQ(c.axes.second_val->max, 0.2);
  EXPECT_EQ(c.axes.second_val->number_format, "0%");
  EXPECT_EQ(c.axes.second_val->crosses, Crosses{CrossesMax{}});
  EXPECT_TRUE(c.axes.val.major_gridlines);
  EXPECT_FALSE(c.axes.cat.deleted);  // the first category axis, not the secondary one
  ASSERT_TRUE(c.categories);
  // std::get throws if the categories are not a reference, which also fails the test.
  EXPECT_EQ(std::get<DataRefRef>(*c.categories).formula, "Sheet1!$A$2:$A$4");
  EXPECT_EQ(c.title->text, TextSource{TextSourceLiteral{"Sales and margin"}});
  EXPECT_EQ(c.legend, (Legend{LegendPosition::bottom, false}));
  EXPECT_EQ(r->external_data_id, "rId1");
  EXPECT_TRUE(r->notes.empty());
}

}  // namespace
}  // namespace dravo::ooxml
