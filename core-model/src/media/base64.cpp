#include "media/base64.hpp"

#include <array>
#include <cstring>

namespace dravo {
namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint32_t kBad = 0xFFFFFFFFu;

// Four decode tables, one per position in a group, each holding the
// character's six bits already shifted into place inside a 24-bit value.
// A character outside the alphabet maps to kBad, whose top byte marks it.
struct DecodeTables {
  std::array<std::array<std::uint32_t, 256>, 4> t{};
};

constexpr DecodeTables make_decode_tables() {
  DecodeTables d;
  for (auto& table : d.t) table.fill(kBad);
  for (std::uint32_t i = 0; i < 64; ++i) {
    auto c = static_cast<unsigned char>(kAlphabet[i]);
    d.t[0][c] = i << 18;
    d.t[1][c] = i << 12;
    d.t[2][c] = i << 6;
    d.t[3][c] = i;
  }
  return d;
}

constexpr DecodeTables kDecode = make_decode_tables();

// Two output characters for every 12-bit input value.
constexpr std::array<std::uint16_t, 4096> make_encode_pairs() {
  std::array<std::uint16_t, 4096> t{};
  for (std::uint32_t i = 0; i < 4096; ++i) {
    auto hi = static_cast<std::uint8_t>(kAlphabet[i >> 6]);
    auto lo = static_cast<std::uint8_t>(kAlphabet[i & 63]);
    // Stored in memory order: first character at the lower address.
    t[i] = static_cast<std::uint16_t>(hi | (lo << 8));
  }
  return t;
}

constexpr std::array<std::uint16_t, 4096> kPairs = make_encode_pairs();

inline bool in_alphabet(unsigned char c) { return kDecode.t[3][c] != kBad; }

// The exact verdict for one group that the fast path found faulty, or the
// last group: the padding test comes first, then the characters in order.
Base64Error group_error(const unsigned char* g, std::size_t offset, bool last) {
  int pads = 0;
  while (pads < 4 && g[3 - pads] == '=') ++pads;
  if (pads >= 3 || (pads > 0 && !last)) return {Base64Error::Kind::BadPadding, 0};
  for (int i = 0; i < 4 - pads; ++i)
    if (!in_alphabet(g[i])) return {Base64Error::Kind::BadCharacter, offset + static_cast<std::size_t>(i)};
  // Unreachable for a group the fast path refused; kept total for safety.
  return {Base64Error::Kind::BadPadding, 0};
}

}  // namespace

std::string base64_error_message(const Base64Error& e) {
  std::string s;
  write_base64_error(e, s);
  return s;
}

void write_base64_error(const Base64Error& e, std::string& sink) {
  switch (e.kind) {
    case Base64Error::Kind::BadLength:
      sink += "base64 length " + std::to_string(e.value) + " is not a multiple of 4";
      return;
    case Base64Error::Kind::BadCharacter:
      sink += "invalid base64 character at offset " + std::to_string(e.value);
      return;
    case Base64Error::Kind::BadPadding:
      sink += "invalid base64 padding";
      return;
  }
}

std::expected<Bytes, Base64Error> base64_decode_strict(std::string_view text) {
  const std::size_t n = text.size();
  if (n % 4 != 0) return std::unexpected(Base64Error{Base64Error::Kind::BadLength, n});
  Bytes out;
  if (n == 0) return out;
  // One spare byte lets every group store four bytes at once.
  out.resize(n / 4 * 3 + 1);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::uint8_t* o = out.data();
  const std::size_t groups = n / 4;
  const auto& t = kDecode.t;

  std::size_t g = 0;
  // Two groups per step while at least one more group follows them.
  for (; g + 2 < groups; g += 2) {
    const unsigned char* p = in + g * 4;
    std::uint32_t a = t[0][p[0]] | t[1][p[1]] | t[2][p[2]] | t[3][p[3]];
    std::uint32_t b = t[0][p[4]] | t[1][p[5]] | t[2][p[6]] | t[3][p[7]];
    if ((a | b) >> 24) break;
    std::uint64_t w = (static_cast<std::uint64_t>(a) << 40) | (static_cast<std::uint64_t>(b) << 16);
    w = __builtin_bswap64(w);
    // Eight bytes fit: the following group's three and the spare byte remain.
    std::memcpy(o, &w, 8);
    o += 6;
  }
  for (; g + 1 < groups; ++g) {
    const unsigned char* p = in + g * 4;
    std::uint32_t v = t[0][p[0]] | t[1][p[1]] | t[2][p[2]] | t[3][p[3]];
    if (v >> 24) return std::unexpected(group_error(p, g * 4, false));
    std::uint32_t w = __builtin_bswap32(v << 8);
    std::memcpy(o, &w, 4);
    o += 3;
  }
  // The last group may carry padding.
  const unsigned char* p = in + g * 4;
  int pads = 0;
  while (pads < 4 && p[3 - pads] == '=') ++pads;
  if (pads >= 3) return std::unexpected(Base64Error{Base64Error::Kind::BadPadding, 0});
  std::uint32_t v = 0;
  for (int i = 0; i < 4 - pads; ++i) {
    std::uint32_t c = t[i][p[i]];
    if (c == kBad) return std::unexpected(group_error(p, g * 4, true));
    v |= c;
  }
  o[0] = static_cast<std::uint8_t>(v >> 16);
  if (pads < 2) o[1] = static_cast<std::uint8_t>(v >> 8);
  if (pads < 1) o[2] = static_cast<std::uint8_t>(v);
  o += 3 - pads;
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::string base64_encode(ByteView bytes) {
  const std::size_t n = bytes.size();
  std::string out;
  out.resize((n + 2) / 3 * 4);
  const std::uint8_t* in = bytes.data();
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    std::uint16_t hi = kPairs[v >> 12];
    std::uint16_t lo = kPairs[v & 0xFFF];
    std::memcpy(o, &hi, 2);
    std::memcpy(o + 2, &lo, 2);
    o += 4;
  }
  if (const std::size_t rest = n - i; rest > 0) {
    std::uint32_t v = std::uint32_t{in[i]} << 16;
    if (rest == 2) v |= std::uint32_t{in[i + 1]} << 8;
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

}  // namespace dravo
