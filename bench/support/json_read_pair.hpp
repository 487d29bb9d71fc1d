#pragma once
// The read side of the JSON benchmarks: our typed reading of one document
// text, nlohmann::json's parse of the same text into its tree, and
// simdjson's on-demand reader visiting every value of it, timed the same way.
// Each reports the allocations it makes per iteration beside its time.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "json/json.hpp"
#include "counting_new.hpp"

namespace dravo::bench {

// Minor page faults so far: on this kind of machine first touching fresh
// memory costs as much as writing into it, so the benchmarks count them per
// iteration (the counter "faults").
inline long minor_faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}
inline void count_faults(benchmark::State& state, long before) {
  state.counters["faults"] = benchmark::Counter(static_cast<double>(minor_faults() - before),
                                                benchmark::Counter::kAvgIterations);
}

// Whether a read value is handed back inside the timing or outside it.
enum class Release { Timed, Untimed };

// Reads `text` as a Doc (a record with a `slides` list) per iteration. With
// the release untimed, what remains is the reading alone: that and
// release_read_value below together make the timed read's time, and show how
// much of it goes to handing the memory back.
template <class Doc>
void read_typed(benchmark::State& state, const std::string& text, Release release = Release::Timed) {
  const std::size_t allocs = allocations();
  const long faults = minor_faults();
  for (auto _ : state) {
    auto d = json::read_json_text<Doc>(text);
    if (!d) state.SkipWithError(d.error().text().c_str());
    benchmark::DoNotOptimize(d->slides.data());
    if (release == Release::Untimed) {
      state.PauseTiming();
      d = std::unexpected(json::JsonError{});
      state.ResumeTiming();
    }
  }
  count_allocations(state, allocs);
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The release of a value just read, alone (the reading untimed).
template <class Doc>
void release_read_value(benchmark::State& state, const std::string& text) {
  const long faults = minor_faults();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = json::read_json_text<Doc>(text);
    if (!d) state.SkipWithError(d.error().text().c_str());
    benchmark::DoNotOptimize(d->slides.data());
    state.ResumeTiming();
    d = std::unexpected(json::JsonError{});
    benchmark::ClobberMemory();
  }
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A copy of the value that was read, made and released per iteration: the
// allocations and releases any reader into that typed value pays, with no
// text read at all.
template <class Doc>
void copy_value(benchmark::State& state, const Doc& value, std::size_t text_size) {
  const std::size_t allocs = allocations();
  for (auto _ : state) {
    Doc d = value;
    benchmark::DoNotOptimize(d.slides.data());
  }
  count_allocations(state, allocs);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text_size));
}

inline void parse_nlohmann(benchmark::State& state, const std::string& text) {
  const std::size_t allocs = allocations();
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j.size());
  }
  count_allocations(state, allocs);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Visits every value (numbers parsed, keys and strings unescaped) and
// builds nothing: the floor a reader into plain values can come near.
inline std::size_t walk_ondemand(simdjson::ondemand::value v) {
  std::size_t n = 1;
  switch (v.type()) {
    case simdjson::ondemand::json_type::array:
      for (auto e : v.get_array()) n += walk_ondemand(e.value());
      break;
    case simdjson::ondemand::json_type::object:
      for (auto f : v.get_object()) {
        n += f.unescaped_key().value().size();
        n += walk_ondemand(f.value());
      }
      break;
    case simdjson::ondemand::json_type::number: n += static_cast<std::size_t>(v.get_double().value() != 0); break;
    case simdjson::ondemand::json_type::string: n += v.get_string().value().size(); break;
    case simdjson::ondemand::json_type::boolean: n += v.get_bool().value(); break;
    case simdjson::ondemand::json_type::null: break;
  }
  return n;
}

// simdjson's on-demand reader over the same text (padded once, outside the
// timing, as its input must be).
inline void walk_simdjson(benchmark::State& state, const std::string& text) {
  simdjson::padded_string padded(text);
  simdjson::ondemand::parser parser;
  const std::size_t allocs = allocations();
  for (auto _ : state) {
    auto d = parser.iterate(padded);
    benchmark::DoNotOptimize(walk_ondemand(d.get_value().value()));
  }
  count_allocations(state, allocs);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace dravo::bench
