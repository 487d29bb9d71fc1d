// "insertTable" of 1000 × 1000 cells through the document core's requests,
// and its undo, each beside writing the resulting slide's JSON once: the
// patch of either reply carries that slide whole, so this is their floor.
#include <string>

#include "core/doc/document_core.hpp"
#include "json/json.hpp"
#include "model/presentation/presentation.hpp"
#include "support/compare.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::core::DocumentCore;
using dravo::core::handle_request;

constexpr const char* kInsert =
    R"({"type":"apply","command":{"type":"insertTable","slide":1,"rows":1000,"cols":1000,"newId":-1}})";
constexpr const char* kUndo = R"({"type":"undo"})";

bool ok(const std::string& reply) { return reply.starts_with("{\"ok\":"); }

void ours_insert_table(benchmark::State& state) {
  DocumentCore core;
  for (auto _ : state) {
    const std::string reply = handle_request(core, kInsert).reply;
    state.PauseTiming();
    if (!ok(reply) || !ok(handle_request(core, kUndo).reply)) state.SkipWithError("insertTable failed");
    // The redo step holds the slide with the table: dropped here, not
    // by the next insertion's clearing of the redo steps.
    core.redo.clear();
    state.ResumeTiming();
  }
}

void ours_undo_insert_table(benchmark::State& state) {
  DocumentCore core;
  for (auto _ : state) {
    state.PauseTiming();
    if (!ok(handle_request(core, kInsert).reply)) state.SkipWithError("insertTable failed");
    state.ResumeTiming();
    const std::string reply = handle_request(core, kUndo).reply;
    if (!ok(reply)) state.SkipWithError("undo failed");
  }
}

void write_slide_json(benchmark::State& state) {
  DocumentCore core;
  if (!ok(handle_request(core, kInsert).reply)) state.SkipWithError("insertTable failed");
  const dravo::Slide& slide = core.document.presentation.slides.front();
  for (auto _ : state) {
    std::string out = dravo::json::to_json(slide);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(ours_insert_table)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ours_undo_insert_table)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(write_slide_json)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Targets as peer time / our time: each at most 3x the slide's JSON.
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"insertTable 1000x1000 vs slide JSON", "ours_insert_table", "write_slide_json", 1.0 / 3},
       {"undo of insertTable vs slide JSON", "ours_undo_insert_table", "write_slide_json", 1.0 / 3}});
}
