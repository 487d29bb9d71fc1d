#include "zip/zip_writer.hpp"

#include <libdeflate.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cstring>
#include <atomic>
#include <charconv>
#include <functional>
#include <memory>
#include <thread>

#include "base/try.hpp"
#include "zip/format.hpp"

namespace dravo::zip {
namespace {

using namespace format;

constexpr std::uint16_t kVersionNeeded = 20;              // deflate
constexpr std::uint16_t kVersionMadeBy = (3u << 8) | 20;  // Unix, 2.0
constexpr std::uint16_t kDosTime = 0;                     // 00:00:00
constexpr std::uint16_t kDosDate = (0u << 9) | (1u << 5) | 1u;  // 1980-01-01
constexpr std::uint32_t kExternalAttrs = 0100644u << 16;  // regular file, rw-r--r--
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;
// One worker per this much input: below it, starting a thread costs more
// than it saves.
constexpr std::size_t kBytesPerThread = 128 * 1024;
constexpr unsigned kMaxThreads = 8;

std::string num(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// One entry's deflated data, written into its slot of the archive buffer.
struct Deflated {
  std::size_t slot = 0;   // where the data was written
  std::size_t bound = 0;  // room the slot has
  std::size_t size = 0;   // bytes written
  std::uint32_t crc = 0;
  bool failed = false;
};

class Compressor {
 public:
  explicit Compressor(int level) : c_(libdeflate_alloc_compressor(level)) {}
  ~Compressor() {
    if (c_) libdeflate_free_compressor(c_);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  bool ok() const { return c_ != nullptr; }
  std::size_t bound(std::size_t n) const { return libdeflate_deflate_compress_bound(c_, n); }

  // Deflates (or copies) into the entry's slot of `archive`; allocates
  // nothing.
  void run(ByteView in, Method method, std::uint8_t* archive, Deflated& out) {
    out.crc = libdeflate_crc32(0, in.data(), in.size());
    if (method == Method::store) {
      if (!in.empty()) std::memcpy(archive + out.slot, in.data(), in.size());
      out.size = in.size();
      return;
    }
    out.size = libdeflate_deflate_compress(c_, in.data(), in.size(), archive + out.slot, out.bound);
    out.failed = out.size == 0;
  }

 private:
  libdeflate_compressor* c_;
};

// The cores this process may run on; asked only when more than one worker
// would help (reading the system's count of cores costs a file read).
unsigned usable_cores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Earlier entries of one size an entry is compared with at most: enough for
// the repeats packages have, and no quadratic work on many distinct entries.
constexpr std::size_t kCompareAtMost = 8;

// For each entry to deflate, the first earlier one to deflate with the same
// bytes, or kNone.
template <class Entry>
std::vector<std::size_t> find_repeats(const std::vector<Entry>& entries) {
  const std::size_t n = entries.size();
  std::vector<std::size_t> same(n, kNone);
  std::vector<std::size_t> order;
  order.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (entries[i].method == Method::deflate && !entries[i].data.empty()) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
    std::size_t x = entries[l].data.size(), y = entries[r].data.size();
    return x != y ? x < y : l < r;
  });
  // Within a run of one size, in entry order: each entry is compared with
  // the first few distinct entries before it.
  for (std::size_t begin = 0; begin < order.size();) {
    const std::size_t size = entries[order[begin]].data.size();
    std::size_t end = begin;
    while (end < order.size() && entries[order[end]].data.size() == size) ++end;
    std::vector<std::size_t> firsts;
    for (std::size_t k = begin; k < end; ++k) {
      const std::size_t i = order[k];
      for (std::size_t f : firsts)
        if (std::memcmp(entries[f].data.data(), entries[i].data.data(), size) == 0) {
          same[i] = f;
          break;
        }
      if (same[i] == kNone && firsts.size() < kCompareAtMost) firsts.push_back(i);
    }
    begin = end;
  }
  return same;
}

bool is_ascii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

ZipWriter::ZipWriter(WriteOptions options) : options_(options) {}

std::expected<void, ZipError> ZipWriter::check_name(const std::string& name) {
  if (name.size() > 0xFFFF) return std::unexpected(ZipError{"entry name too long: " + name.substr(0, 64)});
  if (!names_.insert(name).second) return std::unexpected(ZipError{"duplicate entry name " + name});
  return {};
}

std::expected<void, ZipError> ZipWriter::add(std::string name, Bytes data, Method method) {
  if (auto r = check_name(name); !r) return r;
  entries_.push_back(Pending{std::move(name), std::move(data), {}, method});
  entries_.back().data = entries_.back().owned;
  return {};
}

std::expected<void, ZipError> ZipWriter::add_view(std::string name, ByteView data, Method method) {
  if (auto r = check_name(name); !r) return r;
  entries_.push_back(Pending{std::move(name), {}, data, method});
  return {};
}

template <class MakeRoom>
std::expected<std::size_t, ZipError> ZipWriter::lay_out(MakeRoom make_room) {
  const std::size_t n = entries_.size();
  if (n > 0xFFFF) return std::unexpected(ZipError{"too many entries (" + num(n) + ") for an archive without ZIP64"});
  for (const auto& e : entries_)
    if (e.data.size() >= kMax32)
      return std::unexpected(ZipError{"entry " + e.name + " is 4 GiB or more, which needs ZIP64"});

  // An entry to deflate whose bytes equal an earlier one's (the relationship
  // parts of a master's layouts, say) takes that entry's deflated data: the
  // compressor gives equal input the same output, and each call costs
  // setting up its tables, however small the entry.
  const std::vector<std::size_t> same = find_repeats(entries_);
  // Stored entries are only copied: the workers are for deflating.
  std::size_t total_in = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (entries_[i].method == Method::deflate && same[i] == kNone) total_in += entries_[i].data.size();
  unsigned threads = static_cast<unsigned>(std::min<std::size_t>({kMaxThreads, n, 1 + total_in / kBytesPerThread}));
  if (options_.threads)
    threads = static_cast<unsigned>(std::min<std::size_t>({options_.threads, n, 1 + total_in / kBytesPerThread}));
  else if (threads > 1)
    threads = std::min(threads, usable_cores());

  // Compressors and output buffers are set up here, so that the workers
  // allocate nothing: memory taken and freed on other threads' heaps costs
  // more than deflating a small package.
  std::vector<std::unique_ptr<Compressor>> compressors;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) {
    compressors.push_back(std::make_unique<Compressor>(options_.level));
    if (!compressors.back()->ok()) return std::unexpected(ZipError{"cannot allocate a compressor"});
  }
  // The archive is laid out with room for each entry's header and the
  // largest deflated size; entries are deflated straight into their slots,
  // then moved down over the unused room as the headers are written. So the
  // archive is the only copy of the deflated data, and it is built in place.
  std::vector<Deflated> out(n);
  std::size_t room = 0;
  std::size_t central = kEndSize;
  for (std::size_t i = 0; i < n; ++i) {
    room += kLocalHeaderSize + entries_[i].name.size();
    out[i].slot = room;
    out[i].bound = entries_[i].method == Method::store ? entries_[i].data.size()
                                                       : compressors[0]->bound(entries_[i].data.size());
    room += out[i].bound;
    central += kCentralHeaderSize + entries_[i].name.size();
  }
  std::uint8_t* const a = make_room(room + central);

