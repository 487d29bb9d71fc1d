#pragma once
// The built-in designs offered for a whole presentation: "office" (the
// default theme) and seven more, each a fixed palette, a heading and a body
// font, and a format scheme made from one template with per-design numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/background/background.hpp"
#include "json/declare.hpp"
#include "model/theme/theme.hpp"

namespace dravo {

// One entry of the list of built-in designs.
struct BuiltinDesign {
  std::string id;
  Theme theme;
  Background background;

  friend bool operator==(const BuiltinDesign&, const BuiltinDesign&);
};

template <class = void>
constexpr auto json_declaration(json::For<BuiltinDesign>) {
  using json::field;
  using D = BuiltinDesign;
  return json::compiled_apart(json::record<D>("BuiltinDesign", field("id", &D::id), field("theme", &D::theme),
                         field("background", &D::background)));
}

// The design of that id (lower case, compared exactly), or none.
std::optional<BuiltinDesign> builtin_design(std::string_view id);

// Every design, in the order "office", "harbor", "meadow", "ember",
// "basalt", "orchard", "lagoon", "sandstone".
std::vector<BuiltinDesign> builtin_design_list();

// {name, the major and minor Latin fonts, the other four empty}.
FontScheme design_font_scheme(std::string_view name, std::string_view major, std::string_view minor);

// The format scheme template: `light` and `mid` are the tint and shade
// amounts (thousandths of a percent) of the gradients, `widths` the three
// line widths in EMU and `shadow_alpha` the opacity of the third effect's
// shadow. Integer arithmetic, divisions rounding down.
FormatScheme design_format_scheme(std::string_view name, std::int32_t light, std::int32_t mid,
                                  const std::array<std::int64_t, 3>& widths, std::int32_t shadow_alpha);

// Twelve six-digit hex texts in slot order; a text that does not parse
// gives black.
SchemeColors parse_design_palette(const std::array<std::string_view, 12>& hex);

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::BuiltinDesign);
