#pragma once
// Writing large replies: the room a document's JSON will take, and turning
// JSON already written into a buffer into the contents of a JSON string in
// place, so that a snapshot of a document holding hundreds of MiB of media
// is written once rather than written and then copied while escaped.

#include <cstddef>
#include <string>

#include "model/presentation/presentation.hpp"

namespace dravo::core {

// An upper estimate of the length of the document's JSON: its media as
// base64 with a margin for everything else. Room reserved beyond what is
// written costs address space only.
std::size_t presentation_json_estimate(const Presentation& p);

// Escapes out[from, end) in place exactly as json::append_string escapes a
// text (without the quotation marks).
void escape_json_in_place(std::string& out, std::size_t from);

}  // namespace dravo::core
