#pragma once
// Reading and writing requests: the one place where a request text is
// parsed. The tag is read straight from the text; every other member is
// parsed once into a buffered tree (numbers classed as a request's are) and
// the payload, edit commands included, is read from that tree. Failures of
// parsing end in " at line L column C"; failures of a payload carry no
// position.

#include <expected>
#include <string>
#include <string_view>

#include "json/error.hpp"
#include "json/registry.hpp"
#include "core/request/request.hpp"

namespace dravo::core {

std::expected<Request, json::JsonError> read_request(std::string_view text);

// The index of the kind for a tag text, or the "unknown variant" message
// listing the 17 tags.
std::expected<std::size_t, std::string> request_variant_from_str(std::string_view tag);

// The tag of the request's kind ("apply", "openPptx", ...).
std::string_view request_tag(const Request& request);

// The canonical JSON: {"type": tag, then the payload's keys}.
std::string request_to_json(const Request& request);

// "Request" and "DravoCommand" (read from text as requests are; with a tree,
// from the given tree), and "ViewState" and "PathQuery", for
// `dravo-tool json-read`.
void register_core_json_types(json::Registry& r);

// The TypeScript form of a request (command_ts.cpp).
std::string describe_request(json::TsTypes& ts);
// The page's command builders, one per edit-command kind in kind order:
// "export const Cmd = { tag: (fields: Payload) => … }" (command_ts.cpp).
std::string describe_command_builders(json::TsTypes& ts);

}  // namespace dravo::core
