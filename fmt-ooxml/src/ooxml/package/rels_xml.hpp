#pragma once
// Relationship parts: a streamed reader that builds no element tree, and
// the writer.

#include <expected>
#include <span>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/package/relationships.hpp"

namespace dravo::ooxml {

// Every Relationship element (at any depth, prefix ignored) in order.
std::expected<Relationships, PackageError> read_rels_xml(ByteView bytes, std::string_view part_name);
Bytes write_rels_xml(std::span<const Relationship> rels);

}  // namespace dravo::ooxml
