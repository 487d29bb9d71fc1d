// The placeholder and text-style commands through the document core's
// requests: the idx a new placeholder gets, what each command refuses, and
// how layouts and slides follow a changed master placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/design/default_master.hpp"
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
// Gives an empty string for every reply that is not summarised as an error, so comparing with ""
// asserts success and comparing with a message asserts that exact refusal.
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
// Returns void because ASSERT_TRUE leaves its function with a plain return. A failure ends this
// helper only, not the test that called it.
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply;
}
// The live document, not a copy: tests write through it to set up states without a command, and
// such writes leave no undo step of their own.
Presentation& doc(DocumentCore& core) { return core.document.presentation; }
// The result is dereferenced unchecked, so the kind must exist in the document. The cast is sound
// because the presentation behind it is not const.
Layout& layout(DocumentCore& core, const LayoutKind& kind) { return *const_cast<Layout*>(find_layout(doc(core), kind)); }

// The frame is fixed at 1, 2, 3, 4, which tests compare against later. The textOnly key is left
// out altogether when false, so the plain case also covers a command without it.
std::string add(std::string_view target, std::string_view kind, bool text_only = false) {
  return apply(std::string(R"({"type":"addPlaceholder","target":)") + std::string(target) + R"(,"kind":")" +
               std::string(kind) + R"(","transform":{"x":1,"y":2,"w":3,"h":4})" + (text_only ? R"(,"textOnly":true)" : "") +
               "}");
}
constexpr std::string_view kMaster = R"({"kind":"master"})";
constexpr std::string_view kBlank = R"({"kind":"layout","value":"blank"})";

std::vector<std::uint32_t> idxs(const std::vector<PlaceholderDef>& list) {
  std::vector<std::uint32_t> out;
  for (const PlaceholderDef& d : list) out.push_back(d.idx);
  return out;
}

// A blank layout without placeholders and a master holding a title (0), a
// date (1) and a footer (12).
constexpr std::string_view kBare =
    R"({"layouts":[{"kind":"blank","placeholders":[]}],"master":{"placeholders":[)"
    R"({"kind":"title","transform":{"x":0,"y":0,"w":100,"h":20},"prompt":"Click","levels":[{"run":{"bold":true}}]},)"
    R"({"kind":"dateTime","idx":1,"transform":{"x":0,"y":90,"w":10,"h":5}},)"
    R"({"kind":"footer","idx":12,"transform":{"x":20,"y":90,"w":10,"h":5}}]}})";

// Traces the choice of idx on the blank layout. The first footer takes its own 11; the second
// finds it taken and gets 13, one above the master's 12, not above the layout's 11. The picture
// follows with 14, while the date and the title still get their own 10 and 0, although higher ones
// are in use.
TEST(PlaceholderCommands, NewPlaceholdersTakeTheirOwnIdxOrOneAboveTheHighest) {
  DocumentCore core;
  load(core, kBare);
  for (std::string_view kind : {"footer", "footer", "picture", "dateTime", "title"})
    ASSERT_EQ(error_of(request(core, add(kBlank, kind))), "") << kind;
  EXPECT_EQ(idxs(layout(core, BuiltinLayout::blank).placeholders), (std::vector<std::uint32_t>{11, 13, 14, 10, 0}));
  ASSERT_EQ(error_of(request(core, add(kMaster, "body", true))), "");
  // Only the master's own list counts here: its highest is 12, so the body gets 13 although the
  // layout already uses 13 and 14.
  EXPECT_EQ(idxs(doc(core).master.placeholders), (std::vector<std::uint32_t>{0, 1, 12, 13}));

  // A picture on an empty layout: 13. It starts from the master's body
  // class (none here: the body just added), with the command's frame.
  DocumentCore fresh;
  load(fresh, kBare);
  ASSERT_EQ(error_of(request(fresh, add(kBlank, "picture"))), "");
  ASSERT_EQ(error_of(request(fresh, add(kBlank, "centeredTitle"))), "");
  // Bound after both additions, since a reference into the vector would not survive its growth.
  const PlaceholderDef& title = layout(fresh, BuiltinLayout::blank).placeholders.back();
  EXPECT_EQ(idxs(layout(fresh, BuiltinLayout::blank).placeholders), (std::vector<std::uint32_t>{13, 0}));
  // Copied from the master's title without its levels and prompt.
  EXPECT_EQ(title.kind, PlaceholderKind::centeredTitle);
  EXPECT_TRUE(title.levels.empty());
  EXPECT_FALSE(title.prompt);
  EXPECT_EQ(title.transform, (Transform{1, 2, 3, 4}));
}

