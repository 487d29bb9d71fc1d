// Slide, section, setting, restore and media commands through the
// document core's requests, the new-id rule and new shapes, and the gate
// that commands sent by the page pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/command/command_json.hpp"
#include "core/doc/core_test_support.hpp"
#include "core/doc/dispatch.hpp"
#include "core/doc/edit_checks.hpp"
#include "core/doc/slide_frame.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/new_ids.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/presentation_sections.hpp"
#include "core/text/char_offsets.hpp"

namespace dravo::core {
namespace {

using testing::member;
using testing::summary;

// The command is pasted in as it stands, so it must already be well-formed JSON; a whole compound
// goes in the same way as a single command.
std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
// Goes through handle_request, the same entry the page's requests use, and keeps only the reply
// text, so the tests see what the page would see.
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
// The document as the page reads it (the reply's envelope aside).
std::string presentation_json(DocumentCore& core) {
  // Comparing two of these texts compares everything the page can read of the document, which is
  // how the tests below prove that undo is exact or that a refused command changed nothing.
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
// Gives an empty string for a reply that is not an error, so a test can expect "" for success and
// otherwise see the full error text in the failure message.
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }

DravoCommand command(std::string_view text) {
  // An unreadable text fails the test but still yields a default command, so the caller runs on
  // without touching an empty result.
  auto c = read_dravo_command_text(text);
  EXPECT_TRUE(c.has_value()) << text;
  return c ? std::move(*c) : DravoCommand();
}

// Installs a presentation given as JSON; fails the test when refused.
void load(DocumentCore& core, std::string_view presentation) {
  // ASSERT_TRUE needs a function returning void and leaves only this helper, so after a refused
  // load the calling test still runs on, with the document it had.
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
}

// The ids of the document's slides as a JSON array, and joined by commas.
std::string order_json(const Presentation& p) {
  // Matches the compact form of the patch's slidesOrder, with no spaces: slides 1, 3 and 5 give
  // "[1,3,5]", and no slides give "[]".
  std::string out = "[";
  for (std::size_t i = 0; i < p.slides.size(); ++i) out += (i ? "," : "") + std::to_string(p.slides[i].id);
  return out + "]";
}

// After every edit of the slide list, its undo and its redo, the order the
// page is sent is the document's own, and the order text the single-slide
// edits keep up to date, while kept, is the document's ids.
TEST(SlideCommands, OrderSentAfterEachSlideListEditIsTheDocumentsOwn) {
  DocumentCore core;
  // Without "after" a new slide goes first, and a blank one draws a single id. The starting
  // document has slide 1 and next id 4, so the 24 additions leave 25 slides in the order 27, 26,
  // ... 4, 1.
  for (int i = 0; i < 24; ++i) request(core, apply(R"({"type":"addSlide","layout":"blank"})"));
  // A reference to the live list, so id() and last() read the slides as they stand when called,
  // not as they were at the start.
  const auto& slides = core.document.presentation.slides;
  auto id = [&](std::size_t i) { return std::to_string(slides[i].id); };
  auto last = [&] { return slides.size() - 1; };
  using Make = std::function<std::string()>;
  // Each step is a function and not a finished text, because the ids at given positions depend on
  // the steps before it. Inserting or removing a step therefore shifts what the later ones act on,
  // including what each undo takes back.
  const Make steps[] = {
      [&] { return apply(R"({"type":"addSlide","after":)" + id(3) + R"(,"layout":"blank"})"); },
      [&] { return apply(R"({"type":"addSlide","after":)" + id(last()) + R"(,"layout":"blank"})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(2) + R"(,"toIndex":10})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(10) + R"(,"toIndex":0})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(last()) + R"(,"toIndex":0})"); },
      [&] { return apply(R"({"type":"duplicateSlide","id":)" + id(5) + "}"); },
      [&] { return apply(R"({"type":"deleteSlides","ids":[)" + id(last()) + "," + id(0) + "," + id(7) + "]}"); },
      [&] { return apply(R"({"type":"addSection","name":"Two","firstSlide":)" + id(6) + "}"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(1) + R"(,"toIndex":12})"); },
      // Single-slide steps between section moves, ending where it began.
      [&] {
        // The addSection step above named a first slide that is not the deck's first, so the
        // slides before it went into a section of their own, making two.
        const auto& sections = core.document.presentation.sections;
        EXPECT_EQ(sections.size(), 2u);
        // k is the size of the first section, so id(k + 1) is the second slide of the second one.
        // Moving that section to the front puts the slide at index 1, the next command takes it to
        // 3, the sections swap back, and the last command returns it to k + 1. The empty() test is
        // needed because a failed EXPECT does not stop the step.
        const std::size_t k = sections.empty() ? 0 : sections[0].slide_ids.size();
        return apply(R"({"type":"compound","commands":[{"type":"moveSection","index":1,"toIndex":0},)"
                     R"({"type":"moveSlide","id":)" + id(k + 1) + R"(,"toIndex":3},)"
                     R"({"type":"moveSection","index":1,"toIndex":0},)"
                     R"({"type":"moveSlide","id":)" + id(k + 1) + R"(,"toIndex":)" + std::to_string(k + 1) + "}]}");
      },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(4) + R"(,"toIndex":9})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"redo"})"); },
      [&] {
        // Takes 20 of the 25 slides, positions 2 to 21, in one command, so that the undo that
        // follows has to put many slides back at once.
        std::string ids;
        for (std::size_t i = 2; i < 22; ++i) ids += (ids.empty() ? "" : ",") + id(i);
        return apply(R"({"type":"deleteSlides","ids":[)" + ids + "]}");
      },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(3) + R"(,"toIndex":1})"); },
      [&] { return apply(R"({"type":"moveSection","index":1,"toIndex":0})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(0) + R"(,"toIndex":4})"); },
      [&] {
        // The ids are read before the compound runs, so the new slide can only be named by its
        // temporary id -1. It is first placed after the slide at index 4 and then moved to the
        // front within the same step.
        return apply(R"({"type":"compound","commands":[{"type":"addSlide","after":)" + id(4) +
                     R"(,"layout":"blank","newIds":[-1]},{"type":"moveSlide","id":-1,"toIndex":0}]})");
      },
      [&] { return apply(R"({"type":"removeSection","index":0,"keepSlides":false})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"redo"})"); },
      [&] { return std::string(R"({"type":"redo"})"); },
      [&] { return apply(R"({"type":"addSlide","after":)" + id(2) + R"(,"layout":"blank"})"); },
  };
  // The request text is made first, then the order is noted, then the request is sent: the note
  // has to be taken before the edit for the comparison below to mean anything. A refused step ends
  // the test, since the later ones build on its result.
  for (const Make& make : steps) {
    const std::string text = make();
    const std::string before = order_json(core.document.presentation);
    const std::string reply = request(core, text);
    ASSERT_EQ(error_of(reply), "") << text << " -> " << reply;
    const std::string order = member(reply, "envelope.patch.slidesOrder");
    // A null slidesOrder tells the page that its order still holds, so in that case the order from
    // before the step must equal the document's order now.
    EXPECT_EQ(order == "null" ? before : order, order_json(core.document.presentation)) << text;
    const SlideOrderText& kept = core.document.presentation.slide_order;
    // The kept text may have been given up by an edit, which is allowed; only a text that claims
    // to be current is compared. It holds the ids and commas without the brackets, so they are
    // added here.
    if (kept.kept()) {
      const std::string want = order_json(core.document.presentation);
      EXPECT_EQ("[" + std::string(kept.text()) + "]", want) << text;
    }
  }
}

