#pragma once
// A table of model types by their names, so that a tool can read any declared
// type from text (or text → tree → type) and print its canonical JSON. Each
// layer adds its own types with a function `register_<layer>_json_types`.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "base/try.hpp"
#include "json/json.hpp"

namespace dravo::json {

class Registry {
 public:
  using ReadText = std::expected<std::string, JsonError> (*)(std::string_view text);
  using ReadTree = std::expected<std::string, JsonError> (*)(const JsonValue& tree);
  struct Entry {
    std::string name;
    ReadText from_text;
    ReadTree from_tree;
  };

  template <class T>
  void add(std::string_view name) {
    entries_.push_back(Entry{std::string(name), &canonical_from_text<T>, &canonical_from_tree<T>});
  }
  // A type whose reading is wrapped in functions of its own unit.
  void add(std::string_view name, ReadText from_text, ReadTree from_tree) {
    entries_.push_back(Entry{std::string(name), from_text, from_tree});
  }
  const Entry* find(std::string_view name) const;
  std::vector<std::string_view> names() const;

 private:
  template <class T>
  static std::expected<std::string, JsonError> canonical_from_text(std::string_view text) {
    auto v = TRY(read_json_text<T>(text));
    return to_json(v);
  }
  template <class T>
  static std::expected<std::string, JsonError> canonical_from_tree(const JsonValue& tree) {
    auto v = TRY(read_json_tree<T>(tree));
    return to_json(v);
  }
  std::vector<Entry> entries_;
};

// JsonValue and the engine's own sample declarations.
void register_json_types(Registry& r);

}  // namespace dravo::json