// The idx is 32 bits wide and 4294967295 is its largest value, so one above would wrap to 0, the
// idx of a title. Both the layout and the master hold that value, so a new body must be refused on
// either one.
TEST(PlaceholderCommands, IdxArithmeticRefusesRatherThanWrappingToTheTitlesIdx) {
  DocumentCore core;
  load(core, R"({"layouts":[{"kind":"blank","placeholders":[{"kind":"body","idx":4294967295,"transform":{"x":0,"y":0,"w":1,"h":1}}]}],)"
             R"("master":{"placeholders":[{"kind":"footer","idx":4294967295,"transform":{"x":0,"y":0,"w":1,"h":1}}]}})");
  const std::string before = presentation_json(core);
  const std::string refused = "err invalid_command: invalid command: no placeholder idx is left after 4294967295";
  EXPECT_EQ(error_of(request(core, add(kBlank, "body"))), refused);
  EXPECT_EQ(error_of(request(core, add(kMaster, "body"))), refused);
  // A refusal must not leave a half-added placeholder behind; comparing the whole presentation's
  // JSON catches a change anywhere in it.
  EXPECT_EQ(presentation_json(core), before);
  // Its own idx is still free for a footer on the layout.
  ASSERT_EQ(error_of(request(core, add(kBlank, "footer"))), "");
  // Taking its own idx needs no addition, so the full range above does not matter to the footer.
  EXPECT_EQ(layout(core, BuiltinLayout::blank).placeholders.back().idx, 11u);
}

// Runs every refused command against one core and compares both the message and the whole
// document. The titleContent cases rely on that layout being there after the load, although kBare
// lists only the blank one.
TEST(PlaceholderCommands, RefusalsNameTheKindAndChangeNothing) {
  DocumentCore core;
  load(core, kBare);
  const std::string before = presentation_json(core);
  // Left open after the patch key: the case that uses it appends the patch object and the brace
  // that closes the command. It addresses the body of titleContent.
  const std::string footer_props =
      R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"titleContent"},"placeholder":"body","patch":)";
  const std::pair<std::string, std::string> cases[] = {
      {add(kMaster, "picture"), "the master takes no Picture placeholder"},
      {add(kMaster, "centeredTitle"), "the master takes no CenteredTitle placeholder"},
      {add(kMaster, "title"), "the master already has a Title placeholder"},
      {add(kMaster, "title", true), "only body placeholders can be text only"},
      {add(R"({"kind":"layout","value":"titleContent"})", "centeredTitle"), "the layout already has a title"},
      {add(R"({"kind":"layout","value":"custom:Gone"})", "body"), "unknown layout custom:Gone"},
      {apply(R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"body","transform":{"x":0,"y":0,"w":-1,"h":4}})"),
       "shape size must not be negative"},
      {apply(R"({"type":"removePlaceholder","target":{"kind":"layout","value":"blank"},"placeholder":"body"})"),
       "no Body placeholder to remove"},
      {apply(R"({"type":"removePlaceholder","target":{"kind":"master"},"placeholder":"footer","idx":11})"),
       "no Footer placeholder to remove"},
      {apply(R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"footer","prompt":"x"})"),
       "date, footer and slide number take no prompt"},
      {apply(R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"slideNumber","prompt":"x"})"),
       "no SlideNumber placeholder"},
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"title","patch":{"level":9}})"),
       "text levels are 0\u20138"},
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"title","patch":{"marginLeft":51206401}})"),
       "left margin out of range"},
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{"indent":-51206401}})"),
       "indent out of range"},
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{}})"),
       "the master has no Body placeholder"},
      {apply(footer_props + R"({"marginLeft":0}})"),
       "level 1 margins are the master text style's (setMasterTextStyle)"},
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"blank"},"placeholder":"title","patch":{}})"),
       "layout blank has no Title placeholder"},
      {apply(R"({"type":"setMasterTextStyle","which":"other","level":9})"), "text style levels are 0\u20138"},
      {apply(R"({"type":"setMasterTextStyle","which":"other","level":1,"marginLeft":-1})"), "left margin out of range"},
      // Levels past the first go to the text styles; the frame then fails
      // on the missing placeholder and the style edit is taken back.
      {apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{"level":2,"run":{"bold":true},"transform":{"x":0,"y":0,"w":1,"h":1}}})"),
       "the master has no Body placeholder"},
  };
  // The cases share one document, so each depends on the earlier ones having changed nothing. The
  // command is streamed into both checks to show which case failed.
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(request(core, c)), "err invalid_command: invalid command: " + want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

