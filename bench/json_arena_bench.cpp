// What the typed read would cost with the value's storage in an arena: the
// same document as bench_json, read by us and built by simdjson's on-demand
// reader, once with every block from malloc and once from a bump arena that
// is handed back whole after each read (releasing a block from it does
// nothing). A figure to weigh an arena by, not a target: the model's types
// keep their own heap blocks.
#include <malloc.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>

#define DRAVO_BENCH_ARENA 1
#include "support/compare.hpp"
#include "support/json_bench_doc.hpp"
#include "support/json_read_pair.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::bench::ArenaScope;
using dravo::bench::count_faults;
using dravo::bench::minor_faults;

const bench_doc::Doc& doc() { return bench_doc::generated(); }
const std::string& text() { return bench_doc::generated_text(); }

using Read = decltype(dravo::json::read_json_text<bench_doc::Doc>(std::string_view()));

// How the value read is let go of in an arena row.
enum class Drop {
  Destroyed,  // its destructors run (each release a no-op), then the arena is handed back
  Abandoned,  // never destroyed: handing the arena back is its whole release
};

template <class F>
void timed(benchmark::State& state, F&& body) {
  const std::size_t allocs = dravo::bench::allocations();
  const long faults = minor_faults();
  for (auto _ : state) body();
  dravo::bench::count_allocations(state, allocs);
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void ours_read(benchmark::State& state) {
  timed(state, [&] {
    auto d = dravo::json::read_json_text<bench_doc::Doc>(text());
    if (!d) state.SkipWithError(d.error().text().c_str());
    benchmark::DoNotOptimize(d->slides.data());
  });
}

void ours_read_in_arena(benchmark::State& state, Drop drop) {
  {
    ArenaScope check;
    auto d = dravo::json::read_json_text<bench_doc::Doc>(text());
    if (!d || !(*d == doc())) return state.SkipWithError("the value read in the arena differs");
  }
  timed(state, [&] {
    ArenaScope arena;
    if (drop == Drop::Destroyed) {
      auto d = dravo::json::read_json_text<bench_doc::Doc>(text());
      if (!d) state.SkipWithError(d.error().text().c_str());
      benchmark::DoNotOptimize(d->slides.data());
    } else {
      alignas(Read) unsigned char room[sizeof(Read)];
      Read* d = ::new (static_cast<void*>(room)) Read(dravo::json::read_json_text<bench_doc::Doc>(text()));
      if (!*d) state.SkipWithError((*d).error().text().c_str());
      benchmark::DoNotOptimize((*d)->slides.data());
      benchmark::ClobberMemory();
    }
  });
}
void ours_read_arena(benchmark::State& state) { ours_read_in_arena(state, Drop::Destroyed); }
void ours_read_arena_abandoned(benchmark::State& state) { ours_read_in_arena(state, Drop::Abandoned); }

void value_copy(benchmark::State& state) {
  timed(state, [&] {
    bench_doc::Doc d = doc();
    benchmark::DoNotOptimize(d.slides.data());
  });
}
void value_copy_arena(benchmark::State& state) {
  timed(state, [&] {
    ArenaScope arena;
    bench_doc::Doc d = doc();
    benchmark::DoNotOptimize(d.slides.data());
  });
}

// simdjson building the value; in the arena rows its scratch lists are made
// there too, anew per read.
void simdjson_build_in(benchmark::State& state, bool in_arena) {
  simdjson::padded_string padded(text());
  simdjson::ondemand::parser parser;
  // Its buffers made before any arena opens.
  if (auto warm = parser.iterate(padded); warm.error()) return state.SkipWithError("simdjson refused the text");
  auto read = [&](bench_doc::Doc& d) {
    simdjson_doc::Builder builder;
    return simdjson_doc::read(parser, padded, builder, d);
  };
  {
    bench_doc::Doc d;
    if (auto err = read(d)) return state.SkipWithError(simdjson::error_message(err));
    if (!(d == doc())) return state.SkipWithError("simdjson's value differs from the one written");
  }
  timed(state, [&] {
    std::optional<ArenaScope> arena;
    if (in_arena) arena.emplace();
    bench_doc::Doc d;
    if (auto err = read(d)) state.SkipWithError(simdjson::error_message(err));
    benchmark::DoNotOptimize(d.slides.data());
  });
}
void simdjson_build(benchmark::State& state) { simdjson_build_in(state, false); }
void simdjson_build_arena(benchmark::State& state) { simdjson_build_in(state, true); }

void simdjson_ondemand(benchmark::State& state) { dravo::bench::walk_simdjson(state, text()); }

BENCHMARK(ours_read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read_arena)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read_arena_abandoned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(value_copy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(value_copy_arena)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_build)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_build_arena)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_ondemand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  mallopt(M_MMAP_THRESHOLD, 1 << 20);  // as in bench_json
  std::printf("document: %zu bytes\n", text().size());
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"typed read, arena vs malloc", "ours_read_arena", "ours_read", 0, true},
       {"typed read in an arena vs simdjson on-demand", "ours_read_arena", "simdjson_ondemand", 0, true},
       {"typed read in an arena, abandoned, vs on-demand", "ours_read_arena_abandoned", "simdjson_ondemand", 0,
        true},
       {"typed read vs simdjson building, both in arenas", "ours_read_arena", "simdjson_build_arena", 0, true},
       {"copy of the value in an arena vs on-demand", "value_copy_arena", "simdjson_ondemand", 0, true}});
}
