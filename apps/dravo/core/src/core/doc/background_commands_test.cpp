// The background and header/footer commands through the document core's
// requests: what each target takes and refuses, the picture background's
// media entry, and the rebuilt date, footer and number placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {
namespace {

using testing::summary;

std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
std::string presentation_json(DocumentCore& core) {
  return testing::member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
}
Presentation& doc(DocumentCore& core) { return core.document.presentation; }

std::string set_background(std::string_view target, std::string_view rest) {
  return apply(std::string(R"({"type":"setBackground","target":)") + std::string(target) + std::string(rest) + "}");
}
constexpr std::string_view kRed = R"({"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"FF0000"}}})";

// Slides 3 and 5 on a blank layout, and one stored picture (id 1).
constexpr std::string_view kSlides =
    R"({"slides":[{"id":3,"layout":"blank"},{"id":5,"layout":"blank"},{"id":7,"layout":"blank"}],)"
    R"("media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

TEST(BackgroundCommands, RefusalsNameTheirReasonAndChangeNothing) {
  DocumentCore core;
  load(core, kSlides);
  const std::string before = presentation_json(core);
  const std::string stop = R"({"pos":0,"color":{"kind":"rgb","value":"000000"}})";
  const std::pair<std::string, std::string> cases[] = {
      {set_background(R"({"kind":"master"})", R"(,"hideMasterShapes":true)"),
       "invalid command: the master has no master graphics to hide"},
      {set_background(R"({"kind":"master"})", R"(,"hideMasterShapes":false)"),
       "invalid command: the master has no master graphics to hide"},
      {set_background(R"({"kind":"master"})", R"(,"fill":{"kind":"pattern","value":{"preset":"weave","fg":{"kind":"rgb","value":"000000"},"bg":{"kind":"rgb","value":"FFFFFF"}}})"),
       "invalid command: unknown pattern weave"},
      {set_background(R"({"kind":"layout","value":"blank"})", R"(,"fill":{"kind":"gradient","value":{"stops":[)" + stop + "]}}"),
       "invalid command: a gradient needs 2\u201310 stops, not 1"},
      {set_background(R"({"kind":"slides","value":[3]})", R"(,"fill":{"kind":"style","value":{"index":1001,"color":{"kind":"rgb","value":"000000"}}})"),
       "invalid command: slides take explicit background fills"},
      {set_background(R"({"kind":"slides","value":[3]})", R"(,"fill":{"kind":"picture","value":{"media":99}})"),
       "invalid command: background picture 99 is not in the media store"},
      {set_background(R"({"kind":"master"})", R"(,"fill":{"kind":"picture","value":{"media":1,"transparency":1.5}})"),
       "invalid command: background transparency must be 0\u20261"},
      {set_background(R"({"kind":"master"})", R"(,"fill":{"kind":"picture","value":{"media":1,"tileScale":[0.001,1]}})"),
       "invalid command: background picture offsets or scale out of range"},
      {set_background(R"({"kind":"master"})", R"(,"fill":{"kind":"picture","value":{"media":1,"offsets":[0,0,11,0]}})"),
       "invalid command: background picture offsets or scale out of range"},
      {set_background(R"({"kind":"layout","value":"custom:X"})", std::string(R"(,"fill":)") + std::string(kRed)),
       "invalid command: unknown layout custom:X"},
      // A target that names no layout kind at all is refused on reading, its text quoted.
      {set_background(R"({"kind":"layout","value":"Title"})", std::string(R"(,"fill":)") + std::string(kRed)),
       "unknown layout \"Title\""},
      {set_background(R"({"kind":"slides","value":[3,4]})", std::string(R"(,"fill":)") + std::string(kRed)), "unknown slide 4"},
      {apply(R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"","bytesBase64":"AAAA"})"),
       "invalid command: missing content type"},
      {apply(R"({"type":"setHeaderFooter","applyTo":{"kind":"slides","value":[5,6]},"date":{"kind":"off"},"slideNumber":true})"),
       "unknown slide 6"},
  };
  for (const auto& [c, want] : cases) {
    const std::string got = error_of(request(core, c));
    EXPECT_TRUE(got.ends_with(": " + want)) << c << "\n" << got;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
  const std::string bad = error_of(request(core, apply(R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"image/png","bytesBase64":"A"})")));
  EXPECT_TRUE(bad.starts_with("err bad_request: bad request: invalid base64: ")) << bad;
  EXPECT_EQ(presentation_json(core), before);
}

TEST(BackgroundCommands, SlidesLayoutsAndMasterTakeTheirBackgrounds) {
  DocumentCore core;
  load(core, kSlides);
  Presentation& p = doc(core);
  p.master.background = Background{Fill{}};
  const_cast<Layout&>(*find_layout(p, BuiltinLayout::blank)).show_master_shapes = false;
  const std::string before = presentation_json(core);
  // A repeat that follows its id counts once; one later on is done again.
  const std::string reply = request(core, set_background(R"({"kind":"slides","value":[3,3,5,3]})",
                                                         std::string(R"(,"fill":)") + std::string(kRed) + R"(,"hideMasterShapes":true)"));
  ASSERT_EQ(error_of(reply), "") << reply;
  for (int i : {0, 1}) {
    ASSERT_TRUE(p.slides[i].background);
    EXPECT_TRUE(std::holds_alternative<Fill>(*p.slides[i].background));
    EXPECT_FALSE(p.slides[i].show_master_shapes);
  }
  EXPECT_FALSE(p.slides[2].background);
  ASSERT_EQ(error_of(request(core, set_background(R"({"kind":"slides","value":[5]})", ""))), "");
  EXPECT_FALSE(p.slides[1].background);

  ASSERT_EQ(error_of(request(core, set_background(R"({"kind":"layout","value":"blank"})", std::string(R"(,"fill":)") + std::string(kRed) + R"(,"hideMasterShapes":false)"))), "");
  EXPECT_TRUE(find_layout(p, BuiltinLayout::blank)->show_master_shapes);
  EXPECT_TRUE(find_layout(p, BuiltinLayout::blank)->background);

  // The master without a fill gets the style background 1001 in light1.
  ASSERT_EQ(error_of(request(core, set_background(R"({"kind":"master"})", ""))), "");
  EXPECT_EQ(p.master.background, (Background{BackgroundStyle{1001, Color{ColorTheme{ThemeColorSlot::light1, 0}}}}));
  for (int i = 0; i < 4; ++i) request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

TEST(BackgroundCommands, PictureStoresItsBytesOnceAndTakesThemBackOnFailure) {
  DocumentCore core;
  load(core, kSlides);
  Presentation& p = doc(core);
  // The stored bytes: no new entry, and the inverse is the background's own.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setBackgroundPicture","target":{"kind":"slides","value":[3]},"contentType":"image/png","bytesBase64":"AAAA","tile":true,"transparency":0.25})"))), "");
  EXPECT_EQ(p.media.size(), 1u);
  EXPECT_EQ(core.undo.back().tag(), "restoreSlideContent");
  const auto& pic = std::get<PictureFill>(*p.slides[0].background);
  EXPECT_EQ(pic.media, 1u);
  EXPECT_TRUE(pic.tile);
  EXPECT_EQ(pic.transparency, 0.25);

  const std::string before = presentation_json(core);
  // New bytes on a target that fails: the entry goes again.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"setBackgroundPicture","target":{"kind":"layout","value":"custom:X"},"contentType":"image/png","bytesBase64":"AQID"})"))),
            "err invalid_command: invalid command: unknown layout custom:X");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"image/png","bytesBase64":"AQID","transparency":-1})"))),
            "err invalid_command: invalid command: background transparency must be 0\u20261");
  EXPECT_EQ(p.media.size(), 1u);
  EXPECT_EQ(presentation_json(core), before);

  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"image/png","bytesBase64":"AQID"})"))), "");
  EXPECT_EQ(p.media.size(), 2u);
  EXPECT_EQ(core.undo.back().tag(), "compound");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(p.media.size(), 1u);
  EXPECT_EQ(presentation_json(core), before);
}

