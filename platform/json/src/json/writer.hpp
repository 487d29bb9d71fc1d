#pragma once
// Low-level JSON output: every model writer appends to one growing buffer.
// Compact form only; no whitespace is ever written.
//
// A document is written as many small pieces (brackets, keys, digits), so
// the short appends here are inline: `put` makes room once and writes in
// place, with no library call per piece.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dravo::json {

// Appends at most `max` bytes: `fill(char* at)` writes them from `at` and
// returns the end of what it wrote.
template <class Fill>
[[gnu::always_inline]] inline void put(std::string& out, std::size_t max, Fill&& fill) {
  const std::size_t size = out.size();
  out.resize_and_overwrite(size + max, [&](char* p, std::size_t) noexcept {
    return static_cast<std::size_t>(fill(p + size) - p);
  });
}

inline void put_char(std::string& out, char c) {
  put(out, 1, [c](char* p) {
    *p = c;
    return p + 1;
  });
}

// Text known to need no escaping (brackets, keys, literals).
inline void put_text(std::string& out, std::string_view s) {
  put(out, s.size(), [s](char* p) {
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
  });
}

// Makes room for at least `extra` more bytes. A buffer that has to grow
// doubles; one of a MiB or more is backed by huge pages before anything is
// copied into it, since first touching fresh memory page by page costs about
// as much as writing the text. Writers call it once per record or list
// element with a margin (`kRoomAhead`), so the small appends in between
// rarely find the buffer full and are left with the plain check.
void grow(std::string& out, std::size_t extra);
inline constexpr std::size_t kRoomAhead = 256;
inline void make_room(std::string& out, std::size_t extra = kRoomAhead) {
  if (out.capacity() - out.size() < extra) [[unlikely]]
    grow(out, extra);
}

// A JSON string: '"' and '\' escaped with a backslash, 0x08 0x09 0x0A 0x0C
// 0x0D as \b \t \n \f \r, every other byte below 0x20 as \u00xx (lower-case
// hex); all other bytes, '/', DEL and non-ASCII UTF-8 included, unchanged.
void append_string(std::string& out, std::string_view text);

inline void append_u64(std::string& out, std::uint64_t v) {
  put(out, 20, [v](char* p) { return std::to_chars(p, p + 20, v).ptr; });
}
inline void append_i64(std::string& out, std::int64_t v) {
  put(out, 20, [v](char* p) { return std::to_chars(p, p + 20, v).ptr; });
}

// Numbers and truth values written in place at `p`, which has room for
// kMaxScalarText bytes; each returns the end of what it wrote. Writers use
// them to put a key and its value in one step.
inline constexpr std::size_t kMaxScalarText = 32;
inline char* write_u64_at(char* p, std::uint64_t v) { return std::to_chars(p, p + 20, v).ptr; }
inline char* write_i64_at(char* p, std::int64_t v) { return std::to_chars(p, p + 20, v).ptr; }
inline char* write_bool_at(char* p, bool v) {
  std::memcpy(p, v ? "true" : "false", 5);
  return p + (v ? 4 : 5);
}
// The float layout of append_f64 below.
char* write_f64_at(char* p, double v);

// The model's float layout: shortest digits that read back to the same
// double; "1.0", "1500.0", "0.0001", "1e+16", "2.5e-7", "-0.0"; null when not
// finite.
void append_f64(std::string& out, double v);

// The same layout without the null case: "NaN", "inf" and "-inf" for values
// that are not finite (used inside messages).
std::string format_f64(double v);

}  // namespace dravo::json
