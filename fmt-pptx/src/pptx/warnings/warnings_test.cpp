#include "pptx/warnings/warnings.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ooxml/package/part_name.hpp"
#include "pptx/warnings/catalogue.hpp"
#include "pptx/warnings/pptx_error.hpp"

namespace dravo::pptx {
namespace {

std::vector<std::string> placeholders(std::string_view tmpl) {
  std::vector<std::string> out;
  for (std::size_t i = tmpl.find('{'); i != std::string_view::npos; i = tmpl.find('{', i + 1)) {
    std::size_t close = tmpl.find('}', i);
    if (close == std::string_view::npos) break;
    out.emplace_back(tmpl.substr(i + 1, close - i - 1));
  }
  return out;
}

TEST(WarningCatalogue, HasEveryCodeOnceWithItsArea) {
  auto cat = warning_catalogue();
  EXPECT_EQ(cat.size(), 124u);
  std::set<std::string_view> codes;
  std::map<std::string, int> per_area;
  for (const auto& t : cat) {
    EXPECT_TRUE(codes.insert(t.code).second) << "duplicate " << t.code;
    ASSERT_TRUE(t.code.starts_with("pptx.")) << t.code;
    std::string_view rest = t.code.substr(5);
    std::size_t dot = rest.find('.');
    ASSERT_NE(dot, std::string_view::npos) << t.code;
    EXPECT_EQ(rest.find('.', dot + 1), std::string_view::npos) << t.code;
    ++per_area[std::string(rest.substr(0, dot))];
  }
  const std::map<std::string, int> want = {
      {"anim", 9},       {"color", 4},     {"fill", 4},       {"line", 4},       {"text", 8},        {"bullet", 3},
      {"paragraph", 4},  {"run", 8},       {"geom", 6},       {"link", 6},       {"background", 4},  {"theme", 2},
      {"slide", 2},      {"notes", 1},     {"comments", 1},   {"images", 1},     {"package", 1},     {"sections", 1},
      {"customShow", 3}, {"layout", 3},    {"master", 1},     {"connector", 5},  {"transition", 3},  {"shape", 6},
      {"chart", 10},      {"media", 2},     {"placeholder", 1}, {"table", 10},    {"picture", 8},     {"tableStyle", 3},
  };
  EXPECT_EQ(per_area, want);
}

// Every template renders with its parameters: each placeholder is replaced
// by its value and no brace is left.
TEST(WarningCatalogue, EveryTemplateRendersWithItsParameters) {
  for (const auto& t : warning_catalogue()) {
    NewWarning w(t.code);
    std::string want(t.text);
    const std::vector<std::string> names = placeholders(t.text);  // outlives `w`'s views
    for (const std::string& name : names) {
      std::string value = "<" + name + " value>";
      w.with_param(name, value);
      want.replace(want.find("{" + name + "}"), name.size() + 2, value);
    }
    std::string text = render_warning(w);
    EXPECT_EQ(text, want) << t.code;
    EXPECT_EQ(text.find('{'), std::string::npos) << t.code;
  }
}

TEST(WarningCatalogue, RendersExactTexts) {
  struct Case {
    NewWarning w;
    const char* want;
  } cases[] = {
      {NewWarning("pptx.customShow.dropped").with_param("name", "Short"),
       "custom show \"Short\" dropped (no or a duplicate name or id)"},
      {NewWarning("pptx.package.partDropped").with_param("part", "/ppt/x.bin").with_param("contentType", "a/b"),
       "part /ppt/x.bin (a/b) dropped"},
      {NewWarning("pptx.anim.effectDropped").with_param("class", "entr").with_param("preset", 10),
       "animation effect entr #10 dropped"},
      {NewWarning("pptx.bullet.picture"), "picture bullets read as \xE2\x80\xA2"},
      {NewWarning("pptx.picture.imageMissing").with_param("part", *ooxml::part_name_from_str("/ppt/media/a.png")),
       "image part /ppt/media/a.png missing; picture dropped"},
      // A missing parameter stays visible; the first of two is used.
      {NewWarning("pptx.geom.adjust").with_param("name", "adj1"), "adjust value adj1 of {shape} dropped"},
      {NewWarning("pptx.color.modifier").with_param("name", "a").with_param("name", "b"), "color modifier a dropped"},
      // Inserted values are not scanned again.
      {NewWarning("pptx.chart.other").with_param("text", "{text}"), "{text}"},
      // Unknown codes render as the code; braces without an end are copied.
      {NewWarning("pptx.no.such").with_param("x", "1"), "pptx.no.such"},
      {NewWarning("pptx.{x}.{y").with_param("x", "1"), "pptx.1.{y"},
  };
  for (const auto& c : cases) EXPECT_EQ(render_warning(c.w), c.want) << c.w.code;
}

TEST(WarningSink, CountsRepeatsOfOneText) {
  WarningSink sink;
  for (int i = 0; i < 3; ++i) warnings_push(sink, NewWarning("pptx.paragraph.tabs"));
  warnings_push(sink, NewWarning("pptx.color.modifier").with_param("name", "lumMod"));
  warnings_push(sink, NewWarning("pptx.color.modifier").with_param("name", "satMod"));
  warnings_push(sink, NewWarning("pptx.notes.dropped"));
  // Another code with an identical text joins the first one.
  warnings_push(sink, NewWarning("pptx.chart.other").with_param("text", "tab stops dropped"));
  // Parameters are kept by name; a repeated name keeps its last value.
  warnings_push(sink, NewWarning("pptx.package.partDropped")
                          .with_param("part", "/b")
                          .with_param("contentType", "t")
                          .with_param("extra", "1")
                          .with_param("extra", "2"));

  FinishedWarnings done = finish_warnings(std::move(sink));
  EXPECT_EQ(done.lines, (std::vector<std::string>{"tab stops dropped (4x)", "color modifier lumMod dropped",
                                                  "color modifier satMod dropped", "speaker notes dropped",
                                                  "part /b (t) dropped"}));
  ASSERT_EQ(done.warnings.size(), 5u);
  EXPECT_EQ(done.warnings[0], (Warning{"pptx.paragraph.tabs", "tab stops dropped", {}, 4}));
  EXPECT_EQ(done.warnings[1].params, (std::map<std::string, std::string>{{"name", "lumMod"}}));
  EXPECT_EQ(done.warnings[3].count, 1u);
  const auto& p = done.warnings[4].params;
  EXPECT_EQ(std::vector<std::string>({p.begin()->first, std::next(p.begin())->first, std::prev(p.end())->first}),
            (std::vector<std::string>{"contentType", "extra", "part"}));
  EXPECT_EQ(p.at("extra"), "2");
}

TEST(WarningSink, JsonFormOrdersParamsByName) {
  WarningSink sink;
  warnings_push(sink, NewWarning("pptx.package.partDropped").with_param("part", "/x\"y").with_param("contentType", "a/b"));
  warnings_push(sink, NewWarning("pptx.package.partDropped").with_param("part", "/x\"y").with_param("contentType", "a/b"));
  std::string out;
  append_warning_json(out, sink.warnings[0]);
  EXPECT_EQ(out,
            "{\"code\":\"pptx.package.partDropped\",\"params\":{\"contentType\":\"a/b\",\"part\":\"/x\\\"y\"},"
            "\"text\":\"part /x\\\"y (a/b) dropped\",\"count\":2}");
  out.clear();
  warnings_push(sink, NewWarning("pptx.notes.dropped"));
  append_warning_json(out, sink.warnings[1]);
  EXPECT_EQ(out, "{\"code\":\"pptx.notes.dropped\",\"params\":{},\"text\":\"speaker notes dropped\",\"count\":1}");
}

TEST(WarningSink, ChartNotesBecomeWarningsWithTheNoteAsText) {
  struct Case {
    std::string note;
    const char* code;
    std::map<std::string, std::string> params;
  } cases[] = {
      {"surface chart is not supported; kept unchanged (read-only)", "pptx.chart.unsupportedKind", {{"kind", "surface"}}},
      {" chart is not supported; kept unchanged (read-only)", "pptx.chart.unsupportedKind", {{"kind", ""}}},
      {"chart is not supported; kept unchanged (read-only)", "pptx.chart.other",
       {{"text", "chart is not supported; kept unchanged (read-only)"}}},
      {"chart elements dropped: c:view3D, c:floor", "pptx.chart.elementsDropped", {{"names", "c:view3D, c:floor"}}},
      {"chart elements dropped: ", "pptx.chart.elementsDropped", {{"names", ""}}},
      {"chart without a plot area or chart group", "pptx.chart.noPlotArea", {}},
      {"chart user shapes / external data dropped", "pptx.chart.userShapes", {}},
      {"something else", "pptx.chart.other", {{"text", "something else"}}},
  };
  for (const auto& c : cases) {
    NewWarning w = chart_note_to_warning(c.note);
    EXPECT_EQ(w.code, c.code) << c.note;
    WarningSink sink;
    warnings_push(sink, std::move(w));
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0].text, c.note);
    EXPECT_EQ(sink.warnings[0].params, c.params) << c.note;
  }
}

