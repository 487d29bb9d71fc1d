// The design commands through the document core's requests: the theme,
// layouts and guides, what each refuses (changing nothing), and one undo
// putting back the whole design and the slides that followed it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "model/design/builtin_designs.hpp"
#include "core/doc/document_core.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/presentation/presentation_checks.hpp"
#include "model/presentation/presentation.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

using testing::member;
using testing::summary;

std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
std::string presentation_json(DocumentCore& core) {
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
}
const Presentation& doc(DocumentCore& core) { return core.document.presentation; }
const Layout* layout(DocumentCore& core, const LayoutKind& kind) { return find_layout(doc(core), kind); }

// A title layout with two shapes joined by a connector, a custom layout
// that two slides use, and a third slide on the title layout.
constexpr std::string_view kLayouts =
    R"({"layouts":[{"kind":"title","shapes":[)"
    R"({"id":20,"name":"A","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":21,"name":"","transform":{"x":50,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":22,"name":"C","transform":{"x":10,"y":5,"w":40,"h":0},"kind":{"kind":"connector","value":{"kind":"straight",)"
    R"("start":{"shape":20,"site":3},"end":{"shape":21,"site":1}}}}]},)"
    R"({"kind":"custom:Agenda"}],)"
    R"("slides":[{"id":1,"layout":"custom:Agenda"},{"id":2,"layout":"title"},{"id":3,"layout":"custom:Agenda"}]})";

TEST(LayoutCommands, DuplicateNamesTheCopyAfterItsSourceWithFreshIdsAndGluedConnectors) {
  DocumentCore core;
  load(core, kLayouts);
  const std::string before = presentation_json(core);
  const std::set<NodeId> used = [&] {
    std::set<NodeId> out;
    for (NodeId id : document_node_ids(doc(core))) out.insert(id);
    return out;
  }();
  ASSERT_EQ(summary(request(core, apply(R"({"type":"duplicateLayout","layout":"title"})"))).substr(0, 5), "rev=2");
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"duplicateLayout","layout":"title"})"))), "");
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"duplicateLayout","layout":"custom:1_Title Slide"})"))), "");

  // The copies stand right after what they copy.
  std::vector<std::string> kinds;
  for (const Layout& l : doc(core).layouts) kinds.push_back(layout_kind_text(l.kind));
  ASSERT_GE(kinds.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
            (std::vector<std::string>{"title", "custom:2_Title Slide", "custom:1_Title Slide", "custom:1_1_Title Slide"}));

  std::set<NodeId> seen = used;
  for (const char* name : {"custom:1_Title Slide", "custom:2_Title Slide", "custom:1_1_Title Slide"}) {
    const Layout* copy = layout(core, *layout_kind_from_str(name));
    ASSERT_NE(copy, nullptr) << name;
    EXPECT_TRUE(copy->name.empty()) << name;
    ASSERT_EQ(copy->shapes.size(), 3u);
    for (const Shape& s : copy->shapes) EXPECT_TRUE(seen.insert(s.id).second) << name << ": id " << s.id << " reused";
    // An unnamed shape gets its default name; a named one keeps its name.
    const std::string unnamed = "Rectangle " + std::to_string(layout(core, LayoutKind::custom("1_Title Slide"))->shapes[1].id);
    EXPECT_EQ(copy->shapes[1].name, name == std::string("custom:2_Title Slide")
                                        ? "Rectangle " + std::to_string(copy->shapes[1].id)
                                        : unnamed) << name;
    const auto& c = std::get<Connector>(copy->shapes[2].kind);
    ASSERT_TRUE(c.start && c.end);
    EXPECT_EQ(c.start->shape, copy->shapes[0].id) << name;
    EXPECT_EQ(c.end->shape, copy->shapes[1].id) << name;
  }
  for (int i = 0; i < 3; ++i) request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