std::vector<PlaceholderKind> footer_kinds(const Slide& s) {
  std::vector<PlaceholderKind> out;
  for (const Shape& shape : s.shapes)
    if (shape.placeholder && (*shape.placeholder == PlaceholderKind::dateTime || *shape.placeholder == PlaceholderKind::footer ||
                              *shape.placeholder == PlaceholderKind::slideNumber))
      out.push_back(*shape.placeholder);
  return out;
}

TEST(HeaderFooterCommands, RebuildsTheFooterPlaceholdersOfTheSlides) {
  DocumentCore core;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleContent","after":1})"))), "");
  Presentation& p = doc(core);
  const std::string start = presentation_json(core);
  const std::vector<PlaceholderKind> all3{PlaceholderKind::dateTime, PlaceholderKind::footer, PlaceholderKind::slideNumber};
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setHeaderFooter","applyTo":{"kind":"all"},"date":{"kind":"auto","value":{"format":1}},"footer":"F","slideNumber":true})"))), "");
  EXPECT_EQ(footer_kinds(p.slides[0]), all3);
  EXPECT_EQ(footer_kinds(p.slides[1]), all3);
  EXPECT_EQ(p.master.header_footer.footer, std::optional<std::string>("F"));
  for (const Slide& s : p.slides)
    for (const Shape& shape : s.shapes) EXPECT_NE(shape.id, 0u);

  // A moved footer keeps its frame when rebuilt; title slides lose theirs.
  Shape& footer = p.slides[1].shapes[p.slides[1].shapes.size() - 2];
  ASSERT_EQ(footer.placeholder, PlaceholderKind::footer);
  footer.transform.x = 4242;
  const NodeId old_id = footer.id;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setHeaderFooter","applyTo":{"kind":"all"},"date":{"kind":"fixed","value":{"text":"Today"}},"footer":"G","slideNumber":false,"notOnTitle":true})"))), "");
  EXPECT_TRUE(footer_kinds(p.slides[0]).empty());
  ASSERT_EQ(footer_kinds(p.slides[1]), (std::vector<PlaceholderKind>{PlaceholderKind::dateTime, PlaceholderKind::footer}));
  const Shape& rebuilt = p.slides[1].shapes.back();
  EXPECT_EQ(rebuilt.transform.x, 4242);
  EXPECT_NE(rebuilt.id, old_id);

  // Only the listed slide, and the master's settings stay.
  const HeaderFooter settings = p.master.header_footer;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setHeaderFooter","applyTo":{"kind":"slides","value":[1]},"date":{"kind":"off"},"slideNumber":true})"))), "");
  EXPECT_EQ(footer_kinds(p.slides[0]), (std::vector<PlaceholderKind>{PlaceholderKind::slideNumber}));
  EXPECT_EQ(p.master.header_footer, settings);

  // Everything off for all slides removes every one of them.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setHeaderFooter","applyTo":{"kind":"all"},"date":{"kind":"off"},"slideNumber":false})"))), "");
  for (const Slide& s : p.slides) EXPECT_TRUE(footer_kinds(s).empty()) << s.id;
  EXPECT_EQ(p.master.header_footer, HeaderFooter{});
  for (int i = 0; i < 4; ++i) request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), start);
}

}  // namespace
}  // namespace dravo::core
