// Inserting slides taken from another presentation through the document
// core's requests: new ids, remapped links and media (picture backgrounds
// included), designs and layouts brought along, and refusals that leave
// document and media store alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/rich/import_test_support.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/presentation/presentation.hpp"
#include "model/presentation/presentation_checks.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

using testing::insert_command;
using testing::media_bytes;
using testing::source_slide;
using testing::member;
using testing::summary;

// Takes the command as JSON text, such as insert_command returns, and places it unquoted in the
// request.
std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
std::string presentation_json(DocumentCore& core) {
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
// Gives "" for an accepted request, which is what the tests compare with before they look at the
// document.
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply.substr(0, 300);
}
// A reference into the core, so it sees the result of each request without being fetched again.
Presentation& doc(DocumentCore& core) { return core.document.presentation; }

Hyperlink slide_link(NodeId id) { return Hyperlink{LinkTarget{SlideRef{id}}, std::nullopt}; }

// One slide and a stored picture whose id the source uses for other bytes.
constexpr std::string_view kDestination =
    R"({"slides":[{"id":1,"layout":"blank"}],"media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

// Runs the same payload twice to show that nothing from the first round is shared by mistake in
// the second, while media with equal content is.
TEST(InsertSlides, PeekedSlidesTwiceGiveFourCopiesWithTheirOwnIdsLinksAndMedia) {
  DocumentCore core;
  load(core, kDestination);
  InsertSlides payload = testing::peeked(core, testing::corpus_file("shp-picture.pptx"));
  ASSERT_GE(payload.slides.size(), 2u);
  // Exactly two slides are kept, so that each round adds one pair whose first slide can link to
  // its second.
  payload.slides.resize(2);
  const std::vector<std::uint32_t> source_media = payload.media.store.sorted_ids();
  ASSERT_FALSE(source_media.empty());
  ASSERT_FALSE(payload.slides[0].shapes.empty());
  ASSERT_FALSE(payload.slides[1].shapes.empty());
  // A link to the other inserted slide, one to a slide left behind, and a
  // picture background on the source's first media entry.
  payload.slides[0].shapes[0].click_action = slide_link(payload.slides[1].id);
  // No inserted slide has this id, so the link has nowhere to lead and must disappear from the
  // copy.
  payload.slides[1].shapes[0].click_action = slide_link(987654);
  PictureFill picture;
  picture.media = source_media.front();
  payload.slides[1].background = SlideBackground(Background(picture));
  // The expected text gets quotes because media_bytes returns the JSON string with them.
  const std::string source_bytes = "\"" + base64_encode(payload.media.store.get(source_media.front())->data) + "\"";
  payload.after = 1;

  const std::string before = presentation_json(core);
  const std::size_t stored_before = doc(core).media.size();
  for (int round = 0; round < 2; ++round) {
    const std::string reply = request(core, apply(insert_command(payload)));
    ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);
  }
  const Presentation& p = doc(core);
  // One slide was there and each of the two rounds added two.
  ASSERT_EQ(p.slides.size(), 5u);
  // Inserted after slide 1 each time: the second pair stands first.
  std::set<NodeId> ids;
  for (const Slide& s : p.slides) EXPECT_TRUE(ids.insert(s.id).second);
  // The pairs stand at positions 1 and 2, and at 3 and 4. Each pair must be linked within itself,
  // not to the other round's copy.
  for (std::size_t pair : {1u, 3u}) {
    const Slide& first = p.slides[pair];
    const Slide& second = p.slides[pair + 1];
    ASSERT_TRUE(first.shapes[0].click_action);
    EXPECT_TRUE(first.shapes[0].click_action->target == LinkTarget{SlideRef{second.id}});
    EXPECT_FALSE(second.shapes[0].click_action);
    // The background names the entry holding the source's bytes.
    ASSERT_TRUE(second.background);
    const auto& bg = std::get<PictureFill>(*second.background);
    EXPECT_EQ(media_bytes(core, bg.media), source_bytes);
  }
  // Each content stored once.
  EXPECT_EQ(p.media.size(), stored_before + source_media.size());
  // Each insert is one undo step, so two of them must bring back the document and the number of
  // stored entries.
  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_EQ(doc(core).media.size(), stored_before);
  EXPECT_TRUE(presentation_json(core) == before);
}

