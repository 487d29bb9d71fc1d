// Opening and saving PPTX files as `dravo-tool pptx roundtrip` does (one
// document core, "openPptx" then "savePptx", requests and base64 included),
// side by side in one run with LibreOffice converting the same files
// pptx -> pptx headless in one process with a private profile. Each side runs
// in a child process of its own: wall time and peak resident memory are
// measured around it, then the ratios are printed with their targets.
//
// Then a deck with a 200 MB video (the corpus movie deck with its clip
// replaced) is round-tripped the same way, and by the reader and writer
// alone: peak memory against the file's size.
//
// Usage: bench_pptx_roundtrip [--no-peer] [--video-mb N] [--runs N (ours, 5)]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/doc/document_core.hpp"
#include "coremodel/media/base64.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/package/write_package.hpp"
#include "pptx/read/read_pptx.hpp"
#include "pptx/write/write_pptx.hpp"
#include "base/allocator.hpp"

namespace {

namespace fs = std::filesystem;
using dravo::Bytes;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

Bytes read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  Bytes out(fs::file_size(p));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return out;
}

bool write_bytes(const fs::path& p, std::string_view b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

struct Measured {
  double seconds = 0;
  long peak_kib = 0;
  int status = 0;
};

// Runs `work` in a forked child that reports the peak memory of itself and
// of every descendant it waited for (LibreOffice runs its worker as a child).
Measured measure(const std::function<int()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {0, 0, -1};
  std::fflush(stdout);  // the child must not print the parent's buffered lines again
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int rc = work();
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    long peak = std::max(self.ru_maxrss, children.ru_maxrss);
    if (write(fds[1], &peak, sizeof peak) != sizeof peak) rc = 2;
    _exit(rc);
  }
  close(fds[1]);
  Measured m;
  if (read(fds[0], &m.peak_kib, sizeof m.peak_kib) != sizeof m.peak_kib) m.peak_kib = 0;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

constexpr std::string_view kRequestEnd = "\",\"name\":\"bench.pptx\"}";

// One core per file, as the tool runs it: the request carries the file as
// base64, the reply's bytes are decoded and written.
int core_roundtrip(const fs::path& in, const fs::path& out) {
  std::string request = "{\"type\":\"openPptx\",\"bytesBase64\":\"";
  {
    const Bytes bytes = read_bytes(in);
    dravo::base64_encode_append(bytes, request, kRequestEnd.size());
  }
  request += kRequestEnd;
  std::string reply;
  {
    // As the tool does: the core is gone before the reply is decoded.
    dravo::core::DocumentCore core;
    {
      const std::string opened = dravo::core::handle_owned_request(core, std::move(request)).reply;
      if (!opened.starts_with("{\"ok\":{\"type\":\"opened\"")) return 1;
    }
    reply = dravo::core::handle_request(core, R"({"type":"savePptx"})").reply;
  }
  const std::string key = "\"bytesBase64\":\"";
  const std::size_t at = reply.find(key);
  if (!reply.starts_with("{\"ok\":{\"type\":\"saved\"") || at == std::string::npos) return 1;
  const std::size_t begin = at + key.size();
  auto bytes = dravo::base64_decode_strict(std::string_view(reply).substr(begin, reply.find('"', begin) - begin));
  if (!bytes) return 1;
  return write_bytes(out, dravo::as_text(*bytes)) ? 0 : 1;
}

int direct_roundtrip(const fs::path& in, const fs::path& out) {
  auto read = dravo::pptx::read_pptx(read_bytes(in));
  if (!read) return 1;
  auto bytes = dravo::pptx::write_pptx(read->presentation, dravo::pptx::SaveOptions{read->theme_xml, {}});
  if (!bytes) return 1;
  return write_bytes(out, dravo::as_text(*bytes)) ? 0 : 1;
}

std::vector<fs::path> corpus_files() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kCorpus))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The corpus movie deck with its clip replaced by `mb` megabytes that do not
// compress.
bool make_video_deck(const fs::path& out, std::size_t mb) {
  auto pkg = dravo::ooxml::read_package(read_bytes(kCorpus / "shp-movie-props.pptx"));
  if (!pkg) return false;
  bool replaced = false;
  for (auto& part : pkg->parts)
    if (part.content_type.starts_with("video/")) {
      Bytes big(mb << 20);
      std::mt19937_64 random(42);
      for (std::size_t i = 0; i + 8 <= big.size(); i += 8) {
        const std::uint64_t v = random();
        std::memcpy(big.data() + i, &v, 8);
      }
      part.data = std::move(big);
      replaced = true;
    }
  if (!replaced) return false;
  auto bytes = dravo::ooxml::write_package(*pkg);
  return bytes && write_bytes(out, dravo::as_text(*bytes));
}

