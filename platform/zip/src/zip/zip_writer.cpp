#include "zip/zip_writer.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <charconv>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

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

  // Deflates into the entry's slot of `archive`; allocates nothing.
  void run(ByteView in, Bytes& archive, Deflated& out) {
    out.crc = libdeflate_crc32(0, in.data(), in.size());
    out.size = libdeflate_deflate_compress(c_, in.data(), in.size(), archive.data() + out.slot, out.bound);
    out.failed = out.size == 0;
  }

 private:
  libdeflate_compressor* c_;
};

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

std::expected<void, ZipError> ZipWriter::add(std::string name, Bytes data) {
  if (auto r = check_name(name); !r) return r;
  entries_.push_back(Pending{std::move(name), std::move(data), {}});
  entries_.back().data = entries_.back().owned;
  return {};
}

std::expected<void, ZipError> ZipWriter::add_view(std::string name, ByteView data) {
  if (auto r = check_name(name); !r) return r;
  entries_.push_back(Pending{std::move(name), {}, data});
  return {};
}

std::expected<Bytes, ZipError> ZipWriter::finish() {
  const std::size_t n = entries_.size();
  if (n > 0xFFFF) return std::unexpected(ZipError{"too many entries (" + num(n) + ") for an archive without ZIP64"});
  for (const auto& e : entries_)
    if (e.data.size() >= kMax32)
      return std::unexpected(ZipError{"entry " + e.name + " is 4 GiB or more, which needs ZIP64"});

  std::size_t total_in = 0;
  for (const auto& e : entries_) total_in += e.data.size();
  unsigned threads = options_.threads ? options_.threads
                                      : std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
  threads = static_cast<unsigned>(std::min<std::size_t>({threads, n, 1 + total_in / kBytesPerThread}));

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
    out[i].bound = compressors[0]->bound(entries_[i].data.size());
    room += out[i].bound;
    central += kCentralHeaderSize + entries_[i].name.size();
  }
  Bytes a;
  a.reserve(room + central);
  a.resize(room);

  if (threads <= 1) {
    for (std::size_t i = 0; i < n; ++i) compressors[0]->run(entries_[i].data, a, out[i]);
  } else {
    // Largest entries first, so one big media part does not start last.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
      std::size_t x = entries_[l].data.size(), y = entries_[r].data.size();
      return x != y ? x > y : l < r;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&](Compressor& c) {
      for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < n;)
        c.run(entries_[order[k]].data, a, out[order[k]]);
    };
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(*compressors[t]));
    work(*compressors[0]);
  }
  for (std::size_t i = 0; i < n; ++i)
    if (out[i].failed) return std::unexpected(ZipError{"cannot deflate entry " + entries_[i].name});

  // Every entry's header and data end at or before its slot begins (each
  // deflated size is at most its bound), so moving down never overwrites
  // data not yet moved.
  std::vector<std::uint32_t> offsets(n);
  std::vector<std::uint32_t> csizes(n);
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
    put16(header, kMethodDeflated);
    put16(header, kDosTime);
    put16(header, kDosDate);
    put32(header, out[i].crc);
    put32(header, static_cast<std::uint32_t>(out[i].size));
    put32(header, static_cast<std::uint32_t>(e.data.size()));
    put16(header, static_cast<std::uint16_t>(e.name.size()));
    put16(header, 0);
    put_bytes(header, e.name.data(), e.name.size());
    std::memcpy(a.data() + at, header.data(), header.size());
    at += header.size();
    std::memmove(a.data() + at, a.data() + out[i].slot, out[i].size);
    at += out[i].size;
    csizes[i] = static_cast<std::uint32_t>(out[i].size);
  }
  a.resize(at);
  if (a.size() >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
  const std::size_t cd_offset = a.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = entries_[i];
    put32(a, kCentralHeaderSig);
    put16(a, kVersionMadeBy);
    put16(a, kVersionNeeded);
    put16(a, is_ascii(e.name) ? 0 : kFlagUtf8);
    put16(a, kMethodDeflated);
    put16(a, kDosTime);
    put16(a, kDosDate);
    put32(a, out[i].crc);
    put32(a, csizes[i]);
    put32(a, static_cast<std::uint32_t>(e.data.size()));
    put16(a, static_cast<std::uint16_t>(e.name.size()));
    put16(a, 0);  // extra
    put16(a, 0);  // comment
    put16(a, 0);  // disk
    put16(a, 0);  // internal attributes
    put32(a, kExternalAttrs);
    put32(a, offsets[i]);
    put_bytes(a, e.name.data(), e.name.size());
  }
  const std::size_t cd_size = a.size() - cd_offset;
  if (a.size() >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
  put32(a, kEndSig);
  put16(a, 0);
  put16(a, 0);
  put16(a, static_cast<std::uint16_t>(n));
  put16(a, static_cast<std::uint16_t>(n));
  put32(a, static_cast<std::uint32_t>(cd_size));
  put32(a, static_cast<std::uint32_t>(cd_offset));
  put16(a, 0);
  entries_.clear();
  names_.clear();
  return a;
}

}  // namespace dravo::zip
