#include "appcommon/connectors/commands.hpp"

#include "base/try.hpp"
#include "appcommon/connectors/connection_store.hpp"
#include "appcommon/connectors/multistatus.hpp"
#include "appcommon/connectors/paths.hpp"
#include "appcommon/connectors/validator.hpp"
#include "json/writer.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::connectors {

namespace {

std::expected<http::Client, ConnectorError> shared_client(ConnectorState& state) {
  {
    std::lock_guard lock(state.client_mutex);
    if (state.client) return *state.client;
  }
  // Built outside the lock: two first commands may both build one; the
  // first stored wins.
  http::Client built = TRY(webdav_http_client(state.trusted_ca_file));
  std::lock_guard lock(state.client_mutex);
  if (!state.client) state.client = std::move(built);
  return *state.client;
}

// The secret a target with a connection id and an empty password or token
// stands for.
std::expected<std::string, ConnectorError> known_secret(ConnectorState& state, std::string_view window,
                                                        std::string_view id) {
  if (auto s = state.session_secrets.find(window, id); s && !s->empty()) return std::move(*s);
  if (state.secrets) {
    auto stored = TRY(state.secrets->get(id));
    if (stored && !stored->empty()) return std::move(*stored);
  }
  return std::unexpected(make_error(ConnectorErrorKind::Auth, "no password or token is known for this connection"));
}

std::expected<void, ConnectorError> complete_auth(ConnectorState& state, std::string_view window,
                                                  const ConnectorTarget& target, ConnectorAuth& auth) {
  if (!target.connection_id) return {};
  const std::string& id = *target.connection_id;
  TRY(check_secret_id(id));
  std::string* secret = nullptr;
  if (auto* basic = std::get_if<AuthBasic>(&auth)) secret = &basic->password;
  else if (auto* bearer = std::get_if<AuthBearer>(&auth)) secret = &bearer->token;
  if (!secret) return {};
  if (secret->empty()) {
    *secret = TRY(known_secret(state, window, id));
  } else {
    state.session_secrets.remember(window, id, *secret);
  }
  return {};
}

// A 401 means the secret the host filled in or remembered is wrong: it is
// not used again.
template <class T>
std::expected<T, ConnectorError> after(ConnectorState& state, std::string_view window, const ConnectorTarget& target,
                                       std::expected<T, ConnectorError> result) {
  if (!result && result.error().status == 401 && target.connection_id)
    state.session_secrets.forget(window, *target.connection_id);
  return result;
}

std::expected<std::vector<ConnectorEntry>, ConnectorError> list_impl(ConnectorState& state, std::string_view window,
                                                                     const ConnectorTarget& target,
                                                                     std::string_view path) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  const std::string p = TRY(normalize_path(path));
  std::string url = TRY(webdav_url(ctx, p, true));
  const http::Response response = TRY(webdav_send(webdav_propfind(ctx, std::move(url), "1"), "PROPFIND"));
  return webdav_read_entries(ctx, response, p);
}

std::expected<ConnectorEntry, ConnectorError> stat_impl(ConnectorState& state, std::string_view window,
                                                        const ConnectorTarget& target, std::string_view path) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  return webdav_stat(ctx, path);
}

std::optional<double> header_date(const http::Response& response, std::string_view name) {
  auto text = header_text(response, name);
  return text ? parse_http_date(*text) : std::nullopt;
}

// The ETag header, none when empty.
std::optional<std::string> tag_header(const http::Response& response) {
  auto tag = header_text(response, "ETag");
  if (tag && tag->empty()) tag.reset();
  return tag;
}

// The version a GET answered with: its strong tag, else its date and size
// (the file is unmodified since it was last changed, or at least since it
// was sent).
SaveValidator validator_of_get(const http::Response& response, double size) {
  SaveValidator v;
  auto tag = tag_header(response);
  if (tag && is_strong_tag(*tag)) {
    v.strong_tag = std::move(tag);
    return v;
  }
  v.weak_tag = std::move(tag);
  v.since = header_date(response, "Last-Modified");
  if (!v.since) v.since = header_date(response, "Date");
  if (v.since) v.size = size;
  return v;
}

// The version a PUT left: the PUT's strong tag, else the strong tag of a
// PROPFIND after it, else what that PROPFIND gives (weak tag, time, size),
// else the PUT's own date with the size written. A tag still weak is not
// asked for again: its file is less than a second old, and what the
// PROPFIND gave guards the next save as well.
SaveValidator validator_after_put(const WebDavContext& ctx, std::string_view path, const http::Response& response,
                                  double size) {
  SaveValidator v;
  auto put_tag = tag_header(response);
  if (put_tag && is_strong_tag(*put_tag)) {
    v.strong_tag = std::move(put_tag);
    return v;
  }
  if (auto entry = webdav_stat(ctx, path)) {
    if (entry->etag && is_strong_tag(*entry->etag)) {
      v.strong_tag = std::move(entry->etag);
      return v;
    }
    v.weak_tag = entry->etag ? std::move(entry->etag) : std::move(put_tag);
    v.since = entry->modified;
    v.size = entry->size;
    if (v.since || v.weak_tag) return v;
  }
  v = SaveValidator{};
  v.weak_tag = std::move(put_tag);
  v.since = header_date(response, "Date");
  if (v.since || v.weak_tag) v.size = size;
  return v;
}

