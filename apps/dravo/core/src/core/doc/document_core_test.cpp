// The document core through its one entry, request text in, reply text out:
// the replies of a fresh core, the history's flags and revision step by
// step, the saved point and the write it follows, change recording with the
// repairs of sections and custom shows, and the whole-document requests.
#include "core/doc/document_core.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/command/command_json.hpp"
#include "core/command/dravo_command_make.hpp"
#include "core/doc/core_test_support.hpp"
#include "core/doc/execute.hpp"
#include "core/doc/history.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::core {
namespace {

using testing::array_items;
using testing::JsonPackageIo;
using testing::member;
using testing::summary;
using testing::test_dispatch;

// One request and the summary expected of its reply. In a summary such as "rev=5 undo=1 redo=0
// dirty=1", undo and redo are flags for whether a step is possible, not the depths of the stacks.
struct Step {
  std::string request;
  std::string want;  // the reply's summary
};

// All steps run on the same core, so each expectation rests on the steps before it. A mismatch
// does not stop the script: look at the first step reported, as later ones may only follow from
// it.
void run_script(DocumentCore& core, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string reply = handle_request(core, steps[i].request).reply;
    EXPECT_EQ(summary(reply), steps[i].want) << "step " << i << ": " << steps[i].request;
  }
}

// The name is pasted in without escaping, so it must hold no quote or backslash.
std::string rename(std::uint64_t shape, std::string_view name) {
  return R"({"type":"apply","command":{"type":"setName","shape":)" + std::to_string(shape) + R"(,"name":")" +
         std::string(name) + R"("}})";
}

// What a core at revision 0 sends when nothing changed. Parts such as sections and theme are left
// out of a patch that does not touch them, while the members listed here are there even when
// empty.
const std::string kEmptyEnvelopeAt0 =
    R"({"revision":0,"patch":{"slidesOrder":null,"slides":[],"deletedSlides":[],"idMap":[],"slideSize":null,"info":null},"canUndo":false,"canRedo":false,"dirty":false})";

// Compares whole reply texts, so the order of members counts too. All cases share one core and
// must leave it at revision 0. White space after a request is accepted, but other text is not:
// {"type":"documentState"} takes 24 columns, so the x after the space is reported at column 26.
// The text "e30=" decodes and gets as far as the missing reader, while "e30" is refused before it
// for its length of 3.
TEST(FreshCore, AnswersExactly) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"documentState"})", R"({"ok":{"type":"documentState","dirty":false,"revision":0,"name":null}})"},
      {R"({"type":"undo"})", R"({"ok":{"type":"patch","envelope":)" + kEmptyEnvelopeAt0 + "}}"},
      {R"({"type":"redo"}  )" "\r\n\t", R"({"ok":{"type":"patch","envelope":)" + kEmptyEnvelopeAt0 + "}}"},
      {R"({"type":"getMedia","id":4})", R"({"err":{"code":"unknown_media","message":"unknown media 4"}})"},
      {R"({"type":"shapePaths","queries":[]})", R"({"ok":{"type":"shapePaths","shapes":[]}})"},
      {R"({"type":"shapePaths","queries":[{"kind":{"kind":"connector","value":{"kind":"elbow"}},"w":100,"h":50}]})",
       R"({"ok":{"type":"shapePaths","shapes":[{"paths":[{"fill":false,"stroke":true,"commands":[{"kind":"moveTo","x":0.0,"y":0.0},{"kind":"lineTo","x":50.0,"y":0.0},{"kind":"lineTo","x":50.0,"y":50.0},{"kind":"lineTo","x":100.0,"y":50.0}],"darken":0.0}],"sites":[],"textRect":{"l":0.0,"t":0.0,"r":100.0,"b":50.0}}]}})"},
      {R"({"type":"markSaved"})", R"({"ok":{"type":"documentState","dirty":false,"revision":0,"name":null}})"},
      {R"({"type":"documentState"} x)", R"({"err":{"code":"bad_request","message":"trailing characters at line 1 column 26"}})"},
      {R"({"type":"apply","command":{"type":"setName","shape":99,"name":"x"}})",
       R"({"err":{"code":"unknown_shape","message":"unknown shape 99"}})"},
      {R"({"type":"openPptx","bytesBase64":"e30=","name":"a.pptx"})",
       R"({"err":{"code":"invalid_file","message":"cannot read .pptx: the PPTX reader is not available"}})"},
      {R"({"type":"openPptx","bytesBase64":"e30","name":"a.pptx"})",
       R"({"err":{"code":"bad_request","message":"invalid base64: base64 length 3 is not a multiple of 4"}})"},
      {R"({"type":"savePptx"})",
       R"({"err":{"code":"internal","message":"cannot write .pptx: the PPTX writer is not available"}})"},
      {R"({"type":"saveTheme"})", R"({"err":{"code":"internal","message":"the theme writer is not available"}})"},
  };
  // Without a package reader and writer.
  DocumentCore core(CoreServices{&unavailable_package_io(), &apply_edit_command});
  for (const auto& [request, want] : cases) {
    HandledRequest r = handle_request(core, request);
    EXPECT_EQ(r.reply, want) << request;
  }
  // Nothing above changed the document.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");
}

