#pragma once
// Test helpers: read a text by either way of reading and give back what a
// caller would see, "ok " and the canonical JSON of the value read, or "err "
// and the error's display text.

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace dravo::testing {

template <class T>
std::string via_text(std::string_view text) {
  auto v = json::read_json_text<T>(text);
  if (!v) return "err " + v.error().text();
  return "ok " + json::to_json(*v);
}

// Text into a tree first (as requests and edit commands are), then the type.
template <class T>
std::string via_tree(std::string_view text) {
  auto tree = json::parse_json(text);
  if (!tree) return "syntax " + tree.error().text();
  auto v = json::read_json_tree<T>(*tree);
  if (!v) return "err " + v.error().text();
  return "ok " + json::to_json(*v);
}

}  // namespace dravo::testing
