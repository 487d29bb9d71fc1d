#pragma once
// The type of a layout, named by slides and carried by layouts: one of the 11
// built-in kinds or a custom kind with a name (any text, the empty one
// included). Its text form is the built-in kind's name or "custom:" followed
// by the custom name unchanged; the same text is its JSON form.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "json/declare.hpp"

namespace dravo {

enum class BuiltinLayout : std::uint8_t {
  title,
  titleContent,
  sectionHeader,
  twoContent,
  comparison,
  titleOnly,
  blank,
  contentWithCaption,
  pictureWithCaption,
  verticalText,
  verticalTitleText
};

inline constexpr std::array<std::string_view, 11> kBuiltinLayoutNames = {
    "title",      "titleContent",       "sectionHeader",      "twoContent",
    "comparison", "titleOnly",          "blank",              "contentWithCaption",
    "pictureWithCaption", "verticalText", "verticalTitleText"};

inline constexpr std::string_view kCustomLayoutPrefix = "custom:";

struct LayoutKind {
  // A built-in kind, or the name of a custom kind.
  std::variant<BuiltinLayout, std::string> v = BuiltinLayout::title;

  LayoutKind() = default;
  LayoutKind(BuiltinLayout k) : v(k) {}  // NOLINT: implicit by design
  static LayoutKind custom(std::string name) {
    LayoutKind k;
    k.v = std::move(name);
    return k;
  }

  bool is_custom() const { return v.index() == 1; }
  std::optional<BuiltinLayout> builtin() const {
    if (auto* b = std::get_if<BuiltinLayout>(&v)) return *b;
    return std::nullopt;
  }
  // The custom name; null for a built-in kind.
  const std::string* custom_name() const { return std::get_if<std::string>(&v); }

  // Same built-in kind, or both custom with byte-equal names.
  friend bool operator==(const LayoutKind&, const LayoutKind&) = default;
};

// A text of at least 7 bytes beginning "custom:" gives the custom kind named
// by the rest; otherwise the text must equal a built-in name exactly; none
// for anything else.
std::optional<LayoutKind> layout_kind_from_str(std::string_view text);

// The built-in name, or "custom:" and the name.
std::string layout_kind_text(const LayoutKind& kind);
void layout_kind_text_append(const LayoutKind& kind, std::string& out);

// The reading error's text for a text that names no layout kind.
std::string unknown_layout_message(std::string_view text);

// JSON form: the text form as a string; a text naming no kind fails with
// "unknown layout {text}".
std::expected<LayoutKind, std::string> layout_kind_from_json_text(std::string_view text);
template <class = void>
constexpr auto json_declaration(json::For<LayoutKind>) {
  return json::string_form<LayoutKind>("LayoutKind", &layout_kind_from_json_text,
                                       &layout_kind_text);
}

}  // namespace dravo