// The kind says what was asked, not whether it worked: a fresh core has no media 4, so that reply
// is an error, yet the kind is getMedia. Only a request that cannot be read, like the unknown
// type, has none. The second request shows that the array form is read as well.
TEST(FreshCore, GivesTheRequestKindOnlyForReadableRequests) {
  DocumentCore core;
  EXPECT_EQ(handle_request(core, R"({"type":"getThemes"})").kind, RequestKind::getThemes);
  EXPECT_EQ(handle_request(core, R"(["newPresentation"])").kind, RequestKind::newPresentation);
  EXPECT_EQ(handle_request(core, R"({"type":"getMedia","id":4})").kind, RequestKind::getMedia);
  EXPECT_EQ(handle_request(core, R"({"type":"nope"})").kind, std::nullopt);
}

TEST(FreshCore, ThemesComeInTheirFixedOrder) {
  DocumentCore core;
  const std::string reply = handle_request(core, R"({"type":"getThemes"})").reply;
  // Fatal, since the scan below makes sense only on a themes reply. The message is cut to 80
  // characters because the whole list is long.
  ASSERT_TRUE(reply.starts_with(R"({"ok":{"type":"themes","themes":[{"id":"office","theme":{)")) << reply.substr(0, 80);
  std::vector<std::string> ids;
  // The pattern is 7 characters long, so an id starts at at + 7 and runs to the next quote. The
  // pattern ends in a quote, so objects with a numeric id do not match. The ++at moves past the
  // match just handled; without it the search would find the same one for ever.
  for (std::size_t at = 0; (at = reply.find(R"({"id":")", at)) != std::string::npos; ++at)
    ids.push_back(reply.substr(at + 7, reply.find('"', at + 7) - at - 7));
  EXPECT_EQ(ids, (std::vector<std::string>{"office", "harbor", "meadow", "ember", "basalt", "orchard", "lagoon",
                                           "sandstone"}));
}

// The second query uses the array form and the others the object form, so both readings are
// covered in one request.
TEST(FreshCore, ShapePathsAnswerOneEntryPerQueryWithCubicsInPlaceOfArcs) {
  DocumentCore core;
  const std::string reply = handle_request(core, R"({"type":"shapePaths","queries":[
      {"kind":{"kind":"preset","value":"roundRect"},"w":100,"h":50},
      [{"kind":"preset","value":"rect"},100,50],
      {"kind":{"kind":"preset","value":"roundRect"},"w":100,"h":50,"adjust":{"adj":40000}},
      {"kind":{"kind":"preset","value":"roundRect"},"w":100,"h":50}]})").reply;
  const std::vector<std::string> shapes = array_items(member(reply, "shapes"));
  // Fatal, because the checks below index the entries.
  ASSERT_EQ(shapes.size(), 4u) << reply;
  // The first and last queries are the same, with a differently adjusted one between them: an
  // outline must not depend on the queries answered before it.
  EXPECT_EQ(shapes[0], shapes[3]);
  EXPECT_NE(shapes[0], shapes[2]);  // other adjust values, another outline
  // Searched in the whole reply, so no entry may hold an arc; the rounded corners of the first one
  // must then show up as cubics.
  EXPECT_EQ(reply.find("arcTo"), std::string::npos);
  EXPECT_NE(shapes[0].find("cubicTo"), std::string::npos);
  EXPECT_NE(shapes[0].find(R"("handles":[)"), std::string::npos);
  // A rectangle: the frame is its text rectangle, its sites end with the centre.
  EXPECT_NE(shapes[1].find(R"({"x":50.0,"y":25.0,"angleDeg":0.0}],"textRect":{"l":0.0,"t":0.0,"r":100.0,"b":50.0})"),
            std::string::npos)
      << shapes[1];
  // Answering shapePaths has no error of its own, so these refusals come from reading the request:
  // a fractional adjust value here, a bends count of 256 below. The first 16 characters are
  // exactly "err bad_request:", which leaves the wording of the message open.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"shapePaths","queries":[[{"kind":"preset","value":"rect"},1,1,{"adj":1.5}]]})").reply)
                .substr(0, 16),
            "err bad_request:");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"shapePaths","queries":[{"kind":{"kind":"connector","value":{"kind":"elbow","bends":256}},"w":1,"h":1}]})").reply)
                .substr(0, 16),
            "err bad_request:");
}

