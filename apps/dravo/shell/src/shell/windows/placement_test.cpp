/*
 * Checks window labels, path comparison, the placement of incoming documents and the cascade of
 * new frames, mostly as tables of cases. Path comparison alone uses real files, made in a
 * temporary directory; the placement tables work with made-up paths and window records.
 */
#include "shell/windows/placement.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

TEST(WindowLabels, NextLabelCases) {
  struct Case {
    std::uint32_t counter;
    std::set<std::string, std::less<>> windows;
    std::string label;
    // The counter is checked as well as the label: handing out "main" must leave it at 0, and
    // skipping taken labels must move it on.
    std::uint32_t counter_after;
  };
  const Case cases[] = {
      {0, {}, "main", 0},
      {0, {"doc-1"}, "main", 0},
      {0, {"main"}, "doc-1", 1},
      {1, {"main", "doc-1"}, "doc-2", 2},
      // doc-1 closed, the counter at 2: labels are not given out again.
      {2, {"main", "doc-2"}, "doc-3", 3},
      {1, {}, "doc-2", 2},
      {0, {"main", "doc-1", "doc-2"}, "doc-3", 3},
  };
  for (const auto& c : cases) {
    // A copy, because the call advances the counter and the cases are const.
    std::uint32_t counter = c.counter;
    // The set's transparent comparator lets `contains` take the string_view without building a
    // string.
    auto exists = [&](std::string_view l) { return c.windows.contains(l); };
    EXPECT_EQ(next_window_label(counter, exists), c.label) << c.counter;
    EXPECT_EQ(counter, c.counter_after) << c.counter;
  }
}

class DocumentPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("dravo-placement-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "a.pptx") << "a";
    std::ofstream(dir_ / "b.pptx") << "b";
    // The link has a different name and directory from its target, so only resolving it can show
    // that both are one file.
    fs::create_symlink(dir_ / "a.pptx", dir_ / "sub/link.pptx");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(DocumentPaths, SameDocumentCases) {
  struct Case {
    fs::path a, b;
    bool same;
  };
  // The paths under /x are assumed not to exist, so they can match by components alone: repeated
  // slashes and "." make no difference, but letter case, a leading slash and a backslash do. The
  // last case differs only by "sub/..", which stays unresolved because the file is missing.
  const Case cases[] = {
      {"a//b/./c", "a/b/c", true},
      {"/x/y.pptx", "x/y.pptx", false},
      {"/x/../x/y.pptx", "/x/y.pptx", false},  // ".." is a component; nothing resolves it
      {"/x/Y.pptx", "/x/y.pptx", false},
      {"/x\\y.pptx", "/x/y.pptx", false},
      {dir_ / "sub/link.pptx", dir_ / "a.pptx", true},
      {dir_ / "sub/../a.pptx", dir_ / "a.pptx", true},  // resolved through the file system
      {dir_ / "a.pptx", dir_ / "b.pptx", false},
      {dir_ / "missing.pptx", dir_ / "sub/../missing.pptx", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_document_path(c.a, c.b), c.same) << c.a << " vs " << c.b;
    // The answer must not depend on the order of the arguments, although only the first path is
    // resolved when that fails.
    EXPECT_EQ(same_document_path(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

TEST(DocumentPlacement, SplitKeepsOrder) {
  // The extension counts in either letter case, and a file without one is not supported.
  const std::vector<fs::path> in{"/a.txt", "/b.pptx", "/c", "/d.PPTX"};
  auto [supported, others] = split_supported_paths(in);
  EXPECT_EQ(supported, (std::vector<fs::path>{"/b.pptx", "/d.PPTX"}));
  EXPECT_EQ(others, (std::vector<fs::path>{"/a.txt", "/c"}));
}

TEST(DocumentPlacement, Cases) {
  using K = Placement::Kind;
  // Each window blocks or allows reuse for a different reason: "main" holds a file, "doc-1" is
  // free, "doc-2" is blank but not reusable, and "doc-3" is marked reusable yet has a path.
  const std::vector<WindowInfo> windows{
      {"main", fs::path("/d/held.pptx"), false},
      {"doc-1", std::nullopt, true},
      {"doc-2", std::nullopt, false},  // blank but guarded or waiting: not reusable
      {"doc-3", fs::path("/d/queued.pptx"), true},
  };
  struct Case {
    std::string name;
    std::vector<fs::path> paths;
    std::optional<std::string> target;
    std::vector<PlacedPath> placed;
  };
  // Expected entries keep the spelling of the input, so "/d//held.pptx" comes back unchanged
  // although it matched "/d/held.pptx".
  const Case cases[] = {
      {"a blank target takes one file at most",
       {"/d/x.pptx", "/d/y.pptx"},
       "doc-1",
       {{"/d/x.pptx", {K::window, "doc-1"}}, {"/d/y.pptx", {K::fresh, {}}}}},
      {"a held file goes to its window, the blank target keeps its turn",
       {"/d//held.pptx", "/d/x.pptx"},
       "doc-1",
       {{"/d//held.pptx", {K::focus, "main"}}, {"/d/x.pptx", {K::window, "doc-1"}}}},
      {"the same file twice is placed once",
       {"/d/x.pptx", "/d/./x.pptx"},
       std::nullopt,
       {{"/d/x.pptx", {K::fresh, {}}}}},
      {"a target that is not reusable takes nothing", {"/d/x.pptx"}, "doc-2", {{"/d/x.pptx", {K::fresh, {}}}}},
      {"a target with a queued file takes nothing", {"/d/x.pptx"}, "doc-3", {{"/d/x.pptx", {K::fresh, {}}}}},
      {"a queued file counts as held", {"/d/queued.pptx"}, std::nullopt, {{"/d/queued.pptx", {K::focus, "doc-3"}}}},
      {"an unknown target is none", {"/d/x.pptx"}, "doc-9", {{"/d/x.pptx", {K::fresh, {}}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(plan_document_placement(c.paths, windows, c.target), c.placed) << c.name;
}

TEST(NewWindowFrame, CascadeCases) {
  // Its right edge is at 3840 and its bottom edge at 1080.
  const Rect monitor{1920, 0, 1920, 1080};
  struct Case {
    Rect origin;
    std::optional<Rect> monitor;
    Rect frame;
  };
  // For the edge cases, 3016 + 24 + 800 = 3840 fits and 3017 gives 3841, which does not. At y =
  // 457 the bottom is 457 + 24 + 600 = 1081, one too many, so the frame returns to 1920 + 24 =
  // 1944 and 0 + 24 = 24.
  const Case cases[] = {
      {{100, 50, 800, 600}, std::nullopt, {124, 74, 800, 600}},
      {{2000, 100, 800, 600}, monitor, {2024, 124, 800, 600}},
      // Exactly at the right edge still fits; one pixel more does not.
      {{3016, 100, 800, 600}, monitor, {3040, 124, 800, 600}},
      {{3017, 100, 800, 600}, monitor, {1944, 24, 800, 600}},
      {{2000, 457, 800, 600}, monitor, {1944, 24, 800, 600}},
      // The left and top edges are not looked at.
      {{1000, -200, 800, 600}, monitor, {1024, -176, 800, 600}},
  };
  for (const auto& c : cases) EXPECT_EQ(cascade_frame(c.origin, c.monitor), c.frame) << c.origin.x << "," << c.origin.y;
}

}  // namespace
}  // namespace dravo::shell
