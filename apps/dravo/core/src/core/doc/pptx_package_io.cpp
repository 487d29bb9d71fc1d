/*
 * Connects the document core to the pptx reader and writer behind the PackageIo interface, turning
 * their errors into text. Reading sets the original theme aside in a PackageSource, and handing
 * that back when saving lets the writer use it. The adapter holds no state, so the caller must
 * keep the source with its document.
 */
#include "core/doc/pptx_package_io.hpp"

#include <string>
#include <utility>

#include "pptx/read/read_pptx.hpp"
#include "pptx/masters/master_write.hpp"
#include "pptx/write/write_pptx.hpp"

namespace dravo::core {
namespace {

pptx::SaveOptions save_options(const PackageSource& source) {
  pptx::SaveOptions options;
  if (source.theme_xml) {
    options.source_theme = bytes_of(*source.theme_xml);
    // Points into the source, which must outlive the options. It is passed only along with the
    // theme text it belongs to.
    if (source.theme_read) options.source_theme_read = &*source.theme_read;
  }
  options.date_texts = source.date_texts;
  return options;
}

class PptxPackageIo final : public PackageIo {
 public:
  std::expected<ReadPackage, std::string> read_pptx(ByteView bytes) const override {
    auto read = pptx::read_pptx(bytes);
    if (!read) return std::unexpected(pptx::fmt_pptx_error(read.error()));
    ReadPackage out{std::move(read->presentation), PackageSource{}, std::move(read->warnings.warnings)};
    // Without a theme part the source stays empty, and save_options then sets no theme.
    if (read->theme_xml) {
      out.source.theme_xml = std::string(as_text(*read->theme_xml));
      out.source.theme_read = std::move(read->theme_read);
    }
    return out;
  }
  std::expected<Bytes, std::string> write_pptx(const Presentation& presentation,
                                               const PackageSource& source) const override {
    auto bytes = pptx::write_pptx(presentation, save_options(source));
    if (!bytes) return std::unexpected(pptx::fmt_pptx_error(bytes.error()));
    return std::move(*bytes);
  }
  std::expected<void, std::string> write_pptx_into(const Presentation& presentation, const PackageSource& source,
                                                   std::string& out, zip::OutputRoom room) const override {
    auto options = save_options(source);
    if (auto r = pptx::write_pptx_into(presentation, options, out, room); !r)
      return std::unexpected(pptx::fmt_pptx_error(r.error()));
    return {};
  }
  // Takes no source, so the theme package is written from the presentation alone.
  std::expected<Bytes, std::string> write_theme_package(const Presentation& presentation) const override {
    auto bytes = pptx::write_theme_package(presentation);
    if (!bytes) return std::unexpected(pptx::fmt_pptx_error(bytes.error()));
    return std::move(*bytes);
  }
};

}  // namespace

// Built on the first call and shared by all callers; the reference stays valid until the program
// ends.
const PackageIo& pptx_package_io() {
  static const PptxPackageIo io;
  return io;
}

}  // namespace dravo::core
