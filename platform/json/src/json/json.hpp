#pragma once
// The model's JSON entry points: write a value, read one from JSON text or
// from a JsonValue tree. Include this (or declare.hpp) to declare types.

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "json/declare.hpp"
#include "json/error.hpp"
#include "json/value.hpp"

namespace dravo::json {

// Appends the value's JSON to `out`. Cannot fail.
template <class T>
void write_json(std::string& out, const T& v) {
  Codec<T>::write(out, v);
}

template <class T>
std::string to_json(const T& v) {
  std::string out;
  Codec<T>::write(out, v);
  return out;
}

// Reads one whole value from JSON text (only whitespace may follow).
// Failures carry their line and column, except where a request's body was
// read from its tree.
template <class T>
std::expected<T, JsonError> read_json_text(std::string_view text) {
  TextReader r(text);
  T v{};
  if (!Codec<T>::read(r, v) || !r.finish()) return std::unexpected(r.take_error());
  return v;
}

// The same, with a failure given as its display text, for callers that pass
// the message on as text.
template <class T>
std::expected<T, std::string> read_json_text_or_message(std::string_view text) {
  auto v = read_json_text<T>(text);
  if (!v) return std::unexpected(v.error().text());
  return std::move(*v);
}

// Reads a value from a tree; failures carry no position.
template <class T>
std::expected<T, JsonError> read_json_tree(const JsonValue& j) {
  TreeReader t;
  T v{};
  if (!Codec<T>::read(t, j, v)) return std::unexpected(JsonError{t.message()});
  return v;
}

// Text into a tree: the first step of reading a request or an edit command.
inline std::expected<JsonValue, JsonError> parse_json(std::string_view text) {
  return read_json_text<JsonValue>(text);
}

}  // namespace dravo::json