// Covers the slide position and the references inside a slide. The payload's layout exists neither
// in the document nor among the sent layouts, so it has to be inferred.
TEST(InsertSlides, CopiesPointAtTheirOwnShapesAndGoWhereAfterSays) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"}]})");
  InsertSlides payload;
  payload.slides = {source_slide(50, "custom:Gone")};
  // No position is given here, so the slide goes to the front. The second insert follows slide 2
  // and lands at the end.
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  payload.after = 2;
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  ASSERT_EQ(p.slides.size(), 4u);
  EXPECT_EQ(p.slides[1].id, 1u);
  EXPECT_EQ(p.slides[2].id, 2u);
  // The copies are the first and last slides, around the two that were loaded.
  for (std::size_t i : {0u, 3u}) {
    const Slide& s = p.slides[i];
    // The custom layout is missing here: title and one body make it
    // title and content.
    EXPECT_EQ(s.layout, LayoutKind(BuiltinLayout::titleContent)) << i;
    const Shape* connector = nullptr;
    std::set<NodeId> own;
    for (const Shape& shape : s.shapes) {
      own.insert(shape.id);
      if (std::holds_alternative<Connector>(shape.kind)) connector = &shape;
    }
    ASSERT_NE(connector, nullptr);
    const auto& c = std::get<Connector>(connector->kind);
    // The connector's ends must name shapes of the same copy. Ends left at the source's 10 and 11,
    // or taken from the other copy, would fail here.
    EXPECT_TRUE(own.contains(c.start->shape) && own.contains(c.end->shape)) << i;
    ASSERT_EQ(s.animations.size(), 1u);
    EXPECT_TRUE(own.contains(s.animations[0].shape)) << i;
    // Animations draw their ids from the same counter as shapes, so an animation never shares an
    // id with one of its slide's shapes.
    EXPECT_FALSE(own.contains(s.animations[0].id));
  }
  EXPECT_NE(p.slides[0].shapes[0].id, p.slides[3].shapes[0].id);
}

// Follows one payload through matching, adding, matching again and three refusals. The payload is
// changed step by step, so each part depends on the state the part before it left.
TEST(InsertSlides, SourceDesignsAreMatchedOrAddedOnceWithTheirMedia) {
  DocumentCore core;
  load(core, kDestination);
  InsertSlides payload;
  payload.keep_source_formatting = true;
  // Design 0 (for slides naming none) equals the document's own; design 5
  // differs and shows a picture background of the source's media 1.
  Design own{0, doc(core).master, doc(core).layouts, doc(core).theme};
  Design other{5, doc(core).master, {}, doc(core).theme};
  other.theme.name = "Other";
  PictureFill picture;
  picture.media = 1;
  other.master.background = Background(picture);
  other.layouts.push_back(*find_layout(doc(core), BuiltinLayout::titleOnly));
  other.layouts.back().kind = LayoutKind::custom("Own");
  payload.designs = {own, other};
  // Media id 1 also exists in the destination, with other bytes. The background can be right only
  // if its id was rewritten.
  payload.media.store = MediaStore::from_entries({MediaEntry{1, "image/png", Bytes{9, 8, 7}}});
  Slide plain = source_slide(50, "title");
  Slide styled = source_slide(51, "custom:Own");
  styled.design = 5;
  payload.slides = {plain, styled};
  const std::string before = presentation_json(core);

  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  ASSERT_EQ(p.designs.size(), 1u);
  // Design 0 matches the document's own master and theme, so the slide names no further design and
  // nothing is added for it.
  EXPECT_EQ(p.slides[0].design, std::nullopt);
  EXPECT_EQ(p.slides[1].design, p.designs[0].id);
  EXPECT_EQ(p.slides[1].layout, LayoutKind::custom("Own"));
  const auto& bg = std::get<PictureFill>(p.designs[0].master.background);
  EXPECT_NE(bg.media, 1u);
  EXPECT_EQ(media_bytes(core, bg.media), "\"" + base64_encode(Bytes{9, 8, 7}) + "\"");
  // Again: the design is known now.
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  // The second insert finds the design although its background names another media id in the
  // payload, because the ids are rewritten before the comparison.
  EXPECT_EQ(doc(core).designs.size(), 1u);
  // With no position given, the new pair stands at the front again, so index 1 is the newly
  // inserted styled slide.
  EXPECT_EQ(doc(core).slides[1].design, doc(core).designs[0].id);

  // A slide naming a design that was not sent: nothing changes, the media
  // store included.
  const std::string middle = presentation_json(core);
  const std::size_t stored = doc(core).media.size();
  // This content is new to the document and is stored before the designs are looked at. The
  // refusal therefore has to take it out again.
  payload.media.store = MediaStore::from_entries({MediaEntry{3, "image/png", Bytes{1, 1, 1, 1}}});
  payload.slides[1].design = 6;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))),
            "err invalid_command: invalid command: slide 51 uses design 6 that was not sent");
  EXPECT_EQ(doc(core).media.size(), stored);
  EXPECT_TRUE(presentation_json(core) == middle);
  // A custom layout that the slide's design lacks.
  payload.slides[1].design = 5;
  payload.slides[1].layout = LayoutKind::custom("Lost");
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))),
            "err invalid_command: invalid command: inserted slide uses the missing layout custom:Lost");
  // The media sent with this payload is again stored before the slide is refused, so the unchanged
  // count shows that it was removed.
  EXPECT_EQ(doc(core).media.size(), stored);
  EXPECT_TRUE(presentation_json(core) == middle);

  // A new design whose layout list names one kind twice would leave a
  // document that its own load check refuses.
  payload.slides[1].layout = LayoutKind::custom("Own");
  // The new theme name keeps the design from matching the one already added. A matched design is
  // never copied, so its layout list would not be checked.
  payload.designs[1].theme.name = "Third";
  payload.designs[1].layouts.push_back(payload.designs[1].layouts.back());
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))),
            "err invalid_command: invalid command: design 5 lists layout custom:Own twice");
  EXPECT_TRUE(presentation_json(core) == middle);

  // Only two inserts were accepted, so two undos reach the start. The refused ones must not have
  // left undo steps of their own.
  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

