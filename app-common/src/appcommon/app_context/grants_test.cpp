/*
 * Pins down the grant table from the outside by asking it about commands, labels and origins, then
 * tests the pattern matcher by itself. The table checks state refusals as well as permissions, so
 * widening a list shows up as a failure for the rows concerned.
 */
#include "appcommon/app_context/grants.hpp"

#include <gtest/gtest.h>

namespace dravo::app {
namespace {

// One row per command: whether each kind of window may call it.
struct Row {
  std::string_view command;
  // The columns stand for the labels "main", "doc-2", "audience" and "audience-doc-2": one exact
  // and one starred pattern from each of the two grants.
  bool main, doc2, audience, audience_doc2;
};

// Rows with four false values name commands that must stay out of the lists, including a name cut
// off after the bar and the empty name.
TEST(Grants, ByWindowKind) {
  const Row rows[] = {
      {"plugin:window|set_title", true, true, false, false},
      {"plugin:window|close", true, true, true, true},
      {"plugin:webview|create_webview_window", true, true, false, false},
      {"plugin:window|set_fullscreen", false, false, false, false},
      {"plugin:image|from_path", false, false, false, false},
      {"plugin:path|join", false, false, false, false},
      {"plugin:path|resolve_directory", false, false, false, false},
      {"plugin:dialog|open", true, true, false, false},
      {"plugin:dialog|save", true, true, false, false},
      {"plugin:dialog|message", true, true, false, false},
      {"plugin:dialog|ask", false, false, false, false},
      {"plugin:event|listen", true, true, true, true},
      {"plugin:event|emit", true, true, true, true},
      {"plugin:window|current_monitor", true, true, true, true},
      {"plugin:window|scale_factor", true, true, true, true},
      {"plugin:window|get_all_windows", true, true, true, true},
      {"plugin:image|from_bytes", true, true, true, true},
      {"plugin:window|show", false, false, false, false},
      {"plugin:window|set_size", false, false, false, false},
      {"plugin:window|create", false, false, false, false},
      {"plugin:webview|create_webview", false, false, false, false},
      {"plugin:app|exit", false, false, false, false},
      {"plugin:webview|print", false, false, false, false},
      {"plugin:corvane-mobile|anything", false, false, false, false},
      // The application's own commands are not framework commands.
      {"ping", false, false, false, false},
      {"plugin:window|", false, false, false, false},
      {"", false, false, false, false},
  };
  const GrantTable t = GrantTable::resolved();
  for (const auto& r : rows) {
    EXPECT_EQ(t.allowed(r.command, "main"), r.main) << r.command;
    EXPECT_EQ(t.allowed(r.command, "doc-2"), r.doc2) << r.command;
    EXPECT_EQ(t.allowed(r.command, "audience"), r.audience) << r.command;
    // This label contains "doc-2" but starts with "audience-", so it must get the audience rights
    // and not those of a document.
    EXPECT_EQ(t.allowed(r.command, "audience-doc-2"), r.audience_doc2) << r.command;
  }
}

// Uses the close command because both grants hold it, so a refusal can only come from the label.
TEST(Grants, LabelsOutsideTheTwoCapabilitiesGetNothing) {
  const GrantTable t = GrantTable::resolved();
  // These are near misses: other case, text after an exact name, a prefix without its dash, and
  // text before the name, which shows that patterns are anchored at both ends.
  for (auto label : {"", "Main", "main2", "doc", "docs-1", "audiences", "xaudience", "settings"})
    EXPECT_FALSE(t.allowed("plugin:window|close", label)) << label;
  // "doc-" with nothing after it still matches the pattern "doc-*".
  EXPECT_TRUE(t.allowed("plugin:window|close", "doc-"));
}

// Command and label are the same in both calls, so the origin alone makes the difference.
TEST(Grants, NothingForAPageFromElsewhere) {
  const GrantTable t = GrantTable::resolved();
  EXPECT_TRUE(t.allowed("plugin:window|close", "main", CallOrigin::local_asset));
  EXPECT_FALSE(t.allowed("plugin:window|close", "main", CallOrigin::remote));
}

TEST(Grants, EveryCommandThePageCallsIsGrantedToDocumentWindows) {
  const GrantTable t = GrantTable::resolved();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(page_framework_commands().empty());
  for (auto c : page_framework_commands()) {
    EXPECT_TRUE(t.allowed(c, "main")) << c;
    // "doc-7" goes through the starred pattern, "main" through the exact one.
    EXPECT_TRUE(t.allowed(c, "doc-7")) << c;
  }
}

// Walks the resolved names themselves, so it also catches path commands that the rows above do not
// list.
TEST(Grants, NoPathOrFileReadingCommandAnywhere) {
  const GrantTable t = GrantTable::resolved();
  for (const auto& [name, grants] : t.commands()) {
    EXPECT_FALSE(name.starts_with("plugin:path|")) << name;
    // Compared as a whole name, since other commands of the image plugin are granted.
    EXPECT_NE(name, "plugin:image|from_path");
    EXPECT_FALSE(grants.empty()) << name;
  }
}

TEST(LabelPattern, Globs) {
  struct Case {
    std::string_view pattern, label;
    bool match;
  };
  // "a*b" on "abab" needs the star to be widened after a first match, and "a*b*c" on "axxbyy"
  // fails because no "c" follows. An empty pattern matches only the empty label.
  const Case cases[] = {
      {"main", "main", true},          {"main", "mai", false},
      {"main", "mainx", false},        {"doc-*", "doc-12", true},
      {"doc-*", "doc-", true},         {"doc-*", "doc", false},
      {"audience-*", "audience-doc-3", true}, {"audience-*", "audience", false},
      {"*", "", true},                 {"*", "anything", true},
      {"a*b*c", "axxbyyc", true},      {"a*b*c", "axxbyy", false},
      {"a*b", "abab", true},           {"*-*", "doc-1", true},
      {"**", "x", true},               {"", "", true},
      {"", "x", false},                {"x*", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(label_matches(c.pattern, c.label), c.match) << c.pattern << " / " << c.label;
}

// Guards the running time: a matcher that backtracked through each of the six stars would try a
// huge number of splits of 20000 letters.
TEST(LabelPattern, LongLabelsStayCheap) {
  std::string label(20000, 'a');
  // There is no "b" to find, so once the last star is reached each retry moves on by one letter
  // until the label ends.
  EXPECT_FALSE(label_matches("*a*a*a*a*a*b", label));
  // With "b" as the last letter the final star has to take everything before it, so the match is
  // found only at the very end.
  label.back() = 'b';
  EXPECT_TRUE(label_matches("*a*a*a*a*a*b", label));
}

}  // namespace
}  // namespace dravo::app
