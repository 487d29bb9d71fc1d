/*
 * Turns a request text into a reply by parsing it first, so an unreadable one ends with the
 * reader's message; codes and messages are written as JSON strings, so quotes inside them cannot
 * break the reply.
 */
#include "core/document_core.hpp"

#include "json/writer.hpp"
#include "request/request_json.hpp"

namespace dravo::core {

std::string error_reply(std::string_view code, std::string_view message) {
  std::string out = "{\"err\":{\"code\":";
  json::append_string(out, code);
  out += ",\"message\":";
  json::append_string(out, message);
  out += "}}";
  return out;
}

std::string DocumentCore::dispatch(std::string_view request_text) {
  auto request = read_request(request_text);
  if (!request) return error_reply("bad_request", request.error().text());
  return error_reply("internal", "not built yet: " + std::string(request_tag(*request)));
}

}  // namespace dravo::core
