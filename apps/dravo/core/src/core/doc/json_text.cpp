#include "core/doc/json_text.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dravo::core {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Whether any of the eight bytes is below 0x20, a quotation mark or a
// reverse solidus.
bool word_needs_escape(std::uint64_t w) {
  const std::uint64_t below_space = (w - kOnes * 0x20) & ~w & kHighs;
  const std::uint64_t q = w ^ (kOnes * '"');
  const std::uint64_t b = w ^ (kOnes * '\\');
  return (below_space | ((q - kOnes) & ~q & kHighs) | ((b - kOnes) & ~b & kHighs)) != 0;
}

// The length of the escaped form of the byte, 1 when it stays as it is.
std::size_t escaped_length(unsigned char c) {
  if (c == '"' || c == '\\') return 2;
  if (c >= 0x20) return 1;
  switch (c) {
    case 0x08: case 0x09: case 0x0A: case 0x0C: case 0x0D: return 2;
    default: return 6;
  }
}

// Writes the escaped form of a byte that needs one at `p`.
void write_escape(char* p, unsigned char c) {
  p[0] = '\\';
  switch (c) {
    case '"': p[1] = '"'; return;
    case '\\': p[1] = '\\'; return;
    case 0x08: p[1] = 'b'; return;
    case 0x09: p[1] = 't'; return;
    case 0x0A: p[1] = 'n'; return;
    case 0x0C: p[1] = 'f'; return;
    case 0x0D: p[1] = 'r'; return;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      p[1] = 'u';
      p[2] = '0';
      p[3] = '0';
      p[4] = kHex[c >> 4];
      p[5] = kHex[c & 15];
    }
  }
}

}  // namespace

std::size_t presentation_json_estimate(const Presentation& p) {
  std::size_t media = 0;
  for (MediaId id : p.media.sorted_ids()) media += (p.media.get(id)->data.size() + 2) / 3 * 4 + 128;
  return media + (std::size_t{1} << 20) + p.slides.size() * (std::size_t{32} << 10);
}

void escape_json_in_place(std::string& out, std::size_t from) {
  const std::size_t end = out.size();
  // The positions of the bytes that need an escape, and the room they add.
  std::vector<std::size_t> at;
  std::size_t extra = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(out.data());
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time while none needs an escape.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i below_space = _mm_set1_epi8(0x1F);
  while (end - i >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                         _mm_cmpeq_epi8(_mm_max_epu8(v, below_space), below_space));
    const int mask = _mm_movemask_epi8(special);
    if (mask == 0) {
      i += 16;
      continue;
    }
    for (int bit = 0; bit < 16; ++bit) {
      if (mask & (1 << bit)) {
        at.push_back(i + static_cast<std::size_t>(bit));
        extra += escaped_length(bytes[i + static_cast<std::size_t>(bit)]) - 1;
      }
    }
    i += 16;
  }
#endif
  while (i < end) {
    if (end - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, bytes + i, 8);
      if (!word_needs_escape(w)) {
        i += 8;
        continue;
      }
    }
    const std::size_t stop = end - i >= 8 ? i + 8 : end;
    for (; i < stop; ++i) {
      const std::size_t len = escaped_length(bytes[i]);
      if (len > 1) {
        at.push_back(i);
        extra += len - 1;
      }
    }
  }
  if (at.empty()) return;
  out.resize(end + extra);
  char* d = out.data();
  // From the back: each run after an escaped byte moves up by the room the
  // escapes before it take, then the escape is written below it.
  std::size_t read_end = end;
  std::size_t write_end = end + extra;
  for (auto it = at.rbegin(); it != at.rend(); ++it) {
    const std::size_t pos = *it;
    const std::size_t run = read_end - (pos + 1);
    write_end -= run;
    std::memmove(d + write_end, d + pos + 1, run);
    const auto c = static_cast<unsigned char>(d[pos]);
    const std::size_t len = escaped_length(c);
    write_end -= len;
    write_escape(d + write_end, c);
    read_end = pos;
  }
}

}  // namespace dravo::core
