// A whole document (PresentationData) as text, read and written by the
// model's JSON form side by side with nlohmann::json's parse and dump of the
// same text. Reading has a second peer: simdjson's on-demand reader visiting
// every value of the text (numbers parsed, keys and strings unescaped) into
// plain values and building nothing, which our read into the typed document
// is to stay within twice the time of. The generated document has many slides with shapes, notes,
// transitions and animations, a master with placeholders and text styles,
// layouts, a further design, sections, custom shows and a few large media.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/design/default_text_style.hpp"
#include "json/json.hpp"
#include "model/presentation/presentation_data.hpp"
#include "support/compare.hpp"
#include "support/generated_document.hpp"
#include "support/json_read_pair.hpp"
#include "base/allocator.hpp"

namespace {

using namespace dravo;

PresentationData generate() { return dravo::bench::generated_document(3000, 4); }

const PresentationData& doc() {
  static const PresentationData d = generate();
  return d;
}
const std::string& text() {
  static const std::string t = json::to_json(doc());
  return t;
}
const nlohmann::json& nl_doc() {
  static const nlohmann::json j = nlohmann::json::parse(text());
  return j;
}

void ours_read(benchmark::State& state) { dravo::bench::read_typed<PresentationData>(state, text()); }
void ours_read_kept(benchmark::State& state) {
  dravo::bench::read_typed<PresentationData>(state, text(), dravo::bench::Release::Untimed);
}
void ours_release(benchmark::State& state) { dravo::bench::release_read_value<PresentationData>(state, text()); }

void nlohmann_parse(benchmark::State& state) { dravo::bench::parse_nlohmann(state, text()); }

void simdjson_ondemand(benchmark::State& state) { dravo::bench::walk_simdjson(state, text()); }

void value_copy(benchmark::State& state) { dravo::bench::copy_value(state, doc(), text().size()); }

// A fresh buffer per document, as a reply or a recovery snapshot is written.
void ours_write(benchmark::State& state) {
  for (auto _ : state) {
    std::string out = json::to_json(doc());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void nlohmann_dump(benchmark::State& state) {
  for (auto _ : state) {
    std::string out = nl_doc().dump();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

}  // namespace

BENCHMARK(ours_read)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_read_kept)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_release)->Unit(benchmark::kMillisecond);
BENCHMARK(nlohmann_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(simdjson_ondemand)->Unit(benchmark::kMillisecond);
BENCHMARK(value_copy)->Unit(benchmark::kMillisecond);
BENCHMARK(ours_write)->Unit(benchmark::kMillisecond);
BENCHMARK(nlohmann_dump)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  dravo::tune_allocator();
  std::printf("document: %zu bytes, %zu slides\n", text().size(), doc().slides.size());
  return dravo::bench::run_and_compare(argc, argv,
                                       {{"document read vs nlohmann parse", "ours_read", "nlohmann_parse", 5.0},
                                        {"document read vs simdjson on-demand", "ours_read",
                                         "simdjson_ondemand", 2.0, true},
                                        {"document read, value kept, vs simdjson", "ours_read_kept",
                                         "simdjson_ondemand", 0, true},
                                        {"release of the document read vs simdjson", "ours_release",
                                         "simdjson_ondemand", 0, true},
                                        {"copy of the document vs simdjson on-demand", "value_copy",
                                         "simdjson_ondemand", 0, true},
                                        {"document write vs nlohmann dump", "ours_write", "nlohmann_dump", 5.0}});
}
