#pragma once
// Reading an OPC file from memory into a Package: every part with its
// content type, the package relationships and those of each source part.
// The whole archive is inflated; the first failure ends the read.

#include <expected>

#include "base/bytes.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/package_error.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::ooxml {

std::expected<Package, PackageError> read_package(ByteView bytes, const zip::ReadLimits& limits = {});

}  // namespace dravo::ooxml
