/*
 * Checks the cutting, linking, formatting and tidying of runs by comparing the texts left in the
 * list, so a wrong cut or a missed merge shows up as a different list of strings. Fields are slide
 * number fields with a fixed display text, since that text is what the offsets count.
 */
#include "core/text/run_edits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravo::core {
namespace {

TextRun run(std::string text) {
  TextRun r;
  r.text = std::move(text);
  return r;
}

std::vector<std::string> texts(const std::vector<TextRun>& runs) {
  std::vector<std::string> out;
  for (const TextRun& r : runs) out.push_back(r.text);
  return out;
}

using Texts = std::vector<std::string>;

TEST(RunEdits, SplitsAtScalarValuesNeverInsideAField) {
  struct Case {
    std::vector<TextRun> runs;
    std::size_t offset;
    std::size_t index;
    Texts after;
  };
  // In "ab", "12", "cd" the field covers offsets 2 to 4, so 3 falls inside it and gives its own
  // index 1, while 4 is where "cd" begins, index 2.
  TextRun field = run("12");
  field.field = TextField(FieldSlideNumber{});
  const Case cases[] = {
      {{run("Hello")}, 2, 1, {"He", "llo"}},
      {{run("Hello")}, 0, 0, {"Hello"}},
      {{run("Hello")}, 5, 1, {"Hello"}},
      {{run("Hello")}, 9, 1, {"Hello"}},
      // a, e-acute, a face outside the first plane, b: "b" is at 3.
      {{run("a\xC3\xA9\xF0\x9F\x98\x80"
            "b")},
       3, 1, {"a\xC3\xA9\xF0\x9F\x98\x80", "b"}},
      {{run("ab"), field, run("cd")}, 3, 1, {"ab", "12", "cd"}},
      {{run("ab"), field, run("cd")}, 4, 2, {"ab", "12", "cd"}},
  };
  for (const Case& c : cases) {
    // The split edits the list in place, and the cases are const.
    std::vector<TextRun> runs = c.runs;
    EXPECT_EQ(split_runs_at(runs, c.offset), c.index) << c.offset;
    EXPECT_EQ(texts(runs), c.after) << c.offset;
  }
}

TEST(RunEdits, LinkOverARangeAndBackMergesAgain) {
  std::vector<TextRun> runs = {run("Hello")};
  Hyperlink link{LinkTarget(std::string("https://example.org")), std::nullopt};
  set_link_in_range(runs, 1, 4, link);
  // Cuts at 1 and 4 leave three runs; the link keeps the middle one apart from its neighbours.
  EXPECT_EQ(texts(runs), (Texts{"H", "ell", "o"}));
  EXPECT_EQ(runs[1].hyperlink, link);
  EXPECT_FALSE(runs[0].hyperlink.has_value());
  // With the link gone the three runs are alike again, so the tidying joins them.
  set_link_in_range(runs, 1, 4, std::nullopt);
  EXPECT_EQ(texts(runs), (Texts{"Hello"}));
  // An empty range changes nothing, not even the tidying.
  std::vector<TextRun> untidy = {run("a"), run(""), run("b")};
  set_link_in_range(untidy, 1, 1, link);
  EXPECT_EQ(texts(untidy), (Texts{"a", "", "b"}));
}

TEST(RunEdits, RunPropsOverARangeTakeOrLeaveWholeFields) {
  TextRun field = run("12");
  field.field = TextField(FieldSlideNumber{});
  RunProperties bold;
  bold.bold = true;
  auto bold_texts = [](const std::vector<TextRun>& runs) {
    Texts out;
    // A star marks a bold run, so one list of strings checks both the cuts and the properties.
    for (const TextRun& r : runs) out.push_back((r.props.bold.value_or(false) ? "*" : "") + r.text);
    return out;
  };
  struct Case {
    std::size_t from, to;
    Texts after;
  };
  // "ab", the field "12" at 2..4, "cd".
  const Case cases[] = {
      {1, 3, {"a", "*b", "12", "cd"}},    // ends inside the field: the field is left out
      {3, 5, {"ab", "*12", "*c", "d"}},   // starts inside the field: the whole field
      {0, 6, {"*ab", "*12", "*cd"}},      // never joined with its neighbours
      {2, 2, {"ab", "12", "cd"}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs = {run("ab"), field, run("cd")};
    set_run_props_in_range(runs, c.from, c.to, bold);
    EXPECT_EQ(bold_texts(runs), c.after) << c.from << ".." << c.to;
  }
  // Equal properties, other links: kept apart.
  TextRun linked = run("x");
  linked.hyperlink = Hyperlink{LinkTarget(std::string("https://example.org")), std::nullopt};
  std::vector<TextRun> runs = {run("ab"), linked};
  // 0..3 covers both runs, so both turn bold and only the link still differs.
  set_run_props_in_range(runs, 0, 3, bold);
  EXPECT_EQ(bold_texts(runs), (Texts{"*ab", "*x"}));
}

TEST(RunEdits, NormalizeDropsEmptyRunsOnlyBesideText) {
  TextRun bold = run("!");
  bold.props.bold = true;
  TextRun field = run("1");
  field.field = TextField(FieldSlideNumber{});
  // The empty run goes first, which makes "Hello" and " world" neighbours that can merge; the bold
  // run and the field stay apart, and "x" cannot join the field before it.
  std::vector<TextRun> runs = {run("Hello"), run(""), run(" world"), bold, field, run("x")};
  normalize_runs(runs);
  EXPECT_EQ(texts(runs), (Texts{"Hello world", "!", "1", "x"}));
  std::vector<TextRun> empty = {run(""), run("")};
  normalize_runs(empty);
  EXPECT_EQ(empty.size(), 2u);
}

}  // namespace
}  // namespace dravo::core
