/*
 * Turns the XML text of a PROPFIND reply into the entries of a folder listing. One pass over the
 * tokenizer's output collects the properties of one propstat at a time and merges them into the
 * current response only if its status allows. The finished responses then go through a second step
 * that maps each href to a path under the root folder, drops those outside it and converts dates
 * to milliseconds.
 */
#include "appcommon/connectors/multistatus.hpp"

#include <charconv>
#include <limits>
#include <type_traits>
#include <cstdint>

#include "base/utf8.hpp"
#include "appcommon/connectors/paths.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::connectors {

namespace {

std::string_view local_name(std::string_view qname) {
  const auto colon = qname.rfind(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Unknown names and malformed numbers add nothing, so the text around them closes up. "#x41" loses
// its "#" and "x" and is parsed in base 16 to append "A"; "bogus" matches no branch.
void append_reference(std::string& out, std::string_view name) {
  if (name.starts_with('#')) {
    std::string_view digits = name.substr(1);
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
      digits.remove_prefix(1);
      base = 16;
    }
    std::uint32_t cp = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, base);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return;
    // Surrogates and values beyond the Unicode range have no UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    append_utf8(out, cp);
    return;
  }
  if (name == "quot") out += '"';
  else if (name == "apos") out += '\'';
  else if (name == "amp") out += '&';
  else if (name == "lt") out += '<';
  else if (name == "gt") out += '>';
}

// Properties of the propstat being read, held back until its end tag because the status may come
// after them.
struct Accumulator {
  std::optional<std::string> display_name;
  std::optional<double> size;
  std::optional<std::string> modified;
  std::optional<std::string> etag;
  bool collection = false;
  // Starts true, so a propstat that has no status element counts as successful.
  bool ok = true;
};

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Runs of white space yield no empty tokens. The tokens are views into s, which must outlive them.
std::vector<std::string_view> split_ws(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_ws(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !is_ws(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Accepts s only if all of it is a number: "06" gives 6, "6x" fails. On failure out may already be
// overwritten, so check the result first.
template <class Int>
bool parse_int(std::string_view s, Int& out) {
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty() || s.front() == '-' ) {
    if constexpr (std::is_unsigned_v<Int>) return false;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// Days from 1970-01-01 to the proleptic Gregorian date y-m-d.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 November 1994, era is 4, yoe 394, doy 245 and doe 144150, so the result is 584388 +
  // 144150 - 719468 = 9070.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<double> parse_decimal_f64(std::string_view s) {
  bool negative = false;
  if (s.starts_with('+') || s.starts_with('-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars takes a minus itself, so without this check "+-5" would pass as a number.
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  // from_chars would take "nan(...)"; only the plain words are numbers here.
  if (s.find('(') != std::string_view::npos) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Checked before the range error, since from_chars also reports the end of the matched text for
  // a value out of range. "0x10" stops at the x and is refused here.
  if (end != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large: infinity; too small: zero (a decimal text always has a value).
    bool large = false;
    const auto e = s.find_first_of("eE");
    std::string_view mantissa = s.substr(0, e);
    const bool neg_exp = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    large = !neg_exp && mantissa.find_first_not_of("0.") != std::string_view::npos;
    v = large ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

// Tracks open elements on a stack and collects text in one buffer, which both start and end tags
// clear. An element's value is thus the text since the last such tag, with CDATA and references
// joined in.
std::expected<std::vector<MultistatusResponse>, ConnectorError> webdav_parse_multistatus(std::string_view text) {
  xml::Limits limits;
  limits.max_input_size = kMaxMultistatusBytes;
  xml::Tokenizer tok(text, limits);
  std::vector<MultistatusResponse> out;
  // Holds views that outlive the token they came from, so token names must point into text and not
  // into the token.
  std::vector<std::string_view> stack;
  std::string buffer;
  std::optional<MultistatusResponse> current;
  Accumulator acc;
  const auto parent_is = [&](std::string_view name) { return !stack.empty() && stack.back() == name; };

  while (true) {
    auto t = tok.next();
    if (!t)
      return std::unexpected(make_error(ConnectorErrorKind::Invalid, "bad PROPFIND reply: " + t.error().text()));
    const xml::Token& token = *t;
    switch (token.kind) {
      case xml::TokenKind::StartTag: {
        buffer.clear();
        const std::string_view name = local_name(token.name);
        if (name == "response") {
          current = MultistatusResponse{};
        } else if (name == "propstat") {
          acc = Accumulator{};
        } else if (name == "collection" && parent_is("resourcetype")) {
          acc.collection = true;
        }
        stack.push_back(name);
        break;
      }
      case xml::TokenKind::EmptyTag:
        // An empty tag has no end tag to pop it, so it is not pushed.
        if (local_name(token.name) == "collection" && parent_is("resourcetype")) acc.collection = true;
        break;
      case xml::TokenKind::Text:
      case xml::TokenKind::CData:
        buffer += token.text;
        break;
      case xml::TokenKind::Reference:
        append_reference(buffer, token.name);
        break;
      case xml::TokenKind::EndTag: {
        const std::string_view name = stack.empty() ? local_name(token.name) : stack.back();
        // Popped first, so that parent_is below looks at the enclosing element.
        if (!stack.empty()) stack.pop_back();
        const std::string value(trim_unicode(buffer));
        if (name == "href" && parent_is("response")) {
          if (current) current->href = value;
        } else if (name == "status" && parent_is("propstat")) {
          const auto tokens = split_ws(value);
          // "HTTP/1.1 200 OK" has 200 as its second token and passes; a bare "200" is only one
          // token and fails.
          acc.ok = tokens.size() >= 2 && tokens[1].starts_with('2');
        } else if ((name == "displayname" || name == "getlastmodified" || name == "getetag") && parent_is("prop")) {
          if (!value.empty()) {
            if (name == "displayname") acc.display_name = value;
            else if (name == "getlastmodified") acc.modified = value;
            else acc.etag = value;
          }
        } else if (name == "getcontentlength" && parent_is("prop")) {
          acc.size = parse_decimal_f64(value);
        } else if (name == "propstat") {
          if (current && acc.ok) {
            // One merged propstat is enough to mark a folder; for the other fields the first one
            // with a value wins.
            current->collection = current->collection || acc.collection;
            if (!current->display_name) current->display_name = acc.display_name;
            if (!current->size) current->size = acc.size;
            if (!current->modified) current->modified = acc.modified;
            if (!current->etag) current->etag = acc.etag;
            acc = Accumulator{};
          }
        } else if (name == "response") {
          if (current && !current->href.empty()) out.push_back(std::move(*current));
          current.reset();
        }
        buffer.clear();
        break;
      }
      case xml::TokenKind::EndOfInput:
        return out;
      default:
        break;
    }
  }
}

// Both sides are decoded before comparing, so differences in percent-encoding do not matter. With
// base "/dav/Decks", the href "/dav/Decks/a%20b" leaves "/a b".
std::optional<std::string> webdav_relative_path(std::string_view href, std::string_view base_path) {
  if (const auto p = href.find("://"); p != std::string_view::npos) {
    const auto slash = href.find('/', p + 3);
    href = slash == std::string_view::npos ? std::string_view{} : href.substr(slash);
  }
  const std::string h = percent_decode(href);
  std::string b = percent_decode(base_path);
  while (b.ends_with('/')) b.pop_back();
  if (!h.starts_with(b)) return std::nullopt;
  // The prefix must end at a segment boundary: "/dav/DecksOld" begins with "/dav/Decks" but goes
  // on with "O".
  if (h.size() > b.size() && h[b.size()] != '/') return std::nullopt;
  // Runs on decoded text, so "%2E%2E" is refused just like "..".
  auto rel = normalize_path(std::string_view(h).substr(b.size()));
  if (!rel) return std::nullopt;
  return std::move(*rel);
}

// self_path is compared with a normalised path, so it must be in normal form itself to match.
std::vector<ConnectorEntry> webdav_entries_from_responses(const std::vector<MultistatusResponse>& responses,
                                                          std::string_view base_path,
                                                          const std::optional<std::string>& self_path) {
  std::vector<ConnectorEntry> out;
  for (const auto& r : responses) {
    auto rel = webdav_relative_path(r.href, base_path);
    if (!rel) continue;
    if (self_path && *rel == *self_path) continue;
    ConnectorEntry e;
    e.name = rel->substr(rel->rfind('/') + 1);
    // The root path "/" has no last segment, so the server's display name stands in, or an empty
    // name.
    if (e.name.empty()) e.name = r.display_name.value_or("");
    e.path = std::move(*rel);
    e.kind = r.collection ? EntryKind::Folder : EntryKind::File;
    if (!r.collection) e.size = r.size;
    if (r.modified) e.modified = parse_http_date(*r.modified);
    e.etag = r.etag;
    out.push_back(std::move(e));
  }
  return out;
}

// Without the weekday, five tokens remain: day, month, year, time and zone. "06 Nov 1994 08:49:37
// GMT" is day 9075 plus 31777 seconds, which gives 784111777000.
std::optional<double> parse_http_date(std::string_view text) {
  auto tokens = split_ws(text);
  if (tokens.size() == 6) tokens.erase(tokens.begin());
  if (tokens.size() != 5) return std::nullopt;
  const std::string_view zone = tokens[4];
  if (zone != "GMT" && zone != "UTC" && zone != "+0000") return std::nullopt;
  unsigned day = 0;
  if (!parse_int(tokens[0], day) || day < 1 || day > 31) return std::nullopt;
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string_view mon = tokens[1];
  if (mon.size() != 3) return std::nullopt;
  unsigned month = 0;
  for (unsigned i = 0; i < 12; ++i) {
    bool same = true;
    for (std::size_t k = 0; k < 3; ++k) {
      char c = mon[k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kMonths[i][k]) same = false;
    }
    if (same) month = i + 1;
  }
  if (month == 0) return std::nullopt;
  std::int32_t year = 0;
  if (!parse_int(tokens[2], year)) return std::nullopt;
  const std::string_view time = tokens[3];
  const auto c1 = time.find(':');
  const auto c2 = c1 == std::string_view::npos ? c1 : time.find(':', c1 + 1);
  if (c2 == std::string_view::npos || time.find(':', c2 + 1) != std::string_view::npos) return std::nullopt;
  std::uint32_t h = 0, m = 0, s = 0;
  if (!parse_int(time.substr(0, c1), h) || !parse_int(time.substr(c1 + 1, c2 - c1 - 1), m) ||
      !parse_int(time.substr(c2 + 1), s))
    return std::nullopt;
  // The day is not checked against the month's length, and the time fields have no upper limit
  // here, so excess carries over: 31 February counts on into March.
  const std::int64_t days = days_from_civil(year, month, 1) + (day - 1);
  const double seconds = static_cast<double>(days) * 86400.0 + static_cast<double>(h) * 3600.0 +
                         static_cast<double>(m) * 60.0 + static_cast<double>(s);
  return seconds * 1000.0;
}

}  // namespace dravo::connectors
