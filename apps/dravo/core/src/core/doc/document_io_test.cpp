// Whole documents in and out of the core: the file names it suggests, the
// date texts it hands the writer, the view values a save writes; opening,
// peeking, saving and the recovery round trip through the requests, with a
// package reader and writer that take and give JSON.
#include "core/doc/document_io.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/history.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::core {
namespace {

using testing::JsonPackageIo;
using testing::member;
using testing::summary;

// Covers each branch of the name rule. "pptx" has no dot and so gets the extension added, while
// ".pptx" already ends with it. "draft 1.2 final" is cut at its last dot although no file
// extension follows, which gives "draft 1.pptx".
TEST(SuggestedName, Table) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "Untitled.pptx"},   {"", "Untitled.pptx"},
      {"Deck.PPTX", "Deck.PPTX"},        {"deck.pPtX", "deck.pPtX"},
      {"summary", "summary.pptx"},       {".pptx", ".pptx"},
      {"draft 1.2 final", "draft 1.pptx"}, {"Quarterly.key", "Quarterly.pptx"},
      {"a.b.c", "a.b.pptx"},             {"pptx", "pptx.pptx"},
      {"x.", "x.pptx"},
  };
  // The input is printed on failure, because the table runs through one shared assertion.
  for (const auto& [name, want] : cases) EXPECT_EQ(suggested_pptx_name(name), want) << name.value_or("(none)");
}

TEST(SuggestedName, ThemePackages) {
  EXPECT_EQ(suggested_theme_name("  Ocean  "), "Ocean.thmx");
  // Mixes white space of one, two and three bytes: a tab and U+3000 in front, a no-break space and
  // a newline behind. Trimming has to go on until neither end matches, and the space inside the
  // name must survive.
  EXPECT_EQ(suggested_theme_name("\t\xE3\x80\x80Ocean Deep\xC2\xA0\n"), "Ocean Deep.thmx");
  EXPECT_EQ(suggested_theme_name(""), "Theme.thmx");
  // White space alone trims down to nothing and takes the same fallback as an empty name.
  EXPECT_EQ(suggested_theme_name("   "), "Theme.thmx");
}

TEST(DateTexts, KeysAreFormatNumbersAndTheLastKeyInByteOrderWins) {
  using Map = std::map<std::uint8_t, std::string>;
  // "+07" and "7" both name 7. '+' sorts before the digits, so "b" is stored first and "a"
  // replaces it. The other keys are out of range, signed with a minus, not digits, or empty.
  EXPECT_EQ(date_texts_by_number({{"7", "a"}, {"+07", "b"}, {"300", "c"}, {"-1", "d"}, {"x", "e"}, {"", "f"}}),
            (Map{{7, "a"}}));
  EXPECT_EQ(date_texts_by_number({{"0", "a"}, {"x", "b"}, {"300", "c"}, {"+2", "d"}}), (Map{{0, "a"}, {2, "d"}}));
  // Edges of the key rule: a sign without digits is refused, 255 is the last number kept, and
  // sixteen digits are fine when the leading ones are zeros. "1 " fails on its trailing space, and
  // the last key fails because its digit is not an ASCII one.
  EXPECT_EQ(date_texts_by_number({{"+", "a"}, {"-", "b"}, {"255", "c"}, {"256", "d"}, {"0000000000000013", "e"},
                                  {"1 ", "f"}, {"٣", "g"}}),
            (Map{{13, "e"}, {255, "c"}}));
  EXPECT_EQ(date_texts_by_number({}), Map{});
}


// Builds a request whose package bytes are the given JSON, which is what the JsonPackageIo reader
// takes. The name is pasted in without escaping, so it must not hold quotes or backslashes; it is
// left out for request types other than openPptx.
std::string open_request(std::string_view json, std::string_view name, std::string_view type = "openPptx") {
  std::string out = R"({"type":")" + std::string(type) + R"(","bytesBase64":")" + base64_encode(json) + "\"";
  if (type == "openPptx") out += R"(,"name":")" + std::string(name) + "\"";
  return out + "}";
}