// On a deck long enough for the kept order text to span many blocks, with
// empty sections, a name that needs escaping and ids of every width, the
// reply of each slide-list edit, undo and redo carries the order and the
// sections exactly as the JSON writer gives the document's own: byte for
// byte, in the reply's own text.
TEST(SlideCommands, ReplyOrderAndSectionsAreTheWritersTextByteForByte) {
  std::vector<NodeId> ids;
  // The formula rises with i, so the ids are distinct, and it gives every width from two to seven
  // digits: 12 and 46 for i = 1 and 2, 102 for 3, and 5390700 for 700. A text that was cut or
  // joined by assuming a fixed width would show up.
  for (NodeId i = 1; i <= 700; ++i) ids.push_back(i * i * 11 + i);  // 12 … 5390700
  // Takes the half-open range from..to, so joined(0, 300) and joined(300, 700) meet without a gap
  // or a repeat.
  auto joined = [&](std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += (i > from ? "," : "") + std::to_string(ids[i]);
    return out;
  };
  std::string deck = R"({"slides":[)";
  for (std::size_t i = 0; i < ids.size(); ++i)
    deck += (i ? "," : "") + (R"({"id":)" + std::to_string(ids[i]) + R"(,"layout":"blank"})");
  // The sections have to list the slides in deck order: A holds the first 300, B the other 400,
  // and E, F and G are empty at the front, in the middle and at the end. In the raw string the
  // backslashes belong to the JSON, so the first name holds quotes, a backslash, a control
  // character and a non-ASCII letter once read.
  deck += R"(],"sections":[{"name":"E \"q\" \\ \u0001 é","slideIds":[]},{"name":"A","slideIds":[)" + joined(0, 300) +
          R"(]},{"name":"F","slideIds":[]},{"name":"B","slideIds":[)" + joined(300, 700) +
          R"(]},{"name":"G","slideIds":[]}]})";
  DocumentCore core;
  load(core, deck);
  const Presentation& doc = core.document.presentation;
  auto id = [&](std::size_t i) { return std::to_string(doc.slides[i].id); };
  auto order_of = [](const Presentation& p) {
    std::vector<NodeId> out;
    for (const Slide& s : p.slides) out.push_back(s.id);
    return out;
  };
  using Make = std::function<std::string()>;
  // The deck starts with 700 slides. The two additions and the copy make 703, the first deletion
  // 702, so index 700 exists when the next step deletes it and the first slide together. The undo
  // and redo steps then walk back and forth over those deletions, and the last undo takes away the
  // copy, leaving 702.
  const Make steps[] = {
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(350) + R"(,"toIndex":0})"); },    // B to the front
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(0) + R"(,"toIndex":699})"); },    // to the very end
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(299) + R"(,"toIndex":300})"); },  // A's last into B
      [&] { return apply(R"({"type":"addSlide","after":)" + id(450) + R"(,"layout":"blank"})"); },
      [&] { return apply(R"({"type":"addSlide","layout":"blank"})"); },                         // first, into E
      [&] { return apply(R"({"type":"duplicateSlide","id":)" + id(129) + "}"); },               // a block's edge
      [&] { return apply(R"({"type":"deleteSlides","ids":[)" + id(128) + "]}"); },
      [&] { return apply(R"({"type":"deleteSlides","ids":[)" + id(0) + "," + id(700) + "]}"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"redo"})"); },
      [&] { return apply(R"({"type":"moveSlide","id":)" + id(600) + R"(,"toIndex":5})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
      [&] { return std::string(R"({"type":"undo"})"); },
  };
  for (const Make& make : steps) {
    // The text has to be made before the request, since the step looks up ids by their present
    // position.
    const std::string text = make();
    const std::string reply = request(core, text);
    ASSERT_EQ(error_of(reply), "") << text << " -> " << reply.substr(0, 300);
    std::string order, sections;
    // The expected texts come from the JSON writer run over the document after the edit, so they
    // do not depend on how the reply put its own order text together.
    json::write_json(order, std::vector<NodeId>(order_of(doc)));
    json::write_json(sections, doc.sections);
    // Searching the raw reply keeps this a comparison of bytes. The text around the order matters
    // too: slidesOrder must be the patch's first member with "slides" next, and the closing part
    // stops a longer or shorter list from matching.
    EXPECT_NE(reply.find(R"("patch":{"slidesOrder":)" + order + R"(,"slides":)"), std::string::npos) << text;
    EXPECT_NE(reply.find(R"(,"sections":)" + sections + ","), std::string::npos) << text;
    EXPECT_TRUE(check_sections(doc)) << text;
  }
}

// The new slide is not placed after slide 1 but before it, and the copy names slide 1 by its real
// id, so the three commands depend on each other only through the document they share.
TEST(SlideCommands, CompoundOfNewSlideSectionAndCopyUndoesAndRedoesExactly) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  const std::string reply = request(
      core, apply(R"({"type":"compound","commands":[{"type":"addSlide","layout":"titleContent","newIds":[-1,-2,-3]},)"
                  R"({"type":"addSection","name":"Part"},{"type":"duplicateSlide","id":1}]})"));
  // The title and content layout takes three ids, the slide and its two placeholders, drawn from 4
  // on. The map lists temporary ids only, so the copy of slide 1, made without newIds, draws ids
  // that do not appear in it.
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,4],[-2,5],[-3,6]]") << reply;
  const std::string after = presentation_json(core);
  EXPECT_NE(after, before);
  // One undo has to take back all three commands, because the compound counts as a single step.
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
  request(core, R"({"type":"redo"})");
  EXPECT_EQ(presentation_json(core), after);

  // The third command fails: nothing changes, and its error is the answer.
  const std::string failed = request(
      core, apply(R"({"type":"compound","commands":[{"type":"addSlide","layout":"blank"},)"
                  R"({"type":"addSection","name":"More"},{"type":"duplicateSlide","id":99}]})"));
  EXPECT_EQ(error_of(failed), "err unknown_slide: unknown slide 99");
  // The blank slide and the section were already made when the third command failed, so this also
  // proves that they were taken back.
  EXPECT_EQ(presentation_json(core), after);
}

