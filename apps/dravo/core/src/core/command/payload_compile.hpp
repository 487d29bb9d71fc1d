#pragma once
// Where a payload record's reading and writing inside its command are
// compiled: the payload's own unit includes this header and says, at file
// scope, DRAVO_CORE_PAYLOAD(dravo::core::MoveSlide); for each of its records.

#include "core/command/command_json.hpp"
#include "core/command/payload_codec.hpp"
#include "json/declare.hpp"

namespace dravo::core {

template <class P>
bool PayloadCodec<P>::read_object(json::TreeReader& t, const json::JsonValue::Object& members, P& p) {
  // The tag is no key of the record, so it is passed over like any other.
  return json::detail::read_object_tree(t, members, p, json::declaration_of<P>.fields);
}

template <class P>
bool PayloadCodec<P>::read_array(json::TreeReader& t, const json::JsonValue::Array& elems, std::size_t kind, P& p) {
  return json::detail::read_array_tree(t, elems, 1, p, json::declaration_of<P>.fields,
                                       [kind] { return dravo_command_struct_with(kind); });
}

template <class P>
void PayloadCodec<P>::write_members(std::string& out, const P& p) {
  json::detail::write_members(out, p, json::declaration_of<P>.fields, false);
}

}  // namespace dravo::core

#define DRAVO_CORE_PAYLOAD(...) template struct ::dravo::core::PayloadCodec<__VA_ARGS__>