// The body is encoded as it arrives, after what `text` holds: the bytes are
// never held whole, only their base64 text.
std::expected<std::optional<std::string>, ConnectorError> read_impl(ConnectorState& state, std::string_view window,
                                                                    const ConnectorTarget& target,
                                                                    std::string_view path, std::string& text,
                                                                    std::size_t room_after) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  std::string url = TRY(webdav_url(ctx, path, false));
  WebDavRequest req = webdav_request(ctx, "GET", std::move(url));
  const std::size_t start = text.size();
  std::uint64_t received = 0;
  std::string carry;  // the 0 to 2 bytes that wait for a whole group of 3
  req.http.body_start = [&](std::optional<std::uint64_t> length) {
    text.resize(start);
    carry.clear();
    received = 0;
    if (length && *length <= kMaxGetBytes)
      json::grow(text, static_cast<std::size_t>((*length + 2) / 3 * 4) + room_after);
  };
  req.http.body_chunk = [&](std::string_view chunk) {
    received += chunk.size();
    while (!carry.empty() && carry.size() < 3 && !chunk.empty()) {
      carry += chunk.front();
      chunk.remove_prefix(1);
    }
    if (carry.size() == 3) {
      base64_encode_append(as_bytes(carry), text);
      carry.clear();
    }
    const std::size_t whole = chunk.size() / 3 * 3;
    base64_encode_append(as_bytes(chunk.substr(0, whole)), text);
    carry.append(chunk.substr(whole));
    return true;
  };
  http::Response response = TRY(webdav_send(req, "GET"));
  base64_encode_append(as_bytes(carry), text);
  return validator_text(validator_of_get(response, static_cast<double>(received)));
}

std::expected<std::optional<std::string>, ConnectorError> write_impl(ConnectorState& state, std::string_view window,
                                                                     const ConnectorTarget& target,
                                                                     std::string_view path, ByteView bytes,
                                                                     const std::optional<std::string>& if_match,
                                                                     bool if_none_match) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  std::string url = TRY(webdav_url(ctx, path, false));
  WebDavRequest req = webdav_request(ctx, "PUT", std::move(url));
  req.http.headers.push_back({"Content-Type", "application/octet-stream"});
  if (if_match) {
    const auto v = parse_validator(*if_match);
    if (!v) return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid version of the file to replace"));
    if (v->strong_tag) {
      req.http.headers.push_back({"If-Match", *v->strong_tag});
    } else {
      // Compared here, just before the PUT; the PUT then carries what the
      // server can check itself, so a write in between is refused too.
      auto entry = webdav_stat(ctx, path);
      if (!entry && entry.error().kind != ConnectorErrorKind::NotFound) return std::unexpected(entry.error());
      if (!entry || !validator_matches(*v, entry->etag, entry->modified, entry->size))
        return std::unexpected(make_error(ConnectorErrorKind::Conflict, "PUT refused: the file was changed on the server"));
      if (entry->etag && is_strong_tag(*entry->etag)) req.http.headers.push_back({"If-Match", *entry->etag});
      if (v->since) req.http.headers.push_back({"If-Unmodified-Since", format_http_date(*v->since)});
    }
  }
  if (if_none_match) req.http.headers.push_back({"If-None-Match", "*"});
  req.http.has_body = true;
  req.http.body = bytes;
  const http::Response response = TRY(webdav_send(req, "PUT"));
  // The write is done; a version that cannot be had is no failure.
  return validator_text(validator_after_put(ctx, path, response, static_cast<double>(bytes.size())));
}

std::expected<void, ConnectorError> mkdir_impl(ConnectorState& state, std::string_view window,
                                               const ConnectorTarget& target, std::string_view path) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  std::string url = TRY(webdav_url(ctx, path, true));
  auto sent = webdav_send(webdav_request(ctx, "MKCOL", std::move(url)), "MKCOL");
  if (!sent) {
    if (sent.error().status == 405)
      return std::unexpected(
          make_error(ConnectorErrorKind::Conflict, "a file or folder with this name already exists", 405));
    return std::unexpected(std::move(sent).error());
  }
  return {};
}

std::expected<void, ConnectorError> delete_impl(ConnectorState& state, std::string_view window,
                                                const ConnectorTarget& target, std::string_view path) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  const std::string p = TRY(normalize_path(path));
  if (p == "/") return std::unexpected(make_error(ConnectorErrorKind::Invalid, "the root folder cannot be deleted"));
  std::string url = TRY(webdav_url(ctx, p, false));
  TRY(webdav_send(webdav_request(ctx, "DELETE", std::move(url)), "DELETE"));
  return {};
}

