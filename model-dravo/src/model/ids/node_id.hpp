#pragma once
// The id of a slide, a shape (at any depth of grouping) or an animation. The
// three share one id space per document, handed out by one counter that
// never goes down; design, custom show and media ids are separate spaces.

#include <cstdint>
#include <string>

namespace dravo {

using NodeId = std::uint64_t;

// The debug form used in messages: NodeId(7).
std::string node_id_debug(NodeId id);
void node_id_debug_append(NodeId id, std::string& out);

}  // namespace dravo
