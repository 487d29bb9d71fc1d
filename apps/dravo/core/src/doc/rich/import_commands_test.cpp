// Inserting slides taken from another presentation and importing a design
// from a package, through the document core's requests: new ids, remapped
// links and media (picture backgrounds included), designs and layouts
// brought along, and refusals that leave document and media store alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "command/payloads/insert_slides.hpp"
#include "doc/core_test_support.hpp"
#include "doc/document_core.hpp"
#include "json/json.hpp"
#include "media/base64.hpp"
#include "presentation/presentation.hpp"
#include "shape/shape_tree.hpp"
#include "zip/zip_reader.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::core {
namespace {

namespace fs = std::filesystem;
using testing::array_items;
using testing::member;
using testing::summary;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

// The command is pasted in as raw JSON, so it must already be a complete object.
std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
// The whole document as text. The tests take it as a snapshot and compare it later to show that a
// refusal or an undo left no trace.
std::string presentation_json(DocumentCore& core) {
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
// Empty for a reply that is not an error, so comparing with an empty string is how the tests check
// for success.
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
// A failed ASSERT leaves only this helper. The calling test goes on, with the failure already
// recorded.
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply.substr(0, 300);
}
// A mutable reference into the core. Writing through it bypasses the requests, so such a change is
// no step that an undo request could take back.
Presentation& doc(DocumentCore& core) { return core.document.presentation; }

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Bytes(text.begin(), text.end());
}

// The bytes of a stored media entry as the page gets them.
std::string media_bytes(DocumentCore& core, std::uint32_t id) {
  // The member comes back as raw JSON, still in its quotes, so expected values are built with
  // quotes around the base64 text.
  return member(request(core, R"({"type":"getMedia","id":)" + std::to_string(id) + "}"), "bytesBase64");
}

// Drops the payload's opening brace so that its members continue the object begun here:
// {"slides":[]} becomes {"type":"insertSlides","slides":[]}. The payload must write at least one
// member, or the comma would be left dangling.
std::string insert_command(const InsertSlides& payload) {
  return R"({"type":"insertSlides",)" + json::to_json(payload).substr(1);
}

// The peeked presentation's slides and media, as the page sends them.
InsertSlides peeked(DocumentCore& core, const fs::path& file) {
  // Goes through the peek request and parses its reply, so the payload has passed through the same
  // JSON a page would receive.
  const std::string reply =
      request(core, R"({"type":"peekPresentation","bytesBase64":")" + base64_encode(read_file(file)) + "\"}");
  InsertSlides out;
  for (const std::string& slide : array_items(member(reply, "presentation.slides"))) {
    auto s = json::read_json_text<Slide>(slide);
    // A slide that does not parse is reported and skipped, so callers check the slide count before
    // they index.
    EXPECT_TRUE(s.has_value()) << slide.substr(0, 200);
    if (s) out.slides.push_back(std::move(*s));
  }
  auto media = json::read_json_text<PayloadMedia>(member(reply, "presentation.media"));
  EXPECT_TRUE(media.has_value());
  if (media) out.media = std::move(*media);
  return out;
}

Hyperlink slide_link(NodeId id) { return Hyperlink{LinkTarget{SlideRef{id}}, std::nullopt}; }

// One slide and a stored picture whose id the source uses for other bytes.
constexpr std::string_view kDestination =
    R"({"slides":[{"id":1,"layout":"blank"}],"media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

