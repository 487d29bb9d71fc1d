// The in-memory presentation: the new document, the conversion of a read
// record with its layout defaults and next id, its JSON against the
// record's, and the load check's messages on crafted documents.
#include "model/presentation/presentation.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "model/design/standard_records.hpp"
#include "model/presentation/new_shapes.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/testing/presentations.hpp"

namespace dravo {
namespace {

using testing::load_presentation;
using testing::rect_shape;

std::string fixture(const char* name) {
  std::ifstream f(std::string(DRAVO_SOURCE_DIR) + "/model-dravo/src/model/presentation/testdata/" + name,
                  std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The record holding the presentation's content.
PresentationData as_data(const Presentation& p) {
  return PresentationData{p.slide_size,   p.slides.to_vector(),        p.master, p.layouts,      p.theme,
                          p.designs,      p.sections,       DocumentMedia{p.media},   p.view,
                          p.show_settings, p.custom_shows,  p.table_styles};
}

std::vector<std::string> layout_kinds(const std::vector<Layout>& layouts) {
  std::vector<std::string> out;
  for (const Layout& l : layouts) out.push_back(layout_kind_text(l.kind));
  return out;
}

const std::vector<std::string> kStandardKinds = {
    "title",     "titleContent", "sectionHeader",      "twoContent",         "comparison",  "titleOnly",
    "blank",     "contentWithCaption", "pictureWithCaption", "verticalText", "verticalTitleText"};

TEST(NewPresentation, OneTitleSlideNumberedFromOne) {
  const Presentation p = new_presentation();
  EXPECT_EQ(p.slide_size, (SlideSize{12192000, 6858000}));
  EXPECT_EQ(layout_kinds(p.layouts), kStandardKinds);
  EXPECT_EQ(p.layouts, standard_layouts(default_master(12192000, 6858000), 12192000, 6858000));
  EXPECT_EQ(p.master, default_master(12192000, 6858000));
  ASSERT_EQ(p.slides.size(), 1u);
  const Slide& slide = p.slides[0];
  EXPECT_EQ(slide.id, 1u);
  EXPECT_EQ(slide.layout, LayoutKind{BuiltinLayout::title});
  ASSERT_EQ(slide.shapes.size(), 2u);
  EXPECT_EQ(slide.shapes[0].id, 2u);
  EXPECT_EQ(slide.shapes[0].name, "Title 2");
  EXPECT_EQ(slide.shapes[0].placeholder, PlaceholderKind::centeredTitle);
  EXPECT_EQ(slide.shapes[1].id, 3u);
  EXPECT_EQ(slide.shapes[1].name, "Subtitle 3");
  EXPECT_EQ(slide.shapes[1].placeholder, PlaceholderKind::subtitle);
  EXPECT_TRUE(slide.animations.empty());
  EXPECT_FALSE(slide.transition || slide.background || slide.notes || slide.design);
  EXPECT_FALSE(slide.hidden);
  EXPECT_TRUE(slide.show_master_shapes);
  EXPECT_TRUE(p.sections.empty());
  EXPECT_EQ(p.next_id, 4u);
  EXPECT_EQ(check_loaded_presentation(p), std::nullopt);

  // Written, it has the keys of a document without designs, sections,
  // custom shows or table styles and default settings; read back and
  // converted it is the same document with the same next id.
  const std::string written = json::to_json(p);
  auto tree = json::parse_json(written);
  ASSERT_TRUE(tree);
  std::string keys;
  for (const auto& m : tree->as_object()) keys += (keys.empty() ? "" : ",") + m.key;
  EXPECT_EQ(keys, "slideSize,slides,master,layouts,theme,media");
  EXPECT_NE(written.find(R"("slides":[{"id":1,"layout":"title","shapes":[{"id":2,"name":"Title 2",)"),
            std::string::npos);
  EXPECT_NE(written.find(R"({"id":3,"name":"Subtitle 3",)"), std::string::npos);
  EXPECT_EQ(load_presentation(written), p);
}

TEST(PresentationWithSize, EmptyOnTheSizesDefaults) {
  const Presentation p = presentation_with_size(9144000, 5143500);
  EXPECT_TRUE(p.slides.empty());
  EXPECT_EQ(p.master, default_master(9144000, 5143500));
  EXPECT_EQ(p.layouts, standard_layouts(p.master, 9144000, 5143500));
  EXPECT_EQ(p.theme, default_theme_with_fonts());
  EXPECT_EQ(p.media.size(), 0u);
  EXPECT_EQ(p.view, ViewProps{});
  EXPECT_EQ(p.show_settings, ShowSettings{});
  EXPECT_EQ(p.next_id, 1u);
  EXPECT_FALSE(slide_index_by_id(p, 1));
}

TEST(PresentationFromData, LayoutDefaults) {
  // A bare record is a new document of the default size.
  EXPECT_EQ(load_presentation("{}"), presentation_with_size(12192000, 6858000));
  EXPECT_EQ(load_presentation("[]"), presentation_with_size(12192000, 6858000));

  std::vector<std::string> custom_first = {"custom:Photo"};
  custom_first.insert(custom_first.end(), kStandardKinds.begin(), kStandardKinds.end());
  EXPECT_EQ(layout_kinds(load_presentation(R"({"layouts":[{"kind":"custom:Photo"}]})").layouts), custom_first);
  EXPECT_EQ(layout_kinds(load_presentation(R"({"layouts":[]})").layouts), kStandardKinds);
  std::vector<std::string> section_first = kStandardKinds;
  std::erase(section_first, std::string("sectionHeader"));
  section_first.insert(section_first.begin(), "sectionHeader");
  const Presentation given = load_presentation(R"({"layouts":[{"kind":"sectionHeader","name":"Mine"}]})");
  EXPECT_EQ(layout_kinds(given.layouts), section_first);
  EXPECT_EQ(given.layouts[0].name, "Mine");

  // A master of its own: the standard layouts of a record without layouts
  // stay on the default master; those added to given layouts follow it.
  SlideMaster moved = default_master(12192000, 6858000);
  moved.placeholders[0].transform.x += 1000;
  PresentationData with_master;
  with_master.master = moved;
  const Presentation kept = presentation_from_data(with_master);
  EXPECT_EQ(kept.master, moved);
  EXPECT_EQ(kept.layouts, standard_layouts(default_master(12192000, 6858000), 12192000, 6858000));
  with_master.layouts.emplace();
  const Presentation followed = presentation_from_data(with_master);
  EXPECT_EQ(followed.layouts, standard_layouts(moved, 12192000, 6858000));
  EXPECT_NE(followed.layouts, kept.layouts);
}

TEST(PresentationFromData, NextIdFromEveryCountedId) {
  // Slides 1 to 4 and shapes up to 9: the next id is 10.
  Presentation p = load_presentation(R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},
      {"id":3,"layout":"blank"},{"id":4,"layout":"blank"}]})");
  EXPECT_EQ(p.next_id, 5u);
  PresentationData d = as_data(p);
  d.slides[2].shapes = {new_group_shape({rect_shape(9), rect_shape(7)})};
  d.slides[2].shapes[0].id = 8;
  EXPECT_EQ(presentation_from_data(d).next_id, 10u);
  // A further design's layout shape counts too, and an animation.
  d.designs.push_back(Design{3, default_master(12192000, 6858000), {}, default_theme_with_fonts()});
  d.designs[0].layouts.push_back(standard_layout(LayoutKind{BuiltinLayout::blank}, d.designs[0].master, 1, 1));
  d.designs[0].layouts[0].shapes = {rect_shape(40)};
  EXPECT_EQ(presentation_from_data(d).next_id, 41u);
  Animation a;
  a.id = 77;
  a.shape = 9;
  d.slides[2].animations = {a};
  EXPECT_EQ(presentation_from_data(d).next_id, 78u);
}

TEST(PresentationJson, SameTextAsTheRecord) {
  // A document with every member: designs, sections, media, view and show
  // settings, custom shows and table styles.
  const std::string text = fixture("full_document_shapes.json");
  const Presentation p = load_presentation(text);
  ASSERT_EQ(p.layouts.size(), 12u);  // title and custom:Quote given, ten kinds added
  const std::string written = json::to_json(p);
  EXPECT_EQ(written, json::to_json(as_data(p)));
  // Read back, it converts to the same document.
  EXPECT_EQ(load_presentation(written), p);
  // Media ids keep their values and are written in ascending order.
  EXPECT_NE(written.find(R"("media":[{"id":2,)"), std::string::npos);
  EXPECT_EQ(p.media.next_id(), 6u);

  // Members at their defaults are left out as the record leaves them out.
  Presentation bare = presentation_with_size(100, 200);
  EXPECT_EQ(json::to_json(bare), json::to_json(as_data(bare)));
  bare.view.grid_spacing = 18000;
  bare.sections = {Section{"A", {}}};
  EXPECT_EQ(json::to_json(bare), json::to_json(as_data(bare)));
  EXPECT_NE(json::to_json(bare).find(R"("sections":[{"name":"A","slideIds":[]}],"media":[],"view":{)"),
            std::string::npos);
}

// The first fault of the load check, or "ok".
std::string check(std::string_view text) {
  return check_loaded_presentation(load_presentation(text)).value_or("ok");
}

TEST(CheckLoadedPresentation, MessagesOfCraftedDocuments) {
  struct Case {
    const char* doc;
    const char* message;
  };
  const Case cases[] = {
      {R"({})", "ok"},
      {R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},{"id":3,"layout":"title","design":5}]})",
       "invalid layouts: slide 3 uses the missing design 5"},
      {R"({"slides":[{"id":2,"layout":"custom:Photo"}]})", "invalid layouts: slide 2 uses the missing layout custom:Photo"},
      {R"({"layouts":[{"kind":"custom:Photo"}],"slides":[{"id":2,"layout":"custom:Photo"}]})", "ok"},
      {R"({"layouts":[{"kind":"title"}],"slides":[{"id":2,"layout":"comparison"}]})", "ok"},
      {R"({"layouts":[{"kind":"title"},{"kind":"blank"},{"kind":"title"}]})",
       "invalid layouts: layout title is listed twice"},
      {R"({"slides":[{"id":1,"layout":"blank","transition":{"kind":"fade","direction":"left","durationMs":500}}]})",
       "invalid slide NodeId(1): direction Left does not apply to transition Fade"},
      {R"({"slides":[{"id":1,"layout":"blank"}],"sections":[{"name":"A","slideIds":[2]}]})",
       "invalid sections: sections must hold every slide once, in slide order"},
      {R"({"slides":[{"id":1,"layout":"blank"},{"id":1,"layout":"blank"}]})", "node id 1 is used twice"},
      {R"({"slides":[{"id":9007199254740991,"layout":"blank"}]})", "ok"},
      {R"({"slides":[{"id":9007199254740992,"layout":"blank"}]})", "node id 9007199254740992 is above 9007199254740991"},
      // Node ids come before every other check.
      {R"({"slides":[{"id":3,"layout":"title","design":5},{"id":3,"layout":"blank"}]})", "node id 3 is used twice"},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.doc), c.message) << c.doc;
}

