// Edit commands that fail part-way, one or more per family of handlers:
// each must leave the document, both history stacks, the revision and the
// dirty flag exactly as they were. Many fail only after they have changed
// something: a slide already rebuilt, an id already drawn, bytes already
// stored, a step of a compound already made.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/command/command_json.hpp"
#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/history.hpp"
#include "json/json.hpp"

namespace dravo::core {
namespace {

using testing::member;
using testing::summary;
// Wraps a command's JSON in the request that applies it; the result still has to go through
// request to reach a core.
constexpr auto apply = &testing::apply_request;
// Sends one JSON request to a core and gives back the reply text, which summary shortens for the
// comparisons below.
constexpr auto request = &testing::reply_to;

// Slide 1 holds a text box (2), a rectangle (3) and a table (4); slide 5 a
// rectangle whose id is `last`: the largest id a document may hold leaves
// the counter with nothing to hand out.
std::string deck(std::uint64_t last) {
  // The expected errors in the case table lean on these details. The run "Hello" has length 5, so
  // a range up to 80 is refused; the table has two rows, so a new row may go at 0, 1 or 2; layout
  // title is in use by slide 1, so it cannot be deleted; and the rectangle 3 is no placeholder.
  // Changing the deck means going through those messages again.
  return R"({"slides":[{"id":1,"layout":"title","shapes":[)"
         R"({"id":2,"name":"Text","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"auto","value":)"
         R"({"geometry":"rect","text":{"paragraphs":[{"runs":[{"text":"Hello"}]}]}}}},)"
         R"({"id":3,"name":"Box","transform":{"x":10,"y":10,"w":50,"h":50},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
         R"({"id":4,"name":"Grid","transform":{"x":0,"y":200,"w":200,"h":100},"kind":{"kind":"table","value":)"
         R"({"rows":[{"height":50},{"height":50}],"cols":[{"width":100},{"width":100}],)"
         R"("cells":[[{"text":{"paragraphs":[]}},{"text":{"paragraphs":[]}}],[{"text":{"paragraphs":[]}},{"text":{"paragraphs":[]}}]]}}}]},)"
         R"({"id":5,"layout":"blank","shapes":[{"id":)" +
         std::to_string(last) +
         R"(,"name":"Last","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]})";
}

// The first number after the fixed ids 1 to 5, so later ids are still there to hand out and a case
// fails for its own reason.
constexpr std::uint64_t kRoomy = 6;
// This is 2^53 - 1. With it on slide 5's shape, any command that needs a fresh id fails, while
// edits that need none, such as the renames made before each case, still go through.
constexpr std::uint64_t kFull = 9007199254740991;

// Builds the command from the real struct instead of handwritten JSON. substr(1) cuts the opening
// brace of the serialised payload, so that its members follow the type inside one object:
// {"slides":... turns into {"type":"insertSlides","slides":.... This needs a payload that
// serialises to an object with at least one member, since the comma is already written. The ids 40
// and 41 are not used in the deck, so the refusal comes from the numbering and not from a clash.
std::string new_slide_payload() {
  InsertSlides payload;
  Slide s;
  s.id = 40;
  Shape box;
  box.id = 41;
  box.name = "Imported";
  box.transform = {0, 0, 10, 10, 0, false, false};
  s.shapes.push_back(box);
  payload.slides.push_back(std::move(s));
  return R"({"type":"insertSlides",)" + json::to_json(payload).substr(1);
}

// One refused command and the deck it runs on. family is only a label, shown by SCOPED_TRACE when
// a check fails.
struct FailCase {
  const char* family;
  std::uint64_t last;  // the id of slide 5's shape
  std::string command;
  // Compared in full, code and message alike. An empty text skips that comparison, and the reply
  // then only has to be an error other than bad_request.
  std::string error;   // the reply's summary
};

// Everything a refused command must leave alone, held as copies, so that a later change in the
// core cannot alter the earlier snapshot.
struct State {
  std::string document;
  std::deque<DravoCommand> undo;
  std::vector<DravoCommand> redo;
  std::uint64_t revision = 0;
  bool dirty = false;
};

// The document is taken as the JSON text of a getPresentation reply, so the comparison covers what
// that reply writes out; the stacks, the revision and the dirty flag are read from the core
// directly.
State state_of(DocumentCore& core) {
  return State{member(request(core, R"({"type":"getPresentation"})"), "presentation"), core.undo, core.redo,
               core.revision, is_dirty(core)};
}