// Follows the view values through a run of saves on one core. The saves build on each other: a
// value the later request omits is expected to be the one an earlier save left, so the order of
// the steps matters.
TEST(SaveRequest, ViewValuesAreClampedAndWrittenWithoutAnEdit) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  core.document.presentation.view.zoom = 75;
  // Each number sent lies outside its range: zoom 5 is raised to 10, sorterZoom 1000 is lowered to
  // 400 and restoredLeft 250000 is capped at 100000. The zoom of 75 set above must not survive.
  const std::string saved = handle_request(core, R"({"type":"savePptx","lastView":"slideSorter","viewState":{"zoom":5,"sorterZoom":1000,"restoredLeft":250000}})").reply;
  EXPECT_EQ(saved, R"({"ok":{"type":"saved","bytesBase64":"UFBUWA==","suggestedName":"Untitled.pptx"}})");
  ASSERT_TRUE(io.last_view);
  EXPECT_EQ(io.last_view->zoom, 10u);
  EXPECT_EQ(io.last_view->sorter_zoom, 400u);
  EXPECT_EQ(io.last_view->restored_left, 100000u);
  EXPECT_EQ(io.last_view->restored_top, 100000u);
  EXPECT_EQ(io.last_view->last_view, ViewKind::slideSorter);
  // The save changed the view inside the document, yet it counts as no edit: the revision stays 0
  // and the document stays clean.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");

  // sorterZoom is not sent this time, so the 400 from the first save has to remain. That shows the
  // clamped values are stored in the document and not just passed to the writer.
  handle_request(core, R"({"type":"savePptx","viewState":{"zoom":500,"restoredTop":7}})");
  EXPECT_EQ(io.last_view->zoom, 400u);
  EXPECT_EQ(io.last_view->sorter_zoom, 400u);
  EXPECT_EQ(io.last_view->restored_top, 7u);
  // An empty view state is still a view state: the missing zoom clears the stored one.
  handle_request(core, R"({"type":"savePptx","viewState":{}})");
  EXPECT_EQ(io.last_view->zoom, std::nullopt);
  core.document.presentation.view.zoom = 80;
  // With no view state at all the zoom is left alone, so the 80 set directly on the document
  // reaches the writer, while lastView is applied on its own.
  handle_request(core, R"({"type":"savePptx","lastView":"outline"})");
  EXPECT_EQ(io.last_view->zoom, 80u);
  EXPECT_EQ(io.last_view->last_view, ViewKind::outline);

  // A failed write leaves the view values written.
  io.fail_writes = true;
  // The view is updated before the writer runs and is not rolled back when the write fails, hence
  // the zoom of 50 below.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"savePptx","viewState":{"zoom":50}})").reply),
            "err internal: cannot write .pptx: disk full");
  EXPECT_EQ(core.document.presentation.view.zoom, 50u);
  EXPECT_EQ(summary(handle_request(core, R"({"type":"saveTheme"})").reply), "err internal: no theme");
}

TEST(SaveRequest, DateTextsReplaceWhatTheDocumentKeptAndTheThemeTravelsFromThePackage) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  // The same keys as in the DateTexts test, sent through a request this time, to show that the
  // save handler filters them before the writer sees them.
  handle_request(core, R"({"type":"savePptx","dateTexts":{"7":"a","+07":"b","300":"c","-1":"d","x":"e","":"f"}})");
  ASSERT_TRUE(io.last_source);
  EXPECT_EQ(io.last_source->date_texts, (std::map<std::uint8_t, std::string>{{7, "a"}}));
  EXPECT_EQ(io.last_source->theme_xml, std::nullopt);  // never read from a package: a generated theme

  ASSERT_EQ(summary(handle_request(core, open_request(R"({"slides":[{"id":1,"layout":"title"}]})", "deck.pptx")).reply),
            "rev=1 undo=0 redo=0 dirty=0");
  handle_request(core, R"({"type":"savePptx"})");
  // The JSON that was opened names no theme part, so this text comes from the package source the
  // reader returned and the document kept.
  EXPECT_EQ(io.last_source->theme_xml, "<theme/>");
  // Date texts belong to a single save. This request sends none, so the writer gets an empty map
  // and not the entry from the save above.
  EXPECT_TRUE(io.last_source->date_texts.empty());
  // An explicit null counts the same as leaving the field out.
  handle_request(core, R"({"type":"savePptx","dateTexts":null})");
  EXPECT_TRUE(io.last_source->date_texts.empty());

  // A restored snapshot keeps no package: the theme is generated again.
  const std::string snapshot = member(handle_request(core, R"({"type":"recoverySnapshot"})").reply, "json");
  // The snapshot is pasted in without added quotes, because member gives the value as raw JSON,
  // quotes and escapes included.
  handle_request(core, R"({"type":"restoreRecovery","json":)" + snapshot + "}");
  handle_request(core, R"({"type":"savePptx"})");
  EXPECT_EQ(io.last_source->theme_xml, std::nullopt);
}

