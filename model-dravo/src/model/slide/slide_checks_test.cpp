/*
 * Checks the view and show setting rules by comparing whole messages, with no value meaning that
 * the settings pass. View settings run through a table of edits, each applied to fresh defaults;
 * show settings are built case by case.
 */
#include "model/slide/slide_checks.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace dravo {
namespace {

// The defaults are shown to pass first, so a fault in a later case can come only from its edit.
TEST(CheckViewProps, RulesInOrder) {
  EXPECT_EQ(check_view_props(ViewProps{}), std::nullopt);
  struct Case {
    std::function<void(ViewProps&)> edit;
    std::optional<std::string> want;
  };
  // Limits are tried from both sides: 18000 is accepted and 17999 refused, -60000000 accepted and
  // -60000001 refused. INT64_MIN makes sure the range test copes with a value that has no positive
  // counterpart.
  const std::vector<Case> cases = {
      {[](ViewProps& v) { v.grid_spacing = 18000; }, std::nullopt},
      {[](ViewProps& v) { v.grid_spacing = 1800000; }, std::nullopt},
      {[](ViewProps& v) { v.grid_spacing = 17999; }, "grid spacing 17999 EMU out of range"},
      {[](ViewProps& v) { v.grid_spacing = -5; }, "grid spacing -5 EMU out of range"},
      {[](ViewProps& v) { v.zoom = 9; }, "zoom 9 % out of range"},
      {[](ViewProps& v) { v.zoom = 400; }, std::nullopt},
      {[](ViewProps& v) { v.sorter_zoom = 401; }, "sorter zoom 401 % out of range"},
      {[](ViewProps& v) { v.restored_left = 100001; }, "pane sizes are thousandths of a percent (0\u2026100000)"},
      {[](ViewProps& v) { v.restored_top = 100001; }, "pane sizes are thousandths of a percent (0\u2026100000)"},
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::vertical, -60000000, std::nullopt}}; }, std::nullopt},
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::vertical, -60000001, std::nullopt}}; },
       "guide position -60000001 out of range"},
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::horizontal, INT64_MIN, std::nullopt}}; },
       "guide position -9223372036854775808 out of range"},
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::vertical, 0, "12345G"}}; }, "guide colour 12345G is not RRGGBB"},
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::vertical, 0, "abcdef"}}; }, std::nullopt},
      // Position before colour; guides before notes guides.
      {[](ViewProps& v) { v.guides = {Guide{GuideOrient::vertical, 70000000, "x"}}; },
       "guide position 70000000 out of range"},
      {[](ViewProps& v) {
         // The notes guides are set first, yet the colour fault of the ordinary guides is
         // expected: the order of checking counts, not the order of assignment.
         v.notes_guides = {Guide{GuideOrient::vertical, 70000000, std::nullopt}};
         v.guides = {Guide{GuideOrient::vertical, 0, "bad"}};
       },
       "guide colour bad is not RRGGBB"},
      {[](ViewProps& v) {
         // Both values are out of range, and only the grid spacing is reported because it is
         // tested before the zoom.
         v.grid_spacing = 1;
         v.zoom = 1;
       },
       "grid spacing 1 EMU out of range"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ViewProps v;
    cases[i].edit(v);
    // The streamed index tells which table entry failed.
    EXPECT_EQ(check_view_props(v), cases[i].want) << i;
  }
}

TEST(CheckShowSettings, RangeAndPen) {
  auto with_range = [](std::uint32_t a, std::uint32_t b) {
    ShowSettings s;
    s.range = SlideRange{a, b};
    return s;
  };
  // Slides count from 1, so a start of 0 is invalid even though it is below the end.
  EXPECT_EQ(check_show_settings(with_range(0, 5)), "slide range 0\u20135 is invalid");
  EXPECT_EQ(check_show_settings(with_range(3, 2)), "slide range 3\u20132 is invalid");
  EXPECT_EQ(check_show_settings(with_range(2, 2)), std::nullopt);
  ShowSettings pen;
  // Five digits, one short of RRGGBB.
  pen.pen_color = "FF000";
  EXPECT_EQ(check_show_settings(pen), "pen colour FF000 is not RRGGBB");
  pen.pen_color = "FF0000";
  EXPECT_EQ(check_show_settings(pen), std::nullopt);
  // Range and pen colour are both bad here; the range is checked first and hides the colour.
  ShowSettings both = with_range(0, 0);
  both.pen_color = "zz";
  EXPECT_EQ(check_show_settings(both), "slide range 0\u20130 is invalid");
}

}  // namespace
}  // namespace dravo
