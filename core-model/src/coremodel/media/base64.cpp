#include "coremodel/media/base64.hpp"

#include "base/memory.hpp"
#include "base/try.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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


#if defined(__x86_64__)
// Wide paths for processors with AVX2: 24 bytes become 32 characters per step
// and back. Any block holding a character outside the alphabet is left to the
// scalar code, which finds the exact fault.

__attribute__((target("avx2"))) inline __m256i encode_block(const std::uint8_t* in) {
  // Each lane holds 12 input bytes; each group of 3 is spread over 4 bytes.
  __m256i v = _mm256_setr_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12)));
  v = _mm256_shuffle_epi8(v, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,
                                              1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
  const __m256i t0 = _mm256_and_si256(v, _mm256_set1_epi32(0x0fc0fc00));
  const __m256i t1 = _mm256_mulhi_epu16(t0, _mm256_set1_epi32(0x04000040));
  const __m256i t2 = _mm256_and_si256(v, _mm256_set1_epi32(0x003f03f0));
  const __m256i t3 = _mm256_mullo_epi16(t2, _mm256_set1_epi32(0x01000010));
  const __m256i sextets = _mm256_or_si256(t1, t3);
  // Sextet to character: add an offset chosen by the sextet's range.
  const __m256i lut = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0,
                                       65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
  __m256i idx = _mm256_subs_epu8(sextets, _mm256_set1_epi8(51));
  idx = _mm256_sub_epi8(idx, _mm256_cmpgt_epi8(sextets, _mm256_set1_epi8(25)));
  return _mm256_add_epi8(sextets, _mm256_shuffle_epi8(lut, idx));
}

// Encodes whole 24-byte blocks while at least 28 input bytes remain (the
// second lane's load reads 16 bytes from offset 12). Returns bytes consumed.
__attribute__((target("avx2"))) std::size_t encode_avx2(const std::uint8_t* in, std::size_t n, char* out) {
  std::size_t i = 0;
  for (; i + 28 <= n; i += 24, out += 32)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), encode_block(in + i));
  return i;
}

// Decodes 32-character blocks; stops before a block with any character
// outside the alphabet, and before the last `keep` characters. Writes 32
// bytes per block of which 24 count, so the output needs 8 spare bytes.
// Returns characters consumed.
__attribute__((target("avx2"))) std::size_t decode_avx2(const unsigned char* in, std::size_t n, std::size_t keep,
                                                        std::uint8_t* out) {
  const __m256i lut_lo = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                          0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                          0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i lut_hi = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                          0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                          0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  const __m256i lut_roll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                                            -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i mask_2f = _mm256_set1_epi8(0x2f);
  const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                        9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
  std::size_t i = 0;
  for (; i + 32 + keep <= n; i += 32, out += 24) {
    __m256i str = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    const __m256i hi_nibbles = _mm256_and_si256(_mm256_srli_epi32(str, 4), mask_2f);
    const __m256i lo_nibbles = _mm256_and_si256(str, mask_2f);
    const __m256i hi = _mm256_shuffle_epi8(lut_hi, hi_nibbles);
    const __m256i lo = _mm256_shuffle_epi8(lut_lo, lo_nibbles);
    if (!_mm256_testz_si256(lo, hi)) break;
    const __m256i eq_2f = _mm256_cmpeq_epi8(str, mask_2f);
    const __m256i roll = _mm256_shuffle_epi8(lut_roll, _mm256_add_epi8(eq_2f, hi_nibbles));
    str = _mm256_add_epi8(str, roll);
    const __m256i ab_bc = _mm256_maddubs_epi16(str, _mm256_set1_epi32(0x01400140));
    __m256i v = _mm256_madd_epi16(ab_bc, _mm256_set1_epi32(0x00011000));
    v = _mm256_shuffle_epi8(v, pack);
    v = _mm256_permutevar8x32_epi32(v, lanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
  }
  return i;
}

bool have_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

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
  Bytes out;
  TRY(base64_decode_strict_into(text, out));
  return out;
}

