// The edit-command envelope and its payload slots. This is the one unit in
// which commands are read and written; everything else calls the functions
// of command_json.hpp or the codec declared in dravo_command.hpp.
#include "core/command/command_json.hpp"

#include <array>
#include <utility>

#include "json/declare.hpp"
#include "json/detail/names.hpp"
#include "json/messages.hpp"
#include "json/text_reader.hpp"
#include "json/writer.hpp"

namespace dravo::core {

namespace {

using json::JsonMember;
using json::JsonValue;
using json::TreeReader;
namespace msg = json::msg;

constexpr std::string_view kTag = "type";

template <std::size_t I>
using Payload = std::variant_alternative_t<I, CommandPayload>;

// A payload record's keys: as many as the table says, and never the tag.
template <std::size_t I>
constexpr bool payload_keys_fit() {
  const auto names = json::detail::names_of(json::declaration_of<Payload<I>>.fields);
  if (names.size() != kCommandKinds[I].keys) return false;
  for (auto n : names)
    if (n == kTag) return false;
  return true;
}

std::string struct_variant_with(std::size_t kind) {
  return msg::struct_with("struct variant DravoCommand::" + msg::variant_title(kCommandKinds[kind].tag),
                          kCommandKinds[kind].keys);
}

// The payload of kind I from the command's object: its members in order,
// the tag's skipped.
template <std::size_t I>
bool read_object_payload(TreeReader& t, const JsonValue::Object& members, DravoCommand& out) {
  static_assert(payload_keys_fit<I>(), "a payload record has the table's number of keys, none of them the tag");
  auto& p = json::detail::emplace_default<I>(static_cast<CommandPayload&>(out));
  return PayloadCodec<Payload<I>>::read_object(t, members, p);
}

// The payload of kind I from the command's array: the elements after the tag.
template <std::size_t I>
bool read_array_payload(TreeReader& t, const JsonValue::Array& elems, DravoCommand& out) {
  auto& p = json::detail::emplace_default<I>(static_cast<CommandPayload&>(out));
  return PayloadCodec<Payload<I>>::read_array(t, elems, I, p);
}

void put_tag_string(std::string& out, std::size_t kind) {
  json::put_char(out, '"');
  json::put_text(out, kCommandKinds[kind].tag);
  json::put_char(out, '"');
}

template <std::size_t I>
void write_payload(std::string& out, const DravoCommand& v) {
  const auto& p = std::get<I>(v);
  json::make_room(out);
  json::put_text(out, "{\"type\":");
  put_tag_string(out, I);
  PayloadCodec<Payload<I>>::write_members(out, p);
  json::put_char(out, '}');
}

using ObjectReader = bool (*)(TreeReader&, const JsonValue::Object&, DravoCommand&);
using ArrayReader = bool (*)(TreeReader&, const JsonValue::Array&, DravoCommand&);
using Writer = void (*)(std::string&, const DravoCommand&);

template <std::size_t... I>
constexpr std::array<ObjectReader, kCommandKindCount> object_readers(std::index_sequence<I...>) {
  return {&read_object_payload<I>...};
}
template <std::size_t... I>
constexpr std::array<ArrayReader, kCommandKindCount> array_readers(std::index_sequence<I...>) {
  return {&read_array_payload<I>...};
}
template <std::size_t... I>
constexpr std::array<Writer, kCommandKindCount> writers(std::index_sequence<I...>) {
  return {&write_payload<I>...};
}

constexpr auto kObjectReaders = object_readers(std::make_index_sequence<kCommandKindCount>{});
constexpr auto kArrayReaders = array_readers(std::make_index_sequence<kCommandKindCount>{});
constexpr auto kWriters = writers(std::make_index_sequence<kCommandKindCount>{});

// The tag: a text naming a kind, or an unsigned integer below 97.
bool read_tag(TreeReader& t, const JsonValue& v, std::size_t& kind) {
  return json::detail::read_identifier_tree(t, v, kCommandTags, kind);
}

}  // namespace

std::string dravo_command_struct_with(std::size_t kind) { return struct_variant_with(kind); }

std::expected<std::size_t, std::string> dravo_command_variant_from_str(std::string_view tag) {
  std::size_t i = json::detail::find_variant(kCommandTags, tag);
  if (i < kCommandKindCount) return i;
  return std::unexpected(msg::unknown_variant(tag, kCommandTags));
}

std::expected<std::size_t, std::string> dravo_command_variant_from_index(std::uint64_t index) {
  if (index < kCommandKindCount) return static_cast<std::size_t>(index);
  return std::unexpected(msg::variant_index(index, kCommandKindCount));
}

std::expected<DravoCommand, std::string> read_dravo_command(const JsonValue& value) {
  TreeReader t;
  DravoCommand c;
  if (!json::Codec<DravoCommand>::read(t, value, c)) return std::unexpected(t.message());
  return c;
}

std::expected<DravoCommand, std::string> read_dravo_command_taking(JsonValue&& value) {
  TreeReader t;
  t.set_takes_from_tree(true);
  DravoCommand c;
  if (!json::Codec<DravoCommand>::read(t, value, c)) return std::unexpected(t.message());
  return c;
}

std::expected<DravoCommand, json::JsonError> read_dravo_command_text(std::string_view text) {
  json::TextReader r(text);
  r.set_request_numbers(true);
  JsonValue tree;
  if (!r.parse_value(tree) || !r.finish()) return std::unexpected(r.take_error());
  auto c = read_dravo_command_taking(std::move(tree));
  if (!c) return std::unexpected(json::JsonError{std::move(c).error()});
  return std::move(*c);
}

std::string dravo_command_to_json(const DravoCommand& command) {
  std::string out;
  json::Codec<DravoCommand>::write(out, command);
  return out;
}

}  // namespace dravo::core

namespace dravo::json {

void Codec<core::DravoCommand>::write(std::string& out, const core::DravoCommand& v) {
  core::kWriters[v.index()](out, v);
}

bool Codec<core::DravoCommand>::read(TextReader& r, core::DravoCommand& out) {
  if (r.peek_ws() < 0) return r.fail_peek("EOF while parsing a value");
  JsonValue whole;
  if (!r.parse_value(whole)) return false;
  TreeReader t;
  t.set_takes_from_tree(true);
  if (read(t, whole, out)) return true;
  return r.fail_here(t.message());
}

bool Codec<core::DravoCommand>::read(TreeReader& t, const JsonValue& j, core::DravoCommand& out) {
  std::size_t kind = 0;
  if (j.is_object()) {
    const auto& members = j.as_object();
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t tag_at = none;
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (members[k].key != core::kTag) continue;
      if (tag_at != none) return t.fail(msg::duplicate_field(core::kTag));
      tag_at = k;
      if (!core::read_tag(t, members[k].value, kind)) return false;
    }
    if (tag_at == none) return t.fail(msg::missing_field(core::kTag));
    return core::kObjectReaders[kind](t, members, out);
  }
  if (j.is_array()) {
    const auto& elems = j.as_array();
    if (elems.empty()) return t.fail(msg::missing_field(core::kTag));
    if (!core::read_tag(t, elems[0], kind)) return false;
    return core::kArrayReaders[kind](t, elems, out);
  }
  return t.fail(msg::invalid_type(describe(j), "internally tagged enum DravoCommand"));
}

}  // namespace dravo::json
