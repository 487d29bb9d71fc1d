#pragma once
// A layout named by an edit command (a key, or a design or background
// target): the layout kind, read from the same text, but refused with the
// text quoted and escaped ("unknown layout \"Title\"") as command messages
// show texts.

#include <expected>
#include <string>
#include <string_view>

#include "json/declare.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

struct LayoutRef {
  LayoutKind kind;
  friend bool operator==(const LayoutRef&, const LayoutRef&) = default;
};

std::expected<LayoutRef, std::string> layout_ref_from_text(std::string_view text);
std::string layout_ref_text(const LayoutRef& ref);

template <class = void>
constexpr auto json_declaration(json::For<LayoutRef>) {
  return json::compiled_apart(json::string_form<LayoutRef>("LayoutKind", &layout_ref_from_text, &layout_ref_text));
}
// Named apart from the layout kind itself in TypeScript.
constexpr std::string_view ts_name(json::For<LayoutRef>) { return "LayoutRef"; }

}  // namespace dravo

DRAVO_JSON_EXTERN(dravo::LayoutRef);
