#pragma once
// Side-by-side comparison: benchmarks registered in pairs (ours and a peer on
// the same input) run in one process, and after the usual table the speed
// ratio of each pair (of the median times when repeated) is printed
// together with its target.

#include <benchmark/benchmark.h>

#include <algorithm>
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
  // Reported as our_time / peer_time instead, against a target that ratio
  // may not exceed: for a cost that is to stay near the peer's, such as one
  // edit on a large deck against the same edit on a small one.
  bool as_cost = false;
};

// Keeps the time of every repetition of each benchmark and reports the
// median: with --benchmark_repetitions the ratio then rests on the middle
// run rather than on the last one, which the machine's load can skew.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Iteration)
        repetitions_[name].push_back(r.GetAdjustedRealTime());
      else if (r.aggregate_name == "median")
        medians_[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median time of each benchmark: the library's own median aggregate
  // when it reported one, else the median of the repetitions seen.
  std::map<std::string, double> times() const {
    std::map<std::string, double> out = medians_;
    for (auto [name, ts] : repetitions_) {
      if (out.contains(name) || ts.empty()) continue;
      std::sort(ts.begin(), ts.end());
      const std::size_t n = ts.size();
      out[name] = n % 2 ? ts[n / 2] : (ts[n / 2 - 1] + ts[n / 2]) / 2;
    }
    return out;
  }

 private:
  std::map<std::string, std::vector<double>> repetitions_;
  std::map<std::string, double> medians_;
};

// Runs every registered benchmark, then prints one ratio line per pair.
// Returns 0 always: a missed target is reported, not a failure; a caller
// that fails on one is told through `all_met` whether every target was met.
inline int run_and_compare(int argc, char** argv, const std::vector<Pair>& pairs, bool* all_met = nullptr) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  const std::map<std::string, double> times = reporter.times();
  for (const auto& p : pairs) {
    auto o = times.find(p.ours);
    auto q = times.find(p.peer);
    if (o == times.end() || q == times.end()) continue;
    if (p.as_cost) {
      const double cost = o->second / q->second;
      if (all_met && p.target > 0 && cost > p.target) *all_met = false;
      if (p.target > 0)
        std::printf("ratio %-40s %6.2fx (target <= %.1fx: %s)\n", p.label.c_str(), cost, p.target,
                    cost <= p.target ? "met" : "MISSED");
      else
        std::printf("ratio %-40s %6.2fx\n", p.label.c_str(), cost);
      continue;
    }
    double ratio = q->second / o->second;
    if (all_met && p.target > 0 && ratio < p.target) *all_met = false;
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
