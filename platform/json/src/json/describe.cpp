/*
 * Builds the TypeScript text fragments that the templates in describe.hpp join into definitions.
 * The helpers take and return finished strings and share no state, so whether a type is a union or
 * already takes null is judged from its text alone.
 */
#include "json/describe.hpp"

namespace dravo::json::ts_detail {

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

namespace {

std::string key_name(std::string_view key) {
  // An empty key or one with a leading digit is quoted: _x1 stays bare, 2d becomes "2d".
  bool ident = !key.empty() && !(key[0] >= '0' && key[0] <= '9');
  for (char c : key)
    ident = ident && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '$');
  return ident ? std::string(key) : quoted(key);
}

}  // namespace

std::string or_null(const std::string& t) {
  if (t == "unknown" || t == "null" || t.ends_with(" | null")) return t;
  return t + " | null";
}

std::string member_line(std::string_view key, std::string type, bool may_be_absent, bool nullable) {
  if (nullable) type = or_null(type);
  return " " + key_name(key) + (may_be_absent ? "?: " : ": ") + type + ";";
}

// A space marks a compound type: "number | null" gets parentheses, while "number[]" stays bare, so
// nested lists read number[][].
std::string element(const std::string& t) { return t.find(' ') == std::string::npos ? t : "(" + t + ")"; }

std::string object_of(const std::string& members) {
  return members.empty() ? "Record<string, never>" : "{" + members + " }";
}

std::string enum_names(const std::string_view* names, std::size_t n) {
  std::string type;
  for (std::size_t i = 0; i < n; ++i) type += (i ? " | " : "") + quoted(names[i]);
  return type.empty() ? "never" : type;
}

}  // namespace dravo::json::ts_detail