// One step can add slides and fill them: later commands of the compound
// name the new slide and its placeholders by their temporary ids.
TEST(SlideCommands, LaterCommandsOfACompoundNameNewNodesByTheirTemporaryIds) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  // A body with one paragraph and one run, pasted unquoted into the command below because it is an
  // object and not a string.
  const std::string body = R"({"paragraphs":[{"runs":[{"text":"Hello"}]}]})";
  const std::string reply = request(
      core, apply(R"({"type":"compound","commands":[)"
                  R"({"type":"addSlide","layout":"titleContent","after":1,"newIds":[-1,-2,-3]},)"
                  R"({"type":"setTextBody","shape":-2,"body":)" + body + "},"
                  R"({"type":"setNotes","slide":-1,"notes":"Say hello"},)"
                  R"({"type":"addSlide","layout":"titleContent","after":-1,"newIds":[-4,-5,-6]}]})"));
  // Ids are drawn in the order of the commands, three for each slide: 4 to 6 for the first and 7
  // to 9 for the second. The commands in between use -1 and -2 but draw none.
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,4],[-2,5],[-3,6],[-4,7],[-5,8],[-6,9]]") << reply;
  const std::string after = presentation_json(core);
  // Asks the core again on each call and reads one value by its path, where a number is an index
  // into a list.
  const auto in_document = [&](std::string path) {
    return member(request(core, R"({"type":"getPresentation"})"), "presentation." + path);
  };
  // Slide 1 stays at index 0, so the slide added after it, -1, is at index 1 and the one added
  // after that, -4, at index 2. The first temporary id after the slide's own went to its first
  // placeholder, which therefore has id 5 and the text.
  EXPECT_EQ(in_document("slides.1.id"), "4");
  EXPECT_EQ(in_document("slides.1.notes"), R"("Say hello")");
  EXPECT_EQ(in_document("slides.1.shapes.0.id"), "5");
  EXPECT_EQ(in_document("slides.1.shapes.0.kind.value.text.paragraphs.0.runs.0.text"), R"("Hello")");
  EXPECT_EQ(in_document("slides.2.id"), "7");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
  request(core, R"({"type":"redo"})");
  EXPECT_EQ(presentation_json(core), after);

  // A temporary id no earlier command gave is refused, and nothing changes.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setNotes","slide":-1,"notes":"x"})", "-1"},
      {R"({"type":"setTextBody","shape":-2,"body":{}})", "-2"},
      {R"({"type":"addSlide","layout":"blank","after":-1})", "-1"},
      {R"({"type":"compound","commands":[{"type":"addSlide","layout":"titleContent","newIds":[-1,-2,-3]},)"
       R"({"type":"setTextBody","shape":-4,"body":{}}]})",
       "-4"},
  };
  // The successful step above gave out -1 to -6, so the first three cases also show that temporary
  // ids last for one step only. In the fourth, the slide has been added by the time -4 is looked
  // up and must be taken back.
  for (const auto& [c, id] : cases) {
    EXPECT_EQ(error_of(request(core, apply(c))), "err invalid_command: invalid command: unknown temporary id " + id) << c;
    EXPECT_EQ(presentation_json(core), after) << c;
  }
}

// A paste of copied slides is one step: the copies get temporary ids and
// are moved into place by those ids, before the page knows the real ones.
TEST(SlideCommands, CopiesMoveByTheirTemporaryIdsInTheSameStep) {
  DocumentCore core;
  // One shape without an id, used twice. The substr(1) below drops its opening brace so that a
  // different id can be put in front each time.
  const std::string shape = R"({"name":"A","transform":{"x":0,"y":0,"w":10,"h":10},)"
                            R"("kind":{"kind":"auto","value":{"geometry":"rect"}}})";
  // The highest id is 8, so the counter stands at 9 after the load, and deleting shape 8 does not
  // bring it down again. Undoing the paste must therefore give back a counter that cannot be
  // worked out from the ids left in the document.
  load(core, R"({"slides":[{"id":1,"layout":"blank","shapes":[{"id":4,)" + shape.substr(1) +
                 R"(]},{"id":2,"layout":"blank"},{"id":3,"layout":"blank","shapes":[{"id":8,)" + shape.substr(1) +
                 "]}]}");
  // With shape 8 deleted the counter stands above every id in the document.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"deleteShapes","ids":[8]})"))), "");
  const std::string before = presentation_json(core);
  const std::string reply = request(
      core, apply(R"({"type":"compound","commands":[)"
                  R"({"type":"duplicateSlide","id":1,"newIds":[-1,-2]},)"
                  R"({"type":"duplicateSlide","id":2,"newIds":[-3]},)"
                  R"({"type":"moveSlide","id":-1,"toIndex":4},)"
                  R"({"type":"moveSlide","id":-3,"toIndex":4}]})"));
  // The first copy needs two ids, for the slide and its shape, and the second only one.
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,9],[-2,10],[-3,11]]") << reply;
  // Each copy lands right after its source: [1,9,2,3], then [1,9,2,11,3]. Moving 9 to index 4
  // gives [1,2,11,3,9], and moving 11 there gives [1,2,3,9,11]. The index counts positions after
  // the slide has been taken out, so sending each copy in turn to the last place keeps their
  // order.
  EXPECT_EQ(member(reply, "envelope.patch.slidesOrder"), "[1,2,3,9,11]") << reply;
  const std::string after = presentation_json(core);
  const std::string document = request(core, R"({"type":"getPresentation"})");
  // Index 3 is the copy of slide 1, whose shape has the id the map promised for -2 and keeps the
  // name of the shape it was copied from.
  EXPECT_EQ(member(document, "presentation.slides.3.shapes.0.id"), "10");
  EXPECT_EQ(member(document, "presentation.slides.3.shapes.0.name"), R"("A")");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
  request(core, R"({"type":"redo"})");
  EXPECT_EQ(presentation_json(core), after);

  // A temporary id that no earlier command of the step gave is refused, and
  // the copies made before it are not kept.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"moveSlide","id":-1,"toIndex":0})", "-1"},
      {R"({"type":"compound","commands":[{"type":"duplicateSlide","id":2,"newIds":[-1]},)"
       R"({"type":"moveSlide","id":-2,"toIndex":0}]})",
       "-2"},
      {R"({"type":"compound","commands":[{"type":"moveSlide","id":-1,"toIndex":0},)"
       R"({"type":"duplicateSlide","id":2,"newIds":[-1]}]})",
       "-1"},
  };
  // The last case shows that order within the step counts: -1 is given by the second command, too
  // late for the first. The other compound makes a copy before it fails, and that copy must be
  // gone.
  for (const auto& [c, id] : cases) {
    EXPECT_EQ(error_of(request(core, apply(c))), "err invalid_command: invalid command: unknown temporary id " + id) << c;
    EXPECT_EQ(presentation_json(core), after) << c;
  }
}

// Only slide 1 exists, so [5,5] is wrong in two ways and the repeat is what gets reported. For
// [1,9] the first id is good, yet slide 1 must still be there afterwards: every id is checked
// before a slide is removed.
TEST(SlideCommands, DeleteChecksRepeatsFirstThenEverySlide) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"deleteSlides","ids":[5,5]})", "err invalid_command: invalid command: a slide is listed twice"},
      {R"({"type":"deleteSlides","ids":[1,1]})", "err invalid_command: invalid command: a slide is listed twice"},
      {R"({"type":"deleteSlides","ids":[1,9]})", "err unknown_slide: unknown slide 9"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(request(core, apply(c))), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(SlideCommands, DeletedSlidesComeBackInTheirPlaces) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},{"id":3,"layout":"blank"},)"
             R"({"id":4,"layout":"blank"},{"id":5,"layout":"blank"}]})");
  const std::string before = presentation_json(core);
  // The ids are given out of deck order on purpose; the patch still reports them as [2,4]. Undo
  // has to bring 2 back between 1 and 3, and 4 between 3 and 5, whatever order they were named in.
  const std::string reply = request(core, apply(R"({"type":"deleteSlides","ids":[4,2]})"));
  EXPECT_EQ(member(reply, "envelope.patch.deletedSlides"), "[2,4]");
  EXPECT_EQ(member(reply, "envelope.patch.slidesOrder"), "[1,3,5]");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// One slide whose parts refer to each other: group 2 holds shapes 3 and 4, connector 5 is glued to
