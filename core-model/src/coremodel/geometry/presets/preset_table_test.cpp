/*
 * These tests hold the embedded preset table and its parser to fixed facts. The first ones read
 * the raw text line by line, counting line kinds and comparing preset order with kPresetInfos. The
 * next ones look up parsed definitions by name or by kind and check totals, single presets and
 * adjust defaults. The last one feeds small handwritten tables to build_preset_table, so parser
 * rules are tested apart from the generated data.
 */
#include "coremodel/geometry/presets/preset_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace dravo {
namespace {

// Splits the table text at line feeds. The returned views stay valid after the call because the
// embedded text lives as long as the program.
std::vector<std::string_view> table_lines() {
  std::vector<std::string_view> out;
  std::string_view t = preset_table_text();
  while (!t.empty()) {
    auto nl = t.find('\n');
    EXPECT_NE(nl, std::string_view::npos) << "last line without a line feed";
    // EXPECT_NE records a failure but does not stop. Without this break, npos + 1 would wrap to 0,
    // nothing would be removed and the loop would not end.
    if (nl == std::string_view::npos) break;
    out.push_back(t.substr(0, nl));
    t.remove_prefix(nl + 1);
  }
  return out;
}

// Counts lines by their first word, so an added, lost or mistyped line in the generated text shows
// up as a changed count.
TEST(PresetTable, TextHasTheStatedShape) {
  std::map<std::string, int> counts;
  for (auto line : table_lines()) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.find('\r'), std::string_view::npos);
    for (char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << line;
    // A line without a space, such as "Z", gives npos here, and substr then takes the whole line.
    std::string first(line.substr(0, line.find(' ')));
    // A preset line joins its name to the "@", so all of them are folded into one key.
    ++counts[first[0] == '@' ? std::string("@") : first];
  }
  std::map<std::string, int> want = {{"@", 176}, {"v", 288}, {"g", 3583}, {"h", 208}, {"p", 23},
                                     {"c", 856}, {"r", 173}, {"P", 309}, {"M", 435}, {"L", 1678},
                                     {"A", 393}, {"Q", 33}, {"C", 18}, {"Z", 320}};
  EXPECT_EQ(counts, want);
  // The counts above add up to this same total, so the two must be changed together.
  EXPECT_EQ(table_lines().size(), 8493u);
}

// The table text must list its presets in the order of kPresetInfos, with "line" and "custom" left
// out.
TEST(PresetTable, PresetsFollowTheKindOrder) {
  std::vector<std::string_view> names;
  for (auto line : table_lines())
    if (line[0] == '@') names.push_back(line.substr(1));
  std::vector<std::string_view> want;
  for (const auto& info : kPresetInfos)
    if (info.token != "line" && info.token != "custom") want.push_back(info.token);
  EXPECT_EQ(names, want);
  // The order check reads only the raw text. This one shows that each name also survives parsing
  // and can be looked up.
  for (auto n : want) EXPECT_NE(preset_def_by_name(n), nullptr) << n;
}

