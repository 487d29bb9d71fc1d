/*
 * Builds WebDAV requests from a connection's target, sends them and turns the answers into entries
 * or a ConnectorError. A context is made first and holds the base URL, origin, credentials and
 * client; webdav_url and webdav_request derive each request from it. webdav_send is where a
 * request goes out, and it checks the headers before sending and the final origin and status
 * after. webdav_stat shows the whole path: URL, PROPFIND, send, parse, first entry.
 */
#include "appcommon/connectors/webdav.hpp"

#include "base/bytes.hpp"
#include "base/try.hpp"
#include "coremodel/color/quoted_text.hpp"
#include "appcommon/connectors/multistatus.hpp"
#include "appcommon/connectors/paths.hpp"

namespace dravo::connectors {

namespace {

// The PROPFIND body: 182 bytes, no byte-order mark.
constexpr std::string_view kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:displayname/><d:resourcetype/><d:getcontentlength/>"
    "<d:getlastmodified/><d:getetag/></d:prop></d:propfind>";
// An edit to the body stops the build until this count is changed with it.
static_assert(kPropfindBody.size() == 182);

}  // namespace

std::expected<http::Client, ConnectorError> webdav_http_client(const std::string& ca_file) {
  http::ClientOptions o;
  o.user_agent = std::string(kUserAgent);
  o.connect_timeout_ms = 15'000;
  o.timeout_ms = 120'000;
  o.ca_file = ca_file;
  o.max_urls = 5;
  auto client = http::Client::create(std::move(o));
  // A client that cannot be created is reported as a network error, the same kind as a failed
  // request.
  if (!client) return std::unexpected(connector_error_from_network(client.error()));
  return std::move(*client);
}

// Both the base URL and the root path are checked here, before any request, so a bad target fails
// without network traffic. The client is moved into the context, which owns it from then on.
std::expected<WebDavContext, ConnectorError> webdav_context_new(const ConnectorTarget& target, http::Client client) {
  std::string base = TRY(check_base_url(target.base_url, target.allow_http));
  const std::string root = TRY(normalize_path(target.root_path));
  std::optional<std::string> origin = http::url_origin(base);
  // User information is redacted from the URL before it goes into the message, as it may hold a
  // password.
  if (!origin)
    return std::unexpected(
        make_error(ConnectorErrorKind::Invalid, "invalid server URL " + quoted_text(redact_user_info(base))));
  // A root of "/" adds nothing, because webdav_url puts a path starting with a slash after the
  // base.
  if (root != "/") base += encode_path(root);
  return WebDavContext{std::move(base), std::move(*origin), target.auth, std::move(client)};
}

// With a base whose path is /dav, the path /docs ends up as /dav/docs, or as /dav/docs/ for a
// collection. The path is normalised first, and one that fails that step gives an error instead of
// a URL.
std::expected<std::string, ConnectorError> webdav_url(const WebDavContext& ctx, std::string_view path,
                                                      bool collection) {
  const std::string p = TRY(normalize_path(path));
  std::string url = ctx.base;
  url += p == "/" ? std::string("/") : encode_path(p);
  if (collection && !url.ends_with('/')) url += '/';
  return url;
}

// Cuts scheme, host and port off the base. webdav_read_entries passes the rest on so that the
// paths in an answer can be related to the connection's root.
std::string webdav_base_path(const WebDavContext& ctx) {
  return ctx.base.substr(origin_prefix(ctx.base).size());
}

// The request keeps a pointer to the context, not a copy, so the context must stay alive and in
// place until webdav_send has returned.
WebDavRequest webdav_request(const WebDavContext& ctx, std::string method, std::string url) {
  WebDavRequest r;
  r.context = &ctx;
  r.http.method = std::move(method);
  r.http.url = std::move(url);
  // GET fetches file contents and gets the large limit of 4 GiB; the answer to any other method is
  // held to the multistatus limit.
  r.http.max_body = r.http.method == "GET" ? kMaxGetBytes : kMaxMultistatusBytes;
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        // Kinds of authentication other than these two add nothing to the request.
        if constexpr (std::is_same_v<A, AuthBasic>)
          r.http.basic_auth = http::BasicAuth{a.username, a.password};
        else if constexpr (std::is_same_v<A, AuthBearer>)
          r.http.headers.push_back({"Authorization", "Bearer " + a.token});
      },
      static_cast<const ConnectorAuth::variant&>(ctx.auth));
  // The cast hands std::visit the variant that ConnectorAuth is built on, by reference, so no
  // credentials are copied for it.
  return r;
}

