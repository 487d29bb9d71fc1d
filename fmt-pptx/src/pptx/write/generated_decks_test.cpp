// Decks built for what the corpus lacks (two designs, a chart on a layout,
// transitions with a sound, effects, media, recoloured pictures, picture
// backgrounds, sections, custom shows, notes, links): each written package
// passes the package checker and reads back as the document written, and a
// second write of what was read gives the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/chart/chart_defaults.hpp"
#include "ooxml/package/read_package.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/media/placeholder_poster.hpp"
#include "pptx/read/read_pptx.hpp"
#include "pptx/shapes/part_shapes_write_test_support.hpp"
#include "pptx/write/write_pptx.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Presentation read_deck(const Bytes& bytes) {
  auto r = read_pptx(bytes);
  EXPECT_TRUE(r) << (r ? "" : fmt_pptx_error(r.error()));
  return r ? std::move(r->presentation) : Presentation{};
}

Presentation corpus(std::string_view name) { return read_deck(file_bytes(kCorpus / name)); }

// The first image part of a corpus deck: real bytes for a picture background.
Bytes corpus_png() {
  auto pkg = ooxml::read_package(file_bytes(kCorpus / "shp-picture.pptx"));
  if (pkg)
    for (const auto& p : pkg->parts)
      if (p.content_type == "image/png") return Bytes(p.data.begin(), p.data.end());
  ADD_FAILURE() << "no image in the corpus deck";
  return {};
}

// The package checker's report on the packages a shell pattern names; a
// finding fails the test.
std::string package_check(const std::string& pattern) {
  const std::string check = (fs::path(DRAVO_SHARED_DIR) / "tools" / "pptx-check").string();
  const std::string command = check + " " + pattern + " 2>&1";
  std::string report;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) report.append(buf, n);
    EXPECT_EQ(::pclose(pipe), 0) << report;
  }
  return report;
}

Shape* first_of_kind(std::vector<Shape>& shapes, std::size_t kind) {
  for (Shape& s : shapes)
    if (s.kind.index() == kind) return &s;
  return nullptr;
}

Transition transition(TransitionKind kind, std::uint32_t ms) {
  Transition t;
  t.kind = kind;
  t.duration_ms = ms;
  return t;
}

Animation animation(NodeId id, NodeId shape, AnimationKind kind, AnimationEffect effect, AnimationTrigger trigger) {
  Animation a;
  a.id = id;
  a.shape = shape;
  a.kind = kind;
  a.effect = effect;
  a.trigger = trigger;
  a.duration_ms = 500;
  return a;
}