TEST(PresetTable, StatedFacts) {
  int no_rect = 0, no_sites = 0, no_adjusts = 0;
  std::size_t max_adjusts = 0, max_paths = 0;
  int four_operand_sums = 0;
  std::vector<std::string_view> most_adjusts;
  for (const auto& info : kPresetInfos) {
    const PresetDef* d = preset_def_by_name(info.token);
    // Kinds without a table definition are skipped, so they do not count as presets lacking a
    // rectangle, sites or adjusts.
    if (!d) continue;
    no_rect += !d->text_rect;
    no_sites += d->sites.empty();
    no_adjusts += d->adjusts.empty();
    max_paths = std::max(max_paths, d->paths.size());
    // The list is cleared before the maximum is raised, and the name is added after it. Sizes 2,
    // 3, 3 thus drop the first name and keep the two that tie at 3.
    if (d->adjusts.size() > max_adjusts) most_adjusts.clear();
    max_adjusts = std::max(max_adjusts, d->adjusts.size());
    if (d->adjusts.size() == max_adjusts) most_adjusts.push_back(info.token);
    for (const auto& g : d->guides)
      if (g.tokens[0] == "+-" && g.tokens.size() == 5) {
        // Five tokens are the operator and four operands. The last operand is zero in each such
        // guide, so it contributes nothing to the sum.
        EXPECT_EQ(g.tokens[4], "0");
        ++four_operand_sums;
      }
  }
  EXPECT_EQ(no_rect, 3);
  EXPECT_EQ(no_sites, 4);
  EXPECT_EQ(no_adjusts, 59);
  EXPECT_EQ(max_adjusts, 8u);
  EXPECT_EQ(max_paths, 6u);
  EXPECT_EQ(four_operand_sums, 8);
  // The order is that of kPresetInfos, because the loop above appends names as it meets them.
  EXPECT_EQ(most_adjusts, (std::vector<std::string_view>{"borderCallout3", "accentCallout3", "callout3",
                                                         "accentBorderCallout3"}));
  for (auto n : {"chartPlus", "chartStar", "chartX"}) EXPECT_FALSE(preset_def_by_name(n)->text_rect) << n;
  for (auto n : {"funnel", "chartPlus", "chartStar", "chartX"}) EXPECT_TRUE(preset_def_by_name(n)->sites.empty());
}

TEST(PresetTable, Rect) {
  const PresetDef* d = preset_def_by_name("rect");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->adjusts.empty());
  EXPECT_TRUE(d->guides.empty());
  EXPECT_TRUE(d->handles.empty());
  EXPECT_EQ(d->sites.size(), 4u);
  ASSERT_TRUE(d->text_rect);
  // The rectangle holds operand names, not numbers. They get values only when the definition is
  // evaluated for a size.
  EXPECT_EQ(*d->text_rect, (std::array<std::string_view, 4>{"l", "t", "r", "b"}));
  ASSERT_EQ(d->paths.size(), 1u);
  EXPECT_EQ(d->paths[0].fill, "n");
  EXPECT_TRUE(d->paths[0].stroke);
  EXPECT_EQ(d->paths[0].commands.size(), 5u);
  EXPECT_EQ(d->paths[0].commands[4].kind, 'Z');
}

// Lookup by name is exact: "Rect" differs from "rect" by case alone and is not found.
TEST(PresetTable, NamesOutsideTheTable) {
  for (auto n : {"line", "custom", "straightConnector1", "lineInv", "Rect", "bentConnector3", ""})
    EXPECT_EQ(preset_def_by_name(n), nullptr) << n;
  EXPECT_EQ(preset_def(PresetKind::line), nullptr);
  EXPECT_EQ(preset_def(PresetKind::custom), nullptr);
  // Comparing pointers shows that both lookups return the same table entry, not equal copies.
  EXPECT_EQ(preset_def(PresetKind::chartX), preset_def_by_name("chartX"));
}

TEST(PresetTable, AdjustDefaults) {
  using L = std::vector<std::pair<std::string_view, std::int64_t>>;
  EXPECT_EQ(preset_adjust_defaults(PresetKind::roundRect), (L{{"adj", 16667}}));
  EXPECT_EQ(preset_adjust_defaults(PresetKind::star5), (L{{"adj", 19098}, {"hf", 105146}, {"vf", 110557}}));
  EXPECT_EQ(preset_adjust_defaults(PresetKind::line), L{});
  EXPECT_EQ(preset_adjust_defaults(Preset::custom({})), L{});
  // Unlike the two cases before it, rect is in the table. Its list is empty because it defines no
  // adjusts.
  EXPECT_EQ(preset_adjust_defaults(PresetKind::rect), L{});
}

