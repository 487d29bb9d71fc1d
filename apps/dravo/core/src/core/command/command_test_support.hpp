#pragma once
// Test helper: an edit command read from its text, given back as "ok " and
// its canonical dump, or "err " and the reader's message.

#include <string>
#include <string_view>

#include "core/command/command_json.hpp"

namespace dravo::core {

inline std::string command_from_text(std::string_view text) {
  auto c = read_dravo_command_text(text);
  if (!c) return "err " + c.error().text();
  return "ok " + dravo_command_to_json(*c);
}

}  // namespace dravo::core