// both, and animation 6 acts on shape 3. Ids 1 to 6 are taken, so the next one drawn is 7. Several
// tests below rely on these numbers.
constexpr std::string_view kGroupSlide =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"G","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"group","value":{"children":[)"
    R"({"id":3,"name":"A","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":4,"name":"B","transform":{"x":50,"y":50,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}}},)"
    R"({"id":5,"name":"C","transform":{"x":0,"y":0,"w":50,"h":50},"kind":{"kind":"connector","value":{"kind":"straight",)"
    R"("start":{"shape":3,"site":0},"end":{"shape":4,"site":2}}}}],)"
    R"("animations":[{"id":6,"shape":3,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0}]}]})";

TEST(SlideCommands, DuplicateCountsEveryShapeAndPointsTheCopyAtItsOwnShapes) {
  DocumentCore core;
  load(core, kGroupSlide);
  const std::string before = presentation_json(core);
  // Slide, group, two members, connector: five ids.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"duplicateSlide","id":1,"newIds":[-1,-2,-3]})"))),
            "err invalid_command: invalid command: expected 0 or 5 new ids, got 3");
  // The counter was not moved by the refusal either: the accepted request below starts at 7.
  EXPECT_EQ(presentation_json(core), before);

  const std::string reply =
      request(core, apply(R"({"type":"duplicateSlide","id":1,"newIds":[-1,-2,-3,-4,-5]})"));
  // Ids go to the slide, then to its shapes with each group ahead of its members: slide 7, group
  // 8, members 9 and 10, connector 11.
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,7],[-2,8],[-3,9],[-4,10],[-5,11]]") << reply;
  const Presentation& p = core.document.presentation;
  ASSERT_EQ(p.slides.size(), 2u);
  const Slide& copy = p.slides[1];
  EXPECT_EQ(copy.id, 7u);
  ASSERT_EQ(copy.animations.size(), 1u);
  // Shape 3 was copied as 9, so the copied animation must follow it there and not point back into
  // the source slide. The animation's own id, 12, is drawn after the shapes' and is neither asked
  // for in newIds nor counted in the five.
  EXPECT_EQ(copy.animations[0].shape, 9u);
  EXPECT_EQ(copy.animations[0].id, 12u);
  // The group is at index 0 and the connector at 1. Its ends are glued to members inside the
  // group, so old ids have to be matched to new ones at every depth.
  const auto& connector = std::get<Connector>(copy.shapes[1].kind);
  EXPECT_EQ(connector.start->shape, 9u);
  EXPECT_EQ(connector.end->shape, 10u);
  // The source keeps its own.
  EXPECT_EQ(std::get<Connector>(p.slides[0].shapes[1].kind).start->shape, 3u);
}

// The group counts as well as its members: one slide, one group and two members make four, so
// three ids are refused. Neither a connector nor an animation is there to blur the count.
TEST(SlideCommands, DuplicateOfAGroupOfTwoNeedsFourIds) {
  DocumentCore core;
  load(core,
       R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
       R"({"id":2,"transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"group","value":{"children":[)"
       R"({"id":3,"transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
       R"({"id":4,"transform":{"x":5,"y":5,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}}}]}]})");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"duplicateSlide","id":1,"newIds":[-1,-2,-3]})"))),
            "err invalid_command: invalid command: expected 0 or 4 new ids, got 3");
}

TEST(SlideCommands, BackgroundsOfEveryKindComeBackOnUndo) {
  const std::string backgrounds[] = {
      R"({"kind":"style","value":{"index":1002,"color":{"kind":"theme","value":{"slot":"accent1","tint":0.25}}}})",
      R"({"kind":"solid","value":{"kind":"rgb","value":"FF0000"}})",
      "null",
  };
  // Each kind gets its own core, so every undo goes back to exactly the background that was
  // loaded. The "null" entry stands for a slide with no background at all, which undo must bring
  // back as absent and not as some default fill.
  for (const std::string& bg : backgrounds) {
    DocumentCore core;
    const std::string slide = bg == "null" ? R"({"id":1,"layout":"blank"})"
                                           : R"({"id":1,"layout":"blank","background":)" + bg + "}";
    load(core, R"({"slides":[)" + slide + "]}");
    const std::string before = presentation_json(core);
    const std::string reply =
        request(core, apply(R"({"type":"setSlideBackground","slide":1,"fill":{"kind":"solid","value":{"kind":"rgb","value":"00FF00"}}})"));
    ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
    EXPECT_NE(presentation_json(core), before) << bg;
    const std::string undo = request(core, R"({"type":"undo"})");
    EXPECT_TRUE(undo.starts_with(R"({"ok")")) << undo;
    EXPECT_EQ(presentation_json(core), before) << bg;
  }
}

TEST(SlideCommands, NewSlideGoesFirstOrAfterAndNeedsOneIdPerPlaceholder) {
  DocumentCore core;
  // The header and footer settings are written straight into the live document, not through a
  // command, so they leave no undo step. They make each new slide carry three more placeholders:
  // date, footer and number.
  Presentation& p = core.document.presentation;
  p.master.header_footer.date = HfDateFixed{"today"};
  p.master.header_footer.footer = "foot";
  p.master.header_footer.slide_number = true;
  // Six is the slide, the layout's two placeholders and the three from the master.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleContent","newIds":[-1,-2,-3]})"))),
            "err invalid_command: invalid command: expected 0 or 6 new ids, got 3");
  const std::string reply = request(core, apply(R"({"type":"addSlide","layout":"titleContent","after":1})"));
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
  ASSERT_EQ(p.slides.size(), 2u);
  EXPECT_EQ(p.slides[1].shapes.size(), 5u);
  // The refused request drew nothing, so the slide still gets id 4; its five shapes take 5 to 9.
  EXPECT_EQ(p.slides[1].id, 4u);
  // Blank: the slide and its date, footer and number.
  request(core, apply(R"({"type":"addSlide","layout":"blank","newIds":[500,-1,-2,-3]})"));
  // No "after" was given, so the slide is first. Its explicit id 500 moved the counter to 501, and
  // the temporary ids then took 501 to 503, the first of them going to the slide's first
  // placeholder.
  EXPECT_EQ(p.slides[0].id, 500u);
  EXPECT_EQ(p.slides[0].shapes.size(), 3u);
  EXPECT_EQ(p.slides[0].shapes[0].id, 501u);
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"blank","newIds":[500,-1,-2,-3]})"))),
            "err invalid_command: invalid command: id 500 is already in use");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"custom:Nope"})"))),
            "err invalid_command: invalid command: unknown layout custom:Nope");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"blank","after":77})"))),
            "err unknown_slide: unknown slide 77");
}

TEST(SectionCommands, AddRenameMoveRemoveAndTheirUndo) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},{"id":3,"layout":"blank"},)"
             R"({"id":4,"layout":"blank"},{"id":5,"layout":"blank"}]})");
  const std::string before = presentation_json(core);
  // The deck has no sections yet. As every slide must belong to one once sections exist, slides 1
  // and 2, which come before the new section, get a default one.
  const std::string added = request(core, apply(R"({"type":"addSection","name":"Late","firstSlide":3})"));
  EXPECT_EQ(member(added, "envelope.patch.sections"),
            R"([{"name":"Default Section","slideIds":[1,2]},{"name":"Late","slideIds":[3,4,5]}])");
  // There are two sections, so index 2 is the first one out of range. The refusal leaves no undo
  // step, which is why two undos are enough below: one for the removal, one for the added section.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"renameSection","index":2,"name":"x"})"))),
            "err invalid_command: invalid command: no section 2");
  const std::string removed = request(core, apply(R"({"type":"removeSection","index":0,"keepSlides":false})"));
  EXPECT_EQ(member(removed, "envelope.patch.slidesOrder"), "[3,4,5]");
  request(core, R"({"type":"undo"})");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// Slides added, duplicated, moved and deleted at the edges of sections,
