// Slides made through the core's commands on a deck of two masters keep
// their layout and their design through "savePptx" and a read of the saved
// bytes. The package names, for every slide, a layout part of the slide's
// kind under the master of the slide's design; a slide left without any
// placeholder is written on its layout all the same, and only the reader,
// which chooses a layout from the placeholders a slide has, puts it on
// "blank".
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/rich/import_test_support.hpp"
#include "coremodel/media/base64.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/element.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/package/read_context.hpp"

namespace dravo::core {
namespace {

using testing::insert_command;
using testing::summary;

constexpr const char* kDeck = "prs-slide-masters.pptx";

std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }

std::string open_request(const Bytes& bytes) {
  return R"({"type":"openPptx","bytesBase64":")" + base64_encode(bytes) + R"(","name":"deck.pptx"})";
}

// The bytes of the "bytesBase64" member of a reply; empty when it has none.
Bytes saved_bytes(const std::string& reply) {
  const std::string key = "\"bytesBase64\":\"";
  const std::size_t at = reply.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  auto bytes = base64_decode_strict(std::string_view(reply).substr(start, reply.find('"', start) - start));
  return bytes ? std::move(*bytes) : Bytes{};
}

struct Placed {
  std::string layout;
  // The theme of the slide's design, which tells the two masters apart.
  std::string theme;
  friend bool operator==(const Placed&, const Placed&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.layout << " of " << p.theme;
  }
};

std::vector<Placed> placed(const Presentation& p) {
  std::vector<Placed> out;
  for (const Slide& s : p.slides) {
    const Theme* theme = &p.theme;
    for (const Design& d : p.designs)
      if (s.design == d.id) theme = &d.theme;
    out.push_back(Placed{layout_kind_text(s.layout), theme->name});
  }
  return out;
}

// A title and a title-and-content slide on the deck's own design, copies of
// them inserted on its second design, and a title slide whose placeholders
// were deleted.
void build_deck(DocumentCore& core) {
  ASSERT_TRUE(request(core, open_request(testing::read_file(testing::corpus_file(kDeck))))
                  .starts_with(R"({"ok":{"type":"opened")"));
  const Presentation& p = core.document.presentation;
  ASSERT_EQ(p.designs.size(), 1u);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"title"})"))), "");
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleContent","after":)" +
                                         std::to_string(p.slides[0].id) + "}"))),
            "");

  DocumentCore scratch;
  InsertSlides payload;
  payload.keep_source_formatting = true;
  payload.designs = testing::peeked_designs(scratch, testing::corpus_file(kDeck));
  ASSERT_EQ(payload.designs.size(), 2u);
  for (Slide s : p.slides) {
    s.design = payload.designs[1].id;
    payload.slides.push_back(std::move(s));
  }
  payload.after = p.slides.back().id;
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  ASSERT_EQ(p.designs.size(), 1u) << "the second design is the deck's own, not a copy";

  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"title","after":)" +
                                         std::to_string(p.slides.back().id) + "}"))),
            "");
  std::string ids;
  for (const Shape& s : p.slides.back().shapes) ids += (ids.empty() ? "" : ",") + std::to_string(s.id);
  ASSERT_FALSE(ids.empty());
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"deleteShapes","ids":[)" + ids + "]}"))), "");
}

TEST(SlideLayoutsRoundTrip, SlidesOnBothMastersKeepTheirLayoutAndDesign) {
  DocumentCore core;
  build_deck(core);
  if (HasFatalFailure()) return;
  const Presentation& p = core.document.presentation;
  const std::string own = p.theme.name;
  const std::string second = p.designs[0].theme.name;
  ASSERT_NE(own, second);
  const std::vector<Placed> made = placed(p);
  ASSERT_EQ(made, (std::vector<Placed>{{"title", own},
                                       {"titleContent", own},
                                       {"title", second},
                                       {"titleContent", second},
                                       {"title", own}}));

  const std::string reply = request(core, R"({"type":"savePptx"})");
  ASSERT_TRUE(reply.starts_with(R"({"ok":{"type":"saved")")) << reply.substr(0, 300);
  const Bytes saved = saved_bytes(reply);
  ASSERT_FALSE(saved.empty());

  // The slide with no placeholder left is the one the reader moves: it
  // chooses the layout anew from the slide's placeholders.
  std::vector<Placed> expected = made;
  expected.back().layout = "blank";
  DocumentCore opened;
  ASSERT_TRUE(request(opened, open_request(saved)).starts_with(R"({"ok":{"type":"opened")"));
  EXPECT_EQ(placed(opened.document.presentation), expected);
  ASSERT_EQ(opened.document.presentation.designs.size(), 1u);
  EXPECT_EQ(opened.document.presentation.designs[0].theme, p.designs[0].theme);

  // "peekPresentation" reads the same package the same way.
  DocumentCore peeking;
  const std::string peek =
      request(peeking, R"({"type":"peekPresentation","bytesBase64":")" + base64_encode(saved) + "\"}");
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(testing::member(peek, "presentation.slides." + std::to_string(i) + ".layout"),
              "\"" + expected[i].layout + "\"")
        << i;
  EXPECT_EQ(testing::member(peek, "presentation.slides." + std::to_string(expected.size())), "");
}

// The writer's half of the chain, read from the package itself: slide part
// -> layout part (its type) -> master part.
TEST(SlideLayoutsRoundTrip, EachSlidePartNamesItsLayoutUnderItsDesignsMaster) {
  DocumentCore core;
  build_deck(core);
  if (HasFatalFailure()) return;
  const std::string reply = request(core, R"({"type":"savePptx"})");
  auto package = ooxml::read_package(saved_bytes(reply));
  ASSERT_TRUE(package.has_value());
  struct Want {
    const char* type;
    const char* master;
  };
  const Want wants[] = {{"title", "/ppt/slideMasters/slideMaster1.xml"},
                        {"obj", "/ppt/slideMasters/slideMaster1.xml"},
                        {"title", "/ppt/slideMasters/slideMaster2.xml"},
                        {"obj", "/ppt/slideMasters/slideMaster2.xml"},
                        {"title", "/ppt/slideMasters/slideMaster1.xml"}};
  for (std::size_t i = 0; i < std::size(wants); ++i) {
    const std::string slide = "/ppt/slides/slide" + std::to_string(i + 1) + ".xml";
    auto layout = pptx::find_related_part(*package, slide, "slideLayout");
    ASSERT_TRUE(layout) << slide;
    auto root = pptx::read_related_xml(*package, slide, "slideLayout");
    ASSERT_TRUE(root) << slide;
    EXPECT_EQ(ooxml::xml_attr(*root, "type"), std::optional<std::string_view>(wants[i].type)) << slide;
    auto master = pptx::find_related_part(*package, layout->view(), "slideMaster");
    ASSERT_TRUE(master) << layout->str();
    EXPECT_EQ(master->str(), wants[i].master) << slide;
  }
}

}  // namespace
}  // namespace dravo::core
