#include "zip/zip_writer.hpp"

#include <libdeflate.h>

#include <algorithm>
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

struct Deflated {
  Bytes data;  // sized to the compress bound before deflating, then to the result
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

  // Deflates into the buffer already sized by `bound`; allocates nothing.
  void run(ByteView in, Deflated& out) {
    out.crc = libdeflate_crc32(0, in.data(), in.size());
    std::size_t n = libdeflate_deflate_compress(c_, in.data(), in.size(), out.data.data(), out.data.size());
    out.failed = n == 0;
    out.data.resize(n);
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
  std::vector<Deflated> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i].data.resize(compressors[0]->bound(entries_[i].data.size()));

  if (threads <= 1) {
    for (std::size_t i = 0; i < n; ++i) compressors[0]->run(entries_[i].data, out[i]);
  } else {
    // Largest entries first, so one big media part does not start last.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      std::size_t x = entries_[a].data.size(), y = entries_[b].data.size();
      return x != y ? x > y : a < b;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&](Compressor& c) {
      for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < n;)
        c.run(entries_[order[k]].data, out[order[k]]);
    };
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(*compressors[t]));
    work(*compressors[0]);
  }

  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (out[i].failed) return std::unexpected(ZipError{"cannot deflate entry " + entries_[i].name});
    total += kLocalHeaderSize + kCentralHeaderSize + 2 * entries_[i].name.size() + out[i].data.size();
  }
  Bytes a;
  a.reserve(total + kEndSize);
  std::vector<std::uint32_t> offsets(n);
  std::vector<std::uint32_t> csizes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = entries_[i];
    if (a.size() >= kMax32) return std::unexpected(ZipError{"archive of 4 GiB or more needs ZIP64"});
    offsets[i] = static_cast<std::uint32_t>(a.size());
    put32(a, kLocalHeaderSig);
    put16(a, kVersionNeeded);
    put16(a, is_ascii(e.name) ? 0 : kFlagUtf8);
    put16(a, kMethodDeflated);
    put16(a, kDosTime);
    put16(a, kDosDate);
    put32(a, out[i].crc);
    put32(a, static_cast<std::uint32_t>(out[i].data.size()));
    put32(a, static_cast<std::uint32_t>(e.data.size()));
    put16(a, static_cast<std::uint16_t>(e.name.size()));
    put16(a, 0);
    put_bytes(a, e.name.data(), e.name.size());
    put_bytes(a, out[i].data.data(), out[i].data.size());
    csizes[i] = static_cast<std::uint32_t>(out[i].data.size());
    Bytes().swap(out[i].data);  // the copy in the archive is the one kept
  }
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
