/*
 * Converts layout kinds to and from their text form, which the JSON reader and writer share.
 */
#include "model/values/layout_kind.hpp"

namespace dravo {

std::optional<LayoutKind> layout_kind_from_str(std::string_view text) {
  // The prefix is tested first, so "custom:title" is a custom kind named "title" and "custom:"
  // alone has an empty name.
  if (text.starts_with(kCustomLayoutPrefix))
    return LayoutKind::custom(std::string(text.substr(kCustomLayoutPrefix.size())));
  // The index becomes the enumerator, so the name table must keep the enumeration's order.
  for (std::size_t i = 0; i < kBuiltinLayoutNames.size(); ++i)
    if (kBuiltinLayoutNames[i] == text) return LayoutKind(static_cast<BuiltinLayout>(i));
  return std::nullopt;
}

void layout_kind_text_append(const LayoutKind& kind, std::string& out) {
  if (const std::string* name = kind.custom_name()) {
    out += kCustomLayoutPrefix;
    out += *name;
  } else {
    // Without a custom name the variant holds a built-in kind, so the optional is set.
    out += kBuiltinLayoutNames[static_cast<std::size_t>(*kind.builtin())];
  }
}

std::string layout_kind_text(const LayoutKind& kind) {
  std::string out;
  layout_kind_text_append(kind, out);
  return out;
}

std::string unknown_layout_message(std::string_view text) {
  std::string out = "unknown layout ";
  out += text;
  return out;
}

std::expected<LayoutKind, std::string> layout_kind_from_json_text(std::string_view text) {
  if (auto k = layout_kind_from_str(text)) return std::move(*k);
  return std::unexpected(unknown_layout_message(text));
}

}  // namespace dravo
