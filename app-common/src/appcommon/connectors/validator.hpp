#pragma once
// What a guarded save compares the server's file with: the version this
// window last read or wrote.
//
// A strong entity tag is sent as If-Match and compared by the server. A
// server that gives only a weak tag (Apache does for a file changed less
// than a second ago) or none at all is compared by what it does give: the
// weak tag (compared weakly), the last-modified time and the size, read by
// a PROPFIND just before the PUT, and the PUT itself carries
// If-Unmodified-Since. A weak tag never goes into If-Match: If-Match
// compares strongly, so it would refuse every save as a conflict.
//
// The page keeps the validator as the location's "etag" text and hands it
// back unchanged: a strong tag is that tag as the server sent it; anything
// else is written by `validator_text`, "since=MS;size=N;tag=W/\"...\"" with
// each part optional, the tag last.

#include <optional>
#include <string>
#include <string_view>

namespace dravo::connectors {

struct SaveValidator {
  std::optional<std::string> strong_tag;  // when set, the other parts are unused
  std::optional<double> since;            // unmodified since (milliseconds since 1970)
  std::optional<double> size;
  std::optional<std::string> weak_tag;
  bool empty() const { return !strong_tag && !since && !weak_tag; }
};

// An entity tag without the weak prefix.
bool is_strong_tag(std::string_view tag);
// The opaque part of an entity tag, weak or strong (RFC 9110 weak comparison).
std::string_view opaque_tag(std::string_view tag);

// The page's text of a validator, or none when it holds nothing to compare.
std::optional<std::string> validator_text(const SaveValidator& v);
// The validator of a text that `validator_text` wrote, or of an entity tag
// as the server sent it; none for an empty text or a broken one.
std::optional<SaveValidator> parse_validator(std::string_view text);

// Whether the server's file (its entity tag, last-modified time and size as
// a PROPFIND gave them) is still the version of the validator.
bool validator_matches(const SaveValidator& v, const std::optional<std::string>& etag,
                       const std::optional<double>& modified, const std::optional<double>& size);

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") of milliseconds since 1970,
// whole seconds, rounded down.
std::string format_http_date(double ms);

}  // namespace dravo::connectors
