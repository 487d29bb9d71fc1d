#pragma once
// The front end's files as the shell serves them: an exact-match table from
// key to compressed bytes, each request decoded afresh. An unknown key, or
// data that does not decode to the size the packer recorded, gives nothing,
// and the provider stays usable.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/assets/asset_table.hpp"

namespace dravo::assets {

class AssetProvider {
 public:
  AssetProvider() = default;
  // The entries in any order; a key given twice keeps its first entry.
  explicit AssetProvider(std::span<const AssetEntry> table);

  // The decoded bytes of `key`, or nothing.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  // The same bytes as a string (a response body is one), decoded into it.
  std::optional<std::string> get_string(std::string_view key) const;
  // The stored entry of `key` (compressed bytes), or null.
  const AssetEntry* find(std::string_view key) const;
  // Every entry, sorted by key.
  std::span<const AssetEntry> entries() const { return entries_; }

  // Digests ("'sha256-…'") of scripts that the window layer injects into
  // every page, and of inline scripts of single pages: both empty, since the
  // page has no inline script and the policy names no hashes.
  std::span<const std::string_view> script_hashes() const { return {}; }
  std::span<const std::string_view> page_script_hashes() const { return {}; }

 private:
  std::vector<AssetEntry> entries_;
};

// The content type a response for `key` carries, by the key's extension;
// "application/octet-stream" for an extension the page does not use.
std::string_view content_type_for(std::string_view key);

// Decodes brotli data whose decoded length must be exactly `decoded_size`;
// nothing when the data is damaged, ends early or holds more.
std::optional<std::vector<std::uint8_t>> decode_exact(std::span<const unsigned char> compressed,
                                                      std::size_t decoded_size);
std::optional<std::string> decode_exact_string(std::span<const unsigned char> compressed, std::size_t decoded_size);

}  // namespace dravo::assets
