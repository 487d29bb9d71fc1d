#pragma once
// Reading and writing edit commands. The envelope: an object with the tag
// under "type" (anywhere among its keys, compared after unescaping) or an
// array whose first element is the tag; the tag is one of the 97 texts or,
// as an unsigned integer, the kind's index. The rest of the command is the
// payload, read by its kind's reader.

#include <expected>
#include <string>
#include <string_view>

#include "core/command/dravo_command.hpp"
#include "json/error.hpp"
#include "json/value.hpp"

namespace dravo::core {

// From a buffered value; the message of a failure carries no position.
std::expected<DravoCommand, std::string> read_dravo_command(const json::JsonValue& value);
// The same, moving texts and kept values out of `value` instead of copying
// them; `value` is left in a valid but unspecified state.
std::expected<DravoCommand, std::string> read_dravo_command_taking(json::JsonValue&& value);

// From text: the text is parsed into a tree as a request's is (syntax
// failures carry their position), and the command is read from that tree.
std::expected<DravoCommand, json::JsonError> read_dravo_command_text(std::string_view text);

// The canonical JSON: {"type": tag, then the payload's keys}; a kept array
// payload is written in the array form.
std::string dravo_command_to_json(const DravoCommand& command);

// "struct variant DravoCommand::{Variant} with {N} elements" for the kind:
// what a too short array form of its payload is expected to be.
std::string dravo_command_struct_with(std::size_t kind);

// The kind's index for a tag text, or the "unknown variant" message listing
// all 97 tags.
std::expected<std::size_t, std::string> dravo_command_variant_from_str(std::string_view tag);
// The kind for an index, or "invalid value: integer `{n}`, expected variant
// index 0 <= i < 97".
std::expected<std::size_t, std::string> dravo_command_variant_from_index(std::uint64_t index);

}  // namespace dravo::core
