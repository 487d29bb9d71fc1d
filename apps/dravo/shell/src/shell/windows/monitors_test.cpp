/*
 * Checks the logical monitor list and its JSON, the search for the monitor under a frame's centre,
 * and the exchange of two windows. The exchange runs against a fake that records requests as text,
 * so both their order and their absence can be compared.
 */
#include "shell/windows/monitors.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace dravo::shell {
namespace {

// At scale 2 the second monitor's x is 1920 / 2 = 960 and its width 3840 / 2 = 1920. The third is
// divided by 0.1 instead of 0.01, so its y is 1080 / 0.1 = 10800.
TEST(MonitorInfos, LogicalPixelsAndThePrimaryByCorner) {
  const MonitorGeometry monitors[] = {
      {"HDMI-1", {0, 0, 1920, 1080}, 1},
      {std::nullopt, {1920, 0, 3840, 2160}, 2},
      {"tiny", {0, 1080, 100, 50}, 0.01},
  };
  auto infos = monitor_infos(monitors, std::pair{1920, 0});
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0], (MonitorInfo{0, "HDMI-1", false, 0, 0, 1920, 1080}));
  EXPECT_EQ(infos[1], (MonitorInfo{1, std::nullopt, true, 960, 0, 1920, 1080}));
  // A scale below 0.1 counts as 0.1.
  EXPECT_EQ(infos[2], (MonitorInfo{2, "tiny", false, 0, 10800, 1000, 500}));
  // A missing name is written as null rather than left out, and whole doubles keep their ".0".
  EXPECT_EQ(write_monitor_infos_json(std::span(infos).first(2)),
            R"([{"index":0,"name":"HDMI-1","primary":false,"x":0.0,"y":0.0,"width":1920.0,"height":1080.0},)"
            R"({"index":1,"name":null,"primary":true,"x":960.0,"y":0.0,"width":1920.0,"height":1080.0}])");
  // Without a primary monitor none is primary.
  for (const auto& m : monitor_infos(monitors, std::nullopt)) EXPECT_FALSE(m.primary);
  EXPECT_EQ(write_monitor_infos_json({}), "[]");
}

TEST(MonitorIndexOf, TheRectangleHoldingTheCentre) {
  // The two rectangles meet at x = 1920, which belongs to the second; the second ends before 3200.
  const Rect monitors[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    Rect frame;
    std::optional<std::size_t> index;
  };
  const int big = std::numeric_limits<int>::max();
  // The frame at 3300 has its centre at 3350, past the last monitor. In the final case big - 10
  // plus half of big exceeds the int range, and the capped centre still lies on no monitor.
  const Case cases[] = {
      {{100, 100, 800, 600}, 0},
      {{1500, 0, 800, 600}, 0},   // centre 1900
      {{1521, 0, 800, 600}, 1},   // centre 1921
      {{1519, 0, 801, 600}, 0},   // 1519 + 400 = 1919
      {{1520, 0, 801, 600}, 1},   // half rounded down: 1920
      {{3300, 0, 100, 100}, std::nullopt},
      {{-500, -500, 100, 100}, std::nullopt},
      {{-1, 0, -3, 10}, std::nullopt},  // -1 + floor(-1.5) = -3
      {{big - 10, 0, big, 10}, std::nullopt},  // the sum saturates, no overflow
  };
  for (const auto& c : cases)
    EXPECT_EQ(monitor_index_of(monitors, c.frame), c.index) << c.frame.x << "," << c.frame.width;
}

// Windows on monitors, with every request written down.
class FakeOutput final : public PageOutput {
 public:
  std::vector<MonitorGeometry> screens{{"A", {0, 0, 1920, 1080}, 1}, {"B", {1920, 0, 1920, 1080}, 1}};
  // A label with an entry here is an existing window; a test adds the document's frame as well as
  // the audience's, since `at` throws for a missing label.
  std::map<std::string, Rect> frames;
  std::map<std::string, bool> maximized;
  std::vector<std::string> requests;