// Sends one payload twice. The copies must not share ids with each other or with their source,
// links must lead to the partner from the same round, and equal media must not be stored again.
TEST(InsertSlides, PeekedSlidesTwiceGiveFourCopiesWithTheirOwnIdsLinksAndMedia) {
  DocumentCore core;
  load(core, kDestination);
  InsertSlides payload = peeked(core, kCorpus / "shp-picture.pptx");
  ASSERT_GE(payload.slides.size(), 2u);
  // Exactly two slides per round make the final count 1 + 2 + 2 = 5 and fix the positions checked
  // below.
  payload.slides.resize(2);
  const std::vector<std::uint32_t> source_media = payload.media.store.sorted_ids();
  ASSERT_FALSE(source_media.empty());
  ASSERT_FALSE(payload.slides[0].shapes.empty());
  ASSERT_FALSE(payload.slides[1].shapes.empty());
  // A link to the other inserted slide, one to a slide left behind, and a
  // picture background on the source's first media entry.
  payload.slides[0].shapes[0].click_action = slide_link(payload.slides[1].id);
  // No slide sent has this id, so the link has nowhere to lead and is expected to be gone from the
  // copies.
  payload.slides[1].shapes[0].click_action = slide_link(987654);
  PictureFill picture;
  picture.media = source_media.front();
  payload.slides[1].background = SlideBackground(Background(picture));
  // Looked up by the source's media id before sending. The destination already uses id 1 for other
  // bytes, so the ids may differ afterwards and only the bytes can be compared.
  const std::string source_bytes = "\"" + base64_encode(payload.media.store.get(source_media.front())->data) + "\"";
  payload.after = 1;

  // Taken after loading and before the first insertion, the state that two undos must bring back.
  const std::string before = presentation_json(core);
  const std::size_t stored_before = doc(core).media.size();
  for (int round = 0; round < 2; ++round) {
    const std::string reply = request(core, apply(insert_command(payload)));
    ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);
  }
  const Presentation& p = doc(core);
  ASSERT_EQ(p.slides.size(), 5u);
  // Inserted after slide 1 each time: the second pair stands first.
  std::set<NodeId> ids;
  // insert reports false for an id already in the set, so a repeated slide id fails here.
  for (const Slide& s : p.slides) EXPECT_TRUE(ids.insert(s.id).second);
  // Slide 1 stays at index 0, so the pairs begin at 1 and 3. Each first slide must link to the
  // second of its own pair, not to the other round's copy.
  for (std::size_t pair : {1u, 3u}) {
    const Slide& first = p.slides[pair];
    const Slide& second = p.slides[pair + 1];
    ASSERT_TRUE(first.shapes[0].click_action);
    EXPECT_EQ(first.shapes[0].click_action->target, LinkTarget{SlideRef{second.id}});
    // This slide carried the link to the slide left behind, so its click action must be empty.
    EXPECT_FALSE(second.shapes[0].click_action);
    // The background names the entry holding the source's bytes.
    ASSERT_TRUE(second.background);
    const auto& bg = std::get<PictureFill>(*second.background);
    EXPECT_EQ(media_bytes(core, bg.media), source_bytes);
  }
  // Each content stored once.
  EXPECT_EQ(p.media.size(), stored_before + source_media.size());
  // One undo per insertion. The media entries that came with the slides have to leave the store as
  // well.
  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_EQ(doc(core).media.size(), stored_before);
  // Compared inside EXPECT_TRUE, so a failure does not print two whole documents.
  EXPECT_TRUE(presentation_json(core) == before);
}

// A slide with a title and one body placeholder on a custom layout of its
// source, an animation on the body and a connector from title to body.
Slide source_slide(NodeId id, std::string_view layout) {
  // The ids 10 to 13 are the same on each call, so two slides made here collide unless insertion
  // renumbers them. The connector and the animation refer to shapes by these ids and must be
  // renumbered along with them.
  auto s = json::read_json_text<Slide>(
      R"({"id":)" + std::to_string(id) + R"(,"layout":")" + std::string(layout) + R"(","shapes":[)"
      R"({"id":10,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title"},)"
      R"({"id":11,"name":"B","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"body","placeholderIdx":1},)"
      R"({"id":12,"name":"C","transform":{"x":5,"y":10,"w":0,"h":10},"kind":{"kind":"connector","value":{"kind":"straight","start":{"shape":10,"site":2},"end":{"shape":11,"site":0}}}}],)"
      R"("animations":[{"id":13,"shape":11,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0}]})");
  EXPECT_TRUE(s.has_value());
  // Falls back to an empty slide after a failed parse, so the caller does not dereference nothing.
  return s ? *s : Slide{};
}

