// Two heavy edit commands beside their floor: "insertMedia" of a 256 MiB
// clip through the request handler against GLib's g_base64_decode of the
// same text (one decode, one hash, no further copy), with its undo and
// redo shown apart; and "setSlideSize" with fit on a 500-slide deck against
// writing all its slides' JSON, which the command's patch carries.
#include <glib.h>

#include <memory>
#include <random>
#include <string>

#include "core/doc/document_core.hpp"
#include "core/doc/document_io.hpp"
#include "core/doc/history.hpp"
#include "json/json.hpp"
#include "support/compare.hpp"
#include "support/generated_document.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::core::DocumentCore;

constexpr std::size_t kClipBytes = std::size_t{256} << 20;

const std::string& clip_text() {
  static const std::string text = [] {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 rng(26);
    std::string s;
    const std::size_t chars = kClipBytes / 3 * 4;
    s.reserve(chars);
    for (std::size_t i = 0; i < chars; ++i) s.push_back(kAlphabet[rng() & 63]);
    return s;
  }();
  return text;
}

const std::string& insert_request() {
  static const std::string text = R"({"type":"apply","command":{"type":"insertMedia","slide":1,)"
                                  R"("contentType":"video/mp4","newId":-1,"bytesBase64":")" +
                                  clip_text() + "\"}}";
  return text;
}

bool ok(const std::string& reply) { return reply.starts_with("{\"ok\":"); }

void insert_media_ours(benchmark::State& state) {
  const std::string& request = insert_request();
  for (auto _ : state) {
    state.PauseTiming();
    auto core = std::make_unique<DocumentCore>();
    state.ResumeTiming();
    std::string reply = dravo::core::handle_request(*core, request).reply;
    benchmark::DoNotOptimize(reply.data());
    state.PauseTiming();
    if (!ok(reply)) {
      state.SkipWithError(reply.substr(0, 200).c_str());
      break;
    }
    core.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kClipBytes));
}

// Undo and redo of the insert: the clip's bytes move between the store and
// the history.
void insert_media_undo_redo(benchmark::State& state) {
  DocumentCore core;
  if (!ok(dravo::core::handle_request(core, insert_request()).reply)) state.SkipWithError("insert failed");
  for (auto _ : state) {
    std::string u = dravo::core::handle_request(core, R"({"type":"undo"})").reply;
    std::string r = dravo::core::handle_request(core, R"({"type":"redo"})").reply;
    if (!ok(u) || !ok(r)) state.SkipWithError("undo or redo failed");
    benchmark::DoNotOptimize(r.data());
  }
}

void insert_media_glib(benchmark::State& state) {
  const std::string& text = clip_text();
  for (auto _ : state) {
    gsize len = 0;
    guchar* bytes = g_base64_decode(text.c_str(), &len);
    benchmark::DoNotOptimize(bytes);
    g_free(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kClipBytes));
}

DocumentCore& deck_core() {
  static DocumentCore core;
  static const bool loaded = [] {
    dravo::PresentationData data = dravo::bench::generated_document(500, 0);
    // Its custom show names shape ids, which no edit may leave in place.
    data.custom_shows.clear();
    auto document = dravo::core::document_from_presentation(std::move(data));
    if (!document) std::abort();
    dravo::core::replace_document(core, std::move(*document));
    return true;
  }();
  (void)loaded;
  return core;
}

void set_slide_size_ours(benchmark::State& state) {
  DocumentCore& core = deck_core();
  const std::string request =
      R"({"type":"apply","command":{"type":"setSlideSize","size":{"width":9144000,"height":6858000},"scale":"fit"}})";
  for (auto _ : state) {
    std::string reply = dravo::core::handle_request(core, request).reply;
    benchmark::DoNotOptimize(reply.data());
    state.PauseTiming();
    const std::string undo = dravo::core::handle_request(core, R"({"type":"undo"})").reply;
    if (!ok(reply) || !ok(undo)) {
      state.SkipWithError((reply.substr(0, 200) + " / " + undo.substr(0, 200)).c_str());
      break;
    }
    // The next apply starts from an edited deck with nothing to redo.
    core.redo.clear();
    state.ResumeTiming();
  }
}

void slides_json(benchmark::State& state) {
  const auto& slides = deck_core().document.presentation.slides;
  for (auto _ : state) {
    std::string out = dravo::json::to_json(slides);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(insert_media_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insert_media_glib)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insert_media_undo_redo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(set_slide_size_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(slides_json)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Targets as peer time / our time: at most 1.5x GLib's decode and 3x the
  // slides' JSON.
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"insertMedia vs g_base64_decode", "insert_media_ours", "insert_media_glib", 1.0 / 1.5},
       {"setSlideSize fit vs slides' JSON", "set_slide_size_ours", "slides_json", 1.0 / 3.0}});
}