// JSON has no infinity or NaN. The sides are finite, but a double ends near 1.8e308, so merely
// adding the two gives infinity. The reply must still be a normal "ok" one with neither word in
// it.
TEST(FreshCore, NotFiniteNumbersAreWrittenAsNull) {
  DocumentCore core;
  const std::string reply =
      handle_request(core, R"({"type":"shapePaths","queries":[[{"kind":"preset","value":"ellipse"},1e308,1e308]]})").reply;
  EXPECT_TRUE(reply.starts_with(R"({"ok":)")) << reply.substr(0, 200);
  EXPECT_EQ(reply.find("inf"), std::string::npos);
  EXPECT_EQ(reply.find("nan"), std::string::npos);
}

// The flags and the revision after each step of a history script.
TEST(History, FlagsAndRevisionStepByStep) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  // The saved point is an undo depth. Renames a, b and c stand at depths 1, 2 and 3 when markSaved
  // comes, so any step away from 3 is dirty. Two undos lead to depth 1, and rename d then drops
  // the redo entries that led back to 3: from there no undo or redo is clean until the next
  // markSaved, at depth 2. Undo and redo raise the revision like edits do; failing commands, empty
  // steps and markSaved do not.
  run_script(core, {
                       {rename(2, "a"), "rev=1 undo=1 redo=0 dirty=1"},
                       {R"({"type":"undo"})", "rev=2 undo=0 redo=1 dirty=0"},
                       {R"({"type":"redo"})", "rev=3 undo=1 redo=0 dirty=1"},
                       {R"({"type":"redo"})", "rev=3 undo=1 redo=0 dirty=1"},  // nothing to redo
                       {rename(2, "b"), "rev=4 undo=1 redo=0 dirty=1"},
                       {rename(3, "c"), "rev=5 undo=1 redo=0 dirty=1"},
                       // Saved at depth 3: one undo makes it dirty, the redo clean again.
                       {R"({"type":"markSaved"})", "rev=5 dirty=0 name=null"},
                       {R"({"type":"undo"})", "rev=6 undo=1 redo=1 dirty=1"},
                       {R"({"type":"redo"})", "rev=7 undo=1 redo=0 dirty=0"},
                       // A failing command changes nothing.
                       {rename(2, "!x"), "err invalid_command: invalid command: refused"},
                       {rename(42, "x"), "err unknown_shape: unknown shape 42"},
                       {R"({"type":"documentState"})", "rev=7 dirty=0 name=null"},
                       // Undo twice (depth 1) and edit: the saved point is lost for good.
                       {R"({"type":"undo"})", "rev=8 undo=1 redo=1 dirty=1"},
                       {R"({"type":"undo"})", "rev=9 undo=1 redo=1 dirty=1"},
                       {rename(2, "d"), "rev=10 undo=1 redo=0 dirty=1"},
                       {R"({"type":"undo"})", "rev=11 undo=1 redo=1 dirty=1"},
                       {R"({"type":"undo"})", "rev=12 undo=0 redo=1 dirty=1"},
                       {R"({"type":"redo"})", "rev=13 undo=1 redo=1 dirty=1"},
                       {R"({"type":"redo"})", "rev=14 undo=1 redo=0 dirty=1"},
                       // A name given once stays through a markSaved without one.
                       {R"({"type":"markSaved","name":"deck"})", "rev=14 dirty=0 name=deck"},
                       {R"({"type":"markSaved"})", "rev=14 dirty=0 name=deck"},
                       {rename(2, "e"), "rev=15 undo=1 redo=0 dirty=1"},
                       // Installing a document empties both stacks and counts as saved.
                       {R"({"type":"undo"})", "rev=16 undo=1 redo=1 dirty=0"},
                       {R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"blank"}]}})",
                        "rev=17 undo=0 redo=0 dirty=0"},
                       {R"({"type":"documentState"})", "rev=17 dirty=0 name=null"},
                       {R"({"type":"undo"})", "rev=17 undo=0 redo=0 dirty=0"},
                       {R"({"type":"newPresentation"})", "rev=18 undo=0 redo=0 dirty=0"},
                   });
}

