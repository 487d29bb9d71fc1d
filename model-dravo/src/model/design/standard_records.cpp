/*
 * Wraps the placeholder builders into whole master and layout records. Members not set here keep
 * the defaults of their structs, and layouts copy what they need from the master, so later changes
 * to it do not reach them.
 */
#include "model/design/standard_records.hpp"

#include "model/design/default_master.hpp"
#include "model/design/layouts.hpp"

namespace dravo {

SlideMaster default_master(std::int64_t width, std::int64_t height) {
  SlideMaster master;
  master.placeholders = default_master_placeholders(width, height);
  return master;
}

Layout standard_layout(const LayoutKind& kind, const SlideMaster& master, std::int64_t width, std::int64_t height) {
  Layout layout;
  layout.kind = kind;
  layout.placeholders = standard_layout_placeholders(kind, master_placeholders_of(master), width, height);
  return layout;
}

std::vector<Layout> standard_layouts(const SlideMaster& master, std::int64_t width, std::int64_t height) {
  std::vector<Layout> layouts;
  layouts.reserve(kBuiltinLayoutNames.size());
  // The cast needs the enumerators to run from 0 in the order of kBuiltinLayoutNames.
  for (std::size_t k = 0; k < kBuiltinLayoutNames.size(); ++k)
    layouts.push_back(standard_layout(LayoutKind{static_cast<BuiltinLayout>(k)}, master, width, height));
  return layouts;
}

}  // namespace dravo
