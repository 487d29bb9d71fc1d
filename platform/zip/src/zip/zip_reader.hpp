#pragma once
// Reading a ZIP archive held in memory. Opening parses the central directory
// (ZIP64 records included) and checks what it declares against the limits
// before any byte is inflated; reading an entry checks its local header,
// inflates stored or deflated data into a buffer that grows with the bytes
// the stream actually produces (up to the declared size and the caller's
// limit, never past them) and verifies the CRC-32.
//
// Errors are split by stage: `locate` fails for an entry that cannot be
// opened (encrypted, unknown method, damaged local header), `extract` for
// data that cannot be read (corrupt, longer or shorter than declared, CRC
// mismatch).

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "zip/zip_error.hpp"

namespace dravo::zip {

// The sum of the uncompressed sizes an archive may declare.
inline constexpr std::uint64_t kDefaultMaxTotalSize = std::uint64_t{4} << 30;
// The number of central-directory entries an archive may hold.
inline constexpr std::uint64_t kDefaultMaxEntries = 100'000;

struct ReadLimits {
  std::uint64_t max_total_size = kDefaultMaxTotalSize;
  std::uint64_t max_entries = kDefaultMaxEntries;
};

struct EntryInfo {
  std::string name;  // raw name bytes, as stored
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;  // uncompressed
  std::uint64_t local_header_offset = 0;

  bool encrypted() const { return (flags & 1u) != 0; }
  // Names ending in '/' or '\' (the latter from archives made on Windows).
  bool is_directory() const { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }
};

// An entry's compressed bytes, found through its local header.
struct EntryData {
  const EntryInfo* info = nullptr;
  ByteView compressed;
};

// A reusable raw-deflate decompressor.
class Inflater {
 public:
  Inflater();
  ~Inflater();
  Inflater(Inflater&&) noexcept;
  Inflater& operator=(Inflater&&) noexcept;

  // Inflates `data` into exactly `size` bytes: refuses a stream that would go
  // past `size` at that point, one that ends short of it, and corrupt data.
  // The output buffer starts at what the compressed bytes plausibly hold and
  // doubles while the stream produces more, so memory follows the bytes
  // produced rather than the size declared. A stream that produces more than
  // `limit` bytes is refused with `over_limit` set (the text then says so
  // with the limit), whatever size it declares.
  struct Failure {
    std::string text;
    bool over_limit = false;
  };
  std::expected<Bytes, Failure> inflate(ByteView data, std::uint64_t size, std::uint64_t limit = UINT64_MAX);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A byte count for messages: "256 MiB" when it is a whole number of MiB
// (or GiB), else the bytes ("1000 bytes").
std::string size_text(std::uint64_t bytes);

class ZipReader {
 public:
  // Parses the archive's directory. The bytes must outlive the reader.
  static std::expected<ZipReader, ZipError> open(ByteView archive, const ReadLimits& limits = {});

  // Entries in central-directory order.
  const std::vector<EntryInfo>& entries() const { return entries_; }
  std::string_view comment() const { return comment_; }

  std::expected<EntryData, ZipError> locate(std::size_t index) const;
  // The entry's bytes; an entry that holds more than `limit` bytes is refused
  // with "NAME inflates past LIMIT" (see `size_text`) before more than about
  // `limit` bytes are set aside for it.
  static std::expected<Bytes, ZipError> extract(const EntryData& data, Inflater& inflater,
                                                std::uint64_t limit = UINT64_MAX);
  // locate + extract.
  std::expected<Bytes, ZipError> read(std::size_t index, Inflater& inflater, std::uint64_t limit = UINT64_MAX) const;

 private:
  ByteView archive_;
  std::vector<EntryInfo> entries_;
  std::string comment_;
};

}  // namespace dravo::zip