void report(const char* label, const Measured& m) {
  std::printf("%-44s %8.3f s  peak %8.1f MiB  exit %d\n", label, m.seconds, m.peak_kib / 1024.0, m.status);
}

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  bool peer = true;
  std::size_t video_mb = 200;
  int ours_runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-peer") == 0) peer = false;
    if (std::strcmp(argv[i], "--video-mb") == 0 && i + 1 < argc) video_mb = std::strtoul(argv[++i], nullptr, 10);
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) ours_runs = std::max(1, std::atoi(argv[++i]));
  }
  const fs::path work = fs::temp_directory_path() / ("bench-pptx-roundtrip-" + std::to_string(getpid()));
  fs::create_directories(work / "ours");
  fs::create_directories(work / "peer");
  const std::vector<fs::path> files = corpus_files();
  std::printf("%zu corpus files\n", files.size());

  // Our side takes a fraction of a second, so one run is at the mercy of
  // the machine's other work: it runs several times and the median counts.
  std::vector<Measured> runs;
  for (int run = 0; run < ours_runs; ++run) {
    runs.push_back(measure([&] {
      int failed = 0;
      for (const fs::path& f : files) failed += core_roundtrip(f, work / "ours" / f.filename()) != 0;
      return failed == 0 ? 0 : 1;
    }));
    report("ours: open+save through the core", runs.back());
  }
  std::sort(runs.begin(), runs.end(), [](const Measured& a, const Measured& b) { return a.seconds < b.seconds; });
  const Measured ours = runs[runs.size() / 2];
  for (const Measured& m : runs)
    if (m.status != 0) std::printf("a run of ours failed (exit %d)\n", m.status);
  report("ours: median of the runs", ours);

  if (peer) {
    const Measured lo = measure([&] {
      std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + (work / "profile").string(),
                                       "--headless", "--norestore", "--convert-to", "pptx",
                                       "--outdir", (work / "peer").string()};
      for (const fs::path& f : files) args.push_back(f.string());
      const pid_t pid = fork();
      if (pid == 0) {
        std::vector<char*> argv_c;
        for (std::string& a : args) argv_c.push_back(a.data());
        argv_c.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execvp("soffice", argv_c.data());
        _exit(127);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    });
    report("peer: LibreOffice headless pptx -> pptx", lo);
    if (ours.seconds > 0 && ours.peak_kib > 0) {
      const double speed = lo.seconds / ours.seconds;
      const double memory = static_cast<double>(ours.peak_kib) / static_cast<double>(lo.peak_kib);
      std::printf("ratio speed   %8.1fx faster than peer (target >= 50x: %s)\n", speed, speed >= 50 ? "met" : "MISSED");
      std::printf("ratio memory  %8.3f of the peer's peak (target <= 0.2: %s)\n", memory,
                  memory <= 0.2 ? "met" : "MISSED");
    }
  }

  if (video_mb > 0) {
    const fs::path deck = work / "video.pptx";
    if (!make_video_deck(deck, video_mb)) {
      std::printf("could not build the video deck\n");
    } else {
      const double size_mib = static_cast<double>(fs::file_size(deck)) / (1 << 20);
      std::printf("video deck: %.1f MiB\n", size_mib);
      // The parent holds nothing of the deck: each child reads it itself.
      const Measured core = measure([&] { return core_roundtrip(deck, work / "video-core.pptx"); });
      report("video deck through the core (base64 both ways)", core);
      const Measured direct = measure([&] { return direct_roundtrip(deck, work / "video-direct.pptx"); });
      report("video deck, reader and writer alone", direct);
      for (const auto& [label, m] : {std::pair{"core", core}, std::pair{"reader and writer", direct}}) {
        const double times = m.peak_kib / 1024.0 / size_mib;
        std::printf("ratio video peak (%s) %6.2fx the file (target <= 3x: %s)\n", label, times,
                    times <= 3 ? "met" : "MISSED");
      }
    }
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  int status = 0;
  for (const Measured& m : runs) status = status != 0 ? status : m.status;
  return status;
}
