#pragma once
// The common steps of the patch readers' units: one patch from a tree or
// from text, and its text. Included only by the .cpp files that compile a
// patch's codec.

#include <expected>
#include <string>
#include <string_view>

#include "json/codec.hpp"
#include "json/text_reader.hpp"
#include "json/value.hpp"

namespace dravo::core::patch_json {

template <class P>
std::expected<P, std::string> read_tree(const json::JsonValue& value) {
  json::TreeReader t;
  P out;
  if (!json::Codec<P>::read(t, value, out)) return std::unexpected(t.message());
  return out;
}

template <class P>
std::expected<P, std::string> read_text(std::string_view text) {
  json::TextReader r(text);
  json::JsonValue tree;
  if (!r.parse_value(tree) || !r.finish()) return std::unexpected(r.take_error().text());
  return read_tree<P>(tree);
}

template <class P>
std::string write(const P& p) {
  std::string out;
  json::Codec<P>::write(out, p);
  return out;
}

}  // namespace dravo::core::patch_json