TEST(PresetTable, PathSpacesAndFlags) {
  const PresetDef* d = preset_def_by_name("flowChartPredefinedProcess");
  // An ASSERT, because the loop below indexes three paths without another check.
  ASSERT_EQ(d->paths.size(), 3u);
  struct Want {
    double w, h;
    std::string_view fill;
    bool stroke;
  };
  // Each path carries its own coordinate space, so one shape can mix 1 by 1 and 8 by 8 paths.
  Want want[] = {{1, 1, "n", false}, {8, 8, "0", true}, {1, 1, "0", true}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d->paths[i].w, want[i].w);
    EXPECT_EQ(d->paths[i].h, want[i].h);
    EXPECT_EQ(d->paths[i].fill, want[i].fill);
    EXPECT_EQ(d->paths[i].stroke, want[i].stroke);
  }
  const PresetDef* cloud = preset_def_by_name("cloud");
  EXPECT_EQ(cloud->paths[0].w, 43200);
  const PresetDef* gear = preset_def_by_name("leftRightCircularArrow");
  EXPECT_EQ(gear->handles.size(), 4u);
}

TEST(PresetTable, ParserRules) {
  // Carriage returns dropped, a command before the first path dropped, a
  // later preset of the same name replaces the earlier one, lines before the
  // first preset and an empty name are not kept, unreadable numbers are 0.
  std::string_view text =
      "c 0 r vc\n"
      "@a\r\n"
      "v adj 12x\r\n"
      "v k +7\n"
      "M l t\n"
      "P w 8 dl 0\n"
      "L r b\r\n"
      "Z\n"
      "@b\n"
      "h adj 0 1 - - - x y\n"
      "p adj 0 1 ang - - x y\n"
      "g x1\n"
      "@a\n"
      "r l t r b\n"
      "@\n"
      "c 0 r vc";
  PresetTable t = build_preset_table(text);
  EXPECT_EQ(t.size(), 2u);
  const PresetDef& a = t.at("a");
  // The second "@a" block has only a rectangle. Finding no adjusts shows that the later block
  // replaces the earlier one whole and is not merged with it.
  EXPECT_TRUE(a.adjusts.empty());
  EXPECT_TRUE(a.text_rect);
  const PresetDef& b = t.at("b");
  ASSERT_EQ(b.handles.size(), 2u);
  EXPECT_FALSE(b.handles[0].polar);
  EXPECT_TRUE(b.handles[1].polar);
  // Index 3 is the adjust of the second axis, which drives the angle of a polar handle.
  EXPECT_EQ(b.handles[1].ops[3], "ang");
  ASSERT_EQ(b.guides.size(), 1u);
  // "g x1" has a name but no operator, yet one token is kept, so tokens[0] can still be read.
  EXPECT_EQ(b.guides[0].tokens.size(), 1u);

  // The first "a" block was replaced in the table above, so it is parsed alone here to inspect its
  // contents.
  PresetTable first = build_preset_table("@a\r\nv adj 12x\r\nv k +7\nM l t\nP w 8 dl 0\nL r b\r\nZ\n");
  const PresetDef& a1 = first.at("a");
  ASSERT_EQ(a1.adjusts.size(), 2u);
  // One trailing letter makes the whole number unreadable: "12x" gives 0, not 12. A leading plus
  // sign is accepted.
  EXPECT_EQ(a1.adjusts[0].second, 0);
  EXPECT_EQ(a1.adjusts[1].second, 7);
  ASSERT_EQ(a1.paths.size(), 1u);
  // The width text "w" is no number and becomes 0, while the height after it is still read as 8.
  EXPECT_EQ(a1.paths[0].w, 0);
  EXPECT_EQ(a1.paths[0].h, 8);
  EXPECT_EQ(a1.paths[0].fill, "dl");
  EXPECT_FALSE(a1.paths[0].stroke);
  // Only L and Z remain, since the M line came before any path was open.
  ASSERT_EQ(a1.paths[0].commands.size(), 2u);
  EXPECT_EQ(a1.paths[0].commands[0].kind, 'L');
  EXPECT_EQ(a1.paths[0].commands[0].operands, (std::vector<std::string_view>{"r", "b"}));
}

}  // namespace
}  // namespace dravo