// Covers references inside a slide: the connector's ends and the animation's target must follow
// their shapes to the new ids.
TEST(InsertSlides, CopiesPointAtTheirOwnShapesAndGoWhereAfterSays) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"}]})");
  InsertSlides payload;
  // No layout of this name is sent or present in the document, which forces a fallback. Without
  // keep_source_formatting that is no error.
  payload.slides = {source_slide(50, "custom:Gone")};
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  // The first insertion set no position and went to the front. This one goes behind slide 2, so
  // the order becomes copy, 1, 2, copy.
  payload.after = 2;
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  ASSERT_EQ(p.slides.size(), 4u);
  EXPECT_EQ(p.slides[1].id, 1u);
  EXPECT_EQ(p.slides[2].id, 2u);
  for (std::size_t i : {0u, 3u}) {
    const Slide& s = p.slides[i];
    // The custom layout is missing here: title and one body make it
    // title and content.
    EXPECT_EQ(s.layout, LayoutKind(BuiltinLayout::titleContent)) << i;
    const Shape* connector = nullptr;
    // Gathers the ids of this slide's shapes. A connector end outside the set would point at the
    // source's shape or at the other copy.
    std::set<NodeId> own;
    for (const Shape& shape : s.shapes) {
      own.insert(shape.id);
      if (std::holds_alternative<Connector>(shape.kind)) connector = &shape;
    }
    ASSERT_NE(connector, nullptr);
    const auto& c = std::get<Connector>(connector->kind);
    EXPECT_TRUE(own.contains(c.start->shape) && own.contains(c.end->shape)) << i;
    ASSERT_EQ(s.animations.size(), 1u);
    EXPECT_TRUE(own.contains(s.animations[0].shape)) << i;
    // The animation needs an id of its own that none of the slide's shapes uses.
    EXPECT_FALSE(own.contains(s.animations[0].id));
  }
  // The same source shape inserted twice must end up under two ids.
  EXPECT_NE(p.slides[0].shapes[0].id, p.slides[3].shapes[0].id);
}

