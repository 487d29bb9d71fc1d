// Strict base64 against GLib's g_base64_encode / g_base64_decode on 64 MiB.
#include <glib.h>

#include <random>
#include <vector>

#include "coremodel/media/base64.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

constexpr std::size_t kSize = 64u << 20;

const dravo::Bytes& input() {
  static const dravo::Bytes data = [] {
    dravo::Bytes b(kSize);
    std::mt19937_64 rng(42);
    for (std::size_t i = 0; i < b.size(); i += 8) {
      std::uint64_t v = rng();
      for (std::size_t j = 0; j < 8 && i + j < b.size(); ++j) b[i + j] = static_cast<std::uint8_t>(v >> (8 * j));
    }
    return b;
  }();
  return data;
}

const std::string& text() {
  static const std::string t = dravo::base64_encode(input());
  return t;
}

void ours_encode(benchmark::State& state) {
  for (auto _ : state) {
    std::string t = dravo::base64_encode(input());
    benchmark::DoNotOptimize(t.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void glib_encode(benchmark::State& state) {
  for (auto _ : state) {
    gchar* t = g_base64_encode(input().data(), input().size());
    benchmark::DoNotOptimize(t);
    g_free(t);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void ours_decode(benchmark::State& state) {
  for (auto _ : state) {
    auto b = dravo::base64_decode_strict(text());
    benchmark::DoNotOptimize(b->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void glib_decode(benchmark::State& state) {
  for (auto _ : state) {
    gsize n = 0;
    guchar* b = g_base64_decode(text().c_str(), &n);
    benchmark::DoNotOptimize(b);
    g_free(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The same work into buffers kept from one iteration to the next, so that the
// codecs are measured rather than the kernel's first touch of fresh pages
// (GLib's incremental step functions take the caller's buffer).
void ours_encode_reused(benchmark::State& state) {
  std::string t;
  for (auto _ : state) {
    t.clear();
    dravo::base64_encode_append(input(), t);
    benchmark::DoNotOptimize(t.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void glib_encode_reused(benchmark::State& state) {
  std::vector<gchar> out(kSize / 3 * 4 + 8);
  for (auto _ : state) {
    gint st = 0, save = 0;
    gsize n = g_base64_encode_step(input().data(), input().size(), FALSE, out.data(), &st, &save);
    n += g_base64_encode_close(FALSE, out.data() + n, &st, &save);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void ours_decode_reused(benchmark::State& state) {
  dravo::Bytes b;
  for (auto _ : state) {
    auto ok = dravo::base64_decode_strict_into(text(), b);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void glib_decode_reused(benchmark::State& state) {
  std::vector<guchar> out(text().size() / 4 * 3 + 8);
  for (auto _ : state) {
    gint st = 0;
    guint save = 0;
    gsize n = g_base64_decode_step(text().data(), text().size(), out.data(), &st, &save);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

BENCHMARK(ours_encode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(glib_encode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_decode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(glib_decode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_encode_reused)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(glib_encode_reused)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_decode_reused)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(glib_decode_reused)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Build the inputs before anything is timed.
  (void)text();
  return dravo::bench::run_and_compare(argc, argv,
                                       {{"base64 encode 64 MiB vs GLib", "ours_encode", "glib_encode", 3.0},
                                        {"base64 decode 64 MiB vs GLib", "ours_decode", "glib_decode", 3.0},
                                        {"base64 encode, reused buffer", "ours_encode_reused",
                                         "glib_encode_reused", 3.0},
                                        {"base64 decode, reused buffer", "ours_decode_reused",
                                         "glib_decode_reused", 3.0}});
}
