// Reading requests as the document core does: a "load" request carrying a
// whole document of about 20 MB and an "openPptx" request carrying 256 MiB
// of base64, side by side with nlohmann::json's parse of the same texts and
// with one memcpy of them.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "design/default_text_style.hpp"
#include "presentation/presentation_data.hpp"
#include "request/request_json.hpp"
#include "support/compare.hpp"
#include "support/json_read_pair.hpp"

namespace {

using namespace dravo;

// One shape of a generated slide: an automatic shape with a frame, a fill
// now and then, an outline, and a text body of two paragraphs of two runs.
Shape make_shape(std::mt19937_64& rng, NodeId id, int k, const std::string& words) {
  Shape s;
  s.id = id;
  s.name = "Shape " + std::to_string(k);
  s.transform = {static_cast<std::int64_t>(rng() % 12192000), static_cast<std::int64_t>(rng() % 6858000),
                 static_cast<std::int64_t>(rng() % 5000000), static_cast<std::int64_t>(rng() % 3000000),
                 k % 4 == 0 ? static_cast<double>(rng() % 36000) / 100.0 : 0.0, k % 5 == 0, false};
  if (k % 2) s.fill = Fill{Color{Rgb{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                     static_cast<std::uint8_t>(rng())}}};
  ShapeAuto a;
  a.geometry = static_cast<PresetKind>(rng() % 20);
  if (k % 3 == 0) a.adjust["adj"] = static_cast<std::int64_t>(rng() % 50000);
  TextBody body;
  for (int p = 0; p < 2; ++p) {
    TextParagraph para;
    if (p) para.props.alignment = Alignment::center;
    for (int r = 0; r < 2; ++r) {
      TextRun run;
      run.text = words;
      if (r) {
        run.props.size = 1800 + static_cast<std::uint32_t>(rng() % 40) * 100;
        run.props.bold = true;
      }
      para.runs.push_back(std::move(run));
    }
    body.paragraphs.push_back(std::move(para));
  }
  a.text = std::move(body);
  s.kind = std::move(a);
  if (k == 0) s.placeholder = PlaceholderKind::title;
  return s;
}

PresentationData generate() {
  std::mt19937_64 rng(20260101);
  static const char* words[] = {"Quarterly", "results", "growth", "ünit", "team", "€ budget", "plan",
                                "A \"quoted\" word", "line\nbreak", "overview", "roadmap", "risks"};
  auto words_n = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string(words[rng() % 12]);
    return s;
  };
  PresentationData d;
  d.master.emplace();
  d.master->name = "Office";
  for (int i = 0; i < 5; ++i) {
    PlaceholderDef p;
    p.kind = static_cast<PlaceholderKind>(i * 2);
    p.idx = static_cast<std::uint32_t>(i);
    p.transform = {838200, 365125 + 1000000 * i, 10515600, 1325563, 0, false, false};
    p.prompt = words_n(3);
    d.master->placeholders.push_back(std::move(p));
  }
  d.layouts.emplace();
  for (int i = 0; i < 11; ++i) {
    Layout l;
    l.kind = static_cast<BuiltinLayout>(i);
    l.name = words_n(2);
    l.placeholders = d.master->placeholders;
    d.layouts->push_back(std::move(l));
  }
  NodeId id = 1;
  constexpr int kSlides = 1400;
  for (int s = 0; s < kSlides; ++s) {
    Slide slide;
    slide.id = id++;
    slide.layout = static_cast<BuiltinLayout>(rng() % 11);
    if (s % 2 == 0) slide.notes = words_n(12);
    if (s % 3 == 0) slide.transition = Transition{TransitionKind::fade, std::nullopt, std::nullopt, 700, true, {}, {}};
    for (int k = 0; k < 12; ++k) slide.shapes.push_back(make_shape(rng, id++, k, words_n(4)));
    for (int a = 0; a < 2; ++a) {
      Animation anim;
      anim.id = id++;
      anim.shape = slide.shapes[static_cast<std::size_t>(a)].id;
      anim.duration_ms = 500;
      slide.animations.push_back(std::move(anim));
    }
    d.slides.push_back(std::move(slide));
  }
  Section first{"Intro", {}}, rest{"Body", {}};
  for (const auto& s : d.slides) (s.id < 100 ? first : rest).slide_ids.push_back(s.id);
  d.sections = {first, rest};
  d.custom_shows.push_back(CustomShow{1, "Short", {1, 2, 3}});
  std::vector<MediaEntry> media;
  for (MediaId m = 1; m <= 2; ++m) {
    Bytes bytes(static_cast<std::size_t>(2) << 20);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    media.push_back(MediaEntry{m * 3, m % 2 ? "image/png" : "video/mp4", std::move(bytes)});
  }
  d.media.store = MediaStore::from_entries(std::move(media));
  return d;
}

const std::string& load_text() {
  static const std::string t = [] {
    core::request::Load load;
    *load.presentation.data = generate();
    return core::request_to_json(core::Request(std::move(load)));
  }();
  return t;
}

const std::string& open_text() {
  static const std::string t = [] {
    constexpr std::size_t kBase64 = std::size_t{256} << 20;
    std::string s = R"({"type":"openPptx","name":"big.pptx","bytesBase64":")";
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 rng(7);
    s.reserve(s.size() + kBase64 + 2);
    for (std::size_t i = 0; i < kBase64; ++i) s.push_back(kAlphabet[rng() & 63]);
    return s + "\"}";
  }();
  return t;
}

void read_request_of(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto r = core::read_request(text);
    if (!r) state.SkipWithError(r.error().text().c_str());
    benchmark::DoNotOptimize(r->index());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void copy_of(benchmark::State& state, const std::string& text) {
  std::string to(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(to.data(), text.data(), text.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void load_ours(benchmark::State& s) { read_request_of(s, load_text()); }
void load_nlohmann(benchmark::State& s) { bench::parse_nlohmann(s, load_text()); }
void load_memcpy(benchmark::State& s) { copy_of(s, load_text()); }
void open_ours(benchmark::State& s) { read_request_of(s, open_text()); }
void open_nlohmann(benchmark::State& s) { bench::parse_nlohmann(s, open_text()); }
void open_memcpy(benchmark::State& s) { copy_of(s, open_text()); }

BENCHMARK(load_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(load_nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(load_memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(open_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(open_nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(open_memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The openPptx text (256 MiB of base64 and its envelope) is made when
  // its benchmarks first run.
  std::printf("load request: %zu bytes\n", load_text().size());
  // The memcpy pairs: the peer is the copy, so a ratio of 0.25 is "within 4x".
  return dravo::bench::run_and_compare(argc, argv,
                                       {{"load: read_request vs nlohmann parse", "load_ours", "load_nlohmann", 3.0},
                                        {"openPptx: read_request vs nlohmann parse", "open_ours", "open_nlohmann", 5.0},
                                        {"openPptx: read_request vs memcpy", "open_ours", "open_memcpy", 0.25},
                                        {"load: read_request vs memcpy", "load_ours", "load_memcpy", 0.0}});
}
