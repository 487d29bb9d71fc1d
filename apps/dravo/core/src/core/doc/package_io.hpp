#pragma once
// The PPTX reader and writer as the document core reaches them: an
// interface handed to the core when it is made. Until the real reader and
// writer are built in, the core is given `unavailable_package_io()`, which
// reads no package and writes none.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.hpp"
#include "model/presentation/presentation.hpp"
#include "model/presentation/presentation_data.hpp"
#include "pptx/warnings/warnings.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::core {

// What the reader keeps of the source package for the writer: the theme
// part's text as read (when that part was read as a theme), the theme that
// text reads as (so that a save need not read it again) and the texts to
// write for date fields by their format number (the reader leaves it empty).
struct PackageSource {
  std::optional<std::string> theme_xml;
  std::map<std::uint8_t, std::string> date_texts;
  std::optional<Theme> theme_read;
  friend bool operator==(const PackageSource&, const PackageSource&) = default;
};

struct ReadPackage {
  Presentation presentation;
  PackageSource source;
  std::vector<pptx::Warning> warnings;  // in the order they were raised
};

class PackageIo {
 public:
  virtual ~PackageIo() = default;
  // The whole package, or the reader's error text.
  virtual std::expected<ReadPackage, std::string> read_pptx(ByteView bytes) const = 0;
  // The package of the document, or the writer's error text.
  virtual std::expected<Bytes, std::string> write_pptx(const Presentation& presentation,
                                                       const PackageSource& source) const = 0;
  // The same bytes appended to `out`, which first gets the capacity `room`
  // asks for; on failure `out` keeps what it held. By default through
  // `write_pptx`; a writer that can lay the package out in `out` itself
  // spares the caller a second copy of it.
  virtual std::expected<void, std::string> write_pptx_into(const Presentation& presentation,
                                                           const PackageSource& source, std::string& out,
                                                           zip::OutputRoom room) const;
  // A theme package of the document's theme, master and layouts, or the
  // writer's error text.
  virtual std::expected<Bytes, std::string> write_theme_package(const Presentation& presentation) const = 0;
};

// Refuses every read and write with "the PPTX reader is not available" /
// "the PPTX writer is not available". One constant instance.
const PackageIo& unavailable_package_io();

}  // namespace dravo::core
