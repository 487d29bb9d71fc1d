// The one unit in which requests, with the whole documents that "load"
// carries, are read and written.
#include "core/request/request_json.hpp"

#include "base/try.hpp"
#include "core/command/payloads/patch_registry.hpp"

#include <optional>
#include <utility>

#include "core/command/command_json.hpp"
#include "json/detail/names.hpp"
#include "json/json.hpp"

namespace dravo::core {
namespace {

using Alternatives = json::detail::Alternatives<Request, json::declaration_of<Request>>;

std::expected<std::string, json::JsonError> request_from_text(std::string_view text) {
  auto r = TRY(read_request(text));
  return request_to_json(r);
}

std::expected<std::string, json::JsonError> request_from_tree(const json::JsonValue& tree) {
  auto r = TRY(json::read_json_tree<Request>(tree));
  return request_to_json(r);
}

std::expected<std::string, json::JsonError> command_from_text(std::string_view text) {
  auto c = TRY(read_dravo_command_text(text));
  return dravo_command_to_json(c);
}

std::expected<std::string, json::JsonError> command_from_tree(const json::JsonValue& tree) {
  auto c = read_dravo_command(tree);
  if (!c) return std::unexpected(json::JsonError{std::move(c).error()});
  return dravo_command_to_json(*c);
}

// A "load" request as the front end writes it, {"type":"load",
// "presentation":{...}} and nothing more, read without a tree: the document
// is read straight from the text by a reader that refuses whatever the
// request's tree would refuse. Anything else, and every failure, is left to
// the reading through the tree, which gives the one exact answer.
std::optional<Request> read_plain_load(std::string_view text) {
  json::TextReader r(text);
  r.set_request_numbers(true);
  r.set_reading_as_tree(true);
  if (r.peek_ws() != '{' || !r.open()) return std::nullopt;
  bool first = true;
  std::string_view key;
  if (r.next_key(first, key) != 1 || key != "type" || !r.colon() || r.peek_ws() != '"') return std::nullopt;
  r.bump();
  std::string_view tag;
  if (!r.read_string(tag) || tag != "load") return std::nullopt;
  if (r.next_key(first, key) != 1 || key != "presentation" || !r.colon()) return std::nullopt;
  request::Load load;
  if (!json::Codec<PresentationData>::read(r, *load.presentation.data)) return std::nullopt;
  if (r.next_key(first, key) != 0 || !r.close_object(true) || !r.finish()) return std::nullopt;
  return Request(std::move(load));
}

}  // namespace

std::expected<Request, json::JsonError> read_request(std::string_view text) {
  if (auto load = read_plain_load(text)) return std::move(*load);
  json::TextReader r(text);
  r.set_request_numbers(true);
  Request v;
  if (!json::Codec<Request>::read(r, v) || !r.finish()) return std::unexpected(r.take_error());
  return v;
}

std::expected<std::size_t, std::string> request_variant_from_str(std::string_view tag) {
  std::size_t i = json::detail::find_variant(Alternatives::names, tag);
  if (i < Alternatives::names.size()) return i;
  return std::unexpected(json::msg::unknown_variant(tag, Alternatives::names));
}

std::string_view request_tag(const Request& request) { return Alternatives::names[request.index()]; }

std::string request_to_json(const Request& request) { return json::to_json(request); }

void register_core_json_types(json::Registry& r) {
  r.add("Request", &request_from_text, &request_from_tree);
  r.add("DravoCommand", &command_from_text, &command_from_tree);
  r.add<ViewState>("ViewState");
  r.add<PathQuery>("PathQuery");
  register_patch_json_types(r);
}

}  // namespace dravo::core
