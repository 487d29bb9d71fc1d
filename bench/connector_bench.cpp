// Saving and opening a 50 MB file through `dravo-tool connector` and through
// the shell's command handler (bench-shell-connector: the page's arguments
// in, the answer out, as a window's call), each reading the arguments from
// standard input and printing the answer, beside the curl command putting
// and getting the same bytes on the same test server (httpd with
// mod_dav over TLS on 127.0.0.1, started here and stopped at the end). Both
// run as processes of their own: the time is the whole run, the memory the
// process's peak resident set as wait4 reports it.
// Budgets: at most 1.5 times curl's time, and a peak of at most twice the
// file plus 64 MB (the base64 text of the arguments or of the answer
// included). Exits 1 when a figure is over its budget.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "coremodel/media/base64.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSize = 50'000'000;
constexpr std::int64_t kPeakBudget = 2 * static_cast<std::int64_t>(kSize) + (std::int64_t{64} << 20);
constexpr double kTimeBudget = 1.5;

struct Bench {
  fs::path work;
  std::string origin;
  std::string ca;
  std::string data_dir;
  // The highest peak of any run of each benchmark, in bytes.
  std::map<std::string, std::int64_t> peaks;
};

// Runs `argv` with standard input from `in` and standard output to `out`
// (standard error stays); the child's peak resident set in bytes, or -1
// when it could not start or did not exit 0.
std::int64_t run_once(const std::vector<std::string>& words, const std::string& in, const std::string& out) {
  // The child runs in this process's memory until it starts its program,
  // and its peak starts from this process's: the peak is reset to what
  // this process holds now (the generated file and text are gone by then).
  std::ofstream("/proc/self/clear_refs") << "5";
  std::vector<char*> argv;
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<std::int64_t>(ru.ru_maxrss) * 1024;
}

void process_bench(benchmark::State& state, Bench& b, const std::string& name, const std::vector<std::string>& argv,
                   const std::string& in) {
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t p = run_once(argv, in, "/dev/null");
    if (p < 0) {
      state.SkipWithError((argv[0] + " failed").c_str());
      return;
    }
    peak = std::max(peak, p);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
  b.peaks[name] = std::max(b.peaks[name], peak);
}

std::vector<std::string> tool(const Bench& b, const std::string& command) {
  return {DRAVO_TOOL_PATH, "connector", command, "--ca-file", b.ca, "--data-dir", b.data_dir};
}

std::vector<std::string> shell(const Bench& b, const std::string& command) {
  return {DRAVO_SHELL_CONNECTOR_PATH, command, b.ca, b.data_dir};
}

std::vector<std::string> curl(const Bench& b, std::vector<std::string> rest) {
  std::vector<std::string> argv{"curl", "-s", "-f", "--max-time", "120", "--cacert", b.ca, "-o", "/dev/null"};
  argv.insert(argv.end(), rest.begin(), rest.end());
  return argv;
}

int sh(const std::string& command) { return std::system(command.c_str()); }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
  b.ca = (b.work / "ca.pem").string();
  b.data_dir = (b.work / "data").string();
  fs::create_directories(b.data_dir);

  const fs::path file = b.work / "big.bin";
  const fs::path write_args = b.work / "write.json";
  const fs::path read_args = b.work / "read.json";
  const std::string target = R"({"baseUrl":")" + b.origin + R"(/dav","rootPath":"","auth":{"kind":"none"}})";
  std::string expected_read;  // the answer connector_read must give, but for its version
  {
    std::string bytes(kSize, '\0');
    std::mt19937_64 rng(7);
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      const std::uint64_t v = rng();
      std::memcpy(bytes.data() + i, &v, 8);
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(kSize));
    const std::string text = dravo::base64_encode(bytes);
    std::ofstream(write_args, std::ios::binary)
        << R"({"target":)" << target << R"(,"path":"/written.bin","bytesBase64":")" << text
        << R"(","ifMatch":null,"ifNoneMatch":false})";
    std::ofstream(read_args, std::ios::binary) << R"({"target":)" << target << R"(,"path":"/written.bin"})";
    expected_read = R"({"bytesBase64":")" + text + R"(","etag":)";
  }

  // One save and one open first: the bytes read back are the bytes saved.
  int rc = 1;
  const fs::path answer = b.work / "answer.json";
  const fs::path shell_answer = b.work / "shell-answer.json";
  if (run_once(tool(b, "connector_write"), write_args.string(), "/dev/null") < 0 ||
      run_once(tool(b, "connector_read"), read_args.string(), answer.string()) < 0 ||
      run_once(shell(b, "connector_write"), write_args.string(), "/dev/null") < 0 ||
      run_once(shell(b, "connector_read"), read_args.string(), shell_answer.string()) < 0) {
    std::fprintf(stderr, "connector bench: the first saves and opens failed\n");
  } else if (!read_file(answer).starts_with(expected_read) || !read_file(shell_answer).starts_with(expected_read)) {
    std::fprintf(stderr, "connector bench: the file read back is not the file saved\n");
  } else {
    std::string().swap(expected_read);
    const std::string put_url = b.origin + "/dav/curl.bin";
    const std::string get_url = b.origin + "/dav/written.bin";
    auto add = [&](const char* name, std::vector<std::string> words, std::string in) {
      benchmark::RegisterBenchmark(name, [&b, name, words = std::move(words), in = std::move(in)](
                                             benchmark::State& s) { process_bench(s, b, name, words, in); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(7);
    };
    add("curl_write", curl(b, {"-T", file.string(), put_url}), "/dev/null");
    add("connector_write", tool(b, "connector_write"), write_args.string());
    add("shell_write", shell(b, "connector_write"), write_args.string());
    add("curl_read", curl(b, {get_url}), "/dev/null");
    add("connector_read", tool(b, "connector_read"), read_args.string());
    add("shell_read", shell(b, "connector_read"), read_args.string());
    bool times_met = true;
    rc = dravo::bench::run_and_compare(
        argc, argv,
        {{"connector_write vs curl (50 MB)", "connector_write", "curl_write", kTimeBudget, true},
         {"shell_write vs curl (50 MB)", "shell_write", "curl_write", kTimeBudget, true},
         {"connector_read vs curl (50 MB)", "connector_read", "curl_read", kTimeBudget, true},
         {"shell_read vs curl (50 MB)", "shell_read", "curl_read", kTimeBudget, true}},
        &times_met);
    bool peaks_met = true;
    for (const auto& [ours, peer] : {std::pair{"connector_write", "curl_write"}, {"shell_write", "curl_write"},
                                     {"connector_read", "curl_read"}, {"shell_read", "curl_read"}}) {
      auto o = b.peaks.find(ours);
      auto p = b.peaks.find(peer);
      if (o == b.peaks.end() || p == b.peaks.end()) continue;
      const bool met = o->second <= kPeakBudget;
      peaks_met = peaks_met && met;
      std::printf("peak  %-40s %6.1f MB, curl %.1f MB (budget <= 2 x file + 64 MB = %.1f MB: %s)\n", ours,
                  static_cast<double>(o->second) / 1e6, static_cast<double>(p->second) / 1e6,
                  static_cast<double>(kPeakBudget) / 1e6, met ? "met" : "MISSED");
    }
    if (rc == 0 && (!times_met || !peaks_met)) rc = 1;
  }
  sh("'" + script + "' stop '" + b.work.string() + "'");
  fs::remove_all(b.work);
  return rc;
}