// 409 and 412 both become Conflict; 412 is the answer when a condition such as If-Match does not
// hold. A status without a case keeps the kind Http, and the number goes into the error in each
// case.
ConnectorError connector_error_from_status(std::uint16_t status, std::string_view operation) {
  ConnectorErrorKind kind = ConnectorErrorKind::Http;
  switch (status) {
    case 401: kind = ConnectorErrorKind::Auth; break;
    case 403: kind = ConnectorErrorKind::Forbidden; break;
    case 404:
    case 410: kind = ConnectorErrorKind::NotFound; break;
    case 409:
    case 412: kind = ConnectorErrorKind::Conflict; break;
    default: break;
  }
  std::string message(operation);
  message += " failed: HTTP ";
  message += std::to_string(status);
  return make_error(kind, std::move(message), status);
}

ConnectorError connector_error_from_network(const http::Failure& failure) {
  std::string message = failure.message;
  // Joins the causes in their order, as in "message: cause: deeper cause".
  for (const auto& cause : failure.causes) {
    message += ": ";
    message += cause;
  }
  return make_error(ConnectorErrorKind::Network, std::move(message));
}

std::optional<std::string> header_text(const http::Response& response, std::string_view name) {
  const std::string* v = response.header(name);
  if (!v) return std::nullopt;
  for (const char ch : *v) {
    const auto c = static_cast<unsigned char>(ch);
    // One byte outside the allowed range discards the whole value, so the caller sees it as if the
    // header were absent.
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
  }
  return *v;
}

std::expected<http::Response, ConnectorError> webdav_send(const WebDavRequest& request, std::string_view operation) {
  // Values from the page (a token, an entity tag) must not end the header
  // line and add headers of their own. The value is not shown: it may be a
  // secret.
  for (const auto& h : request.http.headers)
    if (h.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid value of the " + h.name + " header"));
  auto response = request.context->client.send(request.http);
  if (!response) return std::unexpected(connector_error_from_network(response.error()));
  const std::optional<std::string> final_origin = http::url_origin(response->url);
  // Compares where the answer came from, not where the request was addressed. It runs before the
  // status is looked at, so even a 2xx from another origin is refused.
  if (!final_origin || *final_origin != request.context->origin)
    return std::unexpected(make_error(ConnectorErrorKind::Insecure, "the server redirected to another host"));
  const long status = response->status;
  // A redirect status that reaches this point was not followed, so it becomes an Insecure error
  // and not a plain HTTP one.
  if (status >= 300 && status <= 399) {
    std::string message(operation);
    message += ": the server redirected to another host or to plain HTTP (HTTP " + std::to_string(status) + ")";
    return std::unexpected(make_error(ConnectorErrorKind::Insecure, std::move(message)));
  }
  if (status < 200 || status > 299)
    return std::unexpected(connector_error_from_status(static_cast<std::uint16_t>(status), operation));
  return std::move(*response);
}

WebDavRequest webdav_propfind(const WebDavContext& ctx, std::string url, std::string_view depth) {
  WebDavRequest r = webdav_request(ctx, "PROPFIND", std::move(url));
  r.http.headers.push_back({"Depth", std::string(depth)});
  r.http.headers.push_back({"Content-Type", "application/xml; charset=utf-8"});
  r.http.has_body = true;
  r.http.body = as_bytes(kPropfindBody);
  r.http.max_body = kMaxMultistatusBytes;
  return r;
}

std::expected<std::vector<ConnectorEntry>, ConnectorError> webdav_read_entries(
    const WebDavContext& ctx, const http::Response& response, const std::optional<std::string>& self_path) {
  // Invalid UTF-8 is replaced, not refused, so one badly encoded name does not by itself fail the
  // listing.
  const std::string text = utf8_lossy(response.body);
  const auto responses = TRY(webdav_parse_multistatus(text));
  return webdav_entries_from_responses(responses, webdav_base_path(ctx), self_path);
}

std::expected<ConnectorEntry, ConnectorError> webdav_stat(const WebDavContext& ctx, std::string_view path) {
  // Normalised here as well as in webdav_url, because the not-found message below uses this form.
  const std::string p = TRY(normalize_path(path));
  std::string url = TRY(webdav_url(ctx, p, false));
  const http::Response response = TRY(webdav_send(webdav_propfind(ctx, std::move(url), "0"), "PROPFIND"));
  // No self path is given: with Depth 0 the item itself is the answer and must not be left out.
  auto entries = TRY(webdav_read_entries(ctx, response, std::nullopt));
  if (entries.empty()) return std::unexpected(make_error(ConnectorErrorKind::NotFound, p + " not found"));
  return std::move(entries.front());
}

}  // namespace dravo::connectors
