// Preset geometry: the full shape-path evaluation (paths with arcs turned
// into cubics, sites, text rectangle, handles with their samples), each call
// building its guide environment afresh. Targets are fixed budgets: under
// 1 ms per preset (three sizes, default adjusts) for the most complex ones,
// and under 20 ms for all 176 presets at three sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "support/compare.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"
#include "coremodel/geometry/shape_paths.hpp"
#include "base/allocator.hpp"

namespace {

using namespace dravo;

constexpr std::pair<double, double> kSizes[] = {{914400, 914400}, {3048000, 762000}, {381000, 2286000}};

void evaluate_three_sizes(PresetKind kind) {
  static const AdjustMap kNoAdjusts;
  for (auto [w, h] : kSizes) {
    ShapePathResult r = shape_path_result(kind, w, h, kNoAdjusts);
    benchmark::DoNotOptimize(r);
  }
}

std::vector<PresetKind> table_kinds() {
  std::vector<PresetKind> out;
  for (std::size_t i = 0; i < kPresetKindCount; ++i) {
    auto k = static_cast<PresetKind>(i);
    if (preset_def(k)) out.push_back(k);
  }
  return out;
}

void preset_gear9(benchmark::State& state) {
  for (auto _ : state) evaluate_three_sizes(PresetKind::gear9);
}

void preset_leftRightCircularArrow(benchmark::State& state) {
  for (auto _ : state) evaluate_three_sizes(PresetKind::leftRightCircularArrow);
}

void sweep_all_presets(benchmark::State& state) {
  const auto kinds = table_kinds();
  for (auto _ : state)
    for (auto k : kinds) evaluate_three_sizes(k);
  state.counters["presets"] = static_cast<double>(kinds.size());
}

BENCHMARK(preset_gear9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(preset_leftRightCircularArrow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(sweep_all_presets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  (void)preset_def(PresetKind::rect);  // build the table before anything is timed
  benchmark::Initialize(&argc, argv);
  dravo::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  struct Budget {
    const char* label;
    const char* name;
    double limit_ms;
    double per_ms;  // the benchmark's time unit per millisecond
  };
  for (auto b : {Budget{"gear9, 3 sizes", "preset_gear9", 1.0, 1000.0},
                 Budget{"leftRightCircularArrow, 3 sizes", "preset_leftRightCircularArrow", 1.0, 1000.0},
                 Budget{"176-preset sweep, 3 sizes", "sweep_all_presets", 20.0, 1.0}}) {
    auto it = reporter.times().find(b.name);
    if (it == reporter.times().end()) continue;
    double ms = it->second / b.per_ms;
    std::printf("budget %-36s %8.3f ms (target < %.0f ms: %s)\n", b.label, ms, b.limit_ms,
                ms < b.limit_ms ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
