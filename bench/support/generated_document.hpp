/*
 * Builds a whole PresentationData in memory from a slide count and a media count, drawing its
 * varied values from one seeded generator, so equal arguments give an equal document on each run.
 * generated_document owns that generator and a running id, and passes both to generated_shape for
 * each shape. The draws share one stream, so adding, dropping or moving one changes the values
 * after it.
 */
#pragma once
// The generated document the JSON benchmarks read and write: many slides
// with shapes, notes, transitions and animations, a master with
// placeholders and text styles, layouts, a further design, sections, custom
// shows and a few media of 2 MiB each.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/design/default_text_style.hpp"
#include "model/presentation/presentation_data.hpp"

namespace dravo::bench {

// One shape of a generated slide: an automatic shape with a frame, a fill
// now and then, an outline, and a text body of two paragraphs of two runs.
inline Shape generated_shape(std::mt19937_64& rng, NodeId id, int k, const std::string& words) {
  Shape s;
  s.id = id;
  s.name = "Shape " + std::to_string(k);
  // Draws in braces run left to right, which keeps the values repeatable. The fifth value, 0.00 to
  // 359.99, is drawn just when k is a multiple of 4: a draw of 4550 gives 45.5.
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
        // Runs from 1800 to 5700 in steps of 100: a draw of 7 gives 2500.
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

inline PresentationData generated_document(int slides, MediaId media_count) {
  std::mt19937_64 rng(20260101);
  // The quotes and the line break have to be escaped in JSON, and some words hold multi-byte
  // characters. The 12 in words_n is this list's length.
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
    // Takes the master's list as it stands, so that list must be filled first.
    l.placeholders = d.master->placeholders;
    d.layouts->push_back(std::move(l));
  }
  NodeId id = 1;
  for (int s = 0; s < slides; ++s) {
    Slide slide;
    slide.id = id++;
    slide.layout = static_cast<BuiltinLayout>(rng() % 11);
    if (s % 2 == 0) slide.notes = words_n(12);
    if (s % 3 == 0) slide.transition = Transition{TransitionKind::fade, std::nullopt, std::nullopt, 700, true, {}, {}};
    for (int k = 0; k < 12; ++k) slide.shapes.push_back(generated_shape(rng, id++, k, words_n(4)));
    for (int a = 0; a < 2; ++a) {
      Animation anim;
      anim.id = id++;
      // Names shapes 0 and 1 by id, so the shapes must already be in place.
      anim.shape = slide.shapes[static_cast<std::size_t>(a)].id;
      anim.duration_ms = 500;
      slide.animations.push_back(std::move(anim));
    }
    d.slides.push_back(std::move(slide));
  }
  Section first{"Intro", {}}, rest{"Body", {}};
  // A slide uses 15 ids (itself, 12 shapes, 2 animations), so slides are numbered 1, 16, 31 and so
  // on: the first seven, up to 91, go to Intro, and 106 onward to Body.
  for (const auto& s : d.slides) (s.id < 100 ? first : rest).slide_ids.push_back(s.id);
  d.sections = {first, rest};
  d.custom_shows.push_back(CustomShow{1, "Short", {1, 2, 3}});
  std::vector<MediaEntry> media;
  for (MediaId m = 1; m <= media_count; ++m) {
    Bytes bytes(static_cast<std::size_t>(2) << 20);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    // Ids go 3, 6, 9, so an id is not a position in the list.
    media.push_back(MediaEntry{m * 3, m % 2 ? "image/png" : "video/mp4", std::move(bytes)});
  }
  d.media.store = MediaStore::from_entries(std::move(media));
  return d;
}

}  // namespace dravo::bench
