// The slide size, layout, hidden, notes, alt-text and reset commands
// through the document core's requests.
#include <gtest/gtest.h>

#include "model/design/standard_records.hpp"
#include "core/doc/content_edit_test_support.hpp"
#include "core/doc/slide_size.hpp"

namespace dravo::core {
namespace {

using namespace content_test;
using testing::member;

std::string set_size(std::int64_t w, std::int64_t h, std::string_view scale) {
  return R"({"type":"setSlideSize","size":{"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
         R"(},"scale":")" + std::string(scale) + "\"}";
}

// A shape at the left edge and one whose left edge is on the centre line; a
// group of two members; a table of two columns.
constexpr std::string_view kContent =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"A","transform":{"x":0,"y":0,"w":1219200,"h":685800},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":3,"name":"B","transform":{"x":6096000,"y":3429000,"w":400,"h":200,"rotationDeg":30},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":4,"name":"G","transform":{"x":6096000,"y":3429000,"w":1000,"h":1000},"kind":{"kind":"group","value":{"children":[)"
    R"({"id":5,"name":"C","transform":{"x":100,"y":200,"w":300,"h":400},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}}},)"
    R"({"id":6,"name":"T","transform":{"x":6096000,"y":3429000,"w":1000,"h":600},"kind":{"kind":"table","value":{)"
    R"("rows":[{"height":300},{"height":300}],"cols":[{"width":250},{"width":750}],)"
    R"("cells":[[{"text":{"paragraphs":[]}},{"text":{"paragraphs":[]}}],[{"text":{"paragraphs":[]}},{"text":{"paragraphs":[]}}]]}}}]},)"
    R"({"id":7,"layout":"blank"}]})";

TEST(SlideSize, FitScalesAboutTheCentreMaximizeRecentresNoneLeavesShapes) {
  struct Case {
    std::string scale;
    Transform a, b;
  };
  const Case cases[] = {
      {"fit", {0, 857250, 914400, 514350}, {4572000, 3429000, 300, 150}},
      {"maximize", {-1524000, 0, 1219200, 685800}, {4572000, 3429000, 400, 200}},
      {"none", {0, 0, 1219200, 685800}, {6096000, 3429000, 400, 200}},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    load(core, kContent);
    const std::string before = presentation_json(core);
    const std::string reply = run(core, set_size(9144000, 6858000, c.scale));
    ASSERT_TRUE(ok(reply)) << reply;
    EXPECT_EQ(core.document.presentation.slide_size, (SlideSize{9144000, 6858000}));
    EXPECT_EQ(shape_of(core, 2).transform, c.a) << c.scale;
    Transform b = c.b;
    b.rotation_deg = 30;
    EXPECT_EQ(shape_of(core, 3).transform, b) << c.scale;
    EXPECT_EQ(inverse_shape(core), c.scale == "none" ? "restoreSlideSize" : "compound:restoreSlideSize,restoreSlideContent");
    const std::string after = presentation_json(core);
    request(core, R"({"type":"undo"})");
    EXPECT_EQ(presentation_json(core), before) << c.scale;
    request(core, R"({"type":"redo"})");
    EXPECT_EQ(presentation_json(core), after) << c.scale;
  }
}

TEST(SlideSize, GroupMembersAndTableGridsFollowTheFactor) {
  DocumentCore core;
  load(core, kContent);
  ASSERT_TRUE(ok(run(core, set_size(6096000, 3429000, "fit"))));  // factor 0.5
  EXPECT_EQ(shape_of(core, 4).transform, (Transform{3048000, 1714500, 500, 500}));
  EXPECT_EQ(shape_of(core, 5).transform, (Transform{50, 100, 150, 200}));
  const Shape& table_shape = shape_of(core, 6);
  EXPECT_EQ(table_shape.transform, (Transform{3048000, 1714500, 500, 300}));
  const Table& table = std::get<Table>(table_shape.kind);
  EXPECT_EQ(table.cols[0].width + table.cols[1].width, 500);
  EXPECT_EQ(table.rows[0].height + table.rows[1].height, 300);
  EXPECT_EQ(table.cols[0].width, 125);
}

TEST(SlideSize, TheSameSizeWithFitTouchesNoSlideAndZeroIsRefused) {
  DocumentCore core;
  load(core, kContent);
  const std::string before = presentation_json(core);
  const std::string reply = run(core, set_size(12192000, 6858000, "fit"));
  ASSERT_TRUE(ok(reply)) << reply;
  EXPECT_EQ(inverse_shape(core), "restoreSlideSize");
  EXPECT_EQ(member(reply, "envelope.patch.slides"), "[]");
  EXPECT_EQ(presentation_json(core), before);
  for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 10}})
    EXPECT_EQ(error_of(run(core, set_size(w, h, "fit"))), "err invalid_command: invalid command: slide size must be positive");
  // A scale of 2 on the same aspect ratio scales the slides.
  ASSERT_TRUE(ok(run(core, set_size(24384000, 13716000, "fit"))));
  EXPECT_EQ(inverse_shape(core), "compound:restoreSlideSize,restoreSlideContent");
  EXPECT_EQ(shape_of(core, 2).transform, (Transform{0, 0, 2438400, 1371600}));
}