  void print_page(const std::string&, OutputDone done) override { done({}); }
  void print_to_pdf(const std::string&, const std::filesystem::path&, const Paper&, OutputDone done) override {
    done({});
  }
  std::vector<MonitorGeometry> monitors() override { return screens; }
  std::optional<std::pair<int, int>> primary_position() override { return std::pair{0, 0}; }
  bool has_window(const std::string& label) override { return frames.contains(label); }
  // A label that starts with "unreadable" stands for a window that exists but whose position
  // cannot be read.
  std::optional<Rect> outer_frame(const std::string& label) override {
    if (label.starts_with("unreadable")) return std::nullopt;
    return frames.at(label);
  }
  bool is_maximized(const std::string& label) override { return maximized[label]; }
  // This and the two requests below only write a line; `frames` and `maximized` stay as the test
  // set them.
  void set_fullscreen(const std::string& label, bool on) override {
    requests.push_back((on ? "fullscreen " : "unfullscreen ") + label);
  }
  void set_maximized(const std::string& label, bool on) override {
    requests.push_back((on ? "maximize " : "unmaximize ") + label);
  }
  void move_to(const std::string& label, int x, int y) override {
    requests.push_back("move " + label + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

TEST(SwapDisplays, ExchangesTheMonitorsInOrder) {
  FakeOutput out;
  // The centre is (960, 510), on A; the audience frame's is (2880, 540), on B.
  out.frames["doc-1"] = {10, 10, 1900, 1000};
  out.frames["audience-doc-1"] = {1920, 0, 1920, 1080};
  out.maximized["doc-1"] = true;
  EXPECT_TRUE(swap_displays(out, "doc-1"));
  EXPECT_EQ(out.requests,
            (std::vector<std::string>{"unfullscreen audience-doc-1", "unmaximize doc-1", "move audience-doc-1 0,0",
                                      "move doc-1 1920,0", "fullscreen audience-doc-1", "maximize doc-1"}));
  // The recorded moves did not alter `frames`, so the second exchange starts from the same places.
  // Without a maximized document the last request drops out, leaving five of the six.
  out.requests.clear();
  out.maximized["doc-1"] = false;
  EXPECT_TRUE(swap_displays(out, "doc-1"));
  EXPECT_EQ(out.requests.size(), 5u);
}

TEST(SwapDisplays, NothingDoneWhenItCannot) {
  FakeOutput out;
  out.frames["main"] = {10, 10, 800, 600};
  EXPECT_FALSE(swap_displays(out, "main")) << "no audience window";
  // Centre x is 100 + 400 = 500, on A like the document window.
  out.frames["audience"] = {100, 100, 800, 600};
  EXPECT_FALSE(swap_displays(out, "main")) << "one monitor for both";
  // Centre x is 5400, beyond B's right edge at 3840.
  out.frames["audience"] = {5000, 0, 800, 600};
  EXPECT_FALSE(swap_displays(out, "main")) << "off every monitor";
  // With only A left, the audience centre at x = 2320 is on no monitor.
  out.screens.resize(1);
  out.frames["audience"] = {1920, 0, 800, 600};
  EXPECT_FALSE(swap_displays(out, "main")) << "a single monitor";
  FakeOutput unreadable;
  unreadable.frames["unreadable"] = {0, 0, 10, 10};
  // This label does not start with "unreadable", so its frame is readable and the refusal comes
  // from the document's frame alone.
  unreadable.frames["audience-unreadable"] = {1920, 0, 10, 10};
  EXPECT_FALSE(swap_displays(unreadable, "unreadable")) << "positions cannot be read";
  // A refusal must come before any request, even the one to leave full screen.
  EXPECT_TRUE(out.requests.empty());
  EXPECT_TRUE(unreadable.requests.empty());
}

}  // namespace
}  // namespace dravo::shell
