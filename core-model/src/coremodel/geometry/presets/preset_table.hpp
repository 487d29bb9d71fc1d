#pragma once
// The embedded preset geometry table: the DrawingML preset shape definitions
// in a compact line form (see gen_preset_table.py for the format), parsed
// once per process into a map from preset name to definition. Every text of a
// definition is a view into the embedded table text, which lives as long as
// the program.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "coremodel/geometry/preset_kind.hpp"
#include "coremodel/geometry/presets/compiled.hpp"

namespace dravo {

struct PresetDef {
  struct Guide {
    std::string_view name;
    std::vector<std::string_view> tokens;  // the operator, then its operands
  };
  // Operand texts: first axis (adjust, min, max), second axis (adjust, min,
  // max), position (x, y); "-" means none. Polar handles drive the radius by
  // the first axis and the angle by the second.
  struct Handle {
    std::array<std::string_view, 8> ops;
    bool polar = false;
  };
  struct Site {
    std::string_view ang, x, y;
  };
  struct Command {
    char kind = 'Z';  // M, L, A, Q, C or Z
    std::vector<std::string_view> operands;
  };
  struct Path {
    std::vector<Command> commands;
    std::string_view fill;  // n, 0, d, l, dl or ll
    double w = 0;           // size of the path's own space, 0 = shape units
    double h = 0;
    bool stroke = true;
  };

  std::string_view name;
  std::vector<std::pair<std::string_view, std::int64_t>> adjusts;  // name, default
  std::vector<Guide> guides;
  std::vector<Handle> handles;
  std::vector<Site> sites;
  std::vector<Path> paths;
  std::optional<std::array<std::string_view, 4>> text_rect;  // l, t, r, b

  // The same definition with its operands resolved (set for every table
  // preset; a definition built by hand is compiled when it is evaluated).
  std::optional<CompiledDef> compiled;
};

using PresetTable = std::unordered_map<std::string_view, PresetDef>;

// The generated table text (presets/preset_table_data.cpp).
std::string_view preset_table_text();

// Parses a table text. The result's views point into `text`.
PresetTable build_preset_table(std::string_view text);

// The definition of that exact (case-sensitive) name, or null. The first call
// of the process builds the table under a one-time guard.
const PresetDef* preset_def_by_name(std::string_view name);

// The table definition of a kind; null for `line`, `custom` and any kind the
// table does not hold.
const PresetDef* preset_def(PresetKind kind);

// The kind's adjust names and defaults in table order; empty for `line`, the
// free-form geometry and a kind the table does not hold.
std::vector<std::pair<std::string_view, std::int64_t>> preset_adjust_defaults(const Preset& geometry);

}  // namespace dravo