TEST(PptxError, Texts) {
  struct Case {
    PptxError e;
    const char* want;
  } cases[] = {
      {pptx_error_from_package(ooxml::no_content_types()), "package has no [Content_Types].xml"},
      {pptx_error_from_package(ooxml::xml_error("/ppt/slides/slide1.xml", "line 1, column 2: bad")),
       "xml error in /ppt/slides/slide1.xml: line 1, column 2: bad"},
      {pptx_error_from_package(ooxml::malformed("/ppt/presentation.xml", "no root element")),
       "malformed /ppt/presentation.xml: no root element"},
      {{PptxError::MissingPart{"officeDocument relationship (ppt/presentation.xml)"}},
       "missing part: officeDocument relationship (ppt/presentation.xml)"},
      {{PptxError::Malformed{"/ppt/slides/slide2.xml", "no p:cSld"}}, "malformed /ppt/slides/slide2.xml: no p:cSld"},
      {{PptxError::InvalidPresentation{"no slides"}}, "invalid presentation: no slides"},
      {{PptxError::Io{"disk full"}}, "i/o error: disk full"},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt_pptx_error(c.e), c.want);
  EXPECT_TRUE(std::holds_alternative<PptxError::Package>(pptx_error_from_package(ooxml::no_content_types()).value));
  EXPECT_TRUE(std::holds_alternative<PptxError::Xml>(pptx_error_from_package(ooxml::xml_error("/a", "b")).value));
}

}  // namespace
}  // namespace dravo::pptx
