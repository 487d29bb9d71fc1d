// Reading and writing every package of the shared corpus in memory, side by
// side with the physical floor (bare libdeflate inflating and deflating the
// same entries at the same level, on one thread) and with Python's zipfile
// reading and rewriting the same files (timed by its own loop in a child
// process).
#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ooxml/package/read_package.hpp"
#include "ooxml/package/write_package.hpp"
#include "support/compare.hpp"
#include "zip/zip_reader.hpp"
#include "base/allocator.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

struct Deck {
  fs::path path;
  dravo::Bytes bytes;
  // Each entry's compressed bytes and size, for the bare libdeflate loop.
  std::vector<std::pair<dravo::ByteView, std::size_t>> deflated;
  std::vector<dravo::ByteView> stored;
};

const std::vector<Deck>& decks() {
  static const std::vector<Deck> all = [] {
    std::vector<Deck> v;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kCorpus))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      v.push_back(Deck{f, dravo::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), {}, {}});
    }
    for (auto& d : v) {
      auto z = dravo::zip::ZipReader::open(d.bytes);
      for (std::size_t i = 0; z && i < z->entries().size(); ++i) {
        auto loc = z->locate(i);
        if (!loc) continue;
        if (loc->info->method == 8)
          d.deflated.emplace_back(loc->compressed, loc->info->size);
        else
          d.stored.push_back(loc->compressed);
      }
    }
    return v;
  }();
  return all;
}

std::int64_t corpus_bytes() {
  std::int64_t n = 0;
  for (const auto& d : decks()) n += static_cast<std::int64_t>(d.bytes.size());
  return n;
}

void ours_read_write(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& d : decks()) {
      auto pkg = dravo::ooxml::read_package(d.bytes);
      if (!pkg) {
        state.SkipWithError(dravo::ooxml::package_error_message(pkg.error()).c_str());
        return;
      }
      auto out = dravo::ooxml::write_package(*pkg);
      benchmark::DoNotOptimize(out->data());
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus_bytes());
}

// The same on the calling thread alone, against the floor's one thread.
void ours_read_write_one_thread(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& d : decks()) {
      auto pkg = dravo::ooxml::read_package(d.bytes);
      auto out = dravo::ooxml::write_package(*pkg, {.threads = 1});
      benchmark::DoNotOptimize(out->data());
    }
  state.SetBytesProcessed(state.iterations() * corpus_bytes());
}

void ours_read(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& d : decks()) {
      auto pkg = dravo::ooxml::read_package(d.bytes);
      benchmark::DoNotOptimize(pkg->parts.data());
    }
  state.SetBytesProcessed(state.iterations() * corpus_bytes());
}

// Inflate every deflated entry, copy every stored one, deflate all of them
// at level 6, checksum both ways: what any reader and writer must do.
void libdeflate_floor(benchmark::State& state) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  dravo::Bytes plain, packed;
  for (auto _ : state) {
    for (const auto& deck : decks()) {
      auto deflate = [&](const std::uint8_t* data, std::size_t n) {
        packed.resize(libdeflate_deflate_compress_bound(c, n));
        std::size_t m = libdeflate_deflate_compress(c, data, n, packed.data(), packed.size());
        benchmark::DoNotOptimize(libdeflate_crc32(0, data, n) + m);
      };
      for (const auto& [in, size] : deck.deflated) {
        plain.resize(std::max<std::size_t>(size, 1));
        libdeflate_deflate_decompress(d, in.data(), in.size(), plain.data(), size, nullptr);
        benchmark::DoNotOptimize(libdeflate_crc32(0, plain.data(), size));
        deflate(plain.data(), size);
      }
      for (const auto& in : deck.stored) {
        plain.assign(in.begin(), in.end());
        benchmark::DoNotOptimize(libdeflate_crc32(0, plain.data(), plain.size()));
        deflate(plain.data(), plain.size());
      }
    }
  }
  libdeflate_free_compressor(c);
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(state.iterations() * corpus_bytes());
}

// Python's zipfile over the same files, in memory: read every entry, write
// a new deflated archive at level 6. The child times its own loop and prints
// the seconds of one pass.
double python_seconds_per_pass() {
  static const double seconds = [] {
    std::string cmd =
        "/usr/bin/python3 -c \"\n"
        "import io, sys, time, zipfile, glob\n"
        "data = [open(f, 'rb').read() for f in sorted(glob.glob(sys.argv[1] + '/*'))]\n"
        "def one():\n"
        "    for b in data:\n"
        "        src = zipfile.ZipFile(io.BytesIO(b))\n"
        "        items = [(i, src.read(i)) for i in src.infolist()]\n"
        "        out = io.BytesIO()\n"
        "        with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED, compresslevel=6) as z:\n"
        "            for i, d in items: z.writestr(i.filename, d)\n"
        "one()\n"
        "n = 5\n"
        "t = time.perf_counter()\n"
        "for _ in range(n): one()\n"
        "print((time.perf_counter() - t) / n)\n"
        "\" '" +
        kCorpus.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1.0;
    char buf[64] = {};
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    buf[n] = 0;
    return n ? std::strtod(buf, nullptr) : -1.0;
  }();
  return seconds;
}

void python_zipfile(benchmark::State& state) {
  double s = python_seconds_per_pass();
  if (s <= 0) {
    state.SkipWithError("python3 zipfile run failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(s);
  state.SetBytesProcessed(state.iterations() * corpus_bytes());
}

BENCHMARK(ours_read_write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read_write_one_thread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(libdeflate_floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(python_zipfile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  (void)decks();
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"package read+write vs bare libdeflate", "ours_read_write", "libdeflate_floor", 0.5},
       {"one-thread read+write vs bare libdeflate", "ours_read_write_one_thread", "libdeflate_floor", 0.5},
       {"package read+write vs Python zipfile", "ours_read_write", "python_zipfile", 0}});
}