// The theme's name, not the document's, decides the suggestion here; the document has no name in
// this test.
TEST(SaveRequest, ThemePackagesAreNamedAfterTheTheme) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  core.document.presentation.theme.name = "  Ocean  ";
  EXPECT_EQ(handle_request(core, R"({"type":"saveTheme"})").reply,
            R"({"ok":{"type":"saved","bytesBase64":"VEhNWA==","suggestedName":"Ocean.thmx"}})");
  // The name is not empty but trims to nothing, so the fallback has to be chosen after trimming.
  core.document.presentation.theme.name = "   ";
  EXPECT_EQ(member(handle_request(core, R"({"type":"saveTheme"})").reply, "suggestedName"), R"("Theme.thmx")");
}

TEST(OpenRequest, InstallsTheDocumentWithItsNameAndWarnings) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  // An edit made first, so that there is a revision to count on from and an undo step that opening
  // must discard.
  handle_request(core, R"({"type":"apply","command":{"type":"setName","shape":2,"name":"x"}})");
  const std::string opened =
      handle_request(core, open_request(R"({"slides":[{"id":1,"layout":"title"}],"customShows":[{"id":1,"name":"warn","slideIds":[]}]})", "Deck.PPTX")).reply;
  ASSERT_TRUE(opened.starts_with(R"({"ok":{"type":"opened","presentation":{"slideSize":)")) << opened.substr(0, 300);
  EXPECT_EQ(member(opened, "warnings"),
            R"([{"code":"pptx.test","params":{"part":"x"},"text":"a test warning","count":2}])");
  // Opening raises the revision from 1 to 2 instead of starting again at 0. canUndo is false
  // although an edit came before, and the patch is empty because the reply carries the whole
  // presentation.
  EXPECT_EQ(member(opened, "envelope"),
            R"({"revision":2,"patch":{"slidesOrder":null,"slides":[],"deletedSlides":[],"idMap":[],"slideSize":null,"info":null},"canUndo":false,"canRedo":false,"dirty":false})");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=2 dirty=0 name=Deck.PPTX");
  EXPECT_EQ(member(handle_request(core, R"({"type":"savePptx"})").reply, "suggestedName"), R"("Deck.PPTX")");

  // A package without warnings answers an empty list.
  EXPECT_EQ(member(handle_request(core, open_request(R"({"slides":[]})", "")).reply, "warnings"), "[]");
  // An empty name is stored as empty and not as null, as the next state shows, but both lead to
  // the same suggested file name.
  EXPECT_EQ(member(handle_request(core, R"({"type":"savePptx"})").reply, "suggestedName"), R"("Untitled.pptx")");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=3 dirty=0 name=");
  // "newPresentation" drops the name.
  handle_request(core, R"({"type":"newPresentation"})");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=4 dirty=0 name=null");
}

