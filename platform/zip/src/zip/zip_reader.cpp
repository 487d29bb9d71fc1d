#include "zip/zip_reader.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <optional>

#include "base/try.hpp"
#include "zip/format.hpp"

namespace dravo::zip {
namespace {

using namespace format;

// A deflate stream spends at least two bits (a length and a distance code)
// on every 258 bytes it produces, so no stream inflates to more than 1032
// times its size. A declared size beyond that is a lie, refused before any
// memory is set aside for it.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint64_t kDeflateSlack = 1024;
// What an entry's output buffer starts at: honest deflated XML rarely
// shrinks more than this, so most entries inflate in one go; one that
// produces more is inflated again into a buffer twice as large.
constexpr std::uint64_t kPlausibleRatio = 32;
constexpr std::uint64_t kPlausibleSlack = 64 * 1024;

std::string num(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

ZipError err(std::string text) { return ZipError{std::move(text)}; }

std::string entry_label(const EntryInfo& e) { return "entry " + e.name; }

struct EndRecord {
  std::uint64_t entries = 0;
  std::uint64_t cd_size = 0;
  std::uint64_t cd_offset = 0;
  std::size_t pos = 0;  // offset of the end record
  std::string_view comment;
};

// Finds the end-of-central-directory record: the last signature whose
// comment reaches exactly to the end of the bytes, else the last one whose
// comment fits inside them.
std::optional<EndRecord> find_end(ByteView a) {
  if (a.size() < kEndSize) return std::nullopt;
  std::size_t last = a.size() - kEndSize;
  std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  std::optional<std::size_t> fallback;
  for (std::size_t pos = last + 1; pos-- > first;) {
    if (get32(&a[pos]) != kEndSig) continue;
    std::size_t comment = get16(&a[pos + 20]);
    if (pos + kEndSize + comment == a.size()) {
      fallback = pos;
      break;
    }
    if (!fallback && pos + kEndSize + comment <= a.size()) fallback = pos;
  }
  if (!fallback) return std::nullopt;
  std::size_t pos = *fallback;
  const std::uint8_t* p = &a[pos];
  EndRecord r;
  r.pos = pos;
  r.entries = get16(p + 10);
  r.cd_size = get32(p + 12);
  r.cd_offset = get32(p + 16);
  r.comment = as_text(a.subspan(pos + kEndSize, get16(p + 20)));
  return r;
}

// Reads the ZIP64 end record through its locator, which stands just before
// the classic end record. Returns false when there is no locator.
std::expected<bool, ZipError> read_zip64_end(ByteView a, EndRecord& r) {
  if (r.pos < kZip64LocatorSize) return false;
  const std::uint8_t* loc = &a[r.pos - kZip64LocatorSize];
  if (get32(loc) != kZip64LocatorSig) return false;
  std::uint64_t off = get64(loc + 8);
  if (off > a.size() || a.size() - off < kZip64EndSize || get32(&a[off]) != kZip64EndSig)
    return std::unexpected(err("damaged ZIP64 end of central directory record"));
  const std::uint8_t* p = &a[off];
  r.entries = get64(p + 32);
  r.cd_size = get64(p + 40);
  r.cd_offset = get64(p + 48);
  return true;
}

// Replaces the 32-bit fields that are saturated with their ZIP64 values.
std::expected<void, ZipError> apply_zip64_extra(const std::uint8_t* extra, std::size_t n, EntryInfo& e,
                                                std::uint32_t disk) {
  bool need_size = e.size == 0xFFFFFFFFu;
  bool need_csize = e.compressed_size == 0xFFFFFFFFu;
  bool need_offset = e.local_header_offset == 0xFFFFFFFFu;
  bool need_disk = disk == 0xFFFFu;
  if (!need_size && !need_csize && !need_offset && !need_disk) return {};
  std::size_t i = 0;
  while (i + 4 <= n) {
    std::uint16_t id = get16(extra + i);
    std::size_t len = get16(extra + i + 2);
    i += 4;
    if (len > n - i) break;
    if (id == kZip64ExtraId) {
      const std::uint8_t* f = extra + i;
      std::size_t left = len;
      auto take = [&](std::uint64_t& v) {
        if (left < 8) return false;
        v = get64(f);
        f += 8;
        left -= 8;
        return true;
      };
      bool ok = (!need_size || take(e.size)) && (!need_csize || take(e.compressed_size)) &&
                (!need_offset || take(e.local_header_offset));
      if (!ok) return std::unexpected(err("damaged ZIP64 extra field of " + entry_label(e)));
      return {};
    }
    i += len;
  }
  if (need_size || need_csize || need_offset)
    return std::unexpected(err("missing ZIP64 extra field of " + entry_label(e)));
  return {};
}

}  // namespace

std::string size_text(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
  if (bytes >= kGiB && bytes % kGiB == 0) return num(bytes / kGiB) + " GiB";
  if (bytes >= kMiB && bytes % kMiB == 0) return num(bytes / kMiB) + " MiB";
  return num(bytes) + " bytes";
}

struct Inflater::State {
  libdeflate_decompressor* d = nullptr;
  ~State() {
    if (d) libdeflate_free_decompressor(d);
  }
};

Inflater::Inflater() : state_(std::make_unique<State>()) {}
Inflater::~Inflater() = default;
Inflater::Inflater(Inflater&&) noexcept = default;
Inflater& Inflater::operator=(Inflater&&) noexcept = default;

std::expected<Bytes, Inflater::Failure> Inflater::inflate(ByteView data, std::uint64_t size, std::uint64_t limit) {
  if (size > data.size() * kMaxDeflateRatio + kDeflateSlack)
    return std::unexpected(Failure{"declares " + num(size) + " bytes, more than its " + num(data.size()) +
                                   " compressed bytes can hold"});
  if (!state_->d) {
    state_->d = libdeflate_alloc_decompressor();
    if (!state_->d) return std::unexpected(Failure{"cannot allocate a decompressor"});
  }
  // The largest buffer this entry may need: its declared size, or the limit
  // when that is smaller (the stream is then refused once it fills the limit).
  const std::uint64_t most = std::min(size, limit);
  std::uint64_t room = std::min(most, data.size() * kPlausibleRatio + kPlausibleSlack);
  Bytes out;
  for (;;) {
    try {
      Bytes().swap(out);  // the earlier, too small buffer goes before the next is made
      out.resize(static_cast<std::size_t>(room));
    } catch (const std::bad_alloc&) {
      return std::unexpected(Failure{"cannot be held in memory (file too large)", true});
    }
    std::uint8_t dummy = 0;
    std::size_t actual = 0;
    auto r = libdeflate_deflate_decompress(state_->d, data.data(), data.size(), out.empty() ? &dummy : out.data(),
                                           out.size(), &actual);
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) {
      if (room < most) {
        room = std::min(most, room * 2 + 1);
        continue;
      }
      if (room < size) return std::unexpected(Failure{"inflates past " + size_text(limit), true});
      return std::unexpected(Failure{"inflates past its declared size of " + num(size) + " bytes"});
    }
    if (r != LIBDEFLATE_SUCCESS) return std::unexpected(Failure{"has corrupt compressed data"});
    if (actual != size) return std::unexpected(Failure{"inflates to " + num(actual) + " bytes, not its declared " + num(size)});
    return out;
  }
}

std::expected<ZipReader, ZipError> ZipReader::open(ByteView a, const ReadLimits& limits) {
  auto end = find_end(a);
  if (!end) return std::unexpected(err("not a zip archive (no end of central directory record)"));
  bool zip64 = TRY(read_zip64_end(a, *end));
  const std::uint8_t* ep = &a[end->pos];
  if (!zip64 && (get16(ep + 4) != 0 || get16(ep + 6) != 0))
    return std::unexpected(err("multi-volume archives are not supported"));

  // Bytes prepended to the archive (a self-extractor stub) shift every
  // offset; the central directory is known to end where the end record starts.
  std::uint64_t shift = 0;
  std::uint64_t cd_end_pos = zip64 ? end->pos - kZip64LocatorSize : end->pos;
  if (end->cd_offset > cd_end_pos || end->cd_size > cd_end_pos - end->cd_offset)
    return std::unexpected(err("truncated archive (central directory out of bounds)"));
  if (!zip64 && end->cd_offset + end->cd_size < cd_end_pos) {
    std::uint64_t s = cd_end_pos - (end->cd_offset + end->cd_size);
    if (end->cd_size >= 4 && get32(&a[end->cd_offset]) != kCentralHeaderSig &&
        get32(&a[end->cd_offset + s]) == kCentralHeaderSig)
      shift = s;
  }

  if (end->entries > limits.max_entries)
    return std::unexpected(err("archive has " + num(end->entries) + " entries, more than the limit of " +
                               num(limits.max_entries)));
  if (end->entries > end->cd_size / kCentralHeaderSize)
    return std::unexpected(err("truncated archive (central directory too small for " + num(end->entries) +
                               " entries)"));

  ZipReader z;
  z.archive_ = a;
  z.comment_ = std::string(end->comment);
  z.entries_.reserve(static_cast<std::size_t>(end->entries));
  std::size_t pos = static_cast<std::size_t>(end->cd_offset + shift);
  std::size_t cd_end = static_cast<std::size_t>(end->cd_offset + shift + end->cd_size);
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < end->entries; ++i) {
    if (cd_end - pos < kCentralHeaderSize || get32(&a[pos]) != kCentralHeaderSig)
      return std::unexpected(err("damaged central directory at entry " + num(i)));
    const std::uint8_t* p = &a[pos];
    EntryInfo e;
    e.flags = get16(p + 8);
    e.method = get16(p + 10);
    e.crc32 = get32(p + 16);
    e.compressed_size = get32(p + 20);
    e.size = get32(p + 24);
    std::size_t name_len = get16(p + 28);
    std::size_t extra_len = get16(p + 30);
    std::size_t comment_len = get16(p + 32);
    std::uint32_t disk = get16(p + 34);
    e.local_header_offset = get32(p + 42);
    if (cd_end - pos - kCentralHeaderSize < name_len + extra_len + comment_len)
      return std::unexpected(err("damaged central directory at entry " + num(i)));
    e.name.assign(reinterpret_cast<const char*>(p + kCentralHeaderSize), name_len);
    TRY(apply_zip64_extra(p + kCentralHeaderSize + name_len, extra_len, e, disk));
    e.local_header_offset += shift;
    if (e.size > limits.max_total_size - total)
      return std::unexpected(err("archive declares more than " + num(limits.max_total_size) +
                                 " bytes of uncompressed data"));
    total += e.size;
    z.entries_.push_back(std::move(e));
    pos += kCentralHeaderSize + name_len + extra_len + comment_len;
  }
  return z;
}

