// The document core's heavy requests beside their floor: "recoverySnapshot"
// and "getMedia" on a deck holding 256 MiB of media against GLib's
// g_base64_encode of the same bytes, "restoreRecovery" of that snapshot
// against g_base64_decode of the media's base64 text, and the apply and
// undo of a one-shape edit on a 1000-slide deck against its
// "getPresentation".
#include <glib.h>

#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_io.hpp"
#include "core/doc/history.hpp"
#include "coremodel/media/base64.hpp"
#include "support/compare.hpp"
#include "support/generated_document.hpp"
#include "base/allocator.hpp"

namespace {

using dravo::core::DocumentCore;

constexpr dravo::MediaId kMediaEntries = 128;  // 2 MiB each: 256 MiB

void install(DocumentCore& core, dravo::PresentationData data) {
  auto document = dravo::core::document_from_presentation(std::move(data));
  if (!document) std::abort();
  dravo::core::replace_document(core, std::move(*document));
}

DocumentCore& media_core() {
  static DocumentCore core;
  static const bool loaded = (install(core, dravo::bench::generated_document(20, kMediaEntries)), true);
  (void)loaded;
  return core;
}

const std::vector<dravo::MediaId>& media_ids() {
  static const std::vector<dravo::MediaId> ids = media_core().document.presentation.media.sorted_ids();
  return ids;
}

const std::string& snapshot_request() {
  static const std::string text = [] {
    std::string reply = dravo::core::handle_request(media_core(), R"({"type":"recoverySnapshot"})").reply;
    const std::size_t start = reply.find("\"json\":") + 7;
    const std::size_t end = reply.rfind(",\"revision\":");
    return R"({"type":"restoreRecovery","json":)" + reply.substr(start, end - start) + "}";
  }();
  return text;
}

const std::vector<std::string>& media_texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (dravo::MediaId id : media_ids())
      out.push_back(dravo::base64_encode(media_core().document.presentation.media.get(id)->data));
    return out;
  }();
  return texts;
}

std::int64_t media_bytes() {
  std::int64_t total = 0;
  for (dravo::MediaId id : media_ids()) total += static_cast<std::int64_t>(media_core().document.presentation.media.get(id)->data.size());
  return total;
}

void ours_snapshot(benchmark::State& state) {
  DocumentCore& core = media_core();
  for (auto _ : state) {
    std::string reply = dravo::core::handle_request(core, R"({"type":"recoverySnapshot"})").reply;
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetBytesProcessed(state.iterations() * media_bytes());
}

void ours_get_media(benchmark::State& state) {
  DocumentCore& core = media_core();
  std::vector<std::string> requests;
  for (dravo::MediaId id : media_ids()) requests.push_back(R"({"type":"getMedia","id":)" + std::to_string(id) + "}");
  for (auto _ : state) {
    for (const std::string& r : requests) {
      std::string reply = dravo::core::handle_request(core, r).reply;
      benchmark::DoNotOptimize(reply.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * media_bytes());
}

void glib_encode(benchmark::State& state) {
  DocumentCore& core = media_core();
  for (auto _ : state) {
    for (dravo::MediaId id : media_ids()) {
      const auto& data = core.document.presentation.media.get(id)->data;
      gchar* t = g_base64_encode(data.data(), data.size());
      benchmark::DoNotOptimize(t);
      g_free(t);
    }
  }
  state.SetBytesProcessed(state.iterations() * media_bytes());
}

void ours_restore(benchmark::State& state) {
  DocumentCore core;
  const std::string& request = snapshot_request();
  for (auto _ : state) {
    std::string reply = dravo::core::handle_request(core, request).reply;
    if (!reply.starts_with("{\"ok\":")) state.SkipWithError("restore failed");
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetBytesProcessed(state.iterations() * media_bytes());
}

void glib_decode(benchmark::State& state) {
  const auto& texts = media_texts();
  for (auto _ : state) {
    for (const std::string& t : texts) {
      gsize len = 0;
      guchar* b = g_base64_decode(t.c_str(), &len);
      benchmark::DoNotOptimize(b);
      g_free(b);
    }
  }
  state.SetBytesProcessed(state.iterations() * media_bytes());
}

DocumentCore& deck_core() {
  static DocumentCore core(dravo::core::CoreServices{&dravo::core::unavailable_package_io(),
                                                      &dravo::core::testing::test_dispatch});
  static const bool loaded = (install(core, dravo::bench::generated_document(1000, 0)), true);
  (void)loaded;
  return core;
}

// One rename of a shape on the middle slide (the handler is the tests'
// stand-in; the history, the recording and the patch are the core's).
void ours_apply_undo(benchmark::State& state) {
  DocumentCore& core = deck_core();
  const auto& slide = core.document.presentation.slides[500];
  const std::string apply = R"({"type":"apply","command":{"type":"setName","shape":)" +
                            std::to_string(slide.shapes[3].id) + R"(,"name":"Renamed"}})";
  for (auto _ : state) {
    std::string a = dravo::core::handle_request(core, apply).reply;
    std::string u = dravo::core::handle_request(core, R"({"type":"undo"})").reply;
    if (!a.starts_with("{\"ok\":") || !u.starts_with("{\"ok\":")) state.SkipWithError("edit failed");
    benchmark::DoNotOptimize(u.data());
  }
}

void get_presentation(benchmark::State& state) {
  DocumentCore& core = deck_core();
  for (auto _ : state) {
    std::string reply = dravo::core::handle_request(core, R"({"type":"getPresentation"})").reply;
    benchmark::DoNotOptimize(reply.data());
  }
}

BENCHMARK(ours_snapshot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ours_get_media)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(glib_encode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ours_restore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(glib_decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ours_apply_undo)->Unit(benchmark::kMicrosecond);
BENCHMARK(get_presentation)->Unit(benchmark::kMicrosecond);  // the unit of its pair

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  // Targets as peer time / our time: at most 1.5x and 2x the peer's time;
  // the edit at most 2 % of the whole document's reply.
  return dravo::bench::run_and_compare(
      argc, argv,
      {{"recoverySnapshot vs g_base64_encode", "ours_snapshot", "glib_encode", 1.0 / 1.5},
       {"getMedia vs g_base64_encode", "ours_get_media", "glib_encode", 1.0 / 1.5},
       {"restoreRecovery vs g_base64_decode", "ours_restore", "glib_decode", 0.5},
       {"apply+undo vs getPresentation", "ours_apply_undo", "get_presentation", 50.0}});
}