TEST(History, AnUndoWhoseEntryFailsStaysOnTop) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  // The inverse of renaming a shape called "!old" is refused.
  core.document.presentation.slides[0].shapes[0].name = "!old";
  // The name is set directly in the document above because a request with a leading "!" would
  // itself be refused. Undoing "other" works; the next undo would have to write "!old" and fails,
  // and the revision stays at 3.
  run_script(core, {{rename(2, "new"), "rev=1 undo=1 redo=0 dirty=1"},
                    {rename(3, "other"), "rev=2 undo=1 redo=0 dirty=1"},
                    {R"({"type":"undo"})", "rev=3 undo=1 redo=1 dirty=1"},
                    {R"({"type":"undo"})", "err invalid_command: invalid command: refused"},
                    {R"({"type":"documentState"})", "rev=3 dirty=1 name=null"}});
  // Fatal, since back() on an empty deque is undefined. The refused entry must still be there,
  // unchanged, and the redo stack must hold only the undone "other".
  ASSERT_EQ(core.undo.size(), 1u);
  EXPECT_EQ(core.undo.back(), make_command(SetName{2, "!old"}));
  EXPECT_EQ(core.redo.size(), 1u);
  EXPECT_EQ(core.document.presentation.slides[0].shapes[0].name, "new");
}

