#pragma once
// Writing a ZIP archive into memory, deterministically: entries in the order
// they were added, each deflated at one level, with the time stamp
// 1980-01-01 00:00:00 and Unix permissions 0644, no extra fields, no data
// descriptors and no ZIP64 records. Entries are deflated in parallel on
// worker threads; the bytes do not depend on the number of threads.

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

class ZipWriter {
 public:
  explicit ZipWriter(WriteOptions options = {});

  // Adds an entry holding a copy of nothing: the bytes are taken over.
  std::expected<void, ZipError> add(std::string name, Bytes data);
  // Adds an entry whose bytes stay with the caller until `finish` returns.
  std::expected<void, ZipError> add_view(std::string name, ByteView data);

  // Deflates every entry and lays out the archive.
  std::expected<Bytes, ZipError> finish();

 private:
  struct Pending {
    std::string name;
    Bytes owned;
    ByteView data;
  };
  std::expected<void, ZipError> check_name(const std::string& name);

  WriteOptions options_;
  std::vector<Pending> entries_;
  std::unordered_set<std::string> names_;
};

}  // namespace dravo::zip