// Covers both ways to address a placeholder. The three bodies get 13, 14 and 15, counted up from
// the master's footer at 12. Giving idx 14 takes out the middle one; giving none then takes the
// first that is left, 13, so that 15 remains.
TEST(PlaceholderCommands, RemoveAndPromptFindTheFirstOfTheKindOrTheGivenIdx) {
  DocumentCore core;
  load(core, kBare);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(error_of(request(core, add(kBlank, "body"))), "");
  ASSERT_EQ(idxs(layout(core, BuiltinLayout::blank).placeholders), (std::vector<std::uint32_t>{13, 14, 15}));
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"removePlaceholder","target":{"kind":"layout","value":"blank"},"placeholder":"body","idx":14})"))), "");
  EXPECT_EQ(idxs(layout(core, BuiltinLayout::blank).placeholders), (std::vector<std::uint32_t>{13, 15}));
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"removePlaceholder","target":{"kind":"layout","value":"blank"},"placeholder":"body"})"))), "");
  EXPECT_EQ(idxs(layout(core, BuiltinLayout::blank).placeholders), (std::vector<std::uint32_t>{15}));

  // The master's title can go too.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"title","prompt":""})"))), "");
  // An empty prompt is stored as a prompt that is set to nothing, which differs from having none.
  EXPECT_EQ(doc(core).master.placeholders[0].prompt, std::optional<std::string>(""));
  // Leaving the prompt key out clears the prompt, so the optional ends up without a value.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"title"})"))), "");
  EXPECT_FALSE(doc(core).master.placeholders[0].prompt);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"removePlaceholder","target":{"kind":"master"},"placeholder":"title"})"))), "");
  EXPECT_EQ(idxs(doc(core).master.placeholders), (std::vector<std::uint32_t>{1, 12}));
}