// empty ones among them: each edit leaves every slide in one section, in
// order, the patch names them as the document reads (names that need
// escaping among them), and its undo and redo give back the document
// exactly.
TEST(SectionCommands, SlideEditsAtSectionEdgesUndoAndRedoExactly) {
  const char* edits[] = {
      R"({"type":"moveSlide","id":3,"toIndex":0})",  // the first of B to the front, into E
      R"({"type":"moveSlide","id":3,"toIndex":1})",  // into A: moving back would leave it there
      R"({"type":"moveSlide","id":1,"toIndex":3})",  // the first slide, into B
      R"({"type":"moveSlide","id":2,"toIndex":3})",  // the last of A: moving back brings it home
      R"({"type":"moveSlide","id":4,"toIndex":0})",
      R"({"type":"deleteSlides","ids":[3]})",        // first of B: putting it back would join A
      R"({"type":"deleteSlides","ids":[4,1,3]})",
      R"({"type":"deleteSlides","ids":[1]})",        // the first slide: its section is not the first
      R"({"type":"addSlide","layout":"blank"})",
      R"({"type":"addSlide","layout":"blank","after":2})",
      R"({"type":"addSlide","layout":"blank","after":4})",
      R"({"type":"duplicateSlide","id":2})",
  };
  // A fresh core and load for each edit, so that none depends on another's result and ids 1 to 4
  // sit in the same sections each time: 1 and 2 in A, 3 and 4 in B, with E, F and G empty around
  // them.
  for (const char* edit : edits) {
    DocumentCore core;
    load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},{"id":3,"layout":"blank"},)"
               R"({"id":4,"layout":"blank"}],"sections":[{"name":"E \"q\" \\ \u0001 é","slideIds":[]},{"name":"A","slideIds":[1,2]},)"
               R"({"name":"F","slideIds":[]},{"name":"B","slideIds":[3,4]},{"name":"G","slideIds":[]}]})");
    // Asks the core anew, so it gives the sections as they are at the time of the call.
    auto sections = [&] { return member(request(core, R"({"type":"getPresentation"})"), "presentation.sections"); };
    const std::string before = presentation_json(core), sections_before = sections();
    const std::string done = request(core, apply(edit));
    // A successful reply is summed up by its revision, so a text starting with "rev" means the
    // edit was accepted. An ASSERT is used because the undo below would have nothing to take back
    // otherwise.
    ASSERT_EQ(summary(done).substr(0, 3), "rev") << edit << " " << done;
    const std::string after = presentation_json(core);
    EXPECT_TRUE(check_sections(core.document.presentation)) << edit;
    // The page learns of the change from the patch alone, so the patch must agree with what a full
    // read returns. The same is asked of the undo's patch, against the sections noted before the
    // edit.
    EXPECT_EQ(member(done, "envelope.patch.sections"), sections()) << edit;
    EXPECT_EQ(member(request(core, R"({"type":"undo"})"), "envelope.patch.sections"), sections_before) << edit;
    EXPECT_EQ(presentation_json(core), before) << edit;
    request(core, R"({"type":"redo"})");
    EXPECT_EQ(presentation_json(core), after) << edit;
  }
}

// Removing a section with its slides leaves no custom show naming them.
TEST(SectionCommands, RemovedSlidesLeaveTheCustomShows) {
  // Slide 2 is the whole of section B and also part of the custom show. The show itself stays,
  // with slide 1 left in it, and a single undo has to bring back the slide, the section and the
  // show's old list.
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"}],)"
             R"("sections":[{"name":"A","slideIds":[1]},{"name":"B","slideIds":[2]}],)"
             R"("customShows":[{"id":1,"name":"Both","slideIds":[1,2]}]})");
  const std::string before = presentation_json(core);
  const std::string reply = request(core, apply(R"({"type":"removeSection","index":1,"keepSlides":false})"));
  EXPECT_EQ(member(reply, "envelope.patch.customShows"), R"([{"id":1,"name":"Both","slideIds":[1]}])") << reply;
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

TEST(SettingCommands, RefusalsCarryTheChecksText) {
  DocumentCore core;
  // The starting document has slide 1 and no custom shows, hence the unknown show 7 and slide 9.
  // Names are compared without the white space at their ends, where a no-break space counts too: "
  // A" and "A" followed by U+00A0 are the same name, and two spaces are no name.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setViewProps","view":{"gridSpacing":17999}})", "grid spacing 17999 EMU out of range"},
      {R"({"type":"setShowSettings","settings":{"customShow":7}})", "unknown custom show 7"},
      {R"({"type":"setCustomShows","shows":[{"id":1,"name":"  "}]})", "a custom show needs a name"},
      {R"({"type":"setCustomShows","shows":[{"id":1,"name":"A"},{"id":1,"name":"B"}]})", "custom show id 1 is used twice"},
      {R"({"type":"setCustomShows","shows":[{"id":1,"name":" A"},{"id":2,"name":"A\u00a0"}]})",
       "custom show name A is used twice"},
      {R"({"type":"setCustomShows","shows":[{"id":1,"name":"A","slideIds":[1,9]}]})", "custom show A: unknown slide 9"},
  };
  for (const auto& [c, want] : cases)
    EXPECT_EQ(error_of(request(core, apply(c))), "err invalid_command: invalid command: " + want) << c;
}

TEST(SettingCommands, DroppingTheChosenShowClearsTheChoiceAndUndoBringsBoth) {
  DocumentCore core;
  // The show has to exist before it can be chosen, since settings that name an unknown show are
  // refused.
  request(core, apply(R"({"type":"setCustomShows","shows":[{"id":3,"name":"Short","slideIds":[1]}]})"));
  request(core, apply(R"({"type":"setShowSettings","settings":{"customShow":3}})"));
  const std::string before = presentation_json(core);
  // One command changes two things, the list of shows and the choice that named one of them, so a
  // single undo must bring back both; a choice left behind would name a show that is gone.
  const std::string reply = request(core, apply(R"({"type":"setCustomShows","shows":[]})"));
  EXPECT_EQ(member(reply, "envelope.patch.customShows"), "[]");
  EXPECT_FALSE(core.document.presentation.show_settings.custom_show.has_value());
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

TEST(SentCommands, RestoreCommandsFromThePageMustLeaveASoundDocument) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  // Slide 9 reuses shape id 2 of slide 1.
  const std::string reused = R"({"type":"restoreSlides","slides":[[1,{"id":9,"layout":"blank","shapes":[)"
                             R"({"id":2,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]]})";
  // Slide 1 already holds shape 2, so the clash is between two slides and can only be found by
  // looking at the whole document.
  EXPECT_EQ(error_of(request(core, apply(reused))), "err invalid_command: invalid command: node id 2 is used twice");
  // Wrapping the command in a compound must not get it past the check.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"compound","commands":[)" + reused + "]}"))),
            "err invalid_command: invalid command: node id 2 is used twice");
  EXPECT_EQ(presentation_json(core), before);
  // A picture naming media the store lacks.
  const std::string dangling = R"({"type":"restoreSlideContent","slides":[{"id":1,"layout":"blank","shapes":[)"
                               R"({"id":20,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"picture","value":{"media":4}}}]}]})";
  EXPECT_EQ(error_of(request(core, apply(dangling))), "err invalid_command: invalid command: media 4 is not stored");
  EXPECT_EQ(presentation_json(core), before);

  // The core's own path applies them unchecked.
  Presentation p = core.document.presentation;
  // The edit runs on a copy with a recorder of its own, so core.document stays as it was. Commands
  // that undo an edit take this direct path, where the check of the whole document is not made.
  ChangeRecorder r;
  EXPECT_TRUE(apply_edit_command(p, command(reused), r).has_value());
}

