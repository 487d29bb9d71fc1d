/*
 * Connects the PPTX reader to the PackageIo interface: a read yields the presentation, its
 * warnings and the package's theme part, while both writers answer with an error text. The single
 * stateless instance is shared by its callers.
 */
#include "doc/pptx_package_io.hpp"

#include <string>
#include <utility>

#include "pptx/read/read_pptx.hpp"

namespace dravo::core {
namespace {

class PptxPackageIo final : public PackageIo {
 public:
  std::expected<ReadPackage, std::string> read_pptx(ByteView bytes) const override {
    auto read = pptx::read_pptx(bytes);
    if (!read) return std::unexpected(pptx::fmt_pptx_error(read.error()));
    // Moves the presentation and warnings out of the result. Only theme_xml of the package source
    // is filled in afterwards, and it stays unset when the reader found no theme part.
    ReadPackage out{std::move(read->presentation), PackageSource{}, std::move(read->warnings.warnings)};
    if (read->theme_xml)
      out.source.theme_xml = std::string(as_text(*read->theme_xml));
    return out;
  }
  std::expected<Bytes, std::string> write_pptx(const Presentation&, const PackageSource&) const override {
    return std::unexpected(std::string("the PPTX writer is not available"));
  }
  std::expected<Bytes, std::string> write_theme_package(const Presentation&) const override {
    return std::unexpected(std::string("the theme writer is not available"));
  }
};

}  // namespace

const PackageIo& pptx_package_io() {
  static const PptxPackageIo io;
  return io;
}

}  // namespace dravo::core