// Sends requests that fail at different stages: base64 decoding, the package reader and the
// presentation check. None of them may touch the installed document, so the presentation, name,
// revision and history are compared with what they were before.
TEST(OpenRequest, AFailedOpenKeepsTheDocumentItsHistoryAndRevision) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  handle_request(core, R"({"type":"markSaved","name":"kept"})");
  // Comes after markSaved, so the state to preserve is a dirty one: revision 1 with a single undo
  // step.
  handle_request(core, R"({"type":"apply","command":{"type":"setName","shape":2,"name":"x"}})");
  const std::string before = handle_request(core, R"({"type":"getPresentation"})").reply;
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"openPptx","bytesBase64":"@@@@","name":"a"})",
       "err bad_request: invalid base64: invalid base64 character at offset 0"},
      {R"({"type":"openPptx","bytesBase64":"QQ=A","name":"a"})",
       "err bad_request: invalid base64: invalid base64 character at offset 2"},
      {R"({"type":"openPptx","bytesBase64":"QUJD=","name":"a"})",
       "err bad_request: invalid base64: base64 length 5 is not a multiple of 4"},
      {open_request(R"({"slides":[{"id":1,"layout":"title","shapes":[{"id":1,"name":"R","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}]})", "a"),
       "err invalid_document: invalid presentation: node id 1 is used twice"},
      {open_request("not json", "a"), "err invalid_file: cannot read .pptx: not a package: expected ident at line 1 column 2"},
      {open_request(R"({"slides":[{"id":1,"layout":"title"}],"sections":[{"name":"A","slideIds":[]}]})", "a"),
       ""},
  };
  // An empty expected text means that just the start of the message is checked, as for the package
  // with a section, where the detail after the prefix is left open.
  for (const auto& [request, want] : cases) {
    const std::string got = summary(handle_request(core, request).reply);
    if (want.empty())
      EXPECT_TRUE(got.starts_with("err invalid_document: invalid presentation: ")) << got;
    else
      EXPECT_EQ(got, want);
    // Compared after each request and not once at the end, so a failure shows up at the request
    // that caused it.
    EXPECT_EQ(handle_request(core, R"({"type":"getPresentation"})").reply, before);
    EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=1 dirty=1 name=kept");
  }
  // The one step is the setName edit; a failed open must neither clear the history nor add to it.
  EXPECT_EQ(core.undo.size(), 1u);
}