// A new master title frame passes down in two steps: to layouts whose title still had the master's
// old frame, then to slides whose title still had their layout's old frame. The three slides cover
// a layout that was moved on its own, a title moved by hand, and one that follows.
TEST(MasterPlaceholderProps, MovingTheMasterTitleMovesWhatStillSatWhereItWas) {
  DocumentCore core;
  Presentation& p = doc(core);
  // Starts from no slides, so that the indexes 0 to 2 below name exactly the three slides added
  // here.
  p.slides.clear();
  // A copy, because the master's own frame is overwritten later in the test.
  const Transform old_frame = p.master.placeholders[0].transform;
  ASSERT_EQ(p.master.placeholders[0].kind, PlaceholderKind::title);
  // titleOnly's title was moved on its own; titleContent's sits where the
  // master's does.
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"titleOnly"},"placeholder":"title","patch":{"transform":{"x":7,"y":7,"w":7,"h":7}}})"))), "");
  // Precondition of the test: had this layout differed from the master, it would rightly stay put
  // and the checks on it below would mean nothing.
  ASSERT_EQ(layout(core, BuiltinLayout::titleContent).placeholders[0].transform, old_frame);
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleContent"})"))), "");
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleOnly"})"))), "");
  // New slides go first: titleOnly, then the two on titleContent, of which
  // the first had its title moved by hand.
  ASSERT_EQ(p.slides[1].shapes[0].placeholder, PlaceholderKind::title);
  // Written straight into the document. Five units are enough, as a frame follows only when it
  // equals the old one.
  p.slides[1].shapes[0].transform.x += 5;
  const Transform hand_moved = p.slides[1].shapes[0].transform;
  // Taken after the move by hand, so the undo must bring back that frame too and not the layout's.
  const std::string before = presentation_json(core);

  const std::string reply = request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"title","patch":{"transform":{"x":1,"y":2,"w":300,"h":40}}})"));
  ASSERT_EQ(error_of(reply), "") << reply;
  const Transform moved{1, 2, 300, 40};
  EXPECT_EQ(p.master.placeholders[0].transform, moved);
  EXPECT_EQ(layout(core, BuiltinLayout::titleContent).placeholders[0].transform, moved);
  EXPECT_EQ(layout(core, BuiltinLayout::titleOnly).placeholders[0].transform, (Transform{7, 7, 7, 7}));
  // The section header has a frame of its own: it stays.
  EXPECT_NE(layout(core, BuiltinLayout::sectionHeader).placeholders[0].transform, moved);
  // This slide agrees with its layout, but the layout itself did not follow the master, so there
  // is nothing to pass on.
  EXPECT_EQ(p.slides[0].shapes[0].transform, (Transform{7, 7, 7, 7}));
  EXPECT_EQ(p.slides[1].shapes[0].transform, hand_moved);
  EXPECT_EQ(p.slides[2].shapes[0].transform, moved);
  // One undo must take back the master, the layouts and the slides together.
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// Both slides name the titleContent layout and start with equal title frames, so the design is the
// only difference between them. An edit to the first design's layout must reach the second slide
// alone.
TEST(MasterPlaceholderProps, SlidesOfFurtherDesignsKeepTheirFrames) {
  DocumentCore core;
  Presentation& p = doc(core);
  p.slides.clear();
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(error_of(request(core, apply(R"({"type":"addSlide","layout":"titleContent"})"))), "");
  // The first slide follows another design, whose layouts are its own.
  Design other;
  other.id = 2;
  p.designs.push_back(other);
  p.slides[0].design = 2;
  const Transform before = p.slides[0].shapes[0].transform;
  // Without this equality the first slide could keep its frame merely because it no longer matched
  // the layout, and the design would not be tested.
  ASSERT_EQ(before, p.slides[1].shapes[0].transform);
  const std::string reply = request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"titleContent"},"placeholder":"title","patch":{"transform":{"x":9,"y":9,"w":9,"h":9}}})"));
  ASSERT_EQ(error_of(reply), "") << reply;
  EXPECT_EQ(p.slides[0].shapes[0].transform, before);
  EXPECT_EQ(p.slides[1].shapes[0].transform, (Transform{9, 9, 9, 9}));
}

// Agreement is judged for each run property, not for the run as a whole. The edit sets size 5000
// and bold: titleContent keeps its own size of 1234 yet takes the bold, while titleOnly, at the
// master's 4400, takes the new size.
TEST(MasterPlaceholderProps, LayoutRunDefaultsFollowTheMasterOnlyWhereTheyAgreed) {
  DocumentCore core;
  Presentation& p = doc(core);
  // titleContent's title had its own size; titleOnly's agreed with the
  // master on everything.
  layout(core, BuiltinLayout::titleContent).placeholders[0].run_defaults.size = 1234;
  // Set on the master and on titleOnly alike, so that the two agree before the edit whatever size
  // the default master has.
  p.master.placeholders[0].run_defaults.size = 4400;
  layout(core, BuiltinLayout::titleOnly).placeholders[0].run_defaults.size = 4400;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"title","patch":{"run":{"size":5000,"bold":true}}})"))), "");
  const RunProperties& own = layout(core, BuiltinLayout::titleContent).placeholders[0].run_defaults;
  EXPECT_EQ(own.size, 1234u);
  EXPECT_EQ(own.bold, true);
  EXPECT_EQ(layout(core, BuiltinLayout::titleOnly).placeholders[0].run_defaults.size, 5000u);
  // Mirrored into level 0 of the title text style.
  EXPECT_EQ(p.master.text_styles.title.front().run.size, 5000u);
}

