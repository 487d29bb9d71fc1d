#pragma once
// Writing a Package as the bytes of an OPC file: the content-type table
// (rebuilt from the parts), the package relationships, each part followed by
// its own relationship part, then the relationships of source names that
// have no part. The bytes depend only on the package.

#include <expected>
#include <string>

#include "base/bytes.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/package_error.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::ooxml {

// Appends the finished archive to `out` (meant to be empty); on failure
// `out` is left as it was.
std::expected<void, PackageError> write_package(const Package& pkg, Bytes& out);
// `options` sets the deflate workers; the bytes never depend on them.
std::expected<Bytes, PackageError> write_package(const Package& pkg, const zip::WriteOptions& options = {});
// The same bytes appended to `out`, which first gets the capacity `room`
// asks for (see zip::OutputRoom); on failure `out` keeps what it held.
std::expected<void, PackageError> write_package_into(const Package& pkg, std::string& out, zip::OutputRoom room = {});

}  // namespace dravo::ooxml
