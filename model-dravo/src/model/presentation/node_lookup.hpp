#pragma once
// Where a presentation's node ids were last seen, so that an edit finds the
// slide, shape or animation it names, and learns whether an id is taken,
// without walking the whole deck.
//
// Everything held here is a hint: a slide's position and the slide a node
// was on are checked against the slides before they are used, and a hint
// that no longer holds sends the lookup back to a scan. A copy of the
// presentation starts with no hints; equality ignores them.
//
// Whether an id is in use needs every id, not just hints: the first such
// question notes the whole document once, and from then on whoever changes
// slides or designs notes them again (the document core does so after every
// step of an edit, see note_slide and note_design). An id is only ever
// added, so an id that left the document keeps a stale entry, which the
// check against the slides sees through.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/ids/node_id.hpp"

namespace dravo {

class NodeLookup {
 public:
  NodeLookup() = default;
  NodeLookup(const NodeLookup&) {}
  NodeLookup(NodeLookup&&) noexcept = default;
  NodeLookup& operator=(const NodeLookup&) {
    clear();
    return *this;
  }
  NodeLookup& operator=(NodeLookup&&) noexcept = default;
  friend bool operator==(const NodeLookup&, const NodeLookup&) { return true; }

  void clear() {
    slide_of.clear();
    position.clear();
    design.clear();
    complete = false;
  }

  // Slide, shape (at any depth) and animation ids, each to the slide that
  // held it when it was noted (a slide to itself).
  std::unordered_map<NodeId, NodeId> slide_of;
  // Slide ids to the index the slide was last seen at.
  std::unordered_map<NodeId, std::size_t> position;
  // Shape ids of the master, the layouts and the designs' masters and layouts.
  std::unordered_set<NodeId> design;
  // Every id of the document is in slide_of or design.
  bool complete = false;
};

}  // namespace dravo