std::expected<EntryData, ZipError> ZipReader::locate(std::size_t index) const {
  const EntryInfo& e = entries_.at(index);
  if (e.encrypted()) return std::unexpected(err(kEncryptedEntryText));
  if (e.method != kMethodStored && e.method != kMethodDeflated)
    return std::unexpected(
        err("unsupported Zip archive: compression method " + num(e.method) + " in " + entry_label(e)));
  const ByteView a = archive_;
  if (e.local_header_offset > a.size() || a.size() - e.local_header_offset < kLocalHeaderSize)
    return std::unexpected(err("truncated archive (local header of " + entry_label(e) + " out of bounds)"));
  const std::uint8_t* p = &a[static_cast<std::size_t>(e.local_header_offset)];
  if (get32(p) != kLocalHeaderSig) return std::unexpected(err("damaged local header of " + entry_label(e)));
  if (get16(p + 6) & kFlagEncrypted) return std::unexpected(err(kEncryptedEntryText));
  // The central directory is trusted for an entry's name, method, sizes and
  // CRC; a local header that names another entry or another method is a
  // damaged or crafted archive. Local sizes are not compared: some writers
  // leave them zero.
  std::size_t local_name_len = get16(p + 26);
  std::size_t after_header = static_cast<std::size_t>(e.local_header_offset) + kLocalHeaderSize;
  if (local_name_len > a.size() - after_header)
    return std::unexpected(err("truncated archive (local header of " + entry_label(e) + " out of bounds)"));
  std::string_view local_name(reinterpret_cast<const char*>(p + kLocalHeaderSize), local_name_len);
  if (local_name != e.name)
    return std::unexpected(err("local header of " + entry_label(e) + " names another entry"));
  if (get16(p + 8) != e.method)
    return std::unexpected(err("local header of " + entry_label(e) + " gives another compression method"));
  std::uint64_t start = e.local_header_offset + kLocalHeaderSize + get16(p + 26) + get16(p + 28);
  if (start > a.size() || e.compressed_size > a.size() - start)
    return std::unexpected(err("truncated archive (data of " + entry_label(e) + " out of bounds)"));
  return EntryData{&e, a.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(e.compressed_size))};
}

