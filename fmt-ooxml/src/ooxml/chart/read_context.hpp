#pragma once
// What every reader of one chart part shares: the names of elements that
// were dropped (reported once, as one note, at the end of the read), the
// budget of cached values the whole part may claim and where the pictures
// of picture fills come from. Also the number rules of chart parts.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "coremodel/media/media_store.hpp"

namespace dravo::ooxml {

// One cache or literal point list holds at most this many values.
inline constexpr std::uint64_t kChartCacheMaxValues = std::uint64_t{1} << 20;
// All caches and point lists of one part together hold at most this many
// values; a part that claims more cannot be read (a few kilobytes of XML can
// otherwise declare gigabytes of blank values).
inline constexpr std::uint64_t kChartPartMaxCachedValues = std::uint64_t{1} << 24;

// The picture a relationship id of the chart part names (its content type
// and bytes); none when the id names no picture of the package.
using ChartPictureSource = std::function<std::optional<Media>(std::string_view rid)>;

struct ChartReadContext {
  std::set<std::string, std::less<>> dropped;  // byte order, no duplicates
  // Where picture fills find their pictures; without one a picture fill
  // keeps an empty picture.
  const ChartPictureSource* pictures = nullptr;
  std::uint64_t cache_budget = kChartPartMaxCachedValues;
  std::uint64_t cached_values = 0;
  bool over_budget = false;

  void drop(std::string_view name) {
    if (!dropped.contains(name)) dropped.emplace(name);
  }
  // Claims n values of the budget; false (and over_budget set) when the part
  // would then hold more than its budget.
  bool claim_cached_values(std::uint64_t n) {
    if (over_budget || n > cache_budget - cached_values) {
      over_budget = true;
      return false;
    }
    cached_values += n;
    return true;
  }
};

// Elements skipped without report wherever a reader meets an element it
// does not handle.
inline constexpr std::array<std::string_view, 31> kChartQuietElements = {
    "date1904",      "lang",          "roundedCorners", "AlternateContent", "style",
    "clrMapOvr",     "printSettings", "extLst",         "layout",           "txPr",
    "spPr",          "axId",          "axPos",          "crossAx",          "majorTickMark",
    "minorTickMark", "lblAlgn",       "lblOffset",      "noMultiLvlLbl",    "crossBetween",
    "auto",          "idx",           "order",          "invertIfNegative", "showDLblsOverMax",
    "separator",     "showBubbleSize", "showLeaderLines", "view3D",         "shape",
    "leaderLines"};
bool is_chart_quiet(std::string_view local_name);

// A decimal number: the trimmed text, one leading "+" allowed, parsed as a
// 64-bit float; none unless the whole text parses to a finite value (so
// "NaN", "INF" and 1e999 give none).
std::optional<double> chart_number(std::optional<std::string_view> text);

// Unsigned decimal integers as indexes, counts and orders are written: an
// optional leading "+", then only digits, no overflow; not trimmed.
std::optional<std::uint64_t> chart_unsigned(std::optional<std::string_view> text, std::uint64_t max);

// A number clamped to lo..hi, then truncated toward zero.
template <class T>
T chart_clamp_trunc(double v, double lo, double hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<T>(v);
}

}  // namespace dravo::ooxml
