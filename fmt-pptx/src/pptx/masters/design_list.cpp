#include "pptx/masters/design_list.hpp"

#include "model/design/design_ops.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::pptx {

std::vector<DesignEntry> build_design_list(const Presentation& doc) {
  std::vector<DesignEntry> list;
  list.reserve(doc.designs.size() + 1);
  list.push_back(DesignEntry{doc.layouts, std::nullopt, &doc.master, &doc.theme});
  for (const Design& d : doc.designs) list.push_back(DesignEntry{d.layouts, d.id, &d.master, &d.theme});
  for (const Slide& slide : doc.slides) {
    const auto view = slide_design_refs(doc, slide);
    DesignEntry* entry = &list.front();
    for (DesignEntry& e : list)
      if (e.design_id == view.id) {
        entry = &e;
        break;
      }
    if (find_layout_index(entry->layouts, slide.layout)) continue;
    entry->layouts.push_back(layout_for_design(view, slide.layout, doc.slide_size.width, doc.slide_size.height));
  }
  std::uint32_t offset = 0;
  std::uint64_t id = kFirstMasterId;
  for (std::size_t i = 0; i < list.size(); ++i) {
    DesignEntry& e = list[i];
    e.master_number = static_cast<std::uint32_t>(i + 1);
    e.layout_offset = offset;
    e.master_id = id;
    offset += static_cast<std::uint32_t>(e.layouts.size());
    id += e.layouts.size() + 1;
  }
  return list;
}

const DesignEntry& slide_design_entry(const std::vector<DesignEntry>& list, const Presentation& doc,
                                      const Slide& slide) {
  const auto view = slide_design_refs(doc, slide);
  for (const DesignEntry& e : list)
    if (e.design_id == view.id) return e;
  return list.front();
}

}  // namespace dravo::pptx
