#pragma once
// The page's arguments of each connector command, one declared record per
// form. The members are read in declaration order; the first one missing
// (and required) or of the wrong type ends the call with a text naming the
// command and the key (command_table.cpp).

#include <optional>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"
#include "json/declare.hpp"

namespace dravo::connectors {

// connector_list, _stat, _read, _mkdir and _delete.
struct TargetPathArgs {
  ConnectorTarget target;
  std::string path;
};
// connector_write. The base64 text is read where it stands in the
// arguments' text, and decoded from there.
struct WriteArgs {
  ConnectorTarget target;
  std::string path;
  std::string_view bytes_base64;
  std::optional<std::string> if_match;
  bool if_none_match = false;
};
struct RenameArgs {
  ConnectorTarget target;
  std::string from;
  std::string to;
  bool overwrite = false;
};
// connector_store_load: whatever the page sends is not read.
struct StoreLoadArgs {};
struct StoreSaveArgs {
  std::string json;
};
// connector_secret_get and _delete.
struct SecretIdArgs {
  std::string id;
};
struct SecretSetArgs {
  std::string id;
  std::string secret;
};

// The member whose text a save's bytes come in.
inline constexpr std::string_view kBytesKey = "bytesBase64";

template <class = void>
constexpr auto json_declaration(json::For<TargetPathArgs>) {
  return json::record<TargetPathArgs>("TargetPathArgs", field("target", &TargetPathArgs::target),
                                      field("path", &TargetPathArgs::path));
}
template <class = void>
constexpr auto json_declaration(json::For<WriteArgs>) {
  return json::record<WriteArgs>("WriteArgs", field("target", &WriteArgs::target), field("path", &WriteArgs::path),
                                 field(kBytesKey, &WriteArgs::bytes_base64),
                                 field("ifMatch", &WriteArgs::if_match).optional(),
                                 field("ifNoneMatch", &WriteArgs::if_none_match));
}
template <class = void>
constexpr auto json_declaration(json::For<RenameArgs>) {
  return json::record<RenameArgs>("RenameArgs", field("target", &RenameArgs::target), field("from", &RenameArgs::from),
                                  field("to", &RenameArgs::to), field("overwrite", &RenameArgs::overwrite));
}
template <class = void>
constexpr auto json_declaration(json::For<StoreLoadArgs>) {
  return json::record<StoreLoadArgs>("StoreLoadArgs");
}
template <class = void>
constexpr auto json_declaration(json::For<StoreSaveArgs>) {
  return json::record<StoreSaveArgs>("StoreSaveArgs", field("json", &StoreSaveArgs::json));
}
template <class = void>
constexpr auto json_declaration(json::For<SecretIdArgs>) {
  return json::record<SecretIdArgs>("SecretIdArgs", field("id", &SecretIdArgs::id));
}
template <class = void>
constexpr auto json_declaration(json::For<SecretSetArgs>) {
  return json::record<SecretSetArgs>("SecretSetArgs", field("id", &SecretSetArgs::id),
                                     field("secret", &SecretSetArgs::secret));
}

}  // namespace dravo::connectors
