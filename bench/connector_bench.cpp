// Reading and writing a 100 MB file through the connector commands, beside
// the curl command on the same file of the same test server (httpd with
// mod_dav over TLS on 127.0.0.1, started here and stopped at the end).
// Targets: at most 1.2 times curl's time; a peak memory of at most 2.5
// times the file (the base64 text the page hands over included).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "appcommon/connectors/commands.hpp"
#include "coremodel/media/base64.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace dravo::connectors;

constexpr std::size_t kSize = 100'000'000;

struct Bench {
  fs::path work;
  std::string origin;
  std::unique_ptr<ConnectorState> state;
  ConnectorTarget target;
  std::string curl;
};

// The resident set's high-water mark, in bytes, and its reset.
std::int64_t peak_rss() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
  return 0;
}
std::int64_t current_rss() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
  return 0;
}
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

int sh(const std::string& command) { return std::system(command.c_str()); }

void connector_read_bench(benchmark::State& state, Bench& b) {
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::int64_t base = current_rss();
    reset_peak();
    state.ResumeTiming();
    auto r = connector_read(*b.state, "bench", b.target, "/big.bin");
    if (!r || r->bytes_base64.size() != (kSize + 2) / 3 * 4) {
      state.SkipWithError(r ? "wrong size" : r.error().message.c_str());
      break;
    }
    benchmark::DoNotOptimize(r->bytes_base64.data());
    state.PauseTiming();
    worst = std::max(worst, static_cast<double>(peak_rss() - base) / kSize);
    state.ResumeTiming();
  }
  state.counters["peak_x_file"] = worst;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void curl_read_bench(benchmark::State& state, Bench& b) {
  for (auto _ : state)
    if (sh(b.curl + "-o /dev/null '" + b.origin + "/dav/big.bin'") != 0) state.SkipWithError("curl failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void connector_write_bench(benchmark::State& state, Bench& b, const std::string& text) {
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The page's base64 text exists before the command runs: measured from
    // a baseline without it, it counts in the peak.
    const std::int64_t base = current_rss() - static_cast<std::int64_t>(text.size());
    reset_peak();
    state.ResumeTiming();
    auto r = connector_write(*b.state, "bench", b.target, "/written.bin", text, std::nullopt, false);
    if (!r) {
      state.SkipWithError(r.error().message.c_str());
      break;
    }
    state.PauseTiming();
    worst = std::max(worst, static_cast<double>(peak_rss() - base) / kSize);
    state.ResumeTiming();
  }
  state.counters["peak_x_file"] = worst;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void curl_write_bench(benchmark::State& state, Bench& b) {
  for (auto _ : state)
    if (sh(b.curl + "-o /dev/null -T '" + (b.work / "big.bin").string() + "' '" + b.origin + "/dav/curl.bin'") != 0)
      state.SkipWithError("curl failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  Bench b;
  b.work = fs::temp_directory_path() / ("dravo-connector-bench-" + std::to_string(::getpid()));
  const std::string script = std::string(DRAVO_SOURCE_DIR) + "/app-common/tests/webdav-server.sh";
  if (sh("'" + script + "' start '" + b.work.string() + "' >/dev/null") != 0) {
    std::fprintf(stderr, "connector bench: the test server did not start\n");
    return 1;
  }
  std::string port;
  std::ifstream(b.work / "port") >> port;
  b.origin = "https://127.0.0.1:" + port;
  b.curl = "curl -s -f --max-time 120 --cacert '" + (b.work / "ca.pem").string() + "' ";
  b.state = std::make_unique<ConnectorState>(b.work / "data", nullptr, (b.work / "ca.pem").string());
  b.target.base_url = b.origin + "/dav";
  b.target.auth = AuthNone{};

  std::string text;
  {
    std::string bytes(kSize, '\0');
    std::mt19937_64 rng(7);
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      const std::uint64_t v = rng();
      std::memcpy(bytes.data() + i, &v, 8);
    }
    std::ofstream(b.work / "big.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(kSize));
    text = dravo::base64_encode(bytes);
  }
  int rc = sh(b.curl + "-o /dev/null -T '" + (b.work / "big.bin").string() + "' '" + b.origin + "/dav/big.bin'");
  if (rc == 0) {
    benchmark::RegisterBenchmark("curl_read", [&](benchmark::State& s) { curl_read_bench(s, b); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("connector_read", [&](benchmark::State& s) { connector_read_bench(s, b); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("curl_write", [&](benchmark::State& s) { curl_write_bench(s, b); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("connector_write",
                                 [&](benchmark::State& s) { connector_write_bench(s, b, text); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    rc = dravo::bench::run_and_compare(argc, argv,
                                       {{"connector_read vs curl (100 MB)", "connector_read", "curl_read", 1 / 1.2},
                                        {"connector_write vs curl (100 MB)", "connector_write", "curl_write", 1 / 1.2}});
  } else {
    std::fprintf(stderr, "connector bench: could not upload the file\n");
  }
  sh("'" + script + "' stop '" + b.work.string() + "'");
  fs::remove_all(b.work);
  return rc;
}