// Two designs, slides on both, sections, a custom show, notes, transitions
// (one with a sound), a hidden slide, picture and solid backgrounds, links.
Presentation designs_deck() {
  Presentation p = corpus("sld-slides.pptx");
  Design second{};
  second.id = 7;
  second.master = p.master;
  second.master.name = "Second master";
  second.layouts = {p.layouts.front(), p.layouts.back()};
  second.theme = p.theme;
  second.theme.name = "Second theme";
  p.designs.push_back(second);
  while (p.slides.size() < 4) EXPECT_TRUE(add_layout_slide(p, BuiltinLayout::titleOnly));
  p.slides[1].design = 7;
  p.slides[1].layout = p.layouts.front().kind;
  p.slides[0].notes = "First line\nsecond line";
  p.slides[2].notes = "";
  p.slides[3].hidden = true;
  const MediaId png = *p.media.insert("image/png", corpus_png());
  const MediaId wav = *p.media.insert("audio/wav", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  p.slides[0].background = Background{PictureFill{.media = png}};
  p.slides[0].transition = transition(TransitionKind::fade, 700);
  Transition push = transition(TransitionKind::push, 300);
  push.sound = TransitionSound{SoundPlay{wav, false}};
  p.slides[2].transition = push;
  p.slides[3].transition = transition(TransitionKind::cut, 0);
  p.sections = {Section{"Opening", {p.slides[0].id}}, Section{"Body", {p.slides[1].id, p.slides[2].id}},
                Section{"Empty", {}}};
  p.custom_shows = {CustomShow{1, "Short", {p.slides[2].id, p.slides[0].id}}};
  for (Slide& s : p.slides)
    if (!s.shapes.empty()) {
      s.shapes.front().click_action = Hyperlink{LinkTarget{std::string("https://example.com/a?b=1&c=2")}, "Example"};
      break;
    }
  for (Slide& s : p.slides)
    if (s.shapes.size() > 1) {
      s.shapes[1].click_action = Hyperlink{LinkTarget{SlideRef{p.slides.back().id}}, std::nullopt};
      break;
    }
  return p;
}

// A chart on a layout and on slides, with entrance, emphasis and exit
// effects on the slides' shapes.
Presentation charts_deck() {
  Presentation p = corpus("cht-charts.pptx");
  for (Slide& s : p.slides) {
    if (Shape* chart = first_of_kind(s.shapes, 5)) {
      p.layouts.front().shapes.push_back(*chart);
      break;
    }
  }
  NodeId next = p.next_id;
  for (Slide& s : p.slides) {
    if (s.shapes.empty()) continue;
    const NodeId target = s.shapes.front().id;
    s.animations.push_back(
        animation(next++, target, AnimationKind::entrance, AnimationEffect::fade, AnimationTrigger::onClick));
    s.animations.push_back(
        animation(next++, target, AnimationKind::emphasis, AnimationEffect::spin, AnimationTrigger::afterPrevious));
    s.animations.push_back(
        animation(next++, target, AnimationKind::exit, AnimationEffect::wipe, AnimationTrigger::onClick));
  }
  p.next_id = next;
  return p;
}

// A video clip with its poster, and a recoloured picture beside it.
Presentation media_deck() {
  Presentation p = corpus("shp-movie-props.pptx");
  Presentation pictures = corpus("shp-picture.pptx");
  for (Slide& s : pictures.slides)
    if (Shape* pic = first_of_kind(s.shapes, 1)) {
      auto& picture = std::get<ShapePicture>(pic->kind);
      picture.props.recolor = RecolorGrayscale{};
      for (Slide& t : p.slides) {
        const Media* m = pictures.media.get(picture.media);
        if (!m) break;
        Shape copy = *pic;
        copy.id = p.next_id++;
        std::get<ShapePicture>(copy.kind).media = *p.media.insert(m->content_type, m->data);
        t.shapes.push_back(std::move(copy));
        break;
      }
      break;
    }
  return p;
}

// Notes as the reader gives them back: without trailing line feeds, and
// none for a text that is empty then.
std::optional<std::string> notes_as_read(std::optional<std::string> notes) {
  while (notes && !notes->empty() && notes->back() == '\n') notes->pop_back();
  if (notes && notes->empty()) return std::nullopt;
  return notes;
}

struct Generated {
  std::string name;
  std::function<Presentation()> make;
};

TEST(GeneratedDecks, PassThePackageCheckAndReadBackAsWritten) {
  const fs::path dir = fs::temp_directory_path() / ("generated-decks-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const Generated decks[] = {{"designs", designs_deck}, {"charts", charts_deck}, {"media", media_deck}};
  for (const auto& [name, make] : decks) {
    SCOPED_TRACE(name);
    const Presentation p = make();
    auto bytes = write_pptx(p, {});
    ASSERT_TRUE(bytes) << fmt_pptx_error(bytes.error());
    std::ofstream(dir / (name + ".pptx"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    Presentation back = read_deck(*bytes);
    // What was written is what reads back.
    ASSERT_EQ(back.slides.size(), p.slides.size());
    for (std::size_t i = 0; i < p.slides.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(back.slides[i].notes, notes_as_read(p.slides[i].notes));
      EXPECT_EQ(back.slides[i].transition, p.slides[i].transition);
      EXPECT_EQ(back.slides[i].hidden, p.slides[i].hidden);
      EXPECT_EQ(back.slides[i].shapes.size(), p.slides[i].shapes.size());
      EXPECT_EQ(back.slides[i].animations.size(), p.slides[i].animations.size());
      EXPECT_EQ(back.slides[i].background.has_value(), p.slides[i].background.has_value());
      EXPECT_EQ(back.slides[i].design.has_value(), p.slides[i].design.has_value());
      for (std::size_t k = 0; k < std::min(back.slides[i].shapes.size(), p.slides[i].shapes.size()); ++k) {
        const Shape& a = p.slides[i].shapes[k];
        const Shape& b = back.slides[i].shapes[k];
        EXPECT_EQ(a.kind.index(), b.kind.index());
        EXPECT_EQ(a.click_action.has_value(), b.click_action.has_value());
        if (auto* pa = std::get_if<ShapePicture>(&a.kind)) {
          EXPECT_EQ(pa->props.recolor, std::get<ShapePicture>(b.kind).props.recolor);
        }
      }
    }
    EXPECT_EQ(back.sections.size(), p.sections.size());
    for (std::size_t i = 0; i < std::min(back.sections.size(), p.sections.size()); ++i)
      EXPECT_EQ(back.sections[i].name, p.sections[i].name);
    EXPECT_EQ(back.custom_shows.size(), p.custom_shows.size());
    EXPECT_EQ(back.designs.size(), p.designs.size());
    for (std::size_t d = 0; d < std::min(back.designs.size(), p.designs.size()); ++d) {
      EXPECT_EQ(back.designs[d].theme, p.designs[d].theme);
      EXPECT_EQ(back.designs[d].master.name, p.designs[d].master.name);
    }
    EXPECT_EQ(back.theme, p.theme);
    EXPECT_EQ(back.master, p.master);
    EXPECT_EQ(back.layouts.front().shapes.size(), p.layouts.front().shapes.size());
    // Written again, what was read reads back the same and gives the same bytes.
    auto again = write_pptx(back, {});
    ASSERT_TRUE(again);
    Presentation twice = read_deck(*again);
    twice.table_styles = back.table_styles;
    EXPECT_TRUE(twice == back);
    EXPECT_EQ(*write_pptx(twice, {}), *again);
  }
  const std::string report = package_check((dir / "*.pptx").string());
  EXPECT_NE(report.find("3 of 3 package(s) clean"), std::string::npos) << report;
  fs::remove_all(dir);
}

// The codes of a read's warnings, each with its count.
std::vector<std::string> warning_codes(const PptxReadResult& r) {
  std::vector<std::string> out;
  for (const Warning& w : r.warnings.warnings) out.push_back(w.code + " x" + std::to_string(w.count));
  return out;
}

// A new document with one shape of each kind on its slides, bulleted and
// levelled text among them, reads back with no warning at all.
TEST(GeneratedDecks, ANewDeckWithEveryKindOfContentReadsBackWithoutWarnings) {
  using testing::base_shape;
  using testing::rect;
  using testing::text_box;
  Presentation p = new_presentation();
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::titleContent));
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::blank));
  NodeId next = p.next_id + 100;
  Shape text = text_box(next++, "Text", "First");
  auto& body = *std::get<ShapeAuto>(text.kind).text;
  TextParagraph bulleted;
  bulleted.props.bullet = Bullet{std::string("\xE2\x97\x8F")};
  bulleted.props.level = 1;
  bulleted.runs.push_back(TextRun{.props = {}, .text = "Second", .field = std::nullopt, .hyperlink = std::nullopt});
  body.paragraphs.push_back(bulleted);
  TextParagraph numbered;
  numbered.props.bullet = Bullet{AutoNumScheme::arabicPeriod};
  numbered.runs.push_back(TextRun{.props = {}, .text = "Third", .field = std::nullopt, .hyperlink = std::nullopt});
  body.paragraphs.push_back(numbered);
  Shape filled = rect(next++, "Filled");
  filled.fill = Fill{Color{ColorTheme{ThemeColorSlot::accent2, 0.4}}};
  filled.line = testing::solid_line(Color{Rgb{0x20, 0x40, 0x60}});
  const NodeId group_id = next;
  Shape group = base_shape(group_id, "Group", ShapeGroup{{text_box(group_id + 1, "Member", "m"), rect(group_id + 2, "Other")}});
  next += 3;
  Connector straight;
  Shape line = base_shape(next++, "Connector", straight);
  line.line = testing::solid_line(Color{Rgb{0, 0, 0}});
  Shape table = base_shape(next++, "Table", new_table(2, 3, 3000000, 800000));
  Shape chart = base_shape(next++, "Chart", ShapeChart(new_chart(BarChart{BarDirection::column, BarGrouping::clustered})),
                           Transform{0, 0, 4000000, 3000000});
  build_chart(*std::get<ShapeChart>(chart.kind));
  const MediaId png = *p.media.insert("image/png", corpus_png());
  Shape picture = base_shape(next++, "Picture", ShapePicture{png, {}});
  const std::size_t n = p.slides.size();
  Slide& first = p.slides[n - 2];
  Slide& second = p.slides[n - 1];
  first.shapes.push_back(std::move(text));
  first.shapes.push_back(std::move(filled));
  first.shapes.push_back(std::move(group));
  second.shapes.push_back(std::move(line));
  second.shapes.push_back(std::move(table));
  second.shapes.push_back(std::move(chart));
  second.shapes.push_back(std::move(picture));
  second.notes = "Notes";
  p.next_id = next;
  auto bytes = write_pptx(p, {});
  ASSERT_TRUE(bytes) << fmt_pptx_error(bytes.error());
  auto back = read_pptx(*bytes);
  ASSERT_TRUE(back) << fmt_pptx_error(back.error());
  EXPECT_EQ(warning_codes(*back), std::vector<std::string>{});
  ASSERT_EQ(back->presentation.slides.size(), n);
  EXPECT_EQ(back->presentation.slides[n - 2].shapes.size(), p.slides[n - 2].shapes.size());
  EXPECT_EQ(back->presentation.slides[n - 1].shapes.size(), p.slides[n - 1].shapes.size());
}