// Keeping the source's formatting should add a design only when the document lacks it, and
// inserting the same payload again must find the one added before.
TEST(InsertSlides, SourceDesignsAreMatchedOrAddedOnceWithTheirMedia) {
  DocumentCore core;
  load(core, kDestination);
  InsertSlides payload;
  // With this set, slides keep their own designs and custom layouts, so one that cannot be found
  // is refused, unlike the quiet fallback to a builtin layout in the test above.
  payload.keep_source_formatting = true;
  // Design 0 (for slides naming none) equals the document's own; design 5
  // differs and shows a picture background of the source's media 1.
  Design own{0, doc(core).master, doc(core).layouts, doc(core).theme};
  // Starts as a copy of the document's own master and theme. The new name, the picture background
  // and the single custom layout are what set it apart.
  Design other{5, doc(core).master, {}, doc(core).theme};
  other.theme.name = "Other";
  PictureFill picture;
  picture.media = 1;
  other.master.background = Background(picture);
  other.layouts.push_back(*find_layout(doc(core), BuiltinLayout::titleOnly));
  other.layouts.back().kind = LayoutKind::custom("Own");
  payload.designs = {own, other};
  // Media id 1 is taken in the destination by other bytes. The design's background must therefore
  // get a new id, while still leading to the bytes 9, 8, 7.
  payload.media.store = MediaStore::from_entries({MediaEntry{1, "image/png", Bytes{9, 8, 7}}});
  Slide plain = source_slide(50, "title");
  Slide styled = source_slide(51, "custom:Own");
  styled.design = 5;
  payload.slides = {plain, styled};
  const std::string before = presentation_json(core);

  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  ASSERT_EQ(p.designs.size(), 1u);
  // Its design equals the document's own, so the slide needs no design reference and only one
  // design is added.
  EXPECT_EQ(p.slides[0].design, std::nullopt);
  EXPECT_EQ(p.slides[1].design, p.designs[0].id);
  EXPECT_EQ(p.slides[1].layout, LayoutKind::custom("Own"));
  const auto& bg = std::get<PictureFill>(p.designs[0].master.background);
  EXPECT_NE(bg.media, 1u);
  EXPECT_EQ(media_bytes(core, bg.media), "\"" + base64_encode(Bytes{9, 8, 7}) + "\"");
  // Again: the design is known now.
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  EXPECT_EQ(doc(core).designs.size(), 1u);
  // The second insertion also went to the front, so index 1 is now the newer styled copy. It must
  // name the design that was already there.
  EXPECT_EQ(doc(core).slides[1].design, doc(core).designs[0].id);

  // A slide naming a design that was not sent: nothing changes, the media
  // store included.
  const std::string middle = presentation_json(core);
  const std::size_t stored = doc(core).media.size();
  // Fresh bytes sent along with a request that will be refused: they would show up in the store's
  // count if media were kept before the checks had passed.
  payload.media.store = MediaStore::from_entries({MediaEntry{3, "image/png", Bytes{1, 1, 1, 1}}});
  payload.slides[1].design = 6;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))),
            "err invalid_command: invalid command: slide 51 uses design 6 that was not sent");
  EXPECT_EQ(doc(core).media.size(), stored);
  EXPECT_TRUE(presentation_json(core) == middle);
  // A custom layout that the slide's design lacks.
  payload.slides[1].design = 5;
  // The design is valid again, so the refusal comes from the layout alone.
  payload.slides[1].layout = LayoutKind::custom("Lost");
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))),
            "err invalid_command: invalid command: inserted slide uses the missing layout custom:Lost");
  EXPECT_EQ(doc(core).media.size(), stored);
  EXPECT_TRUE(presentation_json(core) == middle);

  // Two undos are enough although four requests were sent, so the refused ones must not count as
  // steps.
  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