// A compound whose step fails takes back the steps before it; an inverse
// failing there is reported, since it leaves the document changed.
TEST(History, ARollbackMeetingAFailingInverseIsReported) {
  // Shape 2 exists and shape 42 does not, so the first step is done and then has to be taken back
  // when the second fails.
  const auto compound = read_dravo_command_text(
      R"({"type":"compound","commands":[{"type":"setName","shape":2,"name":"new"},{"type":"setName","shape":42,"name":"x"}]})");
  ASSERT_TRUE(compound.has_value());
  // Taking the step back means writing the old name again. That works for "old" and is refused for
  // "!old", so the two runs cover a rollback that succeeds and one that fails.
  for (const std::string_view old : {"old", "!old"}) {
    DocumentCore core;
    Presentation& p = core.document.presentation;
    p.slides[0].shapes[0].name = std::string(old);
    ChangeRecorder recorder;
    // Called directly and not through a request, because the rollback flag is on the recorder.
    const auto result = apply_recorded(p, *compound, recorder, &test_dispatch);
    ASSERT_FALSE(result.has_value());
    // The error is the one that stopped the compound, also when the rollback fails after it.
    EXPECT_EQ(core_error_text(result.error()), "unknown shape 42");
    const bool refused = old.starts_with("!");
    EXPECT_EQ(recorder.rollback_failed, refused) << old;
    // After a failed rollback the shape keeps "new", the name from the step that could not be
    // taken back.
    EXPECT_EQ(p.slides[0].shapes[0].name, refused ? std::string_view("new") : old);
  }
}

// A dispatcher normally returns the inverse command or an error; this one leaves by an exception,
// which only the outermost level of the core catches.
std::expected<DravoCommand, CoreError> throwing_dispatch(Presentation&, const DravoCommand&, ChangeRecorder&) {
  throw std::runtime_error("handler threw");
}

// The exception passes through the apply before anything is put on the undo stack or counted, so
// the core still reports revision 0 and clean. The kind is known because it is set before the
// answer runs.
TEST(History, AnExceptionBecomesAnInternalReplyAndRecordsNothing) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &throwing_dispatch});
  const HandledRequest r = handle_request(core, rename(2, "x"));
  EXPECT_EQ(r.reply, R"({"err":{"code":"internal","message":"handler threw"}})");
  EXPECT_EQ(r.kind, RequestKind::apply);
  EXPECT_TRUE(core.undo.empty());
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");
}

// Applies `n` renames in a row.
void apply_renames(DocumentCore& core, int n) {
  // Each rename gets its own name, n0, n1 and so on. The first four characters tell success,
  // "rev=", from failure, "err ". A fatal failure here returns from this helper only, and the
  // calling test goes on.
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(summary(handle_request(core, rename(2, "n" + std::to_string(i))).reply).substr(0, 4), "rev=");
}

TEST(History, The201stEditDropsTheOldestEntryAndMovesTheSavedPoint) {
  {
    // Saved at depth 5, then 196 more edits make 201 entries. The limit of 200 drops the oldest,
    // so every depth moves down by one and the saved point becomes 4. Undoing 196 times leads from
    // 200 to 4, which must be clean, at revision 201 + 196 = 397.
    DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
    apply_renames(core, 5);
    handle_request(core, R"({"type":"markSaved"})");
    apply_renames(core, 196);
    EXPECT_EQ(core.undo.size(), 200u);
    EXPECT_EQ(core.saved_depth, 4u);
    for (int i = 0; i < 196; ++i) handle_request(core, R"({"type":"undo"})");
    EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=397 dirty=0 name=null");
  }
  {
    // Here the saved point is the start, depth 0, and the 201st edit drops the entry that led back
    // to it. After 200 undos the stack is empty but the document is still dirty, as the first
    // rename can no longer be undone. The extra undo finds nothing, so the revision stays at 201 +
    // 200 = 401.
    DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
    apply_renames(core, 201);
    EXPECT_EQ(core.undo.size(), 200u);
    for (int i = 0; i < 200; ++i)
      EXPECT_EQ(summary(handle_request(core, R"({"type":"undo"})").reply).substr(0, 1), "r");
    EXPECT_EQ(summary(handle_request(core, R"({"type":"undo"})").reply), "rev=401 undo=0 redo=1 dirty=1");
    EXPECT_EQ(core.redo.size(), 200u);
  }
}