std::expected<void, ConnectorError> rename_impl(ConnectorState& state, std::string_view window,
                                                const ConnectorTarget& target, std::string_view from,
                                                std::string_view to, bool overwrite) {
  const WebDavContext ctx = TRY(connector_context(state, window, target));
  std::string source = TRY(webdav_url(ctx, from, false));
  std::string destination = TRY(webdav_url(ctx, to, false));
  WebDavRequest req = webdav_request(ctx, "MOVE", std::move(source));
  req.http.headers.push_back({"Destination", std::move(destination)});
  req.http.headers.push_back({"Overwrite", overwrite ? "T" : "F"});
  TRY(webdav_send(req, "MOVE"));
  return {};
}

std::expected<void, ConnectorError> need_store(ConnectorState& state) {
  if (!state.secrets) return std::unexpected(make_error(ConnectorErrorKind::Storage, "no credential store"));
  return {};
}

}  // namespace

std::expected<WebDavContext, ConnectorError> connector_context(ConnectorState& state, std::string_view window,
                                                               const ConnectorTarget& target) {
  // The address is checked before anything else, the client built only for
  // a target that can be reached.
  TRY(check_base_url(target.base_url, target.allow_http));
  http::Client client = TRY(shared_client(state));
  WebDavContext ctx = TRY(webdav_context_new(target, std::move(client)));
  TRY(complete_auth(state, window, target, ctx.auth));
  return ctx;
}

std::expected<std::vector<ConnectorEntry>, ConnectorError> connector_list(ConnectorState& state,
                                                                          std::string_view window,
                                                                          const ConnectorTarget& target,
                                                                          std::string_view path) {
  return after(state, window, target, list_impl(state, window, target, path));
}

std::expected<ConnectorEntry, ConnectorError> connector_stat(ConnectorState& state, std::string_view window,
                                                             const ConnectorTarget& target, std::string_view path) {
  return after(state, window, target, stat_impl(state, window, target, path));
}

std::expected<ConnectorReadResult, ConnectorError> connector_read(ConnectorState& state, std::string_view window,
                                                                  const ConnectorTarget& target,
                                                                  std::string_view path) {
  ConnectorReadResult result;
  result.etag = TRY(connector_read_append(state, window, target, path, result.bytes_base64));
  return result;
}

std::expected<std::optional<std::string>, ConnectorError> connector_read_append(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    std::string& text, std::size_t room_after) {
  return after(state, window, target, read_impl(state, window, target, path, text, room_after));
}

ConnectorError invalid_base64_error(const Base64Error& e) {
  return make_error(ConnectorErrorKind::Invalid, "invalid base64: " + base64_error_message(e));
}

std::expected<std::optional<std::string>, ConnectorError> connector_write(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    std::string_view bytes_base64, const std::optional<std::string>& if_match, bool if_none_match) {
  // Decoded before anything is sent.
  auto bytes = base64_decode_strict(bytes_base64);
  if (!bytes) return std::unexpected(invalid_base64_error(bytes.error()));
  return connector_write_bytes(state, window, target, path, *bytes, if_match, if_none_match);
}

std::expected<std::optional<std::string>, ConnectorError> connector_write_bytes(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    ByteView bytes, const std::optional<std::string>& if_match, bool if_none_match) {
  return after(state, window, target, write_impl(state, window, target, path, bytes, if_match, if_none_match));
}

std::expected<void, ConnectorError> connector_mkdir(ConnectorState& state, std::string_view window,
                                                    const ConnectorTarget& target, std::string_view path) {
  return after(state, window, target, mkdir_impl(state, window, target, path));
}

std::expected<void, ConnectorError> connector_delete(ConnectorState& state, std::string_view window,
                                                     const ConnectorTarget& target, std::string_view path) {
  return after(state, window, target, delete_impl(state, window, target, path));
}

std::expected<void, ConnectorError> connector_rename(ConnectorState& state, std::string_view window,
                                                     const ConnectorTarget& target, std::string_view from,
                                                     std::string_view to, bool overwrite) {
  return after(state, window, target, rename_impl(state, window, target, from, to, overwrite));
}

std::expected<std::optional<std::string>, ConnectorError> connector_store_load(ConnectorState& state) {
  return load_connection_store(state);
}

std::expected<void, ConnectorError> connector_store_save(ConnectorState& state, std::string_view json_text) {
  return save_connection_store(state, json_text);
}

std::expected<std::optional<std::string>, ConnectorError> connector_secret_get(ConnectorState& state,
                                                                               std::string_view id) {
  TRY(check_secret_id(id));
  if (!id.starts_with(kAssistantSecretPrefix))
    return std::unexpected(
        make_error(ConnectorErrorKind::Invalid, "the secret of a connection is not handed to the page"));
  TRY(need_store(state));
  return state.secrets->get(id);
}

std::expected<void, ConnectorError> connector_secret_set(ConnectorState& state, std::string_view id,
                                                         std::string_view secret) {
  TRY(check_secret_id(id));
  TRY(need_store(state));
  return state.secrets->set(id, secret);
}

std::expected<void, ConnectorError> connector_secret_delete(ConnectorState& state, std::string_view id) {
  TRY(check_secret_id(id));
  TRY(need_store(state));
  return state.secrets->remove(id);
}

}  // namespace dravo::connectors