// Starts from the core's default document and a deck with two masters, so that matching and adding
// work on designs read from a real package.
TEST(InsertSlides, DesignsOfARealDeckAreAddedOnceEach) {
  DocumentCore core;
  InsertSlides payload;
  payload.keep_source_formatting = true;
  payload.designs = testing::peeked_designs(core, testing::corpus_file("prs-slide-masters.pptx"));
  ASSERT_EQ(payload.designs.size(), 2u);
  Slide second = source_slide(51, "titleContent");
  second.design = payload.designs[1].id;
  payload.slides = {source_slide(50, "title"), second};
  const std::string before = presentation_json(core);
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  // Neither of the deck's designs equals the default one. Even the deck's own, sent as id 0, is
  // added as a further design.
  ASSERT_EQ(p.designs.size(), 2u);
  EXPECT_EQ(p.slides[0].design, p.designs[0].id);
  EXPECT_EQ(p.slides[1].design, p.designs[1].id);
  EXPECT_EQ(p.designs[1].theme, payload.designs[1].theme);
  // Their shapes took ids of this document.
  std::set<NodeId> ids;
  for (const Design& d : p.designs) {
    std::vector<NodeId> shapes;
    collect_node_ids(d.master.shapes, shapes);
    for (const Layout& l : d.layouts) collect_node_ids(l.shapes, shapes);
    for (NodeId id : shapes) EXPECT_TRUE(ids.insert(id).second) << id;
  }
  EXPECT_TRUE(check_loaded_presentation(p) == std::nullopt);
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  // The second insert matches both designs added by the first, even though their shapes were
  // renumbered meanwhile.
  EXPECT_EQ(doc(core).designs.size(), 2u);
  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

// Sends layouts but no designs, the case in which each layout in use is copied into the
// presentation's own design.
TEST(InsertSlides, SentLayoutsAreCopiedUnderAFreeName) {
  DocumentCore core;
  InsertSlides payload;
  payload.keep_source_formatting = true;
  Layout sent = *find_layout(doc(core), BuiltinLayout::titleContent);
  // The layout gets a shape with the source's id 10, to show below that the copy's shapes are
  // renumbered too.
  sent.shapes.push_back(source_slide(1, "title").shapes[0]);
  payload.layouts = {sent};
  // Two slides share the sent layout, and both must end up on the same single copy.
  payload.slides = {source_slide(50, "titleContent"), source_slide(51, "titleContent")};
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  // The sent layout has the same display name as the document's own, so the first free name is the
  // one ending in 2.
  const Layout* copy = find_layout(p, LayoutKind::custom("Title and Content 2"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&p.layouts.back(), copy);
  EXPECT_NE(copy->shapes[0].id, 10u);
  EXPECT_EQ(p.slides[0].layout, copy->kind);
  EXPECT_EQ(p.slides[1].layout, copy->kind);
}

// The cases run from faults found before anything is stored to faults found after media went into
// the store. The final checks cover all of them together.
TEST(InsertSlides, RefusalsLeaveDocumentAndMediaAlone) {
  DocumentCore core;
  load(core, kDestination);
  const std::string before = presentation_json(core);
  InsertSlides payload;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err invalid_command: invalid command: no slides to insert");
  payload.slides = {source_slide(50, "titleContent")};
  payload.after = 77;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_slide: unknown slide 77");
  payload.after.reset();
  // A picture naming media that was not sent, beside media that was.
  Shape pic = payload.slides[0].shapes[0];
  pic.kind = ShapePicture{44, {}};
  // The picture was copied from the title placeholder. Without this it would remain a second
  // title, and the missing media would not be the only thing wrong with the slide.
  pic.placeholder.reset();
  payload.slides[0].shapes.push_back(pic);
  // Media 2 is valid and is stored before the picture's missing media 44 is noticed, so the
  // refusal has something to remove.
  payload.media.store = MediaStore::from_entries({MediaEntry{2, "image/png", Bytes{5}}});
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_media: unknown media 44");
  // A background naming media that was not sent.
  payload.slides[0].shapes.pop_back();
  PictureFill picture;
  picture.media = 45;
  payload.slides[0].background = SlideBackground(Background(picture));
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_media: unknown media 45");
  // The one entry left is the destination's own picture.
  EXPECT_EQ(doc(core).media.size(), 1u);
  EXPECT_TRUE(presentation_json(core) == before);
}

}  // namespace
}  // namespace dravo::core
