/*
 * Holds the string rules that server URLs and connection paths go through. A base URL is trimmed,
 * checked and stripped of trailing slashes, a path is rebuilt segment by segment, and
 * percent-encoding works in both directions. The functions keep no state, and refused input comes
 * back as a ConnectorError value.
 */
#include "appcommon/connectors/paths.hpp"

#include <cstdint>

#include "base/utf8.hpp"
#include "coremodel/color/quoted_text.hpp"

namespace dravo::connectors {

namespace {

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string quoted_url(std::string_view url) { return quoted_text(redact_user_info(url)); }

}  // namespace

// Works from both ends and returns a view into text, so the caller must keep the text alive. An
// invalid sequence stops the trimming.
std::string_view trim_unicode(std::string_view text) {
  // Leading: decode forwards.
  std::size_t start = 0;
  while (start < text.size()) {
    const Utf8Char c = decode_utf8(text, start);
    if (!c.valid || !is_unicode_space(c.cp)) break;
    start += c.length;
  }
  std::size_t end = text.size();
  while (end > start) {
    // Step back to the first byte of the last sequence.
    std::size_t k = end - 1;
    while (k > start && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80 && end - k < 4) --k;
    // For a closing U+3000 (E3 80 80), k has moved from the last byte back to E3. The sequence
    // must also finish exactly at end, or a stray trailing byte would be cut off with it.
    const Utf8Char c = decode_utf8(text, k);
    if (!c.valid || k + c.length != end || !is_unicode_space(c.cp)) break;
    end = k;
  }
  return text.substr(start, end - start);
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Char c = decode_utf8(bytes, i);
    if (!c.valid) {
      out += "\xEF\xBF\xBD";
      // Moves on by one byte only, so a valid character right after a bad byte is still found.
      ++i;
    } else {
      out.append(bytes.substr(i, c.length));
      i += c.length;
    }
  }
  return out;
}

// Without "://" the authority is taken to start at 0: "u:p@host/x" becomes "…@host/x".
std::string redact_user_info(std::string_view url) {
  std::size_t auth_start = 0;
  if (const auto p = url.find("://"); p != std::string_view::npos) auth_start = p + 3;
  std::size_t auth_end = url.find_first_of("/?#", auth_start);
  if (auth_end == std::string_view::npos) auth_end = url.size();
  const std::string_view authority = url.substr(auth_start, auth_end - auth_start);
  // The last "@" of the authority counts, so an earlier one inside the password is hidden too.
  const auto at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, auth_start));
  out += "\xE2\x80\xA6@";  // …@
  out += url.substr(auth_start + at + 1);
  return out;
}

std::expected<std::string, ConnectorError> check_base_url(std::string_view text, bool allow_http) {
  const std::string_view url = trim_unicode(text);
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    if (!allow_http)
      return std::unexpected(
          make_error(ConnectorErrorKind::Insecure, "plain http:// is not allowed for this connection"));
    rest = url.substr(7);
  } else {
    return std::unexpected(make_error(ConnectorErrorKind::Invalid, "not an http(s) URL: " + quoted_url(url)));
  }
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos ||
      rest.find_first_of("?#") != std::string_view::npos)
    return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid server URL " + quoted_url(url)));
  // The authority is not empty at this point, so stripping stops before the "//" of the scheme.
  std::string_view out = url;
  while (out.ends_with('/')) out.remove_suffix(1);
  return std::string(out);
}

// Rebuilds the path from its segments, so "a//b/./c/" becomes "/a/b/c". A ".." is refused, not
// resolved.
std::expected<std::string, ConnectorError> normalize_path(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  // The bound includes size() so that empty text and a trailing slash yield one last empty
  // segment; i then passes the end and the loop stops.
  while (i <= text.size()) {
    std::size_t j = text.find('/', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view seg = text.substr(i, j - i);
    if (seg == ".." || seg.find('\0') != std::string_view::npos || seg.find('\\') != std::string_view::npos)
      return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid path " + quoted_text(text)));
    if (!seg.empty() && seg != ".") {
      out += '/';
      out += seg;
    }
    i = j + 1;
  }
  if (out.empty()) out = "/";
  return out;
}

std::string encode_segment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // The shift and index below need a value of 0 to 255; a plain char may be negative.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Splits before encoding, because encode_segment would turn "/" into "%2F". Empty segments stay:
// "/a b/" gives "/a%20b/".
std::string encode_path(std::string_view path) {
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t j = path.find('/', i);
    out += encode_segment(path.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    if (j == std::string_view::npos) break;
    out += '/';
    i = j + 1;
  }
  return out;
}

// Collects raw bytes first and checks UTF-8 at the end, because one character may span several
// escapes, as in "%C3%A4". Decoding is a single pass: "%2541" gives "%41".
std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  return utf8_lossy(bytes);
}

std::string_view origin_prefix(std::string_view url) {
  const auto p = url.find("://");
  if (p == std::string_view::npos) return url;
  const auto slash = url.find('/', p + 3);
  return slash == std::string_view::npos ? url : url.substr(0, slash);
}

}  // namespace dravo::connectors
