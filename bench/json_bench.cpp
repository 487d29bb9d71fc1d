// The JSON engine against nlohmann::json on a generated document-like text
// (nested records, lists, short strings, floats, integers, a few long base64
// strings): our typed read vs nlohmann's parse, our write vs nlohmann's
// dump, and our typed read vs simdjson's on-demand walk (every value
// visited, nothing built), which the read is to stay within twice the time
// of, and vs simdjson's on-demand reader building the same typed value by
// hand (the same types, defaults and checks, released the same way).
#include <nlohmann/json.hpp>

#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "support/compare.hpp"
#include "support/json_bench_doc.hpp"
#include "support/json_read_pair.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::bench::count_faults;
using dravo::bench::minor_faults;

const bench_doc::Doc& doc() { return bench_doc::generated(); }
const std::string& text() { return bench_doc::generated_text(); }
const nlohmann::json& nl_doc() {
  static const nlohmann::json j = nlohmann::json::parse(text());
  return j;
}

void ours_read(benchmark::State& state) { dravo::bench::read_typed<bench_doc::Doc>(state, text()); }
void ours_read_kept(benchmark::State& state) {
  dravo::bench::read_typed<bench_doc::Doc>(state, text(), dravo::bench::Release::Untimed);
}
void ours_release(benchmark::State& state) { dravo::bench::release_read_value<bench_doc::Doc>(state, text()); }

void nlohmann_parse(benchmark::State& state) { dravo::bench::parse_nlohmann(state, text()); }

void value_copy(benchmark::State& state) { dravo::bench::copy_value(state, doc(), text().size()); }

void ours_write(benchmark::State& state) {
  std::string out;
  dravo::json::write_json(out, doc());
  const long faults = minor_faults();
  for (auto _ : state) {
    // One growing buffer, reused as a writer's caller would.
    out.clear();
    dravo::json::write_json(out, doc());
    benchmark::DoNotOptimize(out.data());
  }
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// A fresh buffer per document, as a reply or a snapshot is written.
void ours_write_fresh(benchmark::State& state) {
  const long faults = minor_faults();
  for (auto _ : state) {
    std::string out = dravo::json::to_json(doc());
    benchmark::DoNotOptimize(out.data());
  }
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void nlohmann_dump(benchmark::State& state) {
  const long faults = minor_faults();
  for (auto _ : state) {
    std::string out = nl_doc().dump();
    benchmark::DoNotOptimize(out.data());
  }
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// The same serializer dump() uses, appending to one reused buffer.
void nlohmann_dump_reused(benchmark::State& state) {
  std::string out;
  auto dump = [&] {
    out.clear();
    nlohmann::detail::serializer<nlohmann::json> s(nlohmann::detail::output_adapter<char, std::string>(out), ' ');
    s.dump(nl_doc(), false, false, 0);
  };
  dump();
  const long faults = minor_faults();
  for (auto _ : state) {
    dump();
    benchmark::DoNotOptimize(out.data());
  }
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void simdjson_ondemand(benchmark::State& state) { dravo::bench::walk_simdjson(state, text()); }

// simdjson's on-demand reader building the same value, timed as ours_read
// is: read per iteration and released inside the timing. Both reads are
// first checked to give the value the text was written from.
void simdjson_build(benchmark::State& state) {
  simdjson::padded_string padded(text());
  simdjson::ondemand::parser parser;
  simdjson_doc::Builder builder;
  auto read = [&](bench_doc::Doc& d) { return simdjson_doc::read(parser, padded, builder, d); };
  {
    bench_doc::Doc d;
    if (auto err = read(d)) return state.SkipWithError(simdjson::error_message(err));
    if (!(d == doc())) return state.SkipWithError("simdjson's value differs from the one written");
    auto ours = dravo::json::read_json_text<bench_doc::Doc>(text());
    if (!ours || !(*ours == doc())) return state.SkipWithError("our value differs from the one written");
  }
  const std::size_t allocs = dravo::bench::allocations();
  const long faults = minor_faults();
  for (auto _ : state) {
    bench_doc::Doc d;
    if (auto err = read(d)) state.SkipWithError(simdjson::error_message(err));
    benchmark::DoNotOptimize(d.slides.data());
  }
  dravo::bench::count_allocations(state, allocs);
  count_faults(state, faults);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// One long text with an escape every hundred bytes (a document escaped
// into a string, as a recovery snapshot holds one), in a list, read into a
// list of strings.
const std::string& escaped_text() {
  static const std::string t = [] {
    std::string chunk(99, 'x');
    chunk += "\\n";
    std::string out = "[\"";
    while (out.size() < (std::size_t{64} << 20)) out += chunk;
    out += "\"]";
    return out;
  }();
  return t;
}
void ours_read_escaped(benchmark::State& state) {
  const std::size_t allocs = dravo::bench::allocations();
  for (auto _ : state) {
    auto s = dravo::json::read_json_text<std::vector<std::string>>(escaped_text());
    if (!s) state.SkipWithError(s.error().text().c_str());
    benchmark::DoNotOptimize(s->data());
  }
  dravo::bench::count_allocations(state, allocs);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * escaped_text().size()));
}
void simdjson_escaped(benchmark::State& state) { dravo::bench::walk_simdjson(state, escaped_text()); }

BENCHMARK(ours_read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read_kept)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_release)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_ondemand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_build)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(value_copy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_read_escaped)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_escaped)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours_write_fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_dump_reused)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nlohmann_dump)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Every block of 1 MiB or more is mapped afresh and handed back on release,
  // so a fresh buffer is fresh memory for both writers alike. Left to itself
  // malloc raises that threshold after the first large release and then
  // serves later large buffers from memory it kept, for one benchmark and not
  // the next depending on how the heap happens to lie.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  (void)nl_doc();
  std::printf("document: %zu bytes\n", text().size());
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"json typed read vs nlohmann parse", "ours_read", "nlohmann_parse", 5.0},
       {"json write vs nlohmann dump (reused buffers)", "ours_write", "nlohmann_dump_reused", 5.0},
       {"json write vs nlohmann dump (fresh buffers)", "ours_write_fresh", "nlohmann_dump", 5.0},
       {"json typed read vs simdjson on-demand", "ours_read", "simdjson_ondemand", 2.0, true},
       {"json typed read, value kept, vs simdjson", "ours_read_kept", "simdjson_ondemand", 0, true},
       {"release of the value read vs simdjson", "ours_release", "simdjson_ondemand", 0, true},
       {"copy of the value read vs simdjson on-demand", "value_copy", "simdjson_ondemand", 0, true},
       {"long escaped text read vs simdjson", "ours_read_escaped", "simdjson_escaped", 0, true},
       {"json typed read vs simdjson building the same value", "ours_read", "simdjson_build", 0, true}});
}
