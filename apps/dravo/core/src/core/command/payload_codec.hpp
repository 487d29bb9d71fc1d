#pragma once
// A payload record read from and written into its command: the members of
// the command's object but the tag, or the elements of its array after the
// tag. Declared here and compiled once, in the payload's own unit
// (payload_compile.hpp), so that the envelope, which holds every kind, only
// calls them.

#include <cstddef>
#include <string>

#include "json/codec.hpp"
#include "json/value.hpp"

namespace dravo::core {

template <class P>
struct PayloadCodec {
  static bool read_object(json::TreeReader& t, const json::JsonValue::Object& members, P& p);
  // `kind` names the command in a length failure ("struct variant
  // DravoCommand::X with N elements").
  static bool read_array(json::TreeReader& t, const json::JsonValue::Array& elems, std::size_t kind, P& p);
  static void write_members(std::string& out, const P& p);
};

}  // namespace dravo::core
