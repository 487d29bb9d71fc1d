/*
 * Supplies a stateless PackageIo whose reads and writes all fail with a fixed message, for a core
 * that has no package support.
 */
#include "doc/package_io.hpp"

namespace dravo::core {
namespace {

class UnavailablePackageIo final : public PackageIo {
 public:
  std::expected<ReadPackage, std::string> read_pptx(ByteView) const override {
    return std::unexpected(std::string("the PPTX reader is not available"));
  }
  std::expected<Bytes, std::string> write_pptx(const Presentation&, const PackageSource&) const override {
    return std::unexpected(std::string("the PPTX writer is not available"));
  }
  std::expected<Bytes, std::string> write_theme_package(const Presentation&) const override {
    return std::unexpected(std::string("the theme writer is not available"));
  }
};

}  // namespace

const PackageIo& unavailable_package_io() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const UnavailablePackageIo io;
  return io;
}

}  // namespace dravo::core
