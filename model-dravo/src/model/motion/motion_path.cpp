/*
 * Reads motion path text into segments with absolute points, prints segments back as text, and
 * supplies ready-made paths for preset effects. Reading takes two passes: tokenize cuts the whole
 * text into command letters and numbers, then parse_motion_path groups them while tracking the
 * current point and the start of the subpath. The first fault in either pass ends the reading with
 * a message. Printing uses upper-case commands only, so relative input comes out in absolute form.
 */
#include "model/motion/motion_path.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/try.hpp"
#include "base/utf8.hpp"

namespace dravo {
namespace {

// is_command tells which of the other two fields counts; the unused one stays zero.
struct Token {
  bool is_command = false;
  char command = 0;
  double number = 0;
};

// The Unicode White_Space characters.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// 10 to the power of this is about the size of a decimal text's value; used
// to tell an overflowing number from one that underflows to zero.
long decimal_magnitude(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && is_sign(t[i])) ++i;
  long position = 0;      // digits of the integer part seen
  long first = -1;        // place of the first non-zero digit
  bool fraction = false;
  long frac_digits = 0;
  for (; i < t.size() && (is_digit(t[i]) || t[i] == '.'); ++i) {
    if (t[i] == '.') {
      fraction = true;
      continue;
    }
    if (fraction) ++frac_digits;
    else ++position;
    if (first < 0 && t[i] != '0') first = fraction ? -frac_digits : position;
  }
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < t.size() && is_sign(t[i])) negative = t[i++] == '-';
    // The cap keeps a long run of exponent digits from overflowing the long, and is still far
    // beyond the range of a double.
    for (; i < t.size() && is_digit(t[i]); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1L << 20);
    if (negative) exponent = -exponent;
  }
  if (first < 0) return 0;
  const long lead = first > 0 ? position - first : first;  // 10^lead is the first digit's place
  return lead + exponent;
}

std::expected<double, std::string> read_number(std::string_view t) {
  std::string_view digits = t;
  // from_chars takes a leading minus but no plus, so one plus is dropped here. "+-1" keeps its
  // plus and fails; without the sign checks it would read as -1.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+') digits.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::general);
  // from_chars stops at the first character that does not fit: "1.2.3" would pass as 1.2 without
  // this test.
  const bool whole = end == digits.data() + digits.size();
  // Out of range is reported for numbers too large and too small alike, so the magnitude decides:
  // 1e-999 gives -999 and reads as zero, 1e999 gives 999 and goes on to the error.
  if (ec == std::errc::result_out_of_range && whole && decimal_magnitude(t) < 0) {
    return t[0] == '-' ? -0.0 : 0.0;  // too small for a double: zero
  }
  if (ec != std::errc() || !whole || !std::isfinite(v)) {
    return std::unexpected("bad number " + std::string(t) + " in motion path");
  }
  return v;
}