TEST(LayoutCommands, RenamingAUsedCustomLayoutMovesItsSlidesAndOneUndoPutsBothBack) {
  DocumentCore core;
  load(core, kLayouts);
  const std::string before = presentation_json(core);
  const std::string reply =
      request(core, apply("{\"type\":\"renameLayout\",\"layout\":\"custom:Agenda\",\"name\":\" \\u00a0Plan\\t\"}"));
  ASSERT_EQ(error_of(reply), "") << reply;
  EXPECT_EQ(layout(core, LayoutKind::custom("Agenda")), nullptr);
  ASSERT_NE(layout(core, LayoutKind::custom("Plan")), nullptr);
  EXPECT_EQ(doc(core).slides[0].layout, LayoutKind::custom("Plan"));
  EXPECT_EQ(doc(core).slides[1].layout, LayoutKind(BuiltinLayout::title));
  EXPECT_EQ(doc(core).slides[2].layout, LayoutKind::custom("Plan"));
  // Both moved slides travel in the patch with the design.
  EXPECT_EQ(testing::array_items(member(reply, "envelope.patch.slides")).size(), 2u);
  EXPECT_NE(member(reply, "envelope.patch.layouts"), "");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);

  // Renaming to its own name changes nothing and reports no design change.
  const std::string same = request(core, apply(R"({"type":"renameLayout","layout":"custom:Agenda","name":" Agenda "})"));
  EXPECT_EQ(member(same, "envelope.patch.layouts"), "") << same;
  EXPECT_EQ(presentation_json(core), before);
}

TEST(LayoutCommands, RenameLeavesSlidesOfFurtherDesignsOnTheirOwnLayout) {
  DocumentCore core;
  load(core, kLayouts);
  // Slide 3 uses a further design that has a layout of the same name.
  Design other;
  other.id = 2;
  other.layouts.push_back(*layout(core, LayoutKind::custom("Agenda")));
  core.document.presentation.designs.push_back(other);
  core.document.presentation.slides[2].design = 2;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"renameLayout","layout":"custom:Agenda","name":"Plan"})"))), "");
  EXPECT_EQ(doc(core).slides[0].layout, LayoutKind::custom("Plan"));
  EXPECT_EQ(doc(core).slides[2].layout, LayoutKind::custom("Agenda"));
  EXPECT_TRUE(check_loaded_presentation(doc(core)) == std::nullopt);
}

TEST(LayoutCommands, RenameOfABuiltInLayoutStoresItsDefaultNameAsNone) {
  DocumentCore core;
  for (const char* name : {"Title Slide", "   ", ""}) {
    ASSERT_EQ(error_of(request(core, apply(std::string(R"({"type":"renameLayout","layout":"title","name":")") + name + "\"}"))), "");
    EXPECT_EQ(layout(core, BuiltinLayout::title)->name, "") << '"' << name << '"';
  }
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"renameLayout","layout":"title","name":" Opening "})"))), "");
  EXPECT_EQ(layout(core, BuiltinLayout::title)->name, "Opening");
}

TEST(DesignCommands, RefusalsNameTheirReasonAndChangeNothing) {
  DocumentCore core;
  load(core, kLayouts);
  const std::string before = presentation_json(core);
  std::string seven = "[";
  for (int i = 0; i < 7; ++i) seven += std::string(i ? "," : "") + "{}";
  seven += "]";
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"deleteLayout","layout":"custom:Agenda"})",
       "err invalid_command: invalid command: layout custom:Agenda is used by slides"},
      {R"({"type":"deleteLayout","layout":"custom:agenda"})", "err invalid_command: invalid command: unknown layout custom:agenda"},
      {R"({"type":"duplicateLayout","layout":"custom:None"})", "err invalid_command: invalid command: unknown layout custom:None"},
      {R"({"type":"applyTheme","theme":{"kind":"builtin","value":"Office"}})",
       "err invalid_command: invalid command: unknown theme Office"},
      {R"({"type":"setThemeEffects","name":"E","effectStyles":[]})",
       "err invalid_command: invalid command: an effect scheme has 1\u20136 effect styles"},
      {R"({"type":"setThemeEffects","name":"E","effectStyles":)" + seven + "}",
       "err invalid_command: invalid command: an effect scheme has 1\u20136 effect styles"},
      {R"({"type":"addLayout","name":"Agenda"})", "err invalid_command: invalid command: layout name Agenda is empty or taken"},
      {R"({"type":"addLayout","name":""})", "err invalid_command: invalid command: layout name  is empty or taken"},
      {R"({"type":"renameLayout","layout":"custom:Agenda","name":" "})",
       "err invalid_command: invalid command: a layout needs a name"},
      {R"({"type":"renameLayout","layout":"custom:Agenda","name":"1_Title Slide"})", ""},
      {R"({"type":"setDesignGuides","target":{"kind":"layout","value":"twoContent"},"guides":[{"orient":"vertical","pos":5,"color":"FFFFF"}]})",
       "err invalid_command: invalid command: guide colour FFFFF is not RRGGBB"},
      {R"({"type":"setDesignGuides","target":{"kind":"layout","value":"custom:X"},"guides":[]})",
       "err invalid_command: invalid command: unknown layout custom:X"},
  };
  for (const auto& [c, want] : cases) {
    const std::string reply = request(core, apply(c));
    if (want.empty()) {
      // Succeeds; taken back so the next case starts from the same document.
      ASSERT_EQ(error_of(reply), "") << c;
      request(core, R"({"type":"undo"})");
    } else {
      EXPECT_EQ(error_of(reply), want) << c;
    }
    EXPECT_EQ(presentation_json(core), before) << c;
  }
  // A taken custom name refuses renaming onto it.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addLayout","name":"Plan"})"))), "");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"renameLayout","layout":"custom:Agenda","name":" Plan"})"))),
            "err invalid_command: invalid command: layout name Plan is taken");
}

