#pragma once
// Reading WebDAV PROPFIND answers: the multistatus document, the hrefs in it
// relative to the connection's root folder, the entries the page sees, and
// HTTP dates.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/connectors/connector_types.hpp"

namespace dravo::connectors {

// The largest PROPFIND answer read.
inline constexpr std::size_t kMaxMultistatusBytes = std::size_t{64} << 20;

// The response elements in document order. Element names are compared by
// local name; no DTD is read and only the five predefined entities and
// character references are resolved. An answer the XML reader refuses is
// kind invalid, "bad PROPFIND reply: " and the reader's description.
std::expected<std::vector<MultistatusResponse>, ConnectorError> webdav_parse_multistatus(std::string_view text);

// The normalised connection-relative path of an href, or none when it lies
// outside basePath (the encoded path of the connection's root folder).
std::optional<std::string> webdav_relative_path(std::string_view href, std::string_view base_path);

// Entries for the responses inside the root folder, in the server's order;
// the one at `self_path`, when given, is left out.
std::vector<ConnectorEntry> webdav_entries_from_responses(const std::vector<MultistatusResponse>& responses,
                                                          std::string_view base_path,
                                                          const std::optional<std::string>& self_path);

// Milliseconds since 1970 of an HTTP date with an optional weekday
// ("Sun, 06 Nov 1994 08:49:37 GMT"), or none.
std::optional<double> parse_http_date(std::string_view text);

// A decimal floating-point number with optional sign, or inf / infinity /
// nan in any case; none for anything else.
std::optional<double> parse_decimal_f64(std::string_view text);

}  // namespace dravo::connectors
