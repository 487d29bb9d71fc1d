#pragma once
// Reading an OPC file from memory into a Package: every part with its
// content type, the package relationships and those of each source part.
// The first failure ends the read.
//
// What a package may inflate to follows its size on disk, not the sizes its
// directory declares: each part has a cap by what reads it (XML parts,
// embedded packages such as workbooks, media and other binaries), and all
// parts together draw on one budget, a multiple of the file's size with a
// floor for small files and a ceiling. A part over either is refused with an
// error naming it ("ppt/slides/slide1.xml inflates past 256 MiB").

#include <cstdint>
#include <expected>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/package_error.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::ooxml {

struct InflateLimits {
  std::uint64_t xml_part = std::uint64_t{256} << 20;          // what the XML reader accepts
  std::uint64_t embedded_package = std::uint64_t{128} << 20;  // workbooks, documents, OLE objects
  std::uint64_t media_part = std::uint64_t{1} << 30;          // pictures, sound, video, fonts, ...
  // The package budget: `per_file_byte` inflated bytes for each byte of the
  // file, at least `floor` and at most `ceiling`.
  std::uint64_t per_file_byte = 16;
  std::uint64_t floor = std::uint64_t{64} << 20;
  std::uint64_t ceiling = std::uint64_t{4} << 30;
};

struct ReadOptions {
  zip::ReadLimits zip;
  InflateLimits inflate;
  // Ordinary parts stay compressed until a reader first asks for them
  // (package_get_part); the archive's bytes must then outlive the package.
  bool defer = false;
};

std::uint64_t package_inflate_budget(std::uint64_t file_size, const InflateLimits& limits);
// The cap of a part by its content type.
std::uint64_t part_inflate_cap(std::string_view content_type, const InflateLimits& limits);

std::expected<Package, PackageError> read_package(ByteView bytes, const zip::ReadLimits& limits = {});
std::expected<Package, PackageError> read_package_with(ByteView bytes, const ReadOptions& options);
// Every ordinary part deferred: a part nobody reads is never inflated. The
// bytes must outlive the package.
std::expected<Package, PackageError> read_package_deferred(ByteView bytes);

}  // namespace dravo::ooxml
