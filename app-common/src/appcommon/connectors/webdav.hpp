#pragma once
// The WebDAV client of the storage connectors: a context per command made
// from the page's target, addressing by connection-relative paths, sending
// through the shared HTTP client, and mapping every failure to a
// ConnectorError.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"
#include "http/client.hpp"

namespace dravo::connectors {

inline constexpr std::string_view kUserAgent = "Corvane/3.14159.0";
inline constexpr std::uint64_t kMaxGetBytes = std::uint64_t{4} << 30;

struct WebDavContext {
  std::string base;    // absolute URL of the root folder, no trailing "/"
  std::string origin;  // normalised scheme, host and port of base
  ConnectorAuth auth;
  http::Client client;
};

// The shared client: our user agent, 15 s to connect, 120 s per request,
// servers verified (against `ca_file` when one is named, else the system's
// authorities), redirects only within the first URL's origin, at most five
// URLs a chain.
std::expected<http::Client, ConnectorError> webdav_http_client(const std::string& ca_file = {});

std::expected<WebDavContext, ConnectorError> webdav_context_new(const ConnectorTarget& target, http::Client client);

// The URL of a path below the root; with `collection` it ends in "/".
std::expected<std::string, ConnectorError> webdav_url(const WebDavContext& ctx, std::string_view path,
                                                      bool collection);
// The context base's path part, still percent-encoded.
std::string webdav_base_path(const WebDavContext& ctx);

struct WebDavRequest {
  const WebDavContext* context = nullptr;
  http::Request http;
};
// A request carrying the context's authentication.
WebDavRequest webdav_request(const WebDavContext& ctx, std::string method, std::string url);

// The response when its status is 2xx, or the error; `operation` names the
// method in messages.
std::expected<http::Response, ConnectorError> webdav_send(const WebDavRequest& request, std::string_view operation);

ConnectorError connector_error_from_status(std::uint16_t status, std::string_view operation);
ConnectorError connector_error_from_network(const http::Failure& failure);

// The first header of that name when every byte is visible ASCII or a tab.
std::optional<std::string> header_text(const http::Response& response, std::string_view name);

// PROPFIND with Depth 0 and the properties the entries need.
WebDavRequest webdav_propfind(const WebDavContext& ctx, std::string url, std::string_view depth);
// The text of a PROPFIND answer as entries, `self_path` left out when given.
std::expected<std::vector<ConnectorEntry>, ConnectorError> webdav_read_entries(
    const WebDavContext& ctx, const http::Response& response, const std::optional<std::string>& self_path);

// One item by PROPFIND with Depth 0; notFound when the answer names none.
std::expected<ConnectorEntry, ConnectorError> webdav_stat(const WebDavContext& ctx, std::string_view path);

}  // namespace dravo::connectors