TEST(FailedEdits, LeaveDocumentHistoryAndRevisionAsTheyWere) {
  // Gives slide 5 a shape with id 3, which the rectangle on slide 1 already has. It serves two
  // cases: alone, and as the second step of a compound whose first step has already added a slide
  // that must be gone again afterwards.
  const std::string restore_with_taken_id =
      R"({"type":"restoreSlideContent","slides":[{"id":5,"layout":"blank","shapes":[)"
      R"({"id":3,"name":"Twin","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]})";
  // Each entry holds the label, the id for slide 5's shape, the command and the expected summary.
  // A kFull entry is there to run out of ids; the header and footer one needs ids for the
  // placeholders it adds. In the kRoomy entries the payload itself is at fault: moveSlide to index
  // 9 is refused because a deck of two slides takes 0 to 2. Entries with several parts put the bad
  // one last, as setTransform does with a good frame for shape 2 before the negative width for
  // shape 3, so an early change has to be undone or held back.
  const FailCase cases[] = {
      {"slides: a copy whose ids repeat a temporary id", kRoomy,
       R"({"type":"duplicateSlide","id":5,"newIds":[-1,-1]})", "err invalid_command: invalid command: temporary id -1 used twice"},
      {"slides: a new slide when no id is left", kFull, R"({"type":"addSlide","layout":"blank"})",
       "err invalid_command: invalid command: no node id is left in this document"},
      {"slides: moved past the end", kRoomy, R"({"type":"moveSlide","id":5,"toIndex":9})", "err invalid_command: invalid command: slide index 9 out of range (0..2)"},
      {"sections: starting at no slide", kRoomy, R"({"type":"addSection","name":"S","firstSlide":99})", "err invalid_command: invalid command: unknown slide NodeId(99)"},
      {"settings: an unknown custom show", kRoomy, R"({"type":"setShowSettings","settings":{"customShow":7}})", "err invalid_command: invalid command: unknown custom show 7"},
      {"restores from the page: content repeating an id", kRoomy, restore_with_taken_id,
       "err invalid_command: invalid command: node id 3 is used twice"},
      {"restores from the page: a slide repeating an id", kRoomy,
       R"({"type":"restoreSlides","slides":[[0,{"id":9,"layout":"blank","shapes":[)"
       R"({"id":2,"name":"Twin","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]]})",
       "err invalid_command: invalid command: node id 2 is used twice"},
      {"media: removing what is not stored", kRoomy, R"({"type":"removeMedia","id":99})", "err unknown_media: unknown media 99"},
      {"designs: a theme that does not exist", kRoomy,
       R"({"type":"applyTheme","theme":{"kind":"builtin","value":"nowhere"}})", "err invalid_command: invalid command: unknown theme nowhere"},
      {"layouts: removing one a slide uses", kRoomy, R"({"type":"deleteLayout","layout":"title"})", "err invalid_command: invalid command: layout title is used by slides"},
      {"placeholders: a frame of negative size", kRoomy,
       R"({"type":"addPlaceholder","target":{"kind":"layout","value":"blank"},"kind":"body","transform":{"x":0,"y":0,"w":-1,"h":4}})", "err invalid_command: invalid command: shape size must not be negative"},
      {"backgrounds: a picture of no known type", kRoomy,
       R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"","bytesBase64":"AAAA"})", "err invalid_command: invalid command: missing content type"},
      {"header and footer: every slide rebuilt, numbering runs out", kFull,
       R"({"type":"setHeaderFooter","applyTo":{"kind":"all"},"date":{"kind":"auto","value":{"format":1}},"footer":"F","slideNumber":true})",
       "err invalid_command: invalid command: no node id is left in this document"},
      {"slide setup: placeholders put back, numbering runs out", kFull, R"({"type":"resetSlide","slides":[1]})", "err invalid_command: invalid command: no node id is left in this document"},
      {"slide setup: a new layout, numbering runs out", kFull,
       R"({"type":"setSlideLayout","slide":5,"layout":"titleContent"})", "err invalid_command: invalid command: no node id is left in this document"},
      {"import: slides when no id is left", kFull, new_slide_payload(), "err invalid_command: invalid command: no node id is left in this document"},
      {"pictures: into a shape that is no placeholder", kRoomy,
       R"({"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"AAAA","placeholder":3,"newId":-1})", "err invalid_command: invalid command: shape 3 is not an empty picture or content placeholder"},
      {"pictures: no id left", kFull,
       R"({"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"AAAA","newId":-1})", "err invalid_command: invalid command: no node id is left in this document"},
      {"charts: no id left", kFull, R"({"type":"insertChart","slide":1,"kind":{"type":"pie"},"newId":-1})", "err invalid_command: invalid command: no node id is left in this document"},
      {"transitions: from an unknown slide", kRoomy, R"({"type":"applyTransitionToAll","from":99})", "err unknown_slide: unknown slide 99"},
      {"animations: inserted, then the slide check refuses it", kRoomy,
       R"({"type":"addAnimation","slide":1,"animation":{"id":0,"shape":99,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":500,"delayMs":0},"newId":-1})",
       "err invalid_command: invalid command: shape 99 is not on slide 1"},
      {"shapes: the first frame set, the second refused", kRoomy,
       R"({"type":"setTransform","shapes":[[2,{"x":5,"y":5,"w":10,"h":10}],[3,{"x":0,"y":0,"w":-1,"h":1}]]})",
       "err invalid_command: invalid command: shape size must not be negative"},
      {"shapes: a new shape numbered 0", kRoomy,
       R"({"type":"addShape","slide":1,"shape":{"id":0,"name":"Zero","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}})",
       "err invalid_command: invalid command: id 0 is not a shape id"},
      {"arrangement: a group with an unknown member", kRoomy, R"({"type":"group","shapes":[2,99],"newId":-1})", "err unknown_shape: unknown shape 99"},
      {"text: runs past the paragraph's end", kRoomy,
       R"({"type":"setRunProps","shape":2,"paragraph":0,"from":3,"to":80,"patch":{"bold":true}})", "err bad_offset: paragraph 0 range 3..80 out of range (length 5) in shape 2"},
      {"tables: a row past the last", kRoomy, R"({"type":"insertTableRow","shape":4,"index":9})", "err invalid_command: invalid command: row index 9 out of range 0..=2"},
      {"geometry: an adjust value the preset lacks", kRoomy,
       R"({"type":"setGeometry","shapes":[3],"geometry":"roundRect","adjust":{"foo":1}})", "err invalid_command: invalid command: roundRect has no adjust value foo"},
      {"compound: the second step fails", kRoomy,
       R"({"type":"compound","commands":[{"type":"setName","shape":2,"name":"X"},{"type":"setName","shape":99,"name":"Y"}]})",
       "err unknown_shape: unknown shape 99"},
      {"compound: a slide added, then a page restore refused", kRoomy,
       R"({"type":"compound","commands":[{"type":"addSlide","layout":"blank","newIds":[-1]},)" +
           restore_with_taken_id + "]}",
       "err invalid_command: invalid command: node id 3 is used twice"},
  };
  // Every case gets a core and a deck of its own, so nothing carries over. A failing ASSERT leaves
  // the whole test and skips the remaining cases, while a failing EXPECT lets them run.
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.family);
    DocumentCore core;
    const std::string loaded = request(core, R"({"type":"load","presentation":)" + deck(c.last) + "}");
    ASSERT_EQ(summary(loaded).substr(0, 5), "rev=1") << loaded;
    // A history in both directions: two edits, one of them undone.
    ASSERT_EQ(summary(request(core, apply(R"({"type":"setName","shape":2,"name":"One"})"))).substr(0, 5), "rev=2");
    ASSERT_EQ(summary(request(core, apply(R"({"type":"setName","shape":3,"name":"Two"})"))).substr(0, 5), "rev=3");
    // An undo counts the revision up, not back, hence 4. One rename is now left to undo and one to
    // redo. With an empty redo stack, a refused command that wrongly cleared it would go
    // unnoticed.
    ASSERT_EQ(summary(request(core, R"({"type":"undo"})")).substr(0, 5), "rev=4");
    const State before = state_of(core);

    const std::string reply = request(core, apply(c.command));
    const std::string got = summary(reply);
    // A command that succeeded would make the comparisons below meaningless, so the case stops
    // here.
    ASSERT_TRUE(got.starts_with("err ")) << reply.substr(0, 300);
    // A request turned away before any handler ran would also leave everything untouched, and the
    // case would pass without testing anything.
    EXPECT_FALSE(got.starts_with("err bad_request")) << "the command did not reach its handler: " << got;
    if (!c.error.empty()) {
      EXPECT_EQ(got, c.error);
    }

    const State after = state_of(core);
    EXPECT_EQ(after.document, before.document);
    // The stacks are compared command by command, so an entry replaced by another is noticed even
    // when the sizes agree.
    EXPECT_TRUE(after.undo == before.undo);
    EXPECT_TRUE(after.redo == before.redo);
    // Both are 4, and the redo that follows therefore answers with 5. It also shows that the kept
    // redo entry can still be applied to the document.
    EXPECT_EQ(after.revision, before.revision);
    EXPECT_EQ(after.dirty, before.dirty);
    // The history still works on the document as it stands.
    EXPECT_EQ(summary(request(core, R"({"type":"redo"})")).substr(0, 5), "rev=5");
  }
}

}  // namespace
}  // namespace dravo::core
