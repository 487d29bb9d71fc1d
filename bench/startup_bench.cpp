// Starting a native tool process and letting it end at once (`dravo-tool
// --help`, `dravo-core` on an empty input), beside /bin/true: the wall time
// of each start, and the CPU time the child process used (user + system, as
// wait4 reports it). Target: under 3 ms of CPU a start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/compare.hpp"
#include "base/allocator.hpp"

extern char** environ;

namespace {

constexpr double kCpuTargetMs = 3.0;

// The CPU time a start of each benchmark's program, for the verdict below.
using CpuTimes = std::map<std::string, double>;

// Runs `argv` with standard input and output on /dev/null and returns the
// child's CPU time in milliseconds, or a negative number when it failed.
double run_once(const std::vector<const char*>& argv) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(ru.ru_utime) + ms(ru.ru_stime);
}

void start_bench(benchmark::State& state, CpuTimes& out, const std::string& name, std::vector<const char*> argv) {
  argv.push_back(nullptr);
  double cpu = 0;
  for (auto _ : state) {
    double ms = run_once(argv);
    if (ms < 0) {
      state.SkipWithError((std::string(argv[0]) + " did not start and exit 0").c_str());
      return;
    }
    cpu += ms;
  }
  double per = state.iterations() ? cpu / static_cast<double>(state.iterations()) : 0;
  state.counters["cpu_ms"] = per;
  out[name] = per;
}

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  CpuTimes cpu;
  benchmark::RegisterBenchmark("BM_DravoToolHelp", [&cpu](benchmark::State& s) {
    start_bench(s, cpu, "BM_DravoToolHelp", {DRAVO_TOOL_PATH, "--help"});
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_DravoCoreStart", [&cpu](benchmark::State& s) {
    start_bench(s, cpu, "BM_DravoCoreStart", {DRAVO_CORE_PATH});
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BinTrue", [&cpu](benchmark::State& s) {
    start_bench(s, cpu, "BM_BinTrue", {"/bin/true"});
  })->Unit(benchmark::kMillisecond);
  int rc = dravo::bench::run_and_compare(argc, argv,
                                         {{"dravo-tool --help vs /bin/true (wall)", "BM_DravoToolHelp", "BM_BinTrue", 0},
                                          {"dravo-core start vs /bin/true (wall)", "BM_DravoCoreStart", "BM_BinTrue", 0}});
  for (const auto& [name, label] : std::map<std::string, std::string>{
           {"BM_DravoToolHelp", "dravo-tool --help"}, {"BM_DravoCoreStart", "dravo-core start"}, {"BM_BinTrue", "/bin/true"}}) {
    auto it = cpu.find(name);
    if (it == cpu.end()) continue;
    if (name == "BM_BinTrue")
      std::printf("cpu   %-40s %6.2f ms a start (peer)\n", label.c_str(), it->second);
    else
      std::printf("cpu   %-40s %6.2f ms a start (target < %.0f ms: %s)\n", label.c_str(), it->second, kCpuTargetMs,
                  it->second < kCpuTargetMs ? "met" : "MISSED");
  }
  return rc;
}
