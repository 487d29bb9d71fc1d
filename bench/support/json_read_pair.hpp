#pragma once
// The read side of the JSON benchmarks: our typed reading of one document
// text and nlohmann::json's parse of the same text, timed the same way.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "json/json.hpp"

namespace dravo::bench {

// Reads `text` as a Doc (a record with a `slides` list) per iteration.
template <class Doc>
void read_typed(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto d = json::read_json_text<Doc>(text);
    if (!d) state.SkipWithError(d.error().text().c_str());
    benchmark::DoNotOptimize(d->slides.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

inline void parse_nlohmann(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace dravo::bench
