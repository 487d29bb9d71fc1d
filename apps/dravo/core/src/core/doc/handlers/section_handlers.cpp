#include <utility>

#include "core/doc/handlers/document_handlers.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/presentation_sections.hpp"

namespace dravo::core {
namespace {

DravoCommand restore_sections(std::vector<Section> sections) {
  return make_command(RestoreSections{std::move(sections)});
}

}  // namespace

EditResult handle_add_section(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddSection& c = std::get<AddSection>(command);
  std::vector<Section> before = p.sections;
  if (auto added = add_section(p, c.name, c.first_slide); !added) return std::unexpected(model_error_text(added.error()));
  r.sections_changed = true;
  return restore_sections(std::move(before));
}

EditResult handle_rename_section(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RenameSection& c = std::get<RenameSection>(command);
  if (c.index >= p.sections.size()) return std::unexpected(invalid_command("no section " + decimal(c.index)));
  std::string former = std::exchange(p.sections[c.index].name, c.name);
  r.sections_changed = true;
  return make_command(RenameSection{c.index, std::move(former)});
}

EditResult handle_remove_section(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RemoveSection& c = std::get<RemoveSection>(command);
  std::vector<Section> before = p.sections;
  std::vector<CustomShow> shows = p.custom_shows;
  ShowSettings settings = p.show_settings;
  auto removed = remove_section(p, c.index, c.keep_slides);
  if (!removed) return std::unexpected(model_error_text(removed.error()));
  r.sections_changed = true;
  if (removed->empty()) return restore_sections(std::move(before));
  RestoreSlides slides;
  for (auto& [index, slide] : *removed) slides.slides.emplace_back(static_cast<std::uint32_t>(index), std::move(slide));
  std::vector<DravoCommand> parts;
  parts.push_back(make_command(std::move(slides)));
  parts.push_back(restore_sections(std::move(before)));
  // Section commands get no repair from the change recording, yet this one
  // deletes slides: custom shows must not keep naming them.
  if (prune_custom_shows(p)) {
    r.custom_shows_changed = true;
    if (!(p.show_settings == settings)) r.show_settings_changed = true;
    parts.push_back(make_command(SetCustomShows{std::move(shows)}));
    parts.push_back(make_command(SetShowSettings{std::move(settings)}));
  }
  return compound_command(std::move(parts));
}

EditResult handle_move_section(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const MoveSection& c = std::get<MoveSection>(command);
  if (auto moved = move_section(p, c.index, c.to_index); !moved) return std::unexpected(model_error_text(moved.error()));
  r.sections_changed = true;
  return make_command(MoveSection{c.to_index, c.index});
}

EditResult handle_restore_sections(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RestoreSections& c = std::get<RestoreSections>(command);
  std::vector<Section> before = std::exchange(p.sections, c.sections);
  if (auto ok = check_sections(p); !ok) {
    p.sections = std::move(before);
    return std::unexpected(model_error_text(ok.error()));
  }
  r.sections_changed = true;
  return restore_sections(std::move(before));
}

}  // namespace dravo::core
