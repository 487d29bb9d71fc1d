#pragma once
// Relationships between parts, and the allocation of relationship ids.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::ooxml {

enum class TargetMode { Internal, External };

struct Relationship {
  std::string id;
  std::string type;    // the relationship type URI
  std::string target;  // as written: relative, absolute or an external URI
  TargetMode target_mode = TargetMode::Internal;

  friend bool operator==(const Relationship&, const Relationship&) = default;
};

using Relationships = std::vector<Relationship>;

// The first relationship whose id equals `id` exactly, or null.
const Relationship* find_relationship_by_id(std::span<const Relationship> rels, std::string_view id);

// Appends a relationship with a fresh id: "rId" and one more than the
// largest number among the ids of the form "rId" + decimal ("rId1" when there
// is none), and returns it.
const Relationship& push_relationship(Relationships& rels, std::string_view type, std::string_view target,
                                      TargetMode mode);
const Relationship& push_relationship_owned(Relationships& rels, std::string_view type, std::string target,
                                            TargetMode mode);

}  // namespace dravo::ooxml
