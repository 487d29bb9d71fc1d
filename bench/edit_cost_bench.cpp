// What one edit costs as the deck grows: "addSlide", "moveSlide", a shape
// move ("setTransform") and "undo" on decks of 500, 2,000 and 8,000 slides,
// through the core's own request handler, dispatcher and history. The peer
// of each edit is the same edit on the 500-slide deck: at 8,000 slides an
// edit may cost at most 1.5 times what it costs there. The closing lines
// give, per edit, its time at 2,000 and 8,000 slides divided by its time at
// 500, the latter beside that target. Last come the copies of the order
// and the sections that every reply of a slide-list edit holds, which grow
// with the deck whatever the edit does.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/doc/document_core.hpp"
#include "core/doc/document_io.hpp"
#include "core/doc/history.hpp"
#include "core/doc/patch.hpp"
#include "support/compare.hpp"
#include "support/generated_document.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::core::DocumentCore;

DocumentCore& deck(int slides) {
  static std::map<int, DocumentCore> cores;
  auto [it, fresh] = cores.try_emplace(slides);
  if (fresh) {
    dravo::PresentationData data = dravo::bench::generated_document(slides, 0);
    // The custom show names the first three slides by their real ids.
    data.custom_shows[0].slide_ids = {data.slides[0].id, data.slides[1].id, data.slides[2].id};
    auto document = dravo::core::document_from_presentation(std::move(data));
    if (!document) std::abort();
    dravo::core::replace_document(it->second, std::move(*document));
  }
  return it->second;
}

// The reply; a refused request ends the program, since every figure after
// it would measure something else.
std::string run(DocumentCore& core, const std::string& request, benchmark::State&) {
  std::string reply = dravo::core::handle_request(core, request).reply;
  if (!reply.starts_with("{\"ok\":")) {
    std::fprintf(stderr, "%s\n-> %s\n", request.c_str(), reply.substr(0, 300).c_str());
    std::exit(1);
  }
  return reply;
}

const dravo::Slide& middle(DocumentCore& core) {
  const auto& slides = core.document.presentation.slides;
  return slides[slides.size() / 2];
}

// A new slide after the middle one; each is undone outside the timing, so
// the deck keeps its size.
void add_slide(benchmark::State& state, int slides) {
  DocumentCore& core = deck(slides);
  const std::string add = R"({"type":"apply","command":{"type":"addSlide","after":)" +
                          std::to_string(middle(core).id) + R"(,"layout":"titleContent"}})";
  for (auto _ : state) {
    std::string reply = run(core, add, state);
    benchmark::DoNotOptimize(reply.data());
    state.PauseTiming();
    run(core, R"({"type":"undo"})", state);
    state.ResumeTiming();
  }
}

// The middle slide to the front and back: two edits per iteration.
void move_slide(benchmark::State& state, int slides) {
  DocumentCore& core = deck(slides);
  const std::uint64_t id = middle(core).id;
  const std::size_t home = core.document.presentation.slides.size() / 2;
  const std::string front =
      R"({"type":"apply","command":{"type":"moveSlide","id":)" + std::to_string(id) + R"(,"toIndex":0}})";
  const std::string back = R"({"type":"apply","command":{"type":"moveSlide","id":)" + std::to_string(id) +
                           R"(,"toIndex":)" + std::to_string(home) + "}}";
  for (auto _ : state) {
    benchmark::DoNotOptimize(run(core, front, state).data());
    benchmark::DoNotOptimize(run(core, back, state).data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

std::string shape_move(DocumentCore& core, std::int64_t x) {
  return R"({"type":"apply","command":{"type":"setTransform","shapes":[[)" +
         std::to_string(middle(core).shapes[3].id) + R"(,{"x":)" + std::to_string(x) +
         R"(,"y":200000,"w":3000000,"h":1000000}]]}})";
}

// One shape of the middle slide moved to and fro: two edits per iteration.
void move_shape(benchmark::State& state, int slides) {
  DocumentCore& core = deck(slides);
  const std::string there = shape_move(core, 100000), back = shape_move(core, 900000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(run(core, there, state).data());
    benchmark::DoNotOptimize(run(core, back, state).data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// The undo of a shape move and the undo of a new slide, each made outside
// the timing: two undos per iteration.
void undo(benchmark::State& state, int slides) {
  DocumentCore& core = deck(slides);
  const std::string move = shape_move(core, 500000);
  const std::string add = R"({"type":"apply","command":{"type":"addSlide","after":)" +
                          std::to_string(middle(core).id) + R"(,"layout":"titleContent"}})";
  for (auto _ : state) {
    state.PauseTiming();
    run(core, move, state);
    state.ResumeTiming();
    benchmark::DoNotOptimize(run(core, R"({"type":"undo"})", state).data());
    state.PauseTiming();
    run(core, add, state);
    state.ResumeTiming();
    benchmark::DoNotOptimize(run(core, R"({"type":"undo"})", state).data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// What no edit of the slide list can do without: the whole order and the
// sections, as a patch that names only them writes them (the order's text
// copied in, the sections' ids copied from it). Beside the edits, the part
// of their time that grows with the deck of necessity.
void reply_copies(benchmark::State& state, int slides) {
  DocumentCore& core = deck(slides);
  const dravo::Presentation& doc = core.document.presentation;
  if (!doc.slide_order.holds(doc.slides.size())) {
    std::vector<dravo::NodeId> ids;
    for (const dravo::Slide& s : doc.slides) ids.push_back(s.id);
    doc.slide_order.assign(ids);
  }
  dravo::core::Patch patch;
  patch.slides_order_kept = true;
  patch.sections = true;
  for (auto _ : state) {
    std::string out;
    dravo::json::make_room(out, dravo::core::patch_json_estimate(patch, doc));
    dravo::core::write_patch_json(out, patch, doc);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  using Edit = void (*)(benchmark::State&, int);
  const std::pair<const char*, Edit> edits[] = {
      {"add_slide", &add_slide}, {"move_slide", &move_slide}, {"move_shape", &move_shape}, {"undo", &undo}};
  std::vector<dravo::bench::Pair> pairs;
  for (const auto& [name, edit] : edits) {
    for (int slides : {500, 2000, 8000})
      benchmark::RegisterBenchmark((std::string(name) + "_" + std::to_string(slides)).c_str(),
                                   [edit](benchmark::State& state, int n) { edit(state, n); }, slides)
          ->Unit(benchmark::kMicrosecond);
    for (const char* n : {"2000", "8000"})
      pairs.push_back({std::string(name) + " time at " + n + " / at 500", std::string(name) + "_" + n,
                       std::string(name) + "_500", std::string(n) == "8000" ? 1.5 : 0.0, true});
  }
  for (int slides : {500, 2000, 8000})
    benchmark::RegisterBenchmark(("reply_copies_" + std::to_string(slides)).c_str(),
                                 [](benchmark::State& state, int n) { reply_copies(state, n); }, slides)
        ->Unit(benchmark::kMicrosecond);
  return dravo::bench::run_and_compare(argc, argv, pairs);
}
