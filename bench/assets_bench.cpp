// Every embedded page file through the asset provider's get, beside one-shot
// BrotliDecoderDecompress into a buffer of the known size: the provider may
// take at most 1.3 times as long; the main module must decode within 10 ms.
#include <brotli/decode.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "appcommon/assets/asset_provider.hpp"
#include "appcommon/assets/embedded.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

const dravo::assets::AssetProvider& provider() {
  static const dravo::assets::AssetProvider p(dravo::assets::embedded_asset_table());
  return p;
}

void ours(benchmark::State& state, const dravo::assets::AssetEntry* e) {
  for (auto _ : state) {
    auto bytes = provider().get(e->key);
    if (!bytes) state.SkipWithError("does not decode");
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * e->decoded_size));
}

void peer(benchmark::State& state, const dravo::assets::AssetEntry* e) {
  for (auto _ : state) {
    std::vector<std::uint8_t> out(e->decoded_size);
    std::size_t size = out.size();
    if (BrotliDecoderDecompress(e->size, e->data, &size, out.data()) != BROTLI_DECODER_RESULT_SUCCESS)
      state.SkipWithError("does not decode");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * e->decoded_size));
}

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  std::vector<dravo::bench::Pair> pairs;
  const dravo::assets::AssetEntry* main_module = nullptr;
  for (const auto& e : provider().entries()) {
    std::string key(e.key);
    benchmark::RegisterBenchmark(("get " + key).c_str(), ours, &e)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(("brotli " + key).c_str(), peer, &e)->Unit(benchmark::kMicrosecond)->UseRealTime();
    // At most 1.3 times the peer's time: peer / ours at least 1 / 1.3.
    pairs.push_back({key, "get " + key, "brotli " + key, 1 / 1.3});
    if (key.starts_with("/assets/index-") && key.ends_with(".js")) main_module = &e;
  }
  int rc = dravo::bench::run_and_compare(argc, argv, pairs);
  if (main_module) {
    // One more timing outside the framework, for the 10 ms bound.
    auto t0 = std::chrono::steady_clock::now();
    auto bytes = provider().get(main_module->key);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("main module %.*s: %zu bytes in %.3f ms (target <= 10 ms: %s)\n",
                static_cast<int>(main_module->key.size()), main_module->key.data(), bytes ? bytes->size() : 0, ms,
                bytes && ms <= 10 ? "met" : "MISSED");
  }
  return rc;
}
