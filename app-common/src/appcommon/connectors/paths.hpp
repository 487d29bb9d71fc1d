#pragma once
// Server URLs and connection-relative paths: checking a connection's base
// URL, normalising paths, percent-encoding and -decoding.
//
// A connection-relative path in normal form begins with "/", uses "/" as
// separator and has no empty, "." or ".." segments; "/" is the root folder.

#include <expected>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"

namespace dravo::connectors {

// The base URL trimmed of white space and of every trailing "/", or the
// error: a scheme other than exactly "https://" or "http://" (invalid), plain
// http without allowHttp (insecure), an empty authority, user information,
// a query or a fragment (invalid).
std::expected<std::string, ConnectorError> check_base_url(std::string_view text, bool allow_http);

// The normal form of a path; ".." segments, NUL and backslashes are invalid.
std::expected<std::string, ConnectorError> normalize_path(std::string_view text);

// Percent-encoding of every byte but A-Z a-z 0-9 - . _ ~ (upper-case hex).
std::string encode_segment(std::string_view text);
// Each "/"-separated segment encoded, the separators kept.
std::string encode_path(std::string_view path);

// "%" and two hex digits (either case) become that byte; a lone "%" stays;
// the result is read as UTF-8 with U+FFFD for invalid sequences.
std::string percent_decode(std::string_view text);

// The scheme and authority of a URL text: up to, not including, the first
// "/" after "://", or the whole text when none follows.
std::string_view origin_prefix(std::string_view url);

// A URL as it may appear in a message: user information before the host is
// shown as "…@", so that a password written into an address never reaches
// the screen.
std::string redact_user_info(std::string_view url);

// Trims Unicode white space at both ends.
std::string_view trim_unicode(std::string_view text);

// Bytes as UTF-8, each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace dravo::connectors