TEST(CheckLoadedPresentation, DesignsAndTheirLayouts) {
  auto design = [](std::uint32_t id) {
    return Design{id, default_master(12192000, 6858000), {}, default_theme_with_fonts()};
  };
  Presentation p = new_presentation();
  p.designs = {design(4)};
  p.slides[0].design = 4;
  EXPECT_EQ(check_loaded_presentation(p), std::nullopt);  // a design without layouts: built-in kinds stand in
  p.slides[0].layout = LayoutKind::custom("Quote");
  EXPECT_EQ(check_loaded_presentation(p), "invalid layouts: slide 1 uses the missing layout custom:Quote");
  p.layouts.push_back(Layout{LayoutKind::custom("Quote")});
  EXPECT_EQ(check_loaded_presentation(p), "invalid layouts: slide 1 uses the missing layout custom:Quote");
  p.designs[0].layouts.push_back(Layout{LayoutKind::custom("Quote")});
  EXPECT_EQ(check_loaded_presentation(p), std::nullopt);
  p.designs[0].layouts.push_back(Layout{LayoutKind::custom("Quote")});
  EXPECT_EQ(check_loaded_presentation(p), "invalid layouts: layout custom:Quote is listed twice");
  p.designs[0].layouts.pop_back();
  p.designs.push_back(design(4));
  EXPECT_EQ(check_loaded_presentation(p), "invalid layouts: design id 4 is 0 or used twice");
  p.designs[1].id = 0;
  EXPECT_EQ(check_loaded_presentation(p), "invalid layouts: design id 0 is 0 or used twice");
  p.designs[1].id = 9;
  // A shape of the second design's layout repeating the subtitle's id.
  p.designs[1].layouts = {Layout{LayoutKind{BuiltinLayout::blank}}};
  p.designs[1].layouts[0].shapes = {rect_shape(3)};
  EXPECT_EQ(check_loaded_presentation(p), "node id 3 is used twice");
  EXPECT_EQ(validate_presentation(p), (std::expected<void, ModelError>{}));
}

}  // namespace
}  // namespace dravo