// "markSaved" follows the write of the file that "savePptx" produced: it
// marks the document as it was when written, not as it is when the page
// reports the write done.
TEST(SavedPoint, MarkSavedInstallsThePointOfTheLastWrite) {
  // Declared before the core, which only points to it, so that it is destroyed after the core.
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &test_dispatch});
  const std::string save = R"({"type":"savePptx"})";
  // The depths explain the flags. The first write is noted at depth 0, so marking it after rename
  // a leaves depth 1 dirty. The second write and mark make depth 1 the saved point. Rename b is
  // written at depth 2: the undo back to 1 is clean because the mark has not come yet, and after
  // the redo the mark moves the point to 2. The last write, also at 2, is lost when rename c takes
  // the place of b, so its mark leaves the document dirty.
  run_script(core, {
                       // An edit made while the file was being written stays unsaved.
                       {save, R"({"ok":{"type":"saved","bytesBase64":"UFBUWA==","suggestedName":"Untitled.pptx"}})"},
                       {rename(2, "a"), "rev=1 undo=1 redo=0 dirty=1"},
                       {R"({"type":"markSaved","name":"deck.pptx"})", "rev=1 dirty=1 name=deck.pptx"},
                       // Written and marked with nothing between: clean.
                       {save, R"({"ok":{"type":"saved","bytesBase64":"UFBUWA==","suggestedName":"deck.pptx"}})"},
                       {R"({"type":"markSaved"})", "rev=1 dirty=0 name=deck.pptx"},
                       // The point moves with the history: undone and redone meanwhile.
                       {rename(2, "b"), "rev=2 undo=1 redo=0 dirty=1"},
                       {save, R"({"ok":{"type":"saved","bytesBase64":"UFBUWA==","suggestedName":"deck.pptx"}})"},
                       {R"({"type":"undo"})", "rev=3 undo=1 redo=1 dirty=0"},
                       {R"({"type":"redo"})", "rev=4 undo=1 redo=0 dirty=1"},
                       {R"({"type":"markSaved"})", "rev=4 dirty=0 name=deck.pptx"},
                       // Undone and replaced by another edit meanwhile: the written state is gone.
                       {save, R"({"ok":{"type":"saved","bytesBase64":"UFBUWA==","suggestedName":"deck.pptx"}})"},
                       {R"({"type":"undo"})", "rev=5 undo=1 redo=1 dirty=1"},
                       {rename(2, "c"), "rev=6 undo=1 redo=0 dirty=1"},
                       {R"({"type":"markSaved"})", "rev=6 dirty=1 name=deck.pptx"},
                       // Without a write since the last mark, the current depth is marked.
                       {R"({"type":"markSaved"})", "rev=6 dirty=0 name=deck.pptx"},
                       // A write that failed records nothing.
                       {rename(2, "d"), "rev=7 undo=1 redo=0 dirty=1"},
                   });
  // The core sees this change because it holds a pointer to the io and not a copy. The failed
  // write notes nothing, so the markSaved after it marks the current depth and the reply is clean.
  io.fail_writes = true;
  run_script(core, {{save, "err internal: cannot write .pptx: disk full"},
                    {R"({"type":"markSaved"})", "rev=7 dirty=0 name=deck.pptx"}});
}

// The written point follows the same rule as the saved one. It is noted at depth 0 and falls off
// when the 201st edit drops the oldest entry, so the mark that follows must not make the document
// clean.
TEST(SavedPoint, TrimmingPastTheWrittenPointLosesIt) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &test_dispatch});
  handle_request(core, R"({"type":"savePptx"})");
  apply_renames(core, 201);
  EXPECT_EQ(summary(handle_request(core, R"({"type":"markSaved"})").reply), "rev=201 dirty=1 name=null");
  // Back at the bottom of the stack the document has the first rename still in it, not the written
  // state, so depth 0 must not pass for saved. The revision is 201 + 200 = 401.
  for (int i = 0; i < 200; ++i) handle_request(core, R"({"type":"undo"})");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=401 dirty=1 name=null");
}