TEST(SentCommands, MediaInUseIsNotRemovedFromThePage) {
  DocumentCore core;
  // Puts media into the store under an id chosen by the command, so that the picture below can
  // name it as 4.
  const std::string restored = request(core, apply(R"({"type":"restoreMedia","id":4,"contentType":"image/png","bytesBase64":"AAEC"})"));
  ASSERT_TRUE(restored.starts_with(R"({"ok")")) << restored;
  const std::string pic = R"({"type":"restoreSlideContent","slides":[{"id":1,"layout":"blank","shapes":[)"
                          R"({"id":20,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"picture","value":{"media":4}}}]}]})";
  ASSERT_TRUE(request(core, apply(pic)).starts_with(R"({"ok")"));
  // Shape 20 on slide 1 shows media 4, and removing it would leave that shape naming something the
  // store lacks.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"removeMedia","id":4})"))),
            "err invalid_command: invalid command: media 4 is in use");
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"removeMedia","id":8})"))), "err unknown_media: unknown media 8");
  // A text of three characters is not a whole group of four, so the strict decoder refuses it.
  // Only the first 46 characters are compared, which is exactly the fixed part; the decoder's own
  // reason after it is left open.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"restoreMedia","id":5,"contentType":"image/png","bytesBase64":"AAE"})"))).substr(0, 46),
            "err bad_request: bad request: invalid base64: ");
  // Once no shape uses it, it goes, and undo brings the same bytes back.
  request(core, R"({"type":"undo"})");
  // The refused requests left no undo step, so the one undo above took back the picture and not
  // the media, which is still in the store here.
  const std::string before = presentation_json(core);
  ASSERT_TRUE(request(core, apply(R"({"type":"removeMedia","id":4})")).starts_with(R"({"ok")"));
  EXPECT_EQ(core.document.presentation.media.get(4), nullptr);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// The inverse of a removal holds the removed bytes themselves: undo and redo
// pass them on without a base64 text, which is made only when the command is
// written out.
TEST(SentCommands, RemovedMediaBytesAreKeptNotEncoded) {
  DocumentCore core;
  // One byte more than a multiple of three, so the base64 text has to end in padding, and large
  // enough that a needless encoding would be costly.
  Bytes big(3 * 1024 * 1024 + 1);
  // The first term repeats every 256 bytes; the second changes every 512, so blocks differ from
  // each other and a lost or swapped one would not go unnoticed.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
  const std::string text = base64_encode(big);
  const std::string put = request(core, apply(R"({"type":"restoreMedia","id":4,"contentType":"video/mp4","bytesBase64":")" +
                                              text + "\"}"));
  ASSERT_TRUE(put.starts_with(R"({"ok")")) << put.substr(0, 200);
  const std::string before = presentation_json(core);

  // Looks at the newest undo step and, if it restores media, checks that it holds the bytes and no
  // text. The pointer it returns points into core.undo, so it is good only until that list
  // changes; after undo and redo the test calls this again.
  auto held_inverse = [&]() -> const RestoreMedia* {
    const auto* inverse = core.undo.empty() ? nullptr : std::get_if<RestoreMedia>(&core.undo.back());
    if (!inverse) return nullptr;
    EXPECT_EQ(inverse->id, 4u);
    EXPECT_EQ(inverse->content_type, "video/mp4");
    EXPECT_TRUE(inverse->bytes.text.empty());
    EXPECT_TRUE(inverse->bytes.held && *inverse->bytes.held == big);
    return inverse;
  };
  ASSERT_TRUE(request(core, apply(R"({"type":"removeMedia","id":4})")).starts_with(R"({"ok")"));
  const RestoreMedia* inverse = held_inverse();
  ASSERT_NE(inverse, nullptr);
  // The address is noted so that the check below can tell a shared buffer from an equal copy,
  // which comparing contents could not.
  const Bytes* buffer = inverse->bytes.held.get();
  // Copies of the command share the buffer.
  const DravoCommand copy = core.undo.back();
  EXPECT_EQ(std::get<RestoreMedia>(copy).bytes.held.get(), buffer);

  // Written out, it is the command the page would send, and reads back equal.
  const std::string written = dravo_command_to_json(copy);
  // The same command with its bytes as text, the form the page sends. Reading it keeps the text
  // and holds no buffer, so the equality below compares one form with the other.
  const std::string sent = R"({"type":"restoreMedia","id":4,"contentType":"video/mp4","bytesBase64":")" + text + "\"}";
  const DravoCommand read = command(sent);
  EXPECT_EQ(dravo_command_to_json(read), written);
  EXPECT_TRUE(read == copy);
  EXPECT_TRUE(std::get<RestoreMedia>(read).bytes.held == nullptr);

  request(core, R"({"type":"undo"})");
  ASSERT_NE(core.document.presentation.media.get(4), nullptr);
  // Undo has to return every byte, checked against the original buffer and not through base64.
  EXPECT_EQ(core.document.presentation.media.get(4)->data, big);
  EXPECT_EQ(presentation_json(core), before);
  request(core, R"({"type":"redo"})");
  EXPECT_EQ(core.document.presentation.media.get(4), nullptr);
  // The redo removes the media again and must leave the same kind of undo step as the first
  // removal, with the bytes held.
  EXPECT_NE(held_inverse(), nullptr);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

TEST(RestoreMediaBytes, EqualWhenTheyStandForTheSameBytes) {
  // These build the two forms a value can take, a buffer with no text and a text with no buffer,
  // so that each pair below shows which forms it compares.
  auto held = [](Bytes b) { return RestoreMediaBytes{{}, std::make_shared<const Bytes>(std::move(b))}; };
  auto text = [](std::string t) { return RestoreMediaBytes{std::move(t), nullptr}; };
  EXPECT_EQ(held({1, 2, 3}), held({1, 2, 3}));
  EXPECT_EQ(held({1, 2, 3}), text("AQID"));
  EXPECT_EQ(text("AQID"), held({1, 2, 3}));
  EXPECT_NE(held({1, 2, 3}), held({1, 2}));
  EXPECT_NE(held({1, 2, 3}), text("AQI="));
  // A text that cannot be decoded stands for no bytes at all, which is not the same as standing
  // for an empty buffer. Two such texts are still equal when they read the same.
  EXPECT_NE(held({}), text("not base64!"));
  EXPECT_EQ(text("not base64!"), text("not base64!"));
}

// ------------------------------------------------------------------ new ids

NewShape rect(std::int64_t id) {
  // Ids are signed here: a negative one is temporary and is exchanged for a real id when the shape
  // is built, a positive one is used as it is.
  NewShape s;
  s.id = id;
  s.transform = Transform{0, 0, 10, 10};
  s.kind = ShapeAuto{};
  return s;
}

NewShape connector_to(std::int64_t id, std::int64_t glued) {
  NewShape s;
  s.id = id;
  NewConnector c;
  // The glued id may be a temporary one, which works only if that shape is built earlier.
  c.start = NewAttach{glued, 0};
  // More bends than a connector keeps; the build brings it down to 4, as checked in the first case
  // below.
  c.bends = 9;
  s.kind = c;
  return s;
}

