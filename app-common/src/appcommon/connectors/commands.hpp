#pragma once
// The twelve connector commands the shell offers the page. Each is an
// ordinary blocking function on the caller's thread; the shell runs them as
// tasks. `window` is the label of the calling window: the secrets its
// targets carried are remembered for that window only.
//
// A target that names its "connectionId" with an empty password or token is
// completed by the host: from the secrets this window's targets carried
// earlier, else from the credential store, else the command fails with kind
// auth. A 401 answer forgets the remembered secret of that connection.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/connectors/connector_state.hpp"
#include "appcommon/connectors/connector_types.hpp"
#include "appcommon/connectors/webdav.hpp"
#include "base/bytes.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::connectors {

// The shared client from the state (built on first use) and the context of
// the target; the target's secret is completed as described above.
std::expected<WebDavContext, ConnectorError> connector_context(ConnectorState& state, std::string_view window,
                                                               const ConnectorTarget& target);

std::expected<std::vector<ConnectorEntry>, ConnectorError> connector_list(ConnectorState& state,
                                                                          std::string_view window,
                                                                          const ConnectorTarget& target,
                                                                          std::string_view path);
std::expected<ConnectorEntry, ConnectorError> connector_stat(ConnectorState& state, std::string_view window,
                                                             const ConnectorTarget& target, std::string_view path);
std::expected<ConnectorReadResult, ConnectorError> connector_read(ConnectorState& state, std::string_view window,
                                                                  const ConnectorTarget& target,
                                                                  std::string_view path);
// As connector_read, with the file's base64 text appended to `text` as the
// body arrives (room for it and for `room_after` more bytes made at once
// when the server announces the length), and the version read as result.
// The bytes are never held whole, only their text. On failure `text` may
// hold part of it.
std::expected<std::optional<std::string>, ConnectorError> connector_read_append(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    std::string& text, std::size_t room_after = 0);
// The version the write left (connectors/validator.hpp), or none when the
// server names none. With `if_match` (a version a read or write gave) the
// file is replaced only while it is still that version; otherwise the
// write fails as a conflict and the server's file stays.
std::expected<std::optional<std::string>, ConnectorError> connector_write(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    std::string_view bytes_base64, const std::optional<std::string>& if_match, bool if_none_match);
// As connector_write, with the bytes decoded already; the request's body is
// sent from them as they are.
std::expected<std::optional<std::string>, ConnectorError> connector_write_bytes(
    ConnectorState& state, std::string_view window, const ConnectorTarget& target, std::string_view path,
    ByteView bytes, const std::optional<std::string>& if_match, bool if_none_match);
// The failure of a write whose base64 text does not decode.
ConnectorError invalid_base64_error(const Base64Error& e);
std::expected<void, ConnectorError> connector_mkdir(ConnectorState& state, std::string_view window,
                                                    const ConnectorTarget& target, std::string_view path);
std::expected<void, ConnectorError> connector_delete(ConnectorState& state, std::string_view window,
                                                     const ConnectorTarget& target, std::string_view path);
std::expected<void, ConnectorError> connector_rename(ConnectorState& state, std::string_view window,
                                                     const ConnectorTarget& target, std::string_view from,
                                                     std::string_view to, bool overwrite);

std::expected<std::optional<std::string>, ConnectorError> connector_store_load(ConnectorState& state);
std::expected<void, ConnectorError> connector_store_save(ConnectorState& state, std::string_view json_text);

// Only the assistant's keys ("corvane-ai-" ids) are handed to the page; the
// secret of a connection id is refused as invalid.
std::expected<std::optional<std::string>, ConnectorError> connector_secret_get(ConnectorState& state,
                                                                               std::string_view id);
std::expected<void, ConnectorError> connector_secret_set(ConnectorState& state, std::string_view id,
                                                         std::string_view secret);
std::expected<void, ConnectorError> connector_secret_delete(ConnectorState& state, std::string_view id);

}  // namespace dravo::connectors