TEST(SlideSize, AnUntouchedDesignBecomesTheStandardOneOfTheNewSizeAnEditedOneIsStretched) {
  DocumentCore core;
  ASSERT_TRUE(ok(run(core, set_size(9144000, 6858000, "none"))));
  const Presentation& p = core.document.presentation;
  EXPECT_EQ(p.master, default_master(9144000, 6858000));
  EXPECT_EQ(p.layouts, standard_layouts(p.master, 9144000, 6858000));

  // An edited master is stretched on each axis.
  Presentation edited = presentation_with_size(1000, 2000);
  edited.master.name = "Mine";
  edited.master.placeholders[0].transform = Transform{100, 200, 300, 400};
  const FittedDesign stretched = fit_design_to_slide_size(edited, 2000, 1000, false, 1);
  EXPECT_EQ(stretched.master.name, "Mine");
  EXPECT_EQ(stretched.master.placeholders[0].transform, (Transform{200, 100, 600, 200}));
  EXPECT_EQ(stretched.layouts.size(), edited.layouts.size());
  // Scaled, placeholder frames move about the centre.
  const FittedDesign scaled = fit_design_to_slide_size(edited, 500, 1000, true, 0.5);
  EXPECT_EQ(scaled.master.placeholders[0].transform, (Transform{50, 100, 150, 200}));
  // Nothing of the presentation changed.
  EXPECT_EQ(edited.master.placeholders[0].transform, (Transform{100, 200, 300, 400}));
}

constexpr std::string_view kTwoSlides =
    R"({"slides":[{"id":1,"layout":"titleContent","shapes":[)"
    R"({"id":2,"name":"A","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]},)"
    R"({"id":3,"layout":"blank","notes":"n"}],"layouts":[{"kind":"titleContent","placeholders":[]},{"kind":"custom:Mine","placeholders":[]}]})";

TEST(SlideSetup, LayoutsHiddenNotesAndAltText) {
  DocumentCore core;
  load(core, kTwoSlides);
  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"setSlideLayout","slide":1,"layout":"custom:Other"})", "err invalid_command: invalid command: unknown layout custom:Other"},
      {R"({"type":"setSlideLayout","slide":9,"layout":"blank"})", "err unknown_slide: unknown slide 9"},
      {R"({"type":"setSlidesHidden","slides":[1,9],"hidden":true})", "err unknown_slide: unknown slide 9"},
      {R"({"type":"setNotes","slide":9,"notes":"x"})", "err unknown_slide: unknown slide 9"},
      {R"({"type":"setAltText","shape":9,"alt":"x"})", "err unknown_shape: unknown shape 9"},
      {R"({"type":"resetSlide","slides":[9]})", "err unknown_slide: unknown slide 9"},
  };
  for (const auto& [c, want] : refused) {
    EXPECT_EQ(error_of(run(core, c)), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }

  ASSERT_TRUE(ok(run(core, R"({"type":"setSlideLayout","slide":3,"layout":"custom:Mine"})")));
  EXPECT_EQ(core.document.presentation.slides[1].layout, LayoutKind::custom("Mine"));
  // A built-in kind the design lacks is the standard one: its placeholders
  // arrive with fresh ids and default names.
  const std::string reply = run(core, R"({"type":"setSlideLayout","slide":3,"layout":"title"})");
  ASSERT_TRUE(ok(reply)) << reply;
  const Slide& slide = core.document.presentation.slides[1];
  ASSERT_FALSE(slide.shapes.empty());
  for (const Shape& s : slide.shapes) {
    EXPECT_GE(s.id, 4u);
    EXPECT_FALSE(s.name.empty());
  }

  const std::string reply2 = run(core, R"({"type":"setSlidesHidden","slides":[3,1,3],"hidden":true})");
  ASSERT_TRUE(ok(reply2));
  EXPECT_TRUE(core.document.presentation.slides[0].hidden && core.document.presentation.slides[1].hidden);
  EXPECT_EQ(testing::array_items(member(reply2, "envelope.patch.slides")).size(), 2u) << reply2;

  for (const char* c : {R"({"type":"setNotes","slide":3,"notes":""})", R"({"type":"setNotes","slide":3})"}) {
    ASSERT_TRUE(ok(run(core, R"({"type":"setNotes","slide":3,"notes":"x"})")));
    ASSERT_TRUE(ok(run(core, c)));
    EXPECT_EQ(core.document.presentation.slides[1].notes, std::nullopt) << c;
  }
  ASSERT_TRUE(ok(run(core, R"({"type":"setAltText","shape":2,"alt":"A square"})")));
  EXPECT_EQ(shape_of(core, 2).alt, "A square");
  ASSERT_TRUE(ok(run(core, R"({"type":"setAltText","shape":2,"alt":""})")));
  EXPECT_EQ(shape_of(core, 2).alt, std::nullopt);
}

TEST(SlideSetup, ResetGivesAddedPlaceholdersFreshIdsAndNames) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"title","shapes":[)"
             R"({"id":2,"name":"T","transform":{"x":5,"y":5,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},)"
             R"("placeholder":"centeredTitle"}]}]})");
  const std::string reply = run(core, R"({"type":"resetSlide","slides":[1]})");
  ASSERT_TRUE(ok(reply)) << reply;
  const Slide& slide = core.document.presentation.slides[0];
  ASSERT_EQ(slide.shapes.size(), 2u) << presentation_json(core);
  // The added placeholder goes to the back, the title to its layout's frame.
  EXPECT_NE(slide.shapes[1].transform, (Transform{5, 5, 10, 10}));
  const Shape& added = slide.shapes[0];
  EXPECT_EQ(added.id, 3u);
  EXPECT_EQ(added.name, "Subtitle 3");
}

}  // namespace
}  // namespace dravo::core