std::expected<std::vector<Token>, std::string> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // Commas are skipped wherever they stand, even doubled or before a command.
    if (c == ',') {
      ++i;
      continue;
    }
    // a bad sequence is one byte read as U+FFFD
    const Utf8Char u = decode_utf8(s, i);
    const std::size_t len = u.valid ? u.length : 1;
    const char32_t cp = u.cp;
    // Tested on the decoded character, since spaces such as U+00A0 and U+3000 take several bytes;
    // len steps over all of them.
    if (is_white_space(cp)) {
      i += len;
      continue;
    }
    switch (c) {
      case 'M': case 'm': case 'L': case 'l': case 'C': case 'c':
      case 'Z': case 'z': case 'E': case 'e':
        tokens.push_back({true, c, 0});
        ++i;
        continue;
      default:
        break;
    }
    if (is_digit(c) || is_sign(c) || c == '.') {
      std::size_t j = i + 1;
      // The scan takes in more than a valid number, so that "1.2.3" stays in one piece and the
      // error can quote it whole. A sign not directly after an exponent letter ends the number:
      // ".5-.5" is two numbers.
      while (j < s.size()) {
        const char d = s[j];
        if (is_digit(d) || d == '.') {
          ++j;
        } else if ((d == 'e' || d == 'E') && j + 1 < s.size() && (is_digit(s[j + 1]) || is_sign(s[j + 1]))) {
          // The letter belongs to the number only when a digit or sign follows. In "2E" the number
          // ends and E becomes the end command; "1e+" is taken whole and refused by read_number.
          j += is_sign(s[j + 1]) ? 2 : 1;
        } else {
          break;
        }
      }
      auto v = TRY(read_number(s.substr(i, j - i)));
      tokens.push_back({false, 0, v});
      i = j;
      continue;
    }
    // An invalid byte is shown as U+FFFD, so it does not put broken UTF-8 into the message.
    std::string ch = cp == 0xFFFD && len == 1 ? std::string("\xEF\xBF\xBD") : std::string(s.substr(i, len));
    return std::unexpected("unexpected " + ch + " in motion path");
  }
  return tokens;
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::expected<std::vector<MotionSegment>, std::string> parse_motion_path(std::string_view text) {
  auto tokens = TRY(tokenize(text));

  std::vector<MotionSegment> out;
  MotionPoint current{};
  MotionPoint subpath_start{};
  char command = 0;  // the current command; 0 before the first
  std::size_t k = 0;
  while (k < tokens.size()) {
    const Token& t = tokens[k];
    char letter;
    if (t.is_command) {
      ++k;
      if (t.command == 'E' || t.command == 'e') break;
      letter = t.command;
    } else {
      // Numbers without a letter repeat the last command. Z takes none, so repeating it would
      // leave k where it is and the loop would not end.
      if (command == 0 || command == 'Z' || command == 'z') {
        return std::unexpected("motion path must start with a command");
      }
      // Further pairs after a move are lines of the same kind, absolute or relative: "M 0 0 1 1"
      // is a move and a line to 1 1.
      letter = command == 'M' ? 'L' : command == 'm' ? 'l' : command;
    }
    command = letter;

    const std::size_t need = to_upper(letter) == 'C' ? 6 : to_upper(letter) == 'Z' ? 0 : 2;
    double v[6] = {};
    for (std::size_t n = 0; n < need; ++n) {
      if (k + n >= tokens.size() || tokens[k + n].is_command) {
        return std::unexpected("motion path command " + std::string(1, letter) + " needs " +
                               std::to_string(need) + " numbers");
      }
      v[n] = tokens[k + n].number;
    }
    // k moves on only once all the numbers are known to be there.
    k += need;

    const char upper = to_upper(letter);
    // Checked after the numbers are counted, so "L 0" reports missing numbers and "L 0 0" the
    // missing M.
    if (out.empty() && upper != 'M') return std::unexpected("motion path must start with M");
    // A copy taken before current changes, so all three points of a relative curve start from the
    // same place: from 1 1, "c 1 0 1 1 0 1" gives 2 1, 2 2 and 1 2.
    const MotionPoint base = letter == upper ? MotionPoint{} : current;
    auto at = [&](std::size_t n) { return MotionPoint{base.x + v[n], base.y + v[n + 1]}; };
    switch (upper) {
      case 'M':
        current = subpath_start = at(0);
        out.push_back(MotionMove{current});
        break;
      case 'L':
        current = at(0);
        out.push_back(MotionLine{current});
        break;
      case 'C': {
        MotionCubic c{at(0), at(2), at(4)};
        current = c.to;
        out.push_back(c);
        break;
      }
      default:  // Z
        // Drawing goes on from the start of the closed subpath, not from the last point drawn.
        current = subpath_start;
        out.push_back(MotionClose{});
        break;
    }
  }
  if (out.empty()) return std::unexpected("empty motion path");
  return out;
}