// Three slides in two sections and a custom show of the last two, which
// the show settings select.
const std::string kThreeSlides =
    R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"title"},{"id":2,"layout":"blank"},{"id":3,"layout":"blank"}],)"
    R"("sections":[{"name":"A","slideIds":[1,2]},{"name":"B","slideIds":[3]}],)"
    R"("customShows":[{"id":7,"name":"Short","slideIds":[2,3]}],"showSettings":{"customShow":7}}})";

TEST(ChangeRecording, OneRenamedShapeSendsItsSlideAlone) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  handle_request(core, kThreeSlides);
  const std::string reply = handle_request(core, rename(2, "x")).reply;
  // This presentation lists no shapes, and loading adds none for the layouts, so shape 2 does not
  // exist. The load that follows brings a shape of its own, with id 5.
  EXPECT_EQ(summary(reply), "err unknown_shape: unknown shape 2");
  handle_request(core, R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"title","shapes":[)"
                       R"({"id":5,"name":"R","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]},)"
                       R"({"id":2,"layout":"blank"}]}})");
  const std::string ok = handle_request(core, rename(5, "x")).reply;
  // There are two ways to say unchanged: these members are always sent, as null or an empty list,
  // while sections and theme are left out, for which member gives an empty string.
  EXPECT_EQ(member(ok, "envelope.patch.slidesOrder"), "null");
  EXPECT_EQ(member(ok, "envelope.patch.deletedSlides"), "[]");
  EXPECT_EQ(member(ok, "envelope.patch.idMap"), "[]");
  EXPECT_EQ(member(ok, "envelope.patch.slideSize"), "null");
  EXPECT_EQ(member(ok, "envelope.patch.info"), "null");
  EXPECT_EQ(member(ok, "envelope.patch.sections"), "");
  EXPECT_EQ(member(ok, "envelope.patch.theme"), "");
  const std::string slides = member(ok, "envelope.patch.slides");
  // Slide 1 is sent whole with the new name in it, and slide 2, which did not change, is not sent.
  EXPECT_TRUE(slides.starts_with(R"([{"id":1,)")) << slides;
  EXPECT_NE(slides.find(R"("name":"x")"), std::string::npos);
  EXPECT_EQ(slides.find(R"({"id":2,)"), std::string::npos);
}

TEST(ChangeRecording, DeletingASlideRepairsSectionsAndCustomShowsAndUndoPutsThemBack) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  ASSERT_EQ(summary(handle_request(core, kThreeSlides).reply), "rev=1 undo=0 redo=0 dirty=0");
  // The whole document as text, the measure for both undos below: slides, sections, shows and show
  // settings must all come back.
  const std::string before = member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation");

  const std::string del = handle_request(core, R"({"type":"apply","command":{"type":"deleteSlides","ids":[2]}})").reply;
  EXPECT_EQ(member(del, "envelope.patch.deletedSlides"), "[2]");
  EXPECT_EQ(member(del, "envelope.patch.slidesOrder"), "[1,3]");
  // The slides that remain have only moved, so the new order is enough and none is sent again.
  EXPECT_EQ(member(del, "envelope.patch.slides"), "[]");
  // Nobody asked for this change: the deletion takes slide 2 out of section A and out of the show,
  // and the patch must carry both or the page would keep naming a slide that is gone.
  EXPECT_EQ(member(del, "envelope.patch.sections"), R"([{"name":"A","slideIds":[1]},{"name":"B","slideIds":[3]}])");
  EXPECT_EQ(member(del, "envelope.patch.customShows"), R"([{"id":7,"name":"Short","slideIds":[3]}])");
  EXPECT_EQ(member(del, "envelope.patch.showSettings"), "");  // the show still exists

  const std::string undo = handle_request(core, R"({"type":"undo"})").reply;
  EXPECT_EQ(member(undo, "envelope.patch.slidesOrder"), "[1,2,3]");
  // The page dropped slide 2 at the deletion, so the undo has to send its content and not just the
  // order.
  EXPECT_TRUE(member(undo, "envelope.patch.slides").starts_with(R"([{"id":2,)"));
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
  // Load, deletion, undo and redo make revision 4. The redo deletes the slide a second time and
  // must record the repairs again, or the undo after it could not restore the sections.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"redo"})").reply), "rev=4 undo=1 redo=0 dirty=1");
  EXPECT_EQ(member(handle_request(core, R"({"type":"undo"})").reply, "envelope.patch.sections"),
            R"([{"name":"A","slideIds":[1,2]},{"name":"B","slideIds":[3]}])");
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
}

