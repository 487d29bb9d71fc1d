#pragma once
// The document core's PPTX reader and writer: the package I/O the core is
// given by default. Reading goes through the PPTX reader; the document
// keeps the theme part's text as read, which the writer stores again while
// it still reads as the document's theme.

#include "core/doc/package_io.hpp"

namespace dravo::core {

// One constant instance.
const PackageIo& pptx_package_io();

}  // namespace dravo::core
