/*
 * Serves files from a table of brotli-compressed entries and names the content type for a key. The
 * constructor sorts the table and removes duplicates, which the binary search in find relies on;
 * the getters look an entry up and decode it into a fresh buffer on each call. Decoding succeeds
 * only if one complete stream uses all input and yields exactly the recorded size. No decoded data
 * is cached or shared between calls.
 */
#include "appcommon/assets/asset_provider.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "base/ascii.hpp"

namespace dravo::assets {

// Copies the entries but not the compressed bytes they point at, which must therefore outlive the
// provider.
AssetProvider::AssetProvider(std::span<const AssetEntry> table) : entries_(table.begin(), table.end()) {
  // The sort must be stable: equal keys keep their given order, so the erase below leaves the
  // first one given.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const AssetEntry& a, const AssetEntry& b) { return a.key < b.key; });
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [](const AssetEntry& a, const AssetEntry& b) { return a.key == b.key; }),
                 entries_.end());
}

// The pointer refers into entries_, so it must not be used after the provider's table is gone.
const AssetEntry* AssetProvider::find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  // lower_bound gives the first key not less than the one asked for: "/icons" may land on
  // "/icons/32x32.png", so equality is checked as well.
  if (it == entries_.end() || it->key != key) return nullptr;
  return &*it;
}

std::optional<std::vector<std::uint8_t>> AssetProvider::get(std::string_view key) const {
  const AssetEntry* e = find(key);
  if (!e) return std::nullopt;
  // An entry that is there but does not decode gives the same empty result as an unknown key.
  return decode_exact({e->data, e->size}, e->decoded_size);
}

std::optional<std::string> AssetProvider::get_string(std::string_view key) const {
  const AssetEntry* e = find(key);
  if (!e) return std::nullopt;
  return decode_exact_string({e->data, e->size}, e->decoded_size);
}

namespace {

// The decoder's working memory for one decoding: taken from a block on the
// caller's stack while it lasts (small files need nothing else), from the
// heap beyond it. Blocks of the stack are given back all at once at the end.
struct DecoderArena {
  alignas(std::max_align_t) unsigned char block[64 * 1024];
  // Offset of the first free byte in block. It only grows; released pieces are not reused.
  std::size_t used = 0;

  bool owns(const void* p) const {
    auto* b = static_cast<const unsigned char*>(p);
    return b >= block && b < block + sizeof block;
  }
  // Static because the decoder takes plain function pointers; the arena comes back through opaque.
  static void* allocate(void* opaque, std::size_t size) {
    auto* a = static_cast<DecoderArena*>(opaque);
    constexpr std::size_t align = alignof(std::max_align_t);
    // Rounds up to the next aligned offset: with an alignment of 16, a used count of 100 gives
    // (100 + 15) / 16 * 16 = 112.
    const std::size_t at = (a->used + align - 1) / align * align;
    // size is compared with the block first, so that the subtraction after it cannot wrap below
    // zero.
    if (size <= sizeof a->block && at <= sizeof a->block - size) {
      a->used = at + size;
      return a->block + at;
    }
    return std::malloc(size);
  }
  static void release(void* opaque, void* p) {
    // Memory from the block must never reach free, so the address decides; such pieces just stay
    // until the arena ends.
    if (p != nullptr && !static_cast<DecoderArena*>(opaque)->owns(p)) std::free(p);
  }
};

// Decodes into `Out` (bytes or a string) of exactly `decoded_size` bytes.
template <class Out>
std::optional<Out> decode_into(std::span<const unsigned char> compressed, std::size_t decoded_size) {
  // Must be declared before state: locals are destroyed in reverse order, and destroying the
  // decoder calls release on this arena.
  DecoderArena arena;
  auto destroy = [](BrotliDecoderState* s) { BrotliDecoderDestroyInstance(s); };
  std::unique_ptr<BrotliDecoderState, decltype(destroy)> state(
      BrotliDecoderCreateInstance(&DecoderArena::allocate, &DecoderArena::release, &arena), destroy);
  if (!state) return std::nullopt;
  // One byte more than the recorded size, so that data decoding to more is
  // seen as such and not cut short.
  Out out(decoded_size + 1, typename Out::value_type{});
  std::size_t avail_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  std::size_t avail_out = out.size();
  auto* next_out = reinterpret_cast<std::uint8_t*>(out.data());
  // One call gets all input and the whole buffer, so a result asking for more input means the data
  // ended early, and one asking for more output means it holds too much.
  BrotliDecoderResult r = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out,
                                                        &next_out, nullptr);
  // avail_in is what the decoder left unread: bytes after the end of the stream make the entry
  // invalid.
  if (r != BROTLI_DECODER_RESULT_SUCCESS || avail_in != 0) return std::nullopt;
  std::size_t produced = out.size() - avail_out;
  // For a recorded size of 100 the buffer has 101 bytes: data of 101 bytes fills it and is refused
  // here, as is data of 99.
  if (produced != decoded_size) return std::nullopt;
  // Drops the spare byte again, so the result has exactly the recorded length.
  out.resize(produced);
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_exact(std::span<const unsigned char> compressed,
                                                      std::size_t decoded_size) {
  return decode_into<std::vector<std::uint8_t>>(compressed, decoded_size);
}

std::optional<std::string> decode_exact_string(std::span<const unsigned char> compressed, std::size_t decoded_size) {
  // Decodes straight into the string, which spares a copy out of a byte vector.
  return decode_into<std::string>(compressed, decoded_size);
}

std::string_view content_type_for(std::string_view key) {
  auto dot = key.rfind('.');
  auto slash = key.rfind('/');
  // A dot before the last slash belongs to a directory: "/v1.2/readme" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  // Only the text after the last dot counts, so "/app.js.map" is looked up as "map"; a key ending
  // in a dot gives an empty extension, which no row has.
  std::string_view ext = key.substr(dot + 1);
  struct Kind {
    std::string_view ext, type;
  };
  static constexpr Kind kKinds[] = {
      {"html", "text/html; charset=utf-8"},  {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"}, {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},          {"svg", "image/svg+xml"},
      {"png", "image/png"},                  {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},                {"gif", "image/gif"},
      {"webp", "image/webp"},                {"ico", "image/x-icon"},
      {"woff", "font/woff"},                 {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},                   {"otf", "font/otf"},
      {"wasm", "application/wasm"},          {"txt", "text/plain; charset=utf-8"},
      {"map", "application/json"},           {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},                  {"mp4", "video/mp4"},
  };
  for (const auto& k : kKinds)
    if (ascii_iequals(k.ext, ext)) return k.type;
  return "application/octet-stream";
}

}  // namespace dravo::assets
