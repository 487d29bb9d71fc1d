#pragma once
// The one failure of reading model JSON: its message and, when it arose while
// reading JSON text, the line and column where the reader stood.

#include <cstdint>
#include <string>

namespace dravo::json {

struct JsonError {
  std::string message;
  bool has_position = false;
  std::uint32_t line = 0;    // 1 + number of line feeds before the position
  std::uint32_t column = 0;  // bytes from the start of that line up to the position

  // The display text that reaches the page: the message, then
  // " at line L column C" when the error carries a position.
  std::string text() const {
    if (!has_position) return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
  }
  friend bool operator==(const JsonError&, const JsonError&) = default;
};

}  // namespace dravo::json