// A chart whose chart area and plot area have picture fills: its part names
// each picture's own image part, the package passes the checker, and the
// deck reads back with the same pictures and no warning.
TEST(GeneratedDecks, ChartPictureFillsTravelWithTheirImages) {
  using testing::base_shape;
  Presentation p = new_presentation();
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::blank));
  const Media png{"image/png", corpus_png()};
  const Media poster{"image/png", Bytes(placeholder_poster_png().begin(), placeholder_poster_png().end())};
  Shape shape = base_shape(p.next_id++, "Chart", ShapeChart(new_chart(BarChart{BarDirection::column, BarGrouping::clustered})),
                           Transform{0, 0, 4000000, 3000000});
  ChartShape& chart = *std::get<ShapeChart>(shape.kind);
  build_chart(chart);
  chart.chart.chart_area = ShapeFormat{.fill = AreaFillPicture{png, false}};
  chart.chart.plot_area = ShapeFormat{.fill = AreaFillPicture{poster, true}};
  p.slides.back().shapes.push_back(shape);

  auto bytes = write_pptx(p, {});
  ASSERT_TRUE(bytes) << fmt_pptx_error(bytes.error());
  auto pkg = ooxml::read_package(*bytes);
  ASSERT_TRUE(pkg);
  const ooxml::Relationships* rels = ooxml::package_part_rels(*pkg, "/ppt/charts/chart1.xml");
  ASSERT_NE(rels, nullptr);
  std::vector<Bytes> images;
  for (const ooxml::Relationship& r : *rels) {
    if (!r.type.ends_with("/image")) continue;
    auto part = ooxml::package_get_part(*pkg, "/ppt/" + r.target.substr(3));
    ASSERT_TRUE(part) << r.target;
    images.emplace_back(part->data.begin(), part->data.end());
    auto xml = ooxml::package_get_part(*pkg, "/ppt/charts/chart1.xml");
    ASSERT_TRUE(xml);
    EXPECT_NE(as_text(xml->data).find("<a:blip r:embed=\"" + r.id + "\"/>"), std::string_view::npos) << r.id;
  }
  EXPECT_EQ(images, (std::vector<Bytes>{png.data, poster.data}));

  const fs::path file = fs::temp_directory_path() / ("chart-pictures-" + std::to_string(::getpid()) + ".pptx");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  EXPECT_NE(package_check(file.string()).find("1 of 1 package(s) clean"), std::string::npos);
  fs::remove(file);

  auto back = read_pptx(*bytes);
  ASSERT_TRUE(back) << fmt_pptx_error(back.error());
  EXPECT_EQ(warning_codes(*back), std::vector<std::string>{});
  const std::vector<Shape>& shapes = back->presentation.slides.back().shapes;
  ASSERT_EQ(shapes.size(), 1u);
  const Chart& read = std::get<ShapeChart>(shapes[0].kind)->chart;
  EXPECT_EQ(read.chart_area, chart.chart.chart_area);
  EXPECT_EQ(read.plot_area, chart.chart.plot_area);
}

