/*
 * Formats a node id for messages by putting its decimal digits, at most 20, between "NodeId(" and
 * ")".
 */
#include "model/ids/node_id.hpp"

#include <charconv>

namespace dravo {

void node_id_debug_append(NodeId id, std::string& out) {
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, id).ptr;
  out += "NodeId(";
  out.append(buf, end);
  out += ')';
}

std::string node_id_debug(NodeId id) {
  std::string out;
  node_id_debug_append(id, out);
  return out;
}

}  // namespace dravo