std::string format_path_number(double v) {
  // Rounding comes before the zero test so that -0.000001 prints as "0" and not as a negative
  // zero. Halves go away from zero: 0.000005 becomes 0.00001.
  const double r = std::round(v * 100000.0) / 100000.0;
  if (r == 0.0) return "0";
  if (std::isnan(r)) return "NaN";
  if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
  // Room for the largest double in fixed form: a sign, 309 digits, the point and 5 decimals.
  char buf[400];
  auto end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 5).ptr;
  // Fixed form with 5 decimals has a point, where the stripping of zeros stops: 100.00000 becomes
  // "100." and then "100", not "1".
  std::string s(buf, end);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string format_motion_path(const std::vector<MotionSegment>& segments) {
  std::string out;
  auto point = [&](MotionPoint p) {
    out += ' ';
    out += format_path_number(p.x);
    out += ' ';
    out += format_path_number(p.y);
  };
  for (const MotionSegment& s : segments) {
    if (!out.empty()) out += ' ';
    if (const auto* m = std::get_if<MotionMove>(&s)) {
      out += 'M';
      point(m->to);
    } else if (const auto* l = std::get_if<MotionLine>(&s)) {
      out += 'L';
      point(l->to);
    } else if (const auto* c = std::get_if<MotionCubic>(&s)) {
      out += 'C';
      point(c->c1);
      point(c->c2);
      point(c->to);
    } else {
      // Reached by MotionClose, the one alternative left. A new kind of segment would also print
      // as Z until it gets its own branch.
      out += 'Z';
    }
  }
  out += " E";
  return out;
}

std::optional<std::string_view> preset_motion_path(AnimationEffect effect,
                                                    std::optional<EffectDirection> direction) {
  using D = EffectDirection;
  // False when no direction is given, so such calls fall through to the last return of their case,
  // as do directions the case does not list.
  const auto is = [&](D d) { return direction && *direction == d; };
  switch (effect) {
    case AnimationEffect::pathLines:
      if (is(D::left)) return "M 0 0 L -0.25 0 E";
      if (is(D::up)) return "M 0 0 L 0 -0.25 E";
      if (is(D::right)) return "M 0 0 L 0.25 0 E";
      return "M 0 0 L 0 0.25 E";
    case AnimationEffect::pathArcs:
      // For arcs the direction is the side the curve bulges towards, not where it ends: left
      // swings out to x -0.125 and ends at 0 0.25.
      if (is(D::left)) return "M 0 0 C -0.069 0 -0.125 0.056 -0.125 0.125 C -0.125 0.194 -0.069 0.25 0 0.25 E";
      if (is(D::up)) return "M 0 0 C 0 -0.069 0.056 -0.125 0.125 -0.125 C 0.194 -0.125 0.25 -0.069 0.25 0 E";
      if (is(D::right)) return "M 0 0 C 0.069 0 0.125 0.056 0.125 0.125 C 0.125 0.194 0.069 0.25 0 0.25 E";
      return "M 0 0 C 0 0.069 0.056 0.125 0.125 0.125 C 0.194 0.125 0.25 0.069 0.25 0 E";
    case AnimationEffect::pathTurns:
      // up and rightUp both end at 0.25 -0.25, but up sets off sideways and rightUp sets off
      // upwards.
      if (is(D::up)) return "M 0 0 L 0.125 0 C 0.194 0 0.25 -0.056 0.25 -0.125 L 0.25 -0.25 E";
      if (is(D::rightUp)) return "M 0 0 L 0 -0.125 C 0 -0.194 0.056 -0.25 0.125 -0.25 L 0.25 -0.25 E";
      if (is(D::rightDown)) return "M 0 0 L 0 0.125 C 0 0.194 0.056 0.25 0.125 0.25 L 0.25 0.25 E";
      return "M 0 0 L 0.125 0 C 0.194 0 0.25 0.056 0.25 0.125 L 0.25 0.25 E";
    case AnimationEffect::pathShapes:
      return "M 0 0 C 0 0.069 0.056 0.125 0.125 0.125 C 0.194 0.125 0.25 0.069 0.25 0 C 0.25 -0.069 0.194 "
             "-0.125 0.125 -0.125 C 0.056 -0.125 0 -0.069 0 0 Z E";
    case AnimationEffect::pathLoops:
      return "M 0 0 C 0.05 0.1 0.15 0.1 0.15 0 C 0.15 -0.1 0.05 -0.1 0.08 0 C 0.11 0.1 0.21 0.1 0.25 0 E";
    default:
      return std::nullopt;
  }
}

}  // namespace dravo
