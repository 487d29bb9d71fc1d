// Reading an "insertSlides" command that carries 256 MiB of media (eight
// entries of 32 MiB, as base64 text), side by side with GLib's
// g_base64_decode of the same "data" texts: the command's reading should
// decode each text once and copy nothing more.
#include <glib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/command/command_json.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

constexpr std::size_t kEntries = 8;
constexpr std::size_t kEntryBytes = std::size_t{32} << 20;

const std::vector<std::string>& data_texts() {
  static const std::vector<std::string> texts = [] {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 rng(11);
    std::vector<std::string> out(kEntries);
    for (auto& s : out) {
      const std::size_t chars = kEntryBytes / 3 * 4;
      s.reserve(chars);
      for (std::size_t i = 0; i < chars; ++i) s.push_back(kAlphabet[rng() & 63]);
    }
    return out;
  }();
  return texts;
}

const std::string& command_text() {
  static const std::string t = [] {
    std::string s = R"({"type":"insertSlides","slides":[{"id":1,"layout":"blank"}],"media":[)";
    for (std::size_t i = 0; i < kEntries; ++i) {
      if (i) s += ',';
      s += R"({"id":)" + std::to_string(i + 1) + R"(,"contentType":"image/png","data":")";
      s += data_texts()[i];
      s += "\"}";
    }
    return s + "]}";
  }();
  return t;
}

void insert_slides_ours(benchmark::State& state) {
  const std::string& text = command_text();
  for (auto _ : state) {
    auto c = dravo::core::read_dravo_command_text(text);
    if (!c) state.SkipWithError(c.error().text().c_str());
    benchmark::DoNotOptimize(c->index());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void insert_slides_glib(benchmark::State& state) {
  const auto& texts = data_texts();
  std::size_t total = 0;
  for (const auto& t : texts) total += t.size();
  for (auto _ : state) {
    for (const auto& t : texts) {
      gsize len = 0;
      guchar* bytes = g_base64_decode(t.c_str(), &len);
      benchmark::DoNotOptimize(bytes);
      g_free(bytes);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

BENCHMARK(insert_slides_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(insert_slides_glib)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Within 1.3 times GLib's time: peer time / our time at least 1 / 1.3.
  return dravo::bench::run_and_compare(
      argc, argv, {{"insertSlides: read vs g_base64_decode", "insert_slides_ours", "insert_slides_glib", 1.0 / 1.3}});
}