TEST(ChangeRecording, ACustomShowNamingMissingSlidesLosesThemOnLoadSoEditsStillUndo) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  handle_request(core,
                 R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"title"},{"id":2,"layout":"blank"}],)"
                 R"("customShows":[{"id":7,"name":"Short","slideIds":[2,99,1]},{"id":8,"name":"Gone","slideIds":[98]}],)"
                 R"("showSettings":{"customShow":8}}})");
  const std::string state = handle_request(core, R"({"type":"getPresentation"})").reply;
  // Slides 98 and 99 do not exist, so their ids go while the order of the others, 2 before 1, is
  // kept. Show 8 stays although nothing is left in it.
  EXPECT_EQ(member(state, "presentation.customShows"), R"([{"id":7,"name":"Short","slideIds":[2,1]},{"id":8,"name":"Gone","slideIds":[]}])");
  // Taken after the load's own repair, since that is the state an undo can lead back to.
  const std::string loaded = member(state, "presentation");

  EXPECT_EQ(summary(handle_request(core, R"({"type":"apply","command":{"type":"deleteSlides","ids":[2]}})").reply),
            "rev=2 undo=1 redo=0 dirty=1");
  // The undo leads to depth 0, where the load put the saved point, so the document is clean again
  // although the revision went on to 3.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"undo"})").reply), "rev=3 undo=0 redo=1 dirty=0");
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), loaded);
}

TEST(ChangeRecording, ACompoundRollsBackWhenOnePartFailsAndUndoesInReverse) {
  DocumentCore core(CoreServices{&unavailable_package_io(), &test_dispatch});
  const std::string before = member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation");
  const std::string failing =
      R"({"type":"apply","command":{"type":"compound","commands":[{"type":"setName","shape":2,"name":"a"},{"type":"setName","shape":99,"name":"b"}]}})";
  // The first rename had already been done when shape 99 was not found. The document text must be
  // as before, and the revision and dirty flag must show no trace of the attempt.
  EXPECT_EQ(summary(handle_request(core, failing).reply), "err unknown_shape: unknown shape 99");
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");

  const std::string both =
      R"({"type":"apply","command":{"type":"compound","commands":[{"type":"setName","shape":2,"name":"a"},{"type":"setName","shape":2,"name":"b"}]}})";
  // Two commands in one compound count as one edit: one revision and one entry to undo.
  EXPECT_EQ(summary(handle_request(core, both).reply), "rev=1 undo=1 redo=0 dirty=1");
  ASSERT_EQ(core.undo.size(), 1u);
  // Points into the entry on the undo stack, so it may not be used after the undo below, which
  // takes that entry off.
  const auto* inverse = std::get_if<Compound>(&core.undo.back());
  ASSERT_NE(inverse, nullptr);
  ASSERT_EQ(inverse->commands.size(), 2u);
  // The inverses stand in the reverse order of the edits: first b back to a, then a back to the
  // shape's first name, "Title 2". Run the other way round they would leave the shape named "a".
  EXPECT_EQ(inverse->commands[0], make_command(SetName{2, "a"}));
  EXPECT_EQ(inverse->commands[1], make_command(SetName{2, "Title 2"}));
  handle_request(core, R"({"type":"undo"})");
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
}

}  // namespace
}  // namespace dravo::core