TEST(DesignCommands, FreshCoreRefusesDeletingTheUsedTitleLayoutAndUnknownThemes) {
  DocumentCore core;
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"deleteLayout","layout":"title"})"))),
            "err invalid_command: invalid command: layout title is used by slides");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"applyTheme","theme":{"kind":"builtin","value":"Office"}})"))),
            "err invalid_command: invalid command: unknown theme Office");
  // Once its slide is gone the layout can go.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"deleteSlides","ids":[1]})"))), "");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"deleteLayout","layout":"title"})"))), "");
  EXPECT_EQ(layout(core, BuiltinLayout::title), nullptr);
}

TEST(DesignCommands, BuiltInThemeReplacesThemeAndMasterBackgroundOnly) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank","background":{"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"123456"}}}}],)"
             R"("master":{"background":{"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"ABCDEF"}}}}})");
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"applyTheme","theme":{"kind":"builtin","value":"harbor"}})"))), "");
  const Presentation before = doc(core);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"applyTheme","theme":{"kind":"builtin","value":"office"}})"))), "");
  const auto office = builtin_design("office");
  ASSERT_TRUE(office);
  const Presentation& after = doc(core);
  EXPECT_EQ(after.theme, office->theme);
  EXPECT_EQ(after.master.background, office->background);
  EXPECT_EQ(after.slides, before.slides);
  EXPECT_EQ(after.layouts, before.layouts);
  EXPECT_EQ(after.master.placeholders, before.master.placeholders);
  EXPECT_EQ(after.master.text_styles, before.master.text_styles);
}

TEST(DesignCommands, ThemeEffectsKeepTheSchemeNameForABlankName) {
  DocumentCore core;
  const std::string name = doc(core).theme.format.name;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setThemeEffects","name":" \t ","effectStyles":[{}]})"))), "");
  EXPECT_EQ(doc(core).theme.format.name, name);
  EXPECT_EQ(doc(core).theme.format.effect_styles.size(), 1u);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setThemeEffects","name":" Soft ","effectStyles":[{},{}]})"))), "");
  EXPECT_EQ(doc(core).theme.format.name, "Soft");
}

TEST(DesignCommands, AddLayoutTakesTheTitleOnlyPlaceholdersAndCustomNamesAsGiven) {
  DocumentCore core;
  // A built-in layout's display name does not block a custom one, and a
  // leading blank makes another name.
  for (const char* name : {"Title Slide", " Title Slide"})
    ASSERT_EQ(error_of(request(core, apply(std::string(R"({"type":"addLayout","name":")") + name + "\"}"))), "") << name;
  const Layout* added = layout(core, LayoutKind::custom(" Title Slide"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&doc(core).layouts.back(), added);
  EXPECT_EQ(added->placeholders, layout(core, BuiltinLayout::titleOnly)->placeholders);
}

TEST(DesignCommands, RestoreDesignWithoutDesignsKeepsThemAndItsInverseHoldsThem) {
  DocumentCore core;
  Design other;
  other.id = 4;
  other.theme.name = "Other";
  core.document.presentation.designs.push_back(other);
  core.document.presentation.slides[0].design = 4;
  const std::string before = presentation_json(core);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setDesignGuides","target":{"kind":"master"},"guides":[{"orient":"horizontal","pos":-60000000}]})"))), "");
  EXPECT_EQ(doc(core).master.guides.size(), 1u);
  EXPECT_EQ(doc(core).designs.size(), 1u);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
  request(core, R"({"type":"redo"})");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

}  // namespace
}  // namespace dravo::core
