#include <map>

#include "base/try.hpp"
#include "model/design/layouts.hpp"
#include "model/design/standard_records.hpp"
#include "core/doc/handlers/design_handlers.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

bool custom_name_taken(const Presentation& p, const std::string& name) {
  return find_layout_index(p.layouts, LayoutKind::custom(name)).has_value();
}

}  // namespace

EditResult handle_add_layout(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddLayout& c = std::get<AddLayout>(command);
  if (c.name.empty() || custom_name_taken(p, c.name))
    return std::unexpected(invalid_command("layout name " + c.name + " is empty or taken"));
  RestoreDesign snapshot = design_snapshot(p);
  p.layouts.push_back(standard_layout(LayoutKind::custom(c.name), p.master, p.slide_size.width, p.slide_size.height));
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_duplicate_layout(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DuplicateLayout& c = std::get<DuplicateLayout>(command);
  const std::size_t at = TRY(layout_reference_index(p.layouts, c.layout.kind));
  Layout copy = p.layouts[at];
  const std::string base = layout_display_name(copy);
  std::string name;
  for (std::uint64_t n = 1;; ++n) {
    name = decimal(n) + "_" + base;
    if (!custom_name_taken(p, name)) break;
  }
  RestoreDesign snapshot = design_snapshot(p);
  copy.kind = LayoutKind::custom(std::move(name));
  copy.name.clear();
  std::map<NodeId, NodeId> renumbered;
  TRY(renumber_design_shapes(p, copy.shapes, renumbered));
  remap_connector_ends(copy.shapes, renumbered);
  p.layouts.insert(p.layouts.begin() + static_cast<std::ptrdiff_t>(at + 1), std::move(copy));
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_delete_layout(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DeleteLayout& c = std::get<DeleteLayout>(command);
  const std::size_t at = TRY(layout_reference_index(p.layouts, c.layout.kind));
  for (const Slide& s : p.slides)
    if (s.layout == c.layout.kind)
      return std::unexpected(invalid_command("layout " + layout_text(c.layout.kind) + " is used by slides"));
  RestoreDesign snapshot = design_snapshot(p);
  p.layouts.erase(p.layouts.begin() + static_cast<std::ptrdiff_t>(at));
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_rename_layout(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RenameLayout& c = std::get<RenameLayout>(command);
  const std::size_t at = TRY(layout_reference_index(p.layouts, c.layout.kind));
  std::string name = trim_white(c.name);
  RestoreDesign snapshot = design_snapshot(p);
  const std::string* old_name = c.layout.kind.custom_name();
  if (!old_name) {
    // Slides name built-in layouts by kind: only the shown name changes.
    Layout& layout = p.layouts[at];
    layout.name = name == layout_kind_display_name(layout.kind) ? std::string() : std::move(name);
    r.design_changed = true;
    return make_command(std::move(snapshot));
  }
  if (name.empty()) return std::unexpected(invalid_command("a layout needs a name"));
  if (name == *old_name) return make_command(std::move(snapshot));
  if (custom_name_taken(p, name)) return std::unexpected(invalid_command("layout name " + name + " is taken"));

  // Slides on a further design use that design's layout of the name, which
  // keeps its name.
  const LayoutKind renamed = LayoutKind::custom(name);
  std::vector<NodeId> users;
  for (const Slide& s : p.slides)
    if (s.layout == c.layout.kind && !design_target_master(p, s.design).id) users.push_back(s.id);
  std::vector<Slide> copies = TRY(snapshot_slides(p, users));
  for (const Slide& copy : copies) find_slide(p, copy.id)->layout = renamed;
  finish_slide_frame(p, copies, r);
  p.layouts[at].kind = renamed;
  p.layouts[at].name.clear();
  r.design_changed = true;
  if (copies.empty()) return make_command(std::move(snapshot));
  std::vector<DravoCommand> inverse;
  inverse.push_back(make_command(RestoreSlideContent{std::move(copies)}));
  inverse.push_back(make_command(std::move(snapshot)));
  return compound_command(std::move(inverse));
}

}  // namespace dravo::core
