/*
 * Parses a request text and writes the reply as JSON, with the request's kind beside it.
 */
#include "doc/document_core.hpp"

#include "json/writer.hpp"
#include "request/request_json.hpp"

namespace dravo::core {

// Only the count is checked; the order must be kept by hand, since `handle_request` casts the
// request's index straight to a kind.
static_assert(static_cast<std::size_t>(RequestKind::peekPresentation) + 1 == kRequestKindCount);

DocumentCore::DocumentCore() = default;
DocumentCore::~DocumentCore() = default;

std::string error_reply(std::string_view code, std::string_view message) {
  std::string out = "{\"err\":{\"code\":";
  json::append_string(out, code);
  out += ",\"message\":";
  json::append_string(out, message);
  out += "}}";
  return out;
}

HandledRequest handle_request(DocumentCore&, std::string_view request_text) {
  auto request = read_request(request_text);
  // An unread request has no index to cast, so the kind stays empty.
  if (!request) return {error_reply("bad_request", request.error().text()), std::nullopt};
  auto kind = static_cast<RequestKind>(request->index());
  return {error_reply("internal", "not built yet: " + std::string(request_tag(*request))), kind};
}

}  // namespace dravo::core
