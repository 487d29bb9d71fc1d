#pragma once
// The warning catalogue: every import warning code with its English
// template. Placeholders in braces ("{part}") are filled from the warning's
// parameters of the same name. Codes are "pptx." + area + "." + name.

#include <optional>
#include <span>
#include <string_view>

namespace dravo::pptx {

struct WarningTemplate {
  std::string_view code;
  std::string_view text;
};

// All entries, in catalogue order.
std::span<const WarningTemplate> warning_catalogue();

// The template of a code (exact, case-sensitive), or none.
std::optional<std::string_view> warning_template(std::string_view code);

}  // namespace dravo::pptx
