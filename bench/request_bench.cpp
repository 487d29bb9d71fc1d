// Reading requests as the document core does: a "load" request carrying a
// whole document of about 20 MB and an "openPptx" request carrying 256 MiB
// of base64, side by side with nlohmann::json's parse of the same texts and
// with one memcpy of them.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/design/default_text_style.hpp"
#include "model/presentation/presentation_data.hpp"
#include "core/request/request_json.hpp"
#include "support/compare.hpp"
#include "support/generated_document.hpp"
#include "support/json_read_pair.hpp"
#include "base/allocator.hpp"

namespace {

using namespace dravo;

PresentationData generate() { return dravo::bench::generated_document(1400, 2); }

const std::string& load_text() {
  static const std::string t = [] {
    core::request::Load load;
    *load.presentation.data = generate();
    return core::request_to_json(core::Request(std::move(load)));
  }();
  return t;
}

const std::string& open_text() {
  static const std::string t = [] {
    constexpr std::size_t kBase64 = std::size_t{256} << 20;
    std::string s = R"({"type":"openPptx","name":"big.pptx","bytesBase64":")";
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 rng(7);
    s.reserve(s.size() + kBase64 + 2);
    for (std::size_t i = 0; i < kBase64; ++i) s.push_back(kAlphabet[rng() & 63]);
    return s + "\"}";
  }();
  return t;
}

void read_request_of(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto r = core::read_request(text);
    if (!r) state.SkipWithError(r.error().text().c_str());
    benchmark::DoNotOptimize(r->index());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void copy_of(benchmark::State& state, const std::string& text) {
  std::string to(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(to.data(), text.data(), text.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void load_ours(benchmark::State& s) { read_request_of(s, load_text()); }
void load_nlohmann(benchmark::State& s) { bench::parse_nlohmann(s, load_text()); }
void load_memcpy(benchmark::State& s) { copy_of(s, load_text()); }
void open_ours(benchmark::State& s) { read_request_of(s, open_text()); }
void open_nlohmann(benchmark::State& s) { bench::parse_nlohmann(s, open_text()); }
void open_memcpy(benchmark::State& s) { copy_of(s, open_text()); }

BENCHMARK(load_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(load_nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(load_memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(open_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(open_nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(open_memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // The openPptx text (256 MiB of base64 and its envelope) is made when
  // its benchmarks first run.
  std::printf("load request: %zu bytes\n", load_text().size());
  // The memcpy pairs: the peer is the copy, so a ratio of 0.25 is "within 4x".
  return dravo::bench::run_and_compare(argc, argv,
                                       {{"load: read_request vs nlohmann parse", "load_ours", "load_nlohmann", 3.0},
                                        {"openPptx: read_request vs nlohmann parse", "open_ours", "open_nlohmann", 5.0},
                                        {"openPptx: read_request vs memcpy", "open_ours", "open_memcpy", 0.25},
                                        {"load: read_request vs memcpy", "load_ours", "load_memcpy", 0.0}});
}