// Every corpus deck written and read again warns of nothing that its first
// read did not: what this program writes, it reads without a loss.
TEST(GeneratedDecks, CorpusRoundTripsWarnOfNothingTheOriginalDidNot) {
  ASSERT_TRUE(fs::is_directory(kCorpus)) << "needs the shared corpus at " << kCorpus.string();
  std::size_t decks = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename().string();
    auto first = read_pptx(file_bytes(entry.path()));
    if (!first) continue;  // the reader's own tests cover what it refuses
    ++decks;
    auto out = write_pptx(first->presentation, SaveOptions{first->theme_xml, {}});
    ASSERT_TRUE(out) << name << ": " << fmt_pptx_error(out.error());
    auto second = read_pptx(*out);
    ASSERT_TRUE(second) << name << ": " << fmt_pptx_error(second.error());
    std::vector<std::string> before;
    for (const Warning& w : first->warnings.warnings) before.push_back(w.code);
    std::vector<std::string> added;
    for (const Warning& w : second->warnings.warnings)
      if (std::ranges::find(before, w.code) == before.end()) added.push_back(w.code + ": " + w.text);
    EXPECT_EQ(added, std::vector<std::string>{}) << name;
  }
  EXPECT_GT(decks, 0u);
}

}  // namespace
}  // namespace dravo::pptx