// Peeking runs the package through the reader and answers its presentation and warnings, but
// leaves the core as it was. The two slide ids tell the documents apart: 9 in the peeked one, 1 in
// the one the core holds.
TEST(OpenRequest, PeekReadsWithoutInstalling) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  const std::string peeked =
      handle_request(core, open_request(R"({"slides":[{"id":9,"layout":"blank"}],"customShows":[{"id":1,"name":"warn","slideIds":[]}]})", "", "peekPresentation")).reply;
  ASSERT_TRUE(peeked.starts_with(R"({"ok":{"type":"peeked","presentation":{)")) << peeked.substr(0, 200);
  EXPECT_TRUE(member(peeked, "presentation.slides").starts_with(R"([{"id":9,)"));
  EXPECT_EQ(member(peeked, "warnings"), R"([{"code":"pptx.test","params":{"part":"x"},"text":"a test warning","count":2}])");
  // member gives an empty string for a field that is absent; a peek changes no revision and so has
  // no envelope to report.
  EXPECT_EQ(member(peeked, "envelope"), "");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");
  EXPECT_TRUE(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation.slides").starts_with(R"([{"id":1,)"));
}

// The cell arrives with an empty paragraph list. The repair happens while the document is
// prepared, so the load reply already shows one paragraph without runs.
TEST(LoadRequest, EmptyTableCellsGetAParagraph) {
  DocumentCore core;
  const std::string reply = handle_request(core, R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"blank","shapes":[)"
      R"({"id":2,"name":"T","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"table","value":{"rows":[{"height":100}],"cols":[{"width":100}],)"
      R"("cells":[[{"text":{"paragraphs":[]}}]]}}}]}]}})").reply;
  EXPECT_NE(member(reply, "presentation.slides").find(R"("paragraphs":[{"runs":[]}])"), std::string::npos)
      << member(reply, "presentation.slides");
}

// Takes a snapshot of a document with media and no slides, then restores it and compares the
// presentation text exactly. The revision keeps counting through all steps, which is why the
// expected numbers depend on their order.
TEST(Recovery, ASnapshotRestoresByteForByteAndDirty) {
  JsonPackageIo io;
  DocumentCore core(CoreServices{&io, &testing::test_dispatch});
  handle_request(core, R"({"type":"load","presentation":{"slides":[{"id":1,"layout":"title"}],)"
                       R"("media":[{"id":3,"contentType":"image/png","data":"iVBORw0K"},{"id":4,"contentType":"audio/x","data":""}]}})");
  // Removes the only slide, so the snapshot also covers an empty deck. The load was revision 1,
  // and this edit makes it 2.
  handle_request(core, R"({"type":"apply","command":{"type":"deleteSlides","ids":[1]}})");
  // Clears the dirty flag and sets the name without raising the revision, so the snapshot below
  // reports revision 2 and a clean document.
  handle_request(core, R"({"type":"markSaved","name":"deck"})");
  EXPECT_EQ(handle_request(core, R"({"type":"getMedia","id":3})").reply,
            R"({"ok":{"type":"media","contentType":"image/png","bytesBase64":"iVBORw0K"}})");
  // Media with no bytes is a valid entry and answers an empty string, not an error.
  EXPECT_EQ(handle_request(core, R"({"type":"getMedia","id":4})").reply,
            R"({"ok":{"type":"media","contentType":"audio/x","bytesBase64":""}})");
  const std::string before = member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation");

  const std::string snap = handle_request(core, R"({"type":"recoverySnapshot"})").reply;
  EXPECT_TRUE(snap.starts_with(R"({"ok":{"type":"recoverySnapshot","json":"{\"slideSize\":)")) << snap.substr(0, 80);
  EXPECT_TRUE(snap.ends_with(R"(","revision":2,"dirty":false,"name":"deck"}})")) << snap.substr(snap.size() - 80);
  const std::string json = member(snap, "json");
  // Reading the value back as the sole item of an array must give the same text. That shows member
  // cut out one complete JSON string, which the requests below paste in as it is.
  EXPECT_EQ(json, testing::array_items("[" + json + "]").front());

  const std::string restored = handle_request(core, R"({"type":"restoreRecovery","json":)" + json + R"(,"name":"back"})").reply;
  EXPECT_EQ(member(restored, "presentation"), before);
  // The snapshot was taken from a clean document, yet the restored one is dirty, and its undo and
  // redo lists are empty.
  EXPECT_EQ(summary(restored), "rev=3 undo=0 redo=0 dirty=1");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=3 dirty=1 name=back");
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
  // Without a name in the request the document has none: "back" from the previous restore is not
  // carried over, nor is "deck" from the snapshot's reply.
  handle_request(core, R"({"type":"restoreRecovery","json":)" + json + "}");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=4 dirty=1 name=null");

  // Unreadable snapshots change nothing.
  std::string trailing = json;
  // Inserted before the closing quote, so the junk lands inside the string. The request itself
  // stays valid JSON and the failure comes from reading the snapshot.
  trailing.insert(trailing.size() - 1, " x");
  EXPECT_EQ(summary(handle_request(core, R"({"type":"restoreRecovery","json":)" + trailing + "}").reply).substr(0, 21),
            "err invalid_snapshot:");
  // This snapshot can be read but uses a node id twice, so it is refused by the same check that
  // guards loading and opening, with a different error code from the case above.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"restoreRecovery","json":"{\"slides\":[{\"id\":1,\"layout\":\"title\"},{\"id\":1,\"layout\":\"title\"}]}"})").reply),
            "err invalid_document: invalid presentation: node id 1 is used twice");
  // Still the state of the last successful restore, after both refusals.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=4 dirty=1 name=null");
}

// A slide whose only shape is `levels` nested groups around the innermost
// content.
std::string nested_in_groups(std::size_t levels, std::string inner) {
  // Wraps from the inside out, counting down, so the innermost group has the highest id. With 2
  // levels, group 1002 holds the content and group 1001 holds group 1002.
  for (std::size_t i = levels; i > 0; --i)
    inner = R"({"id":)" + std::to_string(1000 + i) +
            R"(,"name":"G","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"group","value":{"children":[)" +
            inner + "]}}}";
  return R"({"slides":[{"id":1,"layout":"blank","shapes":[)" + inner + "]}]}";
}

// A table whose cell holds a linked run with theme colours and a bordered,
// filled cell: among the deepest shape content the model writes.
const std::string kRichTable =
    R"({"id":2,"name":"T","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"table","value":{"rows":[{"height":100}],"cols":[{"width":100}],)"
    R"("cells":[[{"text":{"paragraphs":[{"props":{"bullet":{"kind":"char","value":"•"}},"runs":[{"props":{"color":{"kind":"theme","value":{"slot":"accent2","tint":-0.25}},)"
    R"("highlight":{"kind":"theme","value":{"slot":"accent1","tint":0.5}}},)"
    R"("text":"deep","hyperlink":{"target":{"kind":"slide","value":{"kind":"next"}}}}]}]},)"
    R"("fill":{"kind":"solid","value":{"kind":"theme","value":{"slot":"accent1","tint":0.0}}},"borders":{"left":{"fill":{"kind":"solid","value":{"kind":"theme","value":{"slot":"dark1","tint":0.0}}},"width":12700,"dash":"solid"}}}]]}}})";

// Tests both sides of the group limit. The deepest level allowed carries the rich table, so the
// JSON is nested as far as this test can take it, and it must survive a load, a snapshot, a
// restore and another load.
TEST(Recovery, GroupsAtTheDeepestLevelRoundTripAndOneDeeperIsRefused) {
  DocumentCore core;
  const std::string deepest = nested_in_groups(kMaxGroupDepth, kRichTable);
  const std::string loaded = handle_request(core, R"({"type":"load","presentation":)" + deepest + "}").reply;
  ASSERT_EQ(summary(loaded), "rev=1 undo=0 redo=0 dirty=0") << loaded.substr(0, 300);
  const std::string before = member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation");
  // Guards the comparisons below: if the reader dropped the run's properties, before and after
  // would still be equal and the test would prove little.
  ASSERT_NE(before.find(R"("highlight":{"kind":"theme","value":{"slot":"accent1","tint":0.5}})"), std::string::npos)
      << "the rich content was read";

  const std::string json = member(handle_request(core, R"({"type":"recoverySnapshot"})").reply, "json");
  const std::string restored = handle_request(core, R"({"type":"restoreRecovery","json":)" + json + "}").reply;
  ASSERT_EQ(summary(restored), "rev=2 undo=0 redo=0 dirty=1") << restored.substr(0, 300);
  // Exact text equality shows that nothing in the nested groups was lost or reordered on the way
  // through the snapshot.
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
  // What getPresentation answers can be loaded again.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"load","presentation":)" + before + "}").reply),
            "rev=3 undo=0 redo=0 dirty=0");

  const std::string deeper = nested_in_groups(kMaxGroupDepth + 1,
                                              R"({"id":2,"name":"R","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}})");
  // One level more makes 26 groups, numbered 1001 to 1026 from the outside in, so the group named
  // in the message is the innermost one, the first past the limit of 25.
  EXPECT_EQ(summary(handle_request(core, R"({"type":"load","presentation":)" + deeper + "}").reply),
            "err invalid_document: invalid presentation: group 1026 is nested deeper than 25 levels");
  // The refused load leaves the deepest document from the previous load in place.
  EXPECT_EQ(member(handle_request(core, R"({"type":"getPresentation"})").reply, "presentation"), before);
}

