#pragma once
// Side-by-side comparison: benchmarks registered in pairs (ours and a peer on
// the same input) run in one process, and after the usual table the speed
// ratio of each pair is printed together with its target.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace dravo::bench {

struct Pair {
  std::string label;
  std::string ours;  // benchmark function name
  std::string peer;  // benchmark function name
  double target;     // wanted peer_time / our_time, 0 for "report only"
};

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        seconds_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& times() const { return seconds_; }

 private:
  std::map<std::string, double> seconds_;
};

// Runs every registered benchmark, then prints one ratio line per pair.
// Returns 0 always: a missed target is reported, not a failure.
inline int run_and_compare(int argc, char** argv, const std::vector<Pair>& pairs) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const auto& p : pairs) {
    auto o = reporter.times().find(p.ours);
    auto q = reporter.times().find(p.peer);
    if (o == reporter.times().end() || q == reporter.times().end()) continue;
    double ratio = q->second / o->second;
    if (p.target > 0)
      std::printf("ratio %-40s %6.2fx faster than peer (target >= %.1fx: %s)\n", p.label.c_str(), ratio,
                  p.target, ratio >= p.target ? "met" : "MISSED");
    else
      std::printf("ratio %-40s %6.2fx (peer time / our time)\n", p.label.c_str(), ratio);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace dravo::bench