NewShape group_of(std::int64_t id, std::vector<NewShape> children) {
  // The members carry ids of their own, so a group and its members can clash with each other as
  // well as with the document.
  NewShape s;
  s.id = id;
  s.kind = NewShapeGroup{std::move(children)};
  return s;
}

// One shape to build and the exact error text expected; the name also picks out the cases that
// need further checks.
struct IdCase {
  std::string name;
  NewShape spec;
  std::string error;  // empty: built
};

TEST(NewIds, RuleAndBuildCases) {
  NewShape picture = rect(-1);
  picture.kind = ShapePicture{99, {}};
  NewShape blank_link = rect(-1);
  // A space, a tab and the ideographic space U+3000, so blankness cannot be judged by ASCII alone.
  blank_link.click_action = Hyperlink{LinkTarget(std::string(" \t\u3000")), std::nullopt};
  NewShape negative = rect(-1);
  negative.transform.w = -1;
  // Shapes are built in the order listed, the group first and then its members. A connector can
  // therefore be glued to -3 only after the shape called -3 has been built, which is all that
  // separates the first two cases. Id 6 belongs to an animation, showing that all nodes share one
  // set of ids.
  const IdCase cases[] = {
      {"glued after", group_of(-1, {rect(-3), connector_to(-4, -3)}), ""},
      {"glued before", group_of(-1, {connector_to(-4, -3), rect(-3)}), "invalid command: unknown temporary id -3"},
      {"temporary twice", group_of(-1, {rect(-2), rect(-2)}), "invalid command: temporary id -2 used twice"},
      {"explicit in use (an animation)", rect(6), "invalid command: id 6 is already in use"},
      {"explicit twice", group_of(500, {rect(500)}), "invalid command: id 500 is already in use"},
      {"missing media", picture, "unknown media 99"},
      {"blank link dropped", blank_link, ""},
      {"negative size", negative, "invalid command: shape size must not be negative"},
  };
  for (const IdCase& c : cases) {
    // A new document and context for each case: both remember ids already used, and one case's -1
    // would otherwise be refused in the next.
    DocumentCore core;
    load(core, kGroupSlide);
    Presentation& p = core.document.presentation;
    NewIdContext context = new_id_context(p);
    ChangeRecorder r;
    auto built = build_new_shape(p, c.spec, context, r);
    EXPECT_EQ(built ? "" : core_error_text(built.error()), c.error) << c.name;
    if (built && c.name == "glued after") {
      const auto& children = std::get<ShapeGroup>(built->kind).children;
      // The connector was glued to -3; after the build it must name the real id that shape
      // received.
      EXPECT_EQ(std::get<Connector>(children[1].kind).start->shape, children[0].id);
      EXPECT_EQ(std::get<Connector>(children[1].kind).bends, 4);
      // One entry each for -1, -3 and -4. The default name is made from the real id, not the
      // temporary one.
      EXPECT_EQ(r.id_map.size(), 3u);
      EXPECT_EQ(built->name, "Group " + std::to_string(built->id));
    }
    if (built && c.name == "blank link dropped") {
      // Building a shape drops a blank link and carries on, unlike check_hyperlink_address, which
      // refuses it.
      EXPECT_FALSE(built->click_action.has_value());
    }
  }
}

TEST(NewIds, ExplicitIdMovesTheCounterPastIt) {
  Presentation p = new_presentation();
  NewIdContext context = new_id_context(p);
  ChangeRecorder r;
  // The counter starts at 4. Taking 500 moves it to 501, asking without an id draws 501, and -7
  // draws 502. Only -7 is recorded in the map, since the caller already knows an explicit id.
  EXPECT_EQ(resolve_new_id(context, p, r, 500).value(), 500u);
  EXPECT_EQ(p.next_id, 501u);
  EXPECT_EQ(resolve_new_id(context, p, r, std::nullopt).value(), 501u);
  EXPECT_EQ(resolve_new_id(context, p, r, -7).value(), 502u);
  EXPECT_EQ(r.id_map, (std::vector<std::pair<std::int64_t, std::uint64_t>>{{-7, 502}}));
  // A refused id leaves drawn ids drawn.
  EXPECT_FALSE(resolve_new_id(context, p, r, -7).has_value());
  EXPECT_EQ(p.next_id, 503u);
}

TEST(EditChecks, TextRangesCountScalarValues) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
             R"({"id":2,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect",)"
             R"("text":{"paragraphs":[{"runs":[{"text":"he\u0301"},{"text":"llo"}]},{"runs":[]}]}}}},)"
             R"({"id":3,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]})");
  // The first paragraph is split over two runs, 3 scalar values with the combining accent and 3
  // more, so a length of 6 comes only from adding up the runs. The second has an empty run list
  // and length 0, where 0..0 is still a good range.
  const Presentation& p = core.document.presentation;
  struct Case {
    NodeId shape;
    std::uint32_t paragraph, from, to;
    std::string error;
  };
  const Case cases[] = {
      {2, 0, 0, 6, ""},  // h, e, combining accent, l, l, o
      {2, 0, 2, 7, "paragraph 0 range 2..7 out of range (length 6) in shape 2"},
      {2, 0, 3, 2, "paragraph 0 range 3..2 out of range (length 6) in shape 2"},
      {2, 1, 0, 0, ""},
      {2, 3, 0, 0, "paragraph 3 range 0..0 out of range (length 0) in shape 2"},
      {3, 0, 0, 0, "invalid command: shape 3 has no text"},
      {8, 0, 0, 0, "unknown shape 8"},
  };
  // Every refusal is compared by its full text, so the reported range, length and shape are
  // checked along with the kind of error.
  for (const Case& c : cases) {
    auto ok = check_text_range(p, c.shape, c.paragraph, c.from, c.to);
    EXPECT_EQ(ok ? "" : core_error_text(ok.error()), c.error) << c.shape << " " << c.paragraph << " " << c.to;
  }
}

TEST(EditChecks, LinksNeedAnAddressAndEqualMediaIsStoredOnce) {
  // Three spaces are refused, no link at all passes, and " x " passes because one character
  // besides white space is enough.
  EXPECT_FALSE(check_hyperlink_address(Hyperlink{LinkTarget(std::string("   ")), std::nullopt}).has_value());
  EXPECT_TRUE(check_hyperlink_address(std::nullopt).has_value());
  EXPECT_TRUE(check_hyperlink_address(Hyperlink{LinkTarget(std::string(" x ")), std::nullopt}).has_value());
  Presentation p = new_presentation();
  auto first = store_media_base64(p, "audio/wav", "AAEC");
  // Same type and same bytes as before: the id is the earlier one, and added is false so that the
  // caller knows the store did not grow.
  auto second = store_media_base64(p, "audio/wav", "AAEC");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->added);
  EXPECT_FALSE(second->added);
  EXPECT_EQ(first->id, second->id);
  auto bad = store_media_base64(p, "audio/wav", "AAE");
  ASSERT_FALSE(bad.has_value());
  EXPECT_TRUE(std::holds_alternative<error::BadRequest>(bad.error()));
}