// Packages written by other programs, through the core's own reader: each
// opens, or is refused as a file the reader cannot read; never anything else.
TEST(OpenRequest, EveryCorpusPackageOpensOrIsACleanInvalidFile) {
  namespace fs = std::filesystem;
  const fs::path corpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
  // Stops here if the folder is missing; the directory_iterator below would throw instead of
  // giving a readable failure.
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(corpus))
    if (e.is_regular_file()) files.push_back(e.path());
  // The file system lists entries in no set order; sorting makes runs comparable.
  std::sort(files.begin(), files.end());
  // With no files the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    // Binary mode keeps the bytes unchanged on platforms that translate line endings in text
    // files.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fresh core for each file keeps one package from affecting the next and fixes the expected
    // revisions: 1 after an open, 0 after a refusal. The file name goes into the request
    // unescaped, so corpus names must hold no quotes or backslashes.
    DocumentCore core;
    const std::string reply = handle_request(core, R"({"type":"openPptx","bytesBase64":")" + base64_encode(bytes) +
                                                       R"(","name":")" + file.filename().string() + R"("})").reply;
    const bool opened = reply.starts_with(R"({"ok":{"type":"opened",)");
    // Just the invalid_file code is accepted as a refusal. A package that the reader takes but the
    // presentation check rejects answers invalid_document and fails the test.
    const bool refused = reply.starts_with(R"({"err":{"code":"invalid_file","message":"cannot read .pptx: )");
    EXPECT_TRUE(opened || refused) << file << ": " << reply.substr(0, 200);
    if (opened) {
      EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply),
                "rev=1 dirty=0 name=" + file.filename().string());
    } else {
      // A refusal must leave the new core untouched, without even the file's name.
      EXPECT_EQ(summary(handle_request(core, R"({"type":"documentState"})").reply), "rev=0 dirty=0 name=null");
    }
  }
}

}  // namespace
}  // namespace dravo::core