std::expected<Bytes, ZipError> ZipReader::extract(const EntryData& d, Inflater& inflater, std::uint64_t limit) {
  const EntryInfo& e = *d.info;
  Bytes out;
  if (e.method == kMethodStored) {
    if (e.compressed_size != e.size)
      return std::unexpected(err(entry_label(e) + " is stored with " + num(e.compressed_size) +
                                 " bytes but declares " + num(e.size)));
    if (e.size > limit) return std::unexpected(err(e.name + " inflates past " + size_text(limit)));
    try {
      out.assign(d.compressed.begin(), d.compressed.end());
    } catch (const std::bad_alloc&) {
      return std::unexpected(err(entry_label(e) + " cannot be held in memory (file too large)"));
    }
  } else {
    auto r = inflater.inflate(d.compressed, e.size, limit);
    if (!r) {
      // Over the limit, the entry is named as the part it is.
      if (r.error().over_limit && r.error().text.starts_with("inflates past"))
        return std::unexpected(err(e.name + " " + r.error().text));
      return std::unexpected(err(entry_label(e) + " " + r.error().text));
    }
    out = std::move(*r);
  }
  std::uint32_t crc = libdeflate_crc32(0, out.data(), out.size());
  if (crc != e.crc32) return std::unexpected(err(entry_label(e) + " fails its CRC-32 check"));
  return out;
}

std::expected<Bytes, ZipError> ZipReader::read(std::size_t index, Inflater& inflater, std::uint64_t limit) const {
  EntryData d = TRY(locate(index));
  return extract(d, inflater, limit);
}

}  // namespace dravo::zip