std::expected<void, Base64Error> base64_decode_strict_into(std::string_view text, Bytes& out) {
  const std::size_t n = text.size();
  out.clear();
  if (n % 4 != 0) return std::unexpected(Base64Error{Base64Error::Kind::BadLength, n});
  if (n == 0) return {};
  // Spare bytes let every step store a whole word at once.
  const std::size_t room = n / 4 * 3 + 8;
  if (out.capacity() < room) {
    out.reserve(room);
    advise_huge_pages(out.data(), out.capacity());
  }
  out.resize(room);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::uint8_t* o = out.data();
  const std::size_t groups = n / 4;
  const auto& t = kDecode.t;

  std::size_t g = 0;
#if defined(__x86_64__)
  if (have_avx2() && n > 40) {
    // Keep the last group (it may hold padding) for the code below.
    std::size_t done = decode_avx2(in, n, 8, o);
    g = done / 4;
    o += done / 4 * 3;
  }
#endif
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
    if (v >> 24) {
      out.clear();
      return std::unexpected(group_error(p, g * 4, false));
    }
    std::uint32_t w = __builtin_bswap32(v << 8);
    std::memcpy(o, &w, 4);
    o += 3;
  }
  // The last group may carry padding.
  const unsigned char* p = in + g * 4;
  int pads = 0;
  while (pads < 4 && p[3 - pads] == '=') ++pads;
  if (pads >= 3) {
    out.clear();
    return std::unexpected(Base64Error{Base64Error::Kind::BadPadding, 0});
  }
  std::uint32_t v = 0;
  for (int i = 0; i < 4 - pads; ++i) {
    std::uint32_t c = t[i][p[i]];
    if (c == kBad) {
      out.clear();
      return std::unexpected(group_error(p, g * 4, true));
    }
    v |= c;
  }
  o[0] = static_cast<std::uint8_t>(v >> 16);
  if (pads < 2) o[1] = static_cast<std::uint8_t>(v >> 8);
  if (pads < 1) o[2] = static_cast<std::uint8_t>(v);
  o += 3 - pads;
  out.resize(static_cast<std::size_t>(o - out.data()));
  return {};
}

std::string base64_encode(ByteView bytes) {
  std::string out;
  base64_encode_append(bytes, out);
  return out;
}

namespace {

// Writes the encoding of in[0, n) at `o`.
void encode_at(const std::uint8_t* in, std::size_t n, char* o) {
  std::size_t i = 0;
#if defined(__x86_64__)
  if (have_avx2()) {
    i = encode_avx2(in, n, o);
    o += i / 3 * 4;
  }
#endif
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
}

// Makes room for `total` bytes in all, huge pages for a large buffer.
void reserve_for(std::string& out, std::size_t total) {
  if (out.capacity() < total) {
    out.reserve(total);
    advise_huge_pages(out.data(), out.capacity());
  }
}

}  // namespace

void base64_encode_append(ByteView bytes, std::string& out, std::size_t room_after) {
  const std::size_t n = bytes.size();
  const std::size_t total = out.size() + (n + 2) / 3 * 4;
  reserve_for(out, total + room_after);
  const std::size_t start = out.size();
  out.resize_and_overwrite(total, [&](char* buf, std::size_t) {
    encode_at(bytes.data(), n, buf + start);
    return total;
  });
}

void base64_encode_in_place(std::string& out, std::size_t from) {
  const std::size_t n = out.size() - from;
  const std::size_t total = from + (n + 2) / 3 * 4;
  reserve_for(out, total);
  out.resize_and_overwrite(total, [&](char* buf, std::size_t) {
    // From the end backwards, a chunk at a time: a chunk's text ends beyond
    // its bytes but begins at or after them, so it only ever covers bytes
    // already encoded. Each chunk is copied aside before its text is written.
    constexpr std::size_t kChunk = 3 * 4096;  // a whole number of groups
    std::uint8_t aside[kChunk];
    auto* bytes = reinterpret_cast<std::uint8_t*>(buf + from);
    for (std::size_t end = n; end > 0;) {
      const std::size_t begin = (end - 1) / kChunk * kChunk;
      std::memcpy(aside, bytes + begin, end - begin);
      encode_at(aside, end - begin, buf + from + begin / 3 * 4);
      end = begin;
    }
    return total;
  });
}

}  // namespace dravo
