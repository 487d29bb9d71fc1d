// "recovery_list" over five snapshots of 100 MB each, beside reading the same
// five files into memory once: the listing may cost at most 1.5 times the
// reading, since it steps over each document's text without copying it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "appcommon/session/commands.hpp"
#include "appcommon/session/recovery.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSnapshots = 5;
constexpr std::size_t kDocumentBytes = 100u << 20;

struct Snapshots {
  fs::path dir;
  std::vector<fs::path> files;
  Snapshots() {
    dir = fs::temp_directory_path() / ("dravo-recovery-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A document whose media is base64 text, as the page's snapshots hold it.
    std::string doc = R"({"slides":[],"media":[{"bytesBase64":")";
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uint64_t x = 88172645463325252u;
    while (doc.size() < kDocumentBytes) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      doc += alphabet[x & 63];
    }
    doc += R"("}]})";
    for (std::size_t i = 0; i < kSnapshots; ++i) {
      const std::string id = "doc-" + std::to_string(i);
      dravo::session::RecoveryEntry entry{id, "Talk " + std::to_string(i), 1.7e12 + static_cast<double>(i), i,
                                          doc};
      if (!dravo::session::store_recovery_entry(dir, entry)) std::abort();
      files.push_back(dir / ("recovery-" + id + ".json"));
    }
  }
  ~Snapshots() { fs::remove_all(dir); }
};

const Snapshots& snapshots() {
  static const Snapshots s;
  return s;
}

std::string read_whole(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st{};
  ::fstat(fd, &st);
  std::string out(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return out;
}

void recovery_list(benchmark::State& state) {
  dravo::session::SessionStore store(snapshots().dir);
  for (auto _ : state) {
    auto reply = dravo::session::recovery_list_command(store, {});
    if (!reply || reply->find("doc-4") == std::string::npos) state.SkipWithError("listing failed");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSnapshots * kDocumentBytes));
}

void read_files(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& f : snapshots().files) {
      std::string bytes = read_whole(f);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSnapshots * kDocumentBytes));
}

// A few whole rounds each: one round is long, and one alone is noisy.
BENCHMARK(recovery_list)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(read_files)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  return dravo::bench::run_and_compare(
      argc, argv, {{"recovery_list vs reading the files", "recovery_list", "read_files", 1.0 / 1.5}});
}
