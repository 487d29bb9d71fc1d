#pragma once
// Writing a ZIP archive into memory, deterministically: entries in the order
// they were added, each deflated at one level (or stored as it is, when the
// caller asks: data already compressed gains nothing from deflating), with the time stamp
// 1980-01-01 00:00:00 and Unix permissions 0644, no extra fields, no data
// descriptors and no ZIP64 records. Entries are deflated in parallel on
// worker threads; the bytes do not depend on the number of threads.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/bytes.hpp"
#include "zip/zip_error.hpp"

namespace dravo::zip {

inline constexpr int kDefaultLevel = 6;

struct WriteOptions {
  int level = kDefaultLevel;
  // Worker threads for deflating; 0 picks one per core (at most 8).
  unsigned threads = 0;
};

// Capacity a caller wants in the buffer an archive is appended to, beyond
// what it held before: `per_3_bytes` bytes for every 3 (begun) bytes of the
// archive's largest possible size, and `extra` more. The default leaves room
// for the archive alone; {4, N} lets the caller turn the archive into base64
// where it stands and append N bytes without the buffer growing.
struct OutputRoom {
  std::size_t per_3_bytes = 3;
  std::size_t extra = 0;
};

// How an entry's bytes are kept.
enum class Method { deflate, store };

class ZipWriter {
 public:
  explicit ZipWriter(WriteOptions options = {});

  // Adds an entry holding a copy of nothing: the bytes are taken over.
  std::expected<void, ZipError> add(std::string name, Bytes data, Method method = Method::deflate);
  // Adds an entry whose bytes stay with the caller until `finish` returns.
  std::expected<void, ZipError> add_view(std::string name, ByteView data, Method method = Method::deflate);

  // Deflates (or stores) every entry and lays out the archive.
  std::expected<Bytes, ZipError> finish();
  // The same archive appended to `out`, which first gets the capacity
  // `room` asks for; on failure `out` keeps what it held before.
  std::expected<void, ZipError> finish_into(std::string& out, OutputRoom room = {});

 private:
  struct Pending {
    std::string name;
    Bytes owned;
    ByteView data;
    Method method = Method::deflate;
  };
  std::expected<void, ZipError> check_name(const std::string& name);
  // Lays the archive out in the room `make_room(n)` makes (n bytes, their
  // start returned) and gives its size; written only in the .cpp.
  template <class MakeRoom>
  std::expected<std::size_t, ZipError> lay_out(MakeRoom make_room);

  WriteOptions options_;
  std::vector<Pending> entries_;
  std::unordered_set<std::string> names_;
};

}  // namespace dravo::zip
