#pragma once
// The designs a package writes, in order: the presentation's own, then each
// further design; per design the layouts written (its own, then one for
// every layout its slides name that it lacks), the master and theme, and
// the numbers its parts and ids take.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "model/theme/theme.hpp"

namespace dravo {
struct Presentation;
struct Slide;
}

namespace dravo::pptx {

struct DesignEntry {
  std::vector<Layout> layouts;
  std::optional<std::uint32_t> design_id;  // none: the presentation's own design
  const SlideMaster* master = nullptr;
  const Theme* theme = nullptr;
  std::uint32_t master_number = 1;  // 1-based position: the number of its master and theme parts
  std::uint32_t layout_offset = 0;  // the layouts of all earlier entries
  std::uint64_t master_id = 0;      // in p:sldMasterIdLst; its layouts take the ids after it
};

inline constexpr std::uint64_t kFirstMasterId = 2147483648;

// Points into `doc`, which must outlive the list.
std::vector<DesignEntry> build_design_list(const Presentation& doc);

// The entry a slide is written with: the one of its design, else the first.
const DesignEntry& slide_design_entry(const std::vector<DesignEntry>& list, const Presentation& doc,
                                      const Slide& slide);

}  // namespace dravo::pptx
