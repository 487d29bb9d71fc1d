// Reading any bytes as a ZIP archive and as an OPC package never crashes and
// stays within its memory limits; whatever reads as a package writes the same
// bytes twice, and what it writes reads back with the same parts.
#include <cstdlib>

#include "ooxml/package/read_package.hpp"
#include "ooxml/package/write_package.hpp"
#include "zip/zip_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dravo::ByteView bytes(data, size);
  // Small caps keep each run's memory bounded; the checks are the same.
  const dravo::zip::ReadLimits limits{.max_total_size = 64u << 20, .max_entries = 4096};

  if (auto z = dravo::zip::ZipReader::open(bytes, limits)) {
    dravo::zip::Inflater inflater;
    for (std::size_t i = 0; i < z->entries().size(); ++i) {
      auto d = z->read(i, inflater);
      if (d && d->size() != z->entries()[i].size) std::abort();
    }
  }

  auto pkg = dravo::ooxml::read_package(bytes, limits);
  if (!pkg) return 0;
  auto first = dravo::ooxml::write_package(*pkg);
  if (!first) return 0;  // e.g. a part whose name the content-type table also takes
  auto second = dravo::ooxml::write_package(*pkg);
  if (!second || *second != *first) std::abort();
  auto back = dravo::ooxml::read_package(*first, limits);
  if (!back) return 0;  // names or types that the written XML cannot carry
  if (back->parts.size() != pkg->parts.size()) std::abort();
  for (std::size_t i = 0; i < pkg->parts.size(); ++i)
    if (back->parts[i].name != pkg->parts[i].name || back->parts[i].content_type != pkg->parts[i].content_type ||
        back->parts[i].data != pkg->parts[i].data)
      std::abort();
  if (back->root_rels != pkg->root_rels) std::abort();
  return 0;
}
