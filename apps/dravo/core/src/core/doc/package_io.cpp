#include "core/doc/package_io.hpp"

#include "base/try.hpp"

namespace dravo::core {

std::expected<void, std::string> PackageIo::write_pptx_into(const Presentation& presentation,
                                                            const PackageSource& source, std::string& out,
                                                            zip::OutputRoom room) const {
  auto bytes = TRY(write_pptx(presentation, source));
  // For 9000 bytes with per_3_bytes 4 and extra 10 this reserves 3001 * 4 + 10 = 12014 beyond the
  // present size; the added 1 covers a remainder lost in the division by three.
  out.reserve(out.size() + (bytes.size() / 3 + 1) * room.per_3_bytes + room.extra);
  out.append(as_text(bytes));
  return {};
}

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
  // Made on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const UnavailablePackageIo io;
  return io;
}

}  // namespace dravo::core
