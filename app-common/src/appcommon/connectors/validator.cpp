/*
 * Converts the known version of a server file to text and back, and decides whether the file is
 * still that version. validator_text and parse_validator must agree on the prefixes, the semicolon
 * and the tag coming last, or a text written by one is refused or misread by the other.
 * validator_matches compares the parts with what the server reported, and format_http_date turns a
 * time into header text. No state is kept between calls.
 */
#include "appcommon/connectors/validator.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace dravo::connectors {

namespace {

void append_number(std::string& out, double value) {
  std::array<char, 32> buf{};
  // A 64-bit integer needs at most 20 characters with its sign, so the buffer cannot run out and
  // the error code is dropped. The value must fit the integer type, which whole() ensures for the
  // validator's fields.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::int64_t>(value));
  (void)ec;
  out.append(buf.data(), end);
}

std::optional<double> read_number(std::string_view text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The number must fill the whole text: "12x" stops at the x and is refused, as are an empty text
  // and a number that overflows.
  if (ec != std::errc{} || p != end || text.empty()) return std::nullopt;
  return static_cast<double>(v);
}

// The bound lies just under 2^53, so a value that passes is held exactly by a double and converts
// to a 64-bit integer without loss. NaN and infinity fail.
bool whole(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15; }

// Takes 0 to 99 only: 7 gives "07", while 100 would make the first character a colon.
void append_two(std::string& out, unsigned v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

// A tag that breaks the quoting rule is still the server's own: it goes back
// as it came, as any tag without the weak prefix does.
bool is_strong_tag(std::string_view tag) { return !tag.empty() && !tag.starts_with("W/"); }

// The result is a view into the caller's text and must not outlive it.
std::string_view opaque_tag(std::string_view tag) {
  if (tag.starts_with("W/")) tag.remove_prefix(2);
  return tag;
}

std::optional<std::string> validator_text(const SaveValidator& v) {
  if (v.strong_tag) return *v.strong_tag;
  // empty() does not count the size, so a validator with nothing but a size gives no text.
  if (v.empty()) return std::nullopt;
  std::string out;
  auto part = [&](std::string_view name) {
    if (!out.empty()) out += ';';
    out += name;
    out += '=';
  };
  // A time with a fraction is left out, not rounded.
  if (v.since && whole(*v.since)) {
    part("since");
    append_number(out, *v.since);
  }
  if (v.size && whole(*v.size) && *v.size >= 0) {
    part("size");
    append_number(out, *v.size);
  }
  // Must stay the last part: a tag may hold a semicolon, and the parser takes everything after
  // "tag=" as the tag.
  if (v.weak_tag) {
    part("tag");
    out += *v.weak_tag;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<SaveValidator> parse_validator(std::string_view text) {
  SaveValidator v;
  if (text.empty()) return std::nullopt;
  if (text.starts_with("W/")) {
    v.weak_tag = std::string(text);
    return v;
  }
  if (!text.starts_with("since=") && !text.starts_with("size=") && !text.starts_with("tag=")) {
    v.strong_tag = std::string(text);
    return v;
  }
  // Takes one part per turn. "since=5;size=7;tag=W/\"a;b\"" yields 5, then 7, then the rest as the
  // tag, its semicolon included.
  while (!text.empty()) {
    if (text.starts_with("tag=")) {
      text.remove_prefix(4);
      if (text.empty()) return std::nullopt;
      v.weak_tag = std::string(text);
      break;
    }
    const std::size_t semi = text.find(';');
    const std::string_view item = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    std::optional<double>* slot = nullptr;
    std::string_view value;
    if (item.starts_with("since=")) slot = &v.since, value = item.substr(6);
    else if (item.starts_with("size=")) slot = &v.size, value = item.substr(5);
    // An unknown part or a second one of the same name refuses the whole text, so no half-read
    // validator is returned.
    if (!slot || *slot) return std::nullopt;
    *slot = read_number(value);
    if (!*slot) return std::nullopt;
  }
  // Reached with a size alone, such as "size=3".
  if (v.empty()) return std::nullopt;
  return v;
}

bool validator_matches(const SaveValidator& v, const std::optional<std::string>& etag,
                       const std::optional<double>& modified, const std::optional<double>& size) {
  if (v.strong_tag) return etag && *etag == *v.strong_tag;
  if (v.weak_tag && (!etag || opaque_tag(*etag) != opaque_tag(*v.weak_tag))) return false;
  // An earlier time than the stored one still passes, as with If-Unmodified-Since; a missing time
  // does not.
  if (v.since && (!modified || *modified > *v.since)) return false;
  if (v.size && (!size || *size != *v.size)) return false;
  // Each part that is set has agreed. With no part set this is also the answer, so callers need a
  // validator that is not empty.
  return true;
}

std::string format_http_date(double ms) {
  static constexpr std::array<const char*, 7> kDays{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto seconds = static_cast<std::int64_t>(std::floor(ms / 1000.0));
  // Rounds down for times before 1970 too: second -1 gives day -1 and second 86399 of that day,
  // where plain division would give day 0.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t in_day = seconds - days * 86400;
  // Day 0 was a Thursday, hence the order of kDays. The added 7 keeps the index from going
  // negative: day -1 gives 6, "Wed".
  const std::int64_t weekday = ((days % 7) + 7) % 7;
  // Days since 1970-01-01 to a civil date (proleptic Gregorian).
  days += 719468;
  // Years are counted from 1 March in blocks of 400 years, 146097 days each, which puts the leap
  // day at the end of a year. For 6 November 1994, day 9075 shifts to 728543, giving era 4, doe
  // 144155, yoe 394, doy 250 and mp 8, hence day 6 of month 11.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  // The last term matters on the final day of a block: for 29 February 2000 doe is 146096, and
  // without it yoe would be 400 instead of 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they need one added.
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  std::string out = kDays[static_cast<std::size_t>(weekday)];
  out += ", ";
  append_two(out, day);
  out += ' ';
  out += kMonths[month - 1];
  out += ' ';
  append_number(out, static_cast<double>(year));
  out += ' ';
  append_two(out, static_cast<unsigned>(in_day / 3600));
  out += ':';
  append_two(out, static_cast<unsigned>(in_day / 60 % 60));
  out += ':';
  append_two(out, static_cast<unsigned>(in_day % 60));
  out += " GMT";
  return out;
}

}  // namespace dravo::connectors
