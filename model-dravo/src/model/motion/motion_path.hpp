#pragma once
// Motion paths of path animations, kept as text in the notation of a
// DrawingML motion behaviour's path: commands (M, L, C, Z and their
// lower-case relative forms, E to end) and numbers, coordinates being
// fractions of the slide's width and height relative to where the shape
// stands when the effect starts.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/enums/motion.hpp"

namespace dravo {

struct MotionPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const MotionPoint&, const MotionPoint&) = default;
};

struct MotionMove {
  MotionPoint to;
  friend bool operator==(const MotionMove&, const MotionMove&) = default;
};
struct MotionLine {
  MotionPoint to;
  friend bool operator==(const MotionLine&, const MotionLine&) = default;
};
struct MotionCubic {
  MotionPoint c1;
  MotionPoint c2;
  MotionPoint to;
  friend bool operator==(const MotionCubic&, const MotionCubic&) = default;
};
struct MotionClose {
  friend bool operator==(const MotionClose&, const MotionClose&) = default;
};

using MotionSegment = std::variant<MotionMove, MotionLine, MotionCubic, MotionClose>;

// The segments of a path (never empty; the first is a move, all points
// absolute), or the message of the first fault:
//   "bad number {text} in motion path", "unexpected {char} in motion path",
//   "motion path must start with a command", "motion path must start with M",
//   "motion path command {letter} needs {n} numbers", "empty motion path".
std::expected<std::vector<MotionSegment>, std::string> parse_motion_path(std::string_view text);

// The normal form: "M x y", "L x y", "C x1 y1 x2 y2 x y", "Z" joined by
// single spaces, then " E".
std::string format_motion_path(const std::vector<MotionSegment>& segments);

// A number rounded to 5 decimals, trailing zeros and point dropped: 0.25,
// 1, -0.06944; anything that rounds to zero is "0".
std::string format_path_number(double v);

// The built-in path of the preset motion effects pathLines, pathArcs,
// pathTurns, pathShapes and pathLoops for a direction; none for every other
// effect.
std::optional<std::string_view> preset_motion_path(AnimationEffect effect,
                                                    std::optional<EffectDirection> direction);

}  // namespace dravo
