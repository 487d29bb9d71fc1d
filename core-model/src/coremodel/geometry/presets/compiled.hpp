#pragma once
// A preset definition with every operand text resolved once, when the table
// is built: to the environment slot it names (the latest adjust or guide of
// that name defined before the point of use), or else to a number or a
// built-in. Which names exist at each point of a definition does not depend
// on the shape's size or adjust values, so this gives exactly the values of
// reading the operand texts against the environment at every use, without
// parsing or hashing anything while a shape is evaluated.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dravo {

struct Operand {
  enum class Kind : std::uint8_t { slot, constant, w, h, half_w, half_h, ss, ls, w_over, h_over, ss_over };
  Kind kind = Kind::constant;
  std::uint32_t slot = 0;  // for `slot`
  double value = 0;        // the constant, or the divisor of the *_over kinds

  double eval(const double* slots, double w, double h) const;
};

enum class GuideOp : std::uint8_t {
  mul_div, add_sub, add_div, if_else, abs, sqrt, max, min, val, mod, pin, at2, sin, cos, tan, cat2, sat2, unknown
};

GuideOp guide_op_from_token(std::string_view op);
double apply_guide_op(GuideOp op, double x, double y, double z);

struct CompiledDef {
  struct Guide {
    GuideOp op = GuideOp::unknown;
    std::array<Operand, 3> args;  // missing operands are the constant 0
  };
  struct Command {
    char kind = 'Z';
    std::array<Operand, 6> args;
  };
  struct Path {
    std::vector<Command> commands;
  };
  // Slots: one per adjust (in order), then one per guide (in order).
  std::vector<std::string_view> adjust_names;
  std::vector<std::int64_t> adjust_defaults;
  std::vector<Guide> guides;
  std::vector<Path> paths;
  std::vector<std::array<Operand, 3>> sites;     // ang, x, y
  std::optional<std::array<Operand, 4>> text_rect;
  std::vector<std::array<Operand, 8>> handles;  // the handle's eight operands
  // Per handle, the guides (indexes into `guides`, ascending) that its
  // position depends on: all that a handle sample needs evaluated.
  std::vector<std::vector<std::uint32_t>> handle_position_guides;

  std::size_t slot_count() const { return adjust_names.size() + guides.size(); }
};

struct PresetDef;
CompiledDef compile_preset_def(const PresetDef& def);

// An operand text resolved without any names (numbers and built-ins only).
Operand compile_free_operand(std::string_view text);

}  // namespace dravo