// A layout sent along that differs from the document's layout of the same kind must become a new
// custom layout, not replace the existing one.
TEST(InsertSlides, SentLayoutsAreCopiedUnderAFreeName) {
  DocumentCore core;
  InsertSlides payload;
  payload.keep_source_formatting = true;
  Layout sent = *find_layout(doc(core), BuiltinLayout::titleContent);
  // The extra shape makes the layout differ from the one it was copied from. Its id is 10, which
  // the copy must not keep.
  sent.shapes.push_back(source_slide(1, "title").shapes[0]);
  payload.layouts = {sent};
  // Both slides use the sent layout, so both must be led to the same single copy.
  payload.slides = {source_slide(50, "titleContent"), source_slide(51, "titleContent")};
  ASSERT_EQ(error_of(request(core, apply(insert_command(payload)))), "");
  const Presentation& p = doc(core);
  // The plain name belongs to the document's own layout, so the copy gets the number 2 behind it.
  const Layout* copy = find_layout(p, LayoutKind::custom("Title and Content 2"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&p.layouts.back(), copy);
  EXPECT_NE(copy->shapes[0].id, 10u);
  EXPECT_EQ(p.slides[0].layout, copy->kind);
  EXPECT_EQ(p.slides[1].layout, copy->kind);
}

// Provokes one refusal after another on the same payload, mending the previous cause each time so
// that the expected error is the one reported.
TEST(InsertSlides, RefusalsLeaveDocumentAndMediaAlone) {
  DocumentCore core;
  load(core, kDestination);
  const std::string before = presentation_json(core);
  InsertSlides payload;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err invalid_command: invalid command: no slides to insert");
  payload.slides = {source_slide(50, "titleContent")};
  payload.after = 77;
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_slide: unknown slide 77");
  // Removes the bad position, so the next refusal comes from the media.
  payload.after.reset();
  // A picture naming media that was not sent, beside media that was.
  Shape pic = payload.slides[0].shapes[0];
  // Media 44 is not in the payload. Media 2 is, and it must not stay in the store when the request
  // is refused.
  pic.kind = ShapePicture{44, {}};
  pic.placeholder.reset();
  payload.slides[0].shapes.push_back(pic);
  payload.media.store = MediaStore::from_entries({MediaEntry{2, "image/png", Bytes{5}}});
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_media: unknown media 44");
  // A background naming media that was not sent.
  payload.slides[0].shapes.pop_back();
  PictureFill picture;
  picture.media = 45;
  payload.slides[0].background = SlideBackground(Background(picture));
  EXPECT_EQ(error_of(request(core, apply(insert_command(payload)))), "err unknown_media: unknown media 45");
  // Still just the picture loaded at the start, after four refusals.
  EXPECT_EQ(doc(core).media.size(), 1u);
  EXPECT_TRUE(presentation_json(core) == before);
}

// The corpus deck with its master's background turned into a stretched
// picture of the master's own image.
Bytes with_picture_master_background(const fs::path& file) {
  // Copies the package entry by entry and alters only the slide master's XML, so the rest of the
  // deck stays as the corpus has it.
  const Bytes bytes = read_file(file);
  auto reader = zip::ZipReader::open(bytes);
  EXPECT_TRUE(reader.has_value());
  zip::Inflater inflater;
  zip::ZipWriter writer;
  for (std::size_t i = 0; i < reader->entries().size(); ++i) {
    Bytes data = *reader->read(i, inflater);
    const std::string& name = reader->entries()[i].name;
    if (name == "ppt/slideMasters/slideMaster1.xml") {
      std::string xml(data.begin(), data.end());
      // Must match the corpus file's text exactly. If the file is ever saved anew with other
      // spacing or attributes, the check below fails instead of testing an unaltered deck.
      const std::string old_bg = R"(<p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>)";
      const auto at = xml.find(old_bg);
      EXPECT_NE(at, std::string::npos);
      if (at != std::string::npos)
        xml.replace(at, old_bg.size(), R"(<p:bg><p:bgPr><a:blipFill><a:blip r:embed="rId3"/><a:stretch><a:fillRect/></a:stretch></a:blipFill><a:effectLst/></p:bgPr></p:bg>)");
      data.assign(xml.begin(), xml.end());
    }
    EXPECT_TRUE(writer.add(name, std::move(data)).has_value());
  }
  return *writer.finish();
}

// Base64 text holds no characters that JSON would need to escape, so it can be pasted between the
// quotes.
std::string import_command(const Bytes& package) {
  return R"({"type":"importDesign","bytesBase64":")" + base64_encode(package) + "\"}";
}

// A 4:3 document: slides on the title layout and on a custom layout, one
// naming a further design.
constexpr std::string_view kFourByThree =
    R"({"slideSize":{"width":9144000,"height":6858000},"layouts":[{"kind":"custom:Mine"}],"slides":[)"
    R"({"id":1,"layout":"title"},)"
    R"({"id":2,"layout":"custom:Mine","shapes":[)"
    R"({"id":3,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title"},)"
    R"({"id":4,"name":"B","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"body","placeholderIdx":1}]}],)"
    R"("media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

