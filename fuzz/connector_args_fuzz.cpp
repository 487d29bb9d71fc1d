// A save's arguments read from their text, its base64 where it stands, agree
// with a tree of the same text: text that is not JSON fails with the tree's
// description, and arguments that are read give the bytes the tree's string
// decodes to (or its decoder's failure).
#include <cstdlib>
#include <string>
#include <string_view>

#include "appcommon/connectors/command_table.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace dravo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto call = connectors::read_connector_call("connector_write", text);
  const auto tree = json::parse_json(text);
  if (!tree) {
    std::string expected;
    json::append_string(expected, "invalid arguments: " + tree.error().text());
    if (call || call.error().connector_error || call.error().json != expected) std::abort();
    return 0;
  }
  if (!call) {
    if (call.error().connector_error) std::abort();
    return 0;
  }
  const json::JsonValue* bytes = tree->is_object() ? tree->find("bytesBase64") : nullptr;
  if (!bytes || !bytes->is_string()) std::abort();
  const auto decoded = base64_decode_strict(bytes->as_string());
  if (decoded.has_value() != call->bytes.has_value()) std::abort();
  if (decoded ? *decoded != *call->bytes : decoded.error() != call->bytes.error()) std::abort();
  return 0;
}