// Editing level 4 of a list with two entries grows it to five: indexes 2 and 3 become plain copies
// of entry 1, and index 4 is such a copy with the edit laid over it.
TEST(MasterTextStyle, DeepLevelGrowsTheListWithCopiesOfItsLastLevel) {
  DocumentCore core;
  Presentation& p = doc(core);
  p.master.text_styles.body.resize(2);
  p.master.text_styles.body[1].run.size = 2000;
  p.master.text_styles.body[1].margin_left = 100;
  // Copied by value before the command, as growing the vector may move its entries.
  const LevelStyle last = p.master.text_styles.body[1];
  const std::string before = presentation_json(core);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setMasterTextStyle","which":"body","level":4,"run":{"italic":true},"paragraph":{"level":3,"alignment":"center"},"indent":-5})"))), "");
  ASSERT_EQ(p.master.text_styles.body.size(), 5u);
  for (std::size_t i = 2; i < 4; ++i) EXPECT_EQ(p.master.text_styles.body[i], last) << i;
  const LevelStyle& edited = p.master.text_styles.body[4];
  // Size 2000 and the left margin of 100 come from the copied level; italic, centring and the
  // indent of -5 come from the command.
  EXPECT_EQ(edited.run.size, 2000u);
  EXPECT_EQ(edited.run.italic, true);
  // The command's paragraph asks for level 3, but a style's place in the list is its level, so
  // that field is not taken over.
  EXPECT_EQ(edited.paragraph.level, 0);
  EXPECT_EQ(edited.paragraph.alignment, Alignment::center);
  EXPECT_EQ(edited.margin_left, 100);
  EXPECT_EQ(edited.indent, -5);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// Level 0 of the body style is tied to the master's body placeholder, so one command must change
// both, and layouts that agreed with the master follow as they do for a placeholder edit.
TEST(MasterTextStyle, BodyLevelZeroEditsTheMasterBodyPlaceholderAndItsStyle) {
  DocumentCore core;
  Presentation& p = doc(core);
  // The route through the placeholder needs one to exist; this also makes the unchecked
  // dereference below valid before the edit.
  ASSERT_TRUE(find_placeholder_by_type(p.master.placeholders, PlaceholderKind::body));
  const std::string before = presentation_json(core);
  const std::string reply = request(core, apply(R"({"type":"setMasterTextStyle","which":"body","level":0,"run":{"bold":true},"marginLeft":1000})"));
  ASSERT_EQ(error_of(reply), "") << reply;
  EXPECT_EQ(find_placeholder_by_type(p.master.placeholders, PlaceholderKind::body)->run_defaults.bold, true);
  EXPECT_EQ(p.master.text_styles.body.front().run.bold, true);
  EXPECT_EQ(p.master.text_styles.body.front().margin_left, 1000);
  // Layout bodies that agreed with the master follow.
  EXPECT_EQ(layout(core, BuiltinLayout::titleContent).placeholders[1].run_defaults.bold, true);
  // The inverse is the placeholder command's (slides and design).
  ASSERT_FALSE(core.undo.empty());
  // Read before the undo request, which uses this entry up.
  EXPECT_EQ(core.undo.back().tag(), "compound");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

// Levels past the first are stored differently by target: a layout placeholder keeps them in its
// own levels list, the master in its text styles.
TEST(MasterPlaceholderProps, LayoutLevelsPastTheFirstKeepTheirMarginsInTheLevelStyles) {
  DocumentCore core;
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"titleContent"},"placeholder":"body","idx":1,"patch":{"level":2,"marginLeft":777,"paragraph":{"level":5}}})"))), "");
  const PlaceholderDef& body = layout(core, BuiltinLayout::titleContent).placeholders[1];
  // The list begins at level 1, so level 2 is index 1 and the list grows to two. Index 0 is filled
  // with an empty style that sets nothing.
  ASSERT_EQ(body.levels.size(), 2u);
  EXPECT_EQ(body.levels[0], LevelStyle{});
  EXPECT_EQ(body.levels[1].margin_left, 777);
  // The level 5 in the command's paragraph is dropped, as with the text styles.
  EXPECT_EQ(body.levels[1].paragraph.level, 0);
  // A master placeholder at level 2 with a frame: the text style edit and
  // the frame in one step, undone as one.
  const std::string before = presentation_json(core);
  ASSERT_EQ(error_of(request(core, apply(R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{"level":2,"run":{"bold":true},"transform":{"x":3,"y":3,"w":3,"h":3}}})"))), "");
  // In the master's text styles the index is the level itself, as level 0 is held there too.
  EXPECT_EQ(doc(core).master.text_styles.body[2].run.bold, true);
  EXPECT_EQ(find_placeholder_by_type(doc(core).master.placeholders, PlaceholderKind::body)->transform, (Transform{3, 3, 3, 3}));
  // A single request must revert both the style and the frame; if they were two steps, the style
  // edit would remain.
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
}

}  // namespace
}  // namespace dravo::core
