#pragma once
// The records of the storage connectors: what the page sends (the target of
// a connection with its credentials) and what the host answers (entries,
// read results, typed errors). Their JSON form is declared here; the codecs
// are compiled once, in connector_json.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"

namespace dravo::connectors {

using json::field;

struct AuthBasic {
  std::string username;
  std::string password;
  friend bool operator==(const AuthBasic&, const AuthBasic&) = default;
};
struct AuthBearer {
  std::string token;
  friend bool operator==(const AuthBearer&, const AuthBearer&) = default;
};
struct AuthNone {
  friend bool operator==(const AuthNone&, const AuthNone&) = default;
};

// How requests authenticate; tagged by "kind".
struct ConnectorAuth : std::variant<AuthBasic, AuthBearer, AuthNone> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorAuth>) {
  return json::compiled_apart(json::tagged<ConnectorAuth>(
      "ConnectorAuth", "kind",
      json::body("basic", field("username", &AuthBasic::username), field("password", &AuthBasic::password)),
      json::body("bearer", field("token", &AuthBearer::token)), json::unit("none")));
}

// One connection as the page sends it with every command that reaches a
// server.
struct ConnectorTarget {
  std::string base_url;
  std::string root_path;
  ConnectorAuth auth;
  bool allow_http = false;
  // The page's id of the connection, when it named one; lets the host fill
  // an empty password or token from its own memory or the keyring. Not part
  // of the record's declared form (read apart, so the positional form keeps
  // its four members).
  std::optional<std::string> connection_id;
  friend bool operator==(const ConnectorTarget&, const ConnectorTarget&) = default;
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorTarget>) {
  return json::compiled_apart(json::record<ConnectorTarget>(
      "ConnectorTarget", field("baseUrl", &ConnectorTarget::base_url),
      field("rootPath", &ConnectorTarget::root_path).defaulted(), field("auth", &ConnectorTarget::auth),
      field("allowHttp", &ConnectorTarget::allow_http).defaulted()));
}

enum class ConnectorErrorKind : std::uint8_t {
  Conflict,
  NotFound,
  Auth,
  Forbidden,
  Insecure,
  Network,
  Http,
  Invalid,
  Storage,
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorErrorKind>) {
  return json::unit_enum<ConnectorErrorKind>("ConnectorErrorKind", "conflict", "notFound", "auth", "forbidden",
                                             "insecure", "network", "http", "invalid", "storage");
}

struct ConnectorError {
  ConnectorErrorKind kind = ConnectorErrorKind::Invalid;
  std::optional<std::uint16_t> status;
  std::string message;
  friend bool operator==(const ConnectorError&, const ConnectorError&) = default;
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorError>) {
  return json::compiled_apart(json::record<ConnectorError>("ConnectorError", field("kind", &ConnectorError::kind),
                                                           field("status", &ConnectorError::status).optional(),
                                                           field("message", &ConnectorError::message)));
}

enum class EntryKind : std::uint8_t { File, Folder };
template <class = void>
constexpr auto json_declaration(json::For<EntryKind>) {
  return json::unit_enum<EntryKind>("EntryKind", "file", "folder");
}

// A file or folder on the server, as the page sees it.
struct ConnectorEntry {
  std::string name;
  std::string path;
  EntryKind kind = EntryKind::File;
  std::optional<double> size;
  std::optional<double> modified;  // milliseconds since 1970-01-01T00:00:00Z
  std::optional<std::string> etag;
  friend bool operator==(const ConnectorEntry&, const ConnectorEntry&) = default;
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorEntry>) {
  return json::compiled_apart(json::record<ConnectorEntry>(
      "ConnectorEntry", field("name", &ConnectorEntry::name), field("path", &ConnectorEntry::path),
      field("kind", &ConnectorEntry::kind), field("size", &ConnectorEntry::size).optional(),
      field("modified", &ConnectorEntry::modified).optional(), field("etag", &ConnectorEntry::etag).optional()));
}

struct ConnectorReadResult {
  std::string bytes_base64;
  std::optional<std::string> etag;  // the version read (connectors/validator.hpp)
  friend bool operator==(const ConnectorReadResult&, const ConnectorReadResult&) = default;
};
template <class = void>
constexpr auto json_declaration(json::For<ConnectorReadResult>) {
  return json::compiled_apart(json::record<ConnectorReadResult>(
      "ConnectorReadResult", field("bytesBase64", &ConnectorReadResult::bytes_base64),
      field("etag", &ConnectorReadResult::etag).optional()));
}

}  // namespace dravo::connectors

DRAVO_JSON_EXTERN(dravo::connectors::ConnectorAuth);
DRAVO_JSON_EXTERN(dravo::connectors::ConnectorTarget);
DRAVO_JSON_EXTERN(dravo::connectors::ConnectorError);
DRAVO_JSON_EXTERN(dravo::connectors::ConnectorEntry);
DRAVO_JSON_EXTERN(dravo::connectors::ConnectorReadResult);

namespace dravo::connectors {

inline ConnectorError make_error(ConnectorErrorKind kind, std::string message,
                                 std::optional<std::uint16_t> status = std::nullopt) {
  return ConnectorError{kind, status, std::move(message)};
}

// One response element of a PROPFIND answer.
struct MultistatusResponse {
  std::string href;
  std::optional<std::string> display_name;
  std::optional<double> size;
  std::optional<std::string> modified;  // as sent
  std::optional<std::string> etag;      // as sent
  bool collection = false;
  friend bool operator==(const MultistatusResponse&, const MultistatusResponse&) = default;
};

}  // namespace dravo::connectors
