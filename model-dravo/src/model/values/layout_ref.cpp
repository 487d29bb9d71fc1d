#include "model/values/layout_ref.hpp"

#include "json/compile.hpp"
#include "json/messages.hpp"

namespace dravo {

std::expected<LayoutRef, std::string> layout_ref_from_text(std::string_view text) {
  if (auto k = layout_kind_from_str(text)) return LayoutRef{std::move(*k)};
  // The quoted, escaped text of "string \"...\"".
  std::string quoted = json::msg::unexpected_string(text);
  return std::unexpected("unknown layout " + quoted.substr(quoted.find('"')));
}

std::string layout_ref_text(const LayoutRef& ref) { return layout_kind_text(ref.kind); }

}  // namespace dravo

DRAVO_JSON_COMPILE(dravo::LayoutRef);