  if (threads <= 1) {
    for (std::size_t i = 0; i < n; ++i)
      if (same[i] == kNone) compressors[0]->run(entries_[i].data, entries_[i].method, a, out[i]);
  } else {
    // Largest entries first, so one big media part does not start last.
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      if (same[i] == kNone) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
      std::size_t x = entries_[l].data.size(), y = entries_[r].data.size();
      return x != y ? x > y : l < r;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&](Compressor& c) {
      for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < order.size();)
        c.run(entries_[order[k]].data, entries_[order[k]].method, a, out[order[k]]);
    };
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(*compressors[t]));
    work(*compressors[0]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (same[i] != kNone) {
      out[i].crc = out[same[i]].crc;
      out[i].size = out[same[i]].size;
      out[i].failed = out[same[i]].failed;
    }
    if (out[i].failed) return std::unexpected(ZipError{"cannot deflate entry " + entries_[i].name});
  }

  // Every entry's header and data end at or before its slot begins (each
  // deflated size is at most its bound), so moving down never overwrites
  // data not yet moved.
  std::vector<std::uint32_t> offsets(n);
  std::vector<std::uint32_t> csizes(n);
  std::vector<std::size_t> data_at(n);
  std::size_t at = 0;
  Bytes header;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = entries_[i];
    if (at >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
    offsets[i] = static_cast<std::uint32_t>(at);
    header.clear();
    put32(header, kLocalHeaderSig);
    put16(header, kVersionNeeded);
    put16(header, is_ascii(e.name) ? 0 : kFlagUtf8);
    put16(header, e.method == Method::store ? kMethodStored : kMethodDeflated);
    put16(header, kDosTime);
    put16(header, kDosDate);
    put32(header, out[i].crc);
    put32(header, static_cast<std::uint32_t>(out[i].size));
    put32(header, static_cast<std::uint32_t>(e.data.size()));
    put16(header, static_cast<std::uint16_t>(e.name.size()));
    put16(header, 0);
    put_bytes(header, e.name.data(), e.name.size());
    std::memcpy(a + at, header.data(), header.size());
    at += header.size();
    // A repeated entry's data are copied from where its first instance now
    // lies, wholly before `at`; they fit the room kept for its own slot.
    data_at[i] = at;
    if (same[i] != kNone)
      std::memcpy(a + at, a + data_at[same[i]], out[i].size);
    else
      std::memmove(a + at, a + out[i].slot, out[i].size);
    at += out[i].size;
    csizes[i] = static_cast<std::uint32_t>(out[i].size);
  }
  if (at >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
  const std::size_t cd_offset = at;
  Bytes cd;
  cd.reserve(central);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = entries_[i];
    put32(cd, kCentralHeaderSig);
    put16(cd, kVersionMadeBy);
    put16(cd, kVersionNeeded);
    put16(cd, is_ascii(e.name) ? 0 : kFlagUtf8);
    put16(cd, e.method == Method::store ? kMethodStored : kMethodDeflated);
    put16(cd, kDosTime);
    put16(cd, kDosDate);
    put32(cd, out[i].crc);
    put32(cd, csizes[i]);
    put32(cd, static_cast<std::uint32_t>(e.data.size()));
    put16(cd, static_cast<std::uint16_t>(e.name.size()));
    put16(cd, 0);  // extra
    put16(cd, 0);  // comment
    put16(cd, 0);  // disk
    put16(cd, 0);  // internal attributes
    put32(cd, kExternalAttrs);
    put32(cd, offsets[i]);
    put_bytes(cd, e.name.data(), e.name.size());
  }
  const std::size_t cd_size = cd.size();
  if (cd_offset + cd_size >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
  put32(cd, kEndSig);
  put16(cd, 0);
  put16(cd, 0);
  put16(cd, static_cast<std::uint16_t>(n));
  put16(cd, static_cast<std::uint16_t>(n));
  put32(cd, static_cast<std::uint32_t>(cd_size));
  put32(cd, static_cast<std::uint32_t>(cd_offset));
  put16(cd, 0);
  // The central directory fits the room kept for it: the local data moved
  // down by at least its own headers' worth of slots.
  std::memcpy(a + at, cd.data(), cd.size());
  at += cd.size();
  entries_.clear();
  names_.clear();
  return at;
}

std::expected<Bytes, ZipError> ZipWriter::finish() {
  Bytes a;
  auto size = TRY(lay_out([&](std::size_t n) {
    a.resize(n);
    return a.data();
  }));
  a.resize(size);
  return a;
}

std::expected<void, ZipError> ZipWriter::finish_into(std::string& out, OutputRoom room) {
  const std::size_t before = out.size();
  auto size = lay_out([&](std::size_t n) {
    out.reserve(before + (n / 3 + 1) * room.per_3_bytes + room.extra);
    // Fresh room is written before it is read: it needs no clearing.
    out.resize_and_overwrite(before + n, [](char*, std::size_t k) noexcept { return k; });
    return reinterpret_cast<std::uint8_t*>(out.data() + before);
  });
  if (!size) {
    out.resize(before);
    return std::unexpected(std::move(size).error());
  }
  out.resize(before + *size);
  return {};
}

}  // namespace dravo::zip