// An import replaces the design of the whole document: further designs go, slides move to the new
// layouts, and a single undo must bring everything back.
TEST(ImportDesign, CorpusDeckIsFittedAndTakesEverySlideAlongUndoneAsOne) {
  DocumentCore core;
  load(core, kFourByThree);
  Design extra;
  extra.id = 3;
  // Put in directly, not by a request, so it belongs to the starting state. The snapshot is taken
  // after this, with slide 1 already naming design 3.
  doc(core).designs.push_back(extra);
  doc(core).slides[0].design = 3;
  const std::string before = presentation_json(core);

  const std::string reply = request(core, apply(import_command(read_file(kCorpus / "shp-embedded-pptx.pptx"))));
  ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);
  const Presentation& p = doc(core);
  EXPECT_TRUE(p.designs.empty());
  // 9144000 is the width of the document loaded above. A placeholder whose right edge lies beyond
  // it was not fitted to the narrower slide.
  for (const PlaceholderDef& d : p.master.placeholders) EXPECT_LE(d.transform.x + d.transform.w, 9144000) << d.idx;
  for (const Layout& l : p.layouts)
    for (const PlaceholderDef& d : l.placeholders) EXPECT_LE(d.transform.x + d.transform.w, 9144000);
  EXPECT_EQ(p.slides[0].layout, LayoutKind(BuiltinLayout::title));
  // The design this slide named no longer exists, so the reference must be cleared.
  EXPECT_EQ(p.slides[0].design, std::nullopt);
  // The layout custom:Mine is gone with the old design. The slide's title and single body lead it
  // to title and content.
  EXPECT_EQ(p.slides[1].layout, LayoutKind(BuiltinLayout::titleContent));
  // The message is evaluated only when the check fails, so the empty optional is not dereferenced
  // on success.
  ASSERT_TRUE(check_loaded_presentation(p) == std::nullopt) << *check_loaded_presentation(p);
  request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
  // Redo followed by another undo shows that the inverse still holds after the command has been
  // applied a second time.
  request(core, R"({"type":"redo"})");
  request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

// The same image reaches the new master both as a shape's picture and as the background. Both must
// name one stored entry with the right bytes.
TEST(ImportDesign, PictureBackgroundsAndPicturesOfTheNewMasterNameStoredMedia) {
  DocumentCore core;
  load(core, kDestination);
  // The altered deck is the one imported. The expected image is read from the plain corpus file,
  // whose media the helper does not touch.
  const Bytes package = with_picture_master_background(kCorpus / "mst-shapes.pptx");
  const std::string before = presentation_json(core);
  const std::string reply = request(core, apply(import_command(package)));
  ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);

  // The image the master shows, from the package itself.
  const Bytes deck = read_file(kCorpus / "mst-shapes.pptx");
  auto reader = zip::ZipReader::open(deck);
  zip::Inflater inflater;
  std::string image;
  // Stays empty when the package has no such entry, which the check after the loop turns into a
  // failure.
  for (std::size_t i = 0; i < reader->entries().size(); ++i)
    if (reader->entries()[i].name == "ppt/media/image1.png") image = "\"" + base64_encode(*reader->read(i, inflater)) + "\"";
  ASSERT_FALSE(image.empty());

  const Presentation& p = doc(core);
  const auto* bg = std::get_if<PictureFill>(&p.master.background);
  ASSERT_NE(bg, nullptr);
  // Id 1 is the destination's own picture, so a background still naming it would show the wrong
  // image.
  EXPECT_NE(bg->media, 1u);
  EXPECT_EQ(media_bytes(core, bg->media), image);
  for (std::uint32_t id : collect_media_ids(p.master.shapes)) EXPECT_EQ(media_bytes(core, id), image);
  // One entry for the picture and the background alike.
  EXPECT_EQ(p.media.size(), 2u);
  // The undo has to remove the imported entry too, taking the store from two entries back to one.
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(doc(core).media.size(), 1u);
  EXPECT_TRUE(presentation_json(core) == before);
}

// Covers two stages of refusal: text that is not base64 fails as a bad request, and bytes that
// decode but are no package fail as an invalid file.
TEST(ImportDesign, UnreadableInputIsRefusedAndChangesNothing) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  EXPECT_TRUE(error_of(request(core, apply(R"({"type":"importDesign","bytesBase64":"not base64!"})")))
                  .starts_with("err bad_request: bad request: invalid base64: "));
  // These five bytes encode to valid base64, so the request gets past decoding and fails in the
  // reader.
  const std::string not_a_package = error_of(request(core, apply(import_command(Bytes{'h', 'e', 'l', 'l', 'o'}))));
  EXPECT_TRUE(not_a_package.starts_with("err invalid_file: cannot read .pptx: ")) << not_a_package;
  EXPECT_TRUE(presentation_json(core) == before);
}

}  // namespace
}  // namespace dravo::core