TEST(EditChecks, NewPlaceholdersAreNumberedInOrder) {
  Presentation p = new_presentation();  // next id 4
  p.master.header_footer.footer = "f";
  p.master.header_footer.slide_number = true;
  Slide& slide = p.slides[0];
  // A default shape has id 0, which is what marks it as new. The second is copied from it before
  // either is numbered, so both still need an id.
  Shape footer;
  footer.placeholder = PlaceholderKind::footer;
  Shape number = footer;
  number.placeholder = PlaceholderKind::slideNumber;
  // Given a name beforehand, to show that numbering fills in only missing names.
  number.name = "Mine";
  slide.shapes.push_back(footer);
  slide.shapes.push_back(number);
  // The slide's own two shapes, ids 2 and 3, are at positions 0 and 1, so the new ones are at 2
  // and 3.
  EXPECT_EQ(unassigned_shape_positions(slide.shapes, 0, slide.shapes.size()), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(footer_placeholder_copies(slide.shapes).size(), 2u);
  ASSERT_TRUE(number_new_shapes(p, 1).has_value());
  // Numbers follow the order on the slide: 4 for the footer, 5 for the slide number, leaving the
  // counter at 6.
  EXPECT_EQ(slide.shapes[2].id, 4u);
  EXPECT_EQ(slide.shapes[3].id, 5u);
  EXPECT_EQ(slide.shapes[3].name, "Mine");
  EXPECT_FALSE(slide.shapes[2].name.empty());
  EXPECT_EQ(p.next_id, 6u);
  EXPECT_FALSE(number_new_shapes(p, 9).has_value());
}

TEST(SlideFrame, FailedEditsPutTheSlidesBackAndGoodOnesTidyUp) {
  DocumentCore core;
  load(core, kGroupSlide);
  Presentation& p = core.document.presentation;
  const Presentation before = p;
  ChangeRecorder r;
  // The callback does damage first and then fails, so the frame has to put the slide's shapes back
  // itself. The recorder must stay empty as well, or the page would be told of a change that did
  // not last.
  auto failed = in_slide_frame(p, {1}, r, [](Presentation& q) -> std::expected<void, CoreError> {
    q.slides[0].shapes.clear();
    return std::unexpected(error::UnknownShape{42});
  });
  EXPECT_FALSE(failed.has_value());
  EXPECT_TRUE(p == before);
  EXPECT_TRUE(r.changed_slides.empty());
  // The callback would succeed, so the refusal comes from the frame, which does not accept a slide
  // the document lacks.
  EXPECT_FALSE(in_slide_frame(p, {9}, r, [](Presentation&) -> std::expected<void, CoreError> { return {}; }).has_value());

  // Deleting member A (3) of the group: its animation goes, the connector
  // end glued to it is cut.
  auto done = in_slide_frame(p, {1}, r, [](Presentation& q) -> std::expected<void, CoreError> {
    // The callback only takes the shape out of the group. Removing its animation and cutting the
    // connector's end is left to the frame, which does it after the callback succeeds.
    auto& members = std::get<ShapeGroup>(q.slides[0].shapes[0].kind).children;
    members.erase(members.begin());
    return {};
  });
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(p.slides[0].animations.empty());
  EXPECT_FALSE(std::get<Connector>(p.slides[0].shapes[1].kind).start.has_value());
  EXPECT_EQ(r.changed_slides, std::vector<NodeId>{1});
  // On success the frame returns the command that undoes the edit. Applying it must bring back the
  // member, its animation and the connector's glue together, making the document equal to the
  // first copy.
  ChangeRecorder undo;
  ASSERT_TRUE(apply_edit_command(p, *done, undo).has_value());
  EXPECT_TRUE(p == before);
}

TEST(CharOffsets, CountScalarValues) {
  // The literal is split before b because a hex escape takes in every hex digit that follows, and
  // b is one. The characters take 1, 2, 4 and 1 bytes, so b starts at byte 7 of 8. Offset 4 is the
  // end of the text and valid; 5 is past it.
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80"
                           "b";  // a, e-acute, a face, b
  EXPECT_EQ(scalar_length(text), 4u);
  EXPECT_EQ(text.substr(*byte_offset(text, 3)), "b");
  EXPECT_EQ(byte_offset(text, 4), text.size());
  EXPECT_FALSE(byte_offset(text, 5).has_value());
}

// Texts reach the core as valid UTF-8; should an ill-formed sequence get
// in, each of its maximal ill-formed parts counts as one U+FFFD, in the
// length, the offsets and the first scalar alike, and never as white space.
TEST(CharOffsets, IllFormedSequencesCountAsReplacementCharacters) {
  // Here length is the number of scalars counted and first_bytes the size of the first ill-formed
  // part. A cut-off but so far valid start counts as one part, so E2 82 is one of 2 bytes. A byte
  // that cannot start or continue a sequence stands alone, so C0 A0 makes two parts of 1 byte.
  const struct {
    std::string_view text;
    std::size_t length;
    std::size_t first_bytes;
  } cases[] = {
      {"\xE2\x82", 1, 2},                          // cut short at the end
      {"\xE2\x82" "a", 2, 2},                      // cut short before a character
      {"\xF0\x9F\x98", 1, 3},
      {"\xC3", 1, 1},
      {"\xC0\xA0", 2, 1},                          // an overlong space
      {"\xE0\x80\x80", 3, 1},                     // an overlong NUL
      {"\xF0\x8F\xBF\xBF", 4, 1},
      {"\xED\xA0\x80", 3, 1},                     // a surrogate
      {"\xF4\x90\x80\x80", 4, 1},                // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 5, 1},           // 5-byte lead
      {"\xFC\x84\x80\x80\x80\x80", 6, 1},      // 6-byte lead
      {"\x80", 1, 1},                               // a stray continuation byte
      {"\xBF\xBF" "a", 3, 1},
  };
  for (const auto& c : cases) {
    // The bytes are not printable as they stand, so failure messages show them escaped.
    const std::string shown = ::testing::PrintToString(std::string(c.text));
    EXPECT_EQ(scalar_length(c.text), c.length) << shown;
    const Scalar first = first_scalar(c.text);
    EXPECT_EQ(first.value, U'\uFFFD') << shown;
    EXPECT_EQ(first.bytes, c.first_bytes) << shown;
    // Stepping scalar by scalar lands where byte_offset says.
    std::size_t at = 0;
    // For E2 82 followed by "a", the offsets are 0 and then 2, and the last step ends at 3, the
    // size. Were the three functions to split the bytes differently, a position taken from one
    // would be wrong for another.
    for (std::size_t k = 0; k < c.length; ++k) {
      EXPECT_EQ(byte_offset(c.text, k), at) << shown << " " << k;
      at += first_scalar(c.text.substr(at)).bytes;
    }
    EXPECT_EQ(at, c.text.size()) << shown;
    EXPECT_EQ(byte_offset(c.text, c.length), c.text.size()) << shown;
    EXPECT_FALSE(byte_offset(c.text, c.length + 1).has_value()) << shown;
  }
  Hyperlink overlong_space;
  // Plain bit arithmetic would turn these two bytes into a space. As an ill-formed sequence they
  // count as replacement characters, so the address is not blank.
  overlong_space.target = std::string("\xC0\xA0");
  EXPECT_FALSE(is_blank_url(overlong_space));
  Hyperlink spaces;
  // A space, U+0085 and U+3000, well-formed white space of one, two and three bytes, so this
  // address is blank.
  spaces.target = std::string(" \xC2\x85\xE3\x80\x80");
  EXPECT_TRUE(is_blank_url(spaces));
}

}  // namespace
}  // namespace dravo::core
