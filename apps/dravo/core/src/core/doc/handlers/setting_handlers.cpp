#include <utility>

#include "core/doc/handlers/document_handlers.hpp"
#include "model/presentation/lookups.hpp"
#include "model/slide/slide_checks.hpp"

namespace dravo::core {

EditResult handle_set_view_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetViewProps& c = std::get<SetViewProps>(command);
  if (auto fault = check_view_props(*c.view)) return std::unexpected(invalid_command(std::move(*fault)));
  ViewProps former = std::exchange(p.view, *c.view);
  r.view_changed = true;
  return make_command(SetViewProps{std::move(former)});
}

EditResult handle_set_show_settings(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetShowSettings& c = std::get<SetShowSettings>(command);
  if (auto fault = check_show_settings(*c.settings)) return std::unexpected(invalid_command(std::move(*fault)));
  if (c.settings->custom_show && !find_custom_show(p, *c.settings->custom_show))
    return std::unexpected(invalid_command("unknown custom show " + decimal(*c.settings->custom_show)));
  ShowSettings former = std::exchange(p.show_settings, *c.settings);
  r.show_settings_changed = true;
  return make_command(SetShowSettings{std::move(former)});
}

EditResult handle_set_custom_shows(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetCustomShows& c = std::get<SetCustomShows>(command);
  std::vector<std::uint64_t> slide_ids;
  slide_ids.reserve(p.slides.size());
  for (const Slide& s : p.slides) slide_ids.push_back(s.id);
  if (auto fault = check_custom_shows(c.shows, slide_ids)) return std::unexpected(invalid_command(std::move(*fault)));
  std::vector<CustomShow> former = std::exchange(p.custom_shows, c.shows);
  ShowSettings settings = p.show_settings;
  r.custom_shows_changed = true;
  prune_custom_shows(p);
  DravoCommand shows = make_command(SetCustomShows{std::move(former)});
  if (p.show_settings == settings) return shows;
  r.show_settings_changed = true;
  std::vector<DravoCommand> parts;
  parts.push_back(std::move(shows));
  parts.push_back(make_command(SetShowSettings{std::move(settings)}));
  return compound_command(std::move(parts));
}

}  // namespace dravo::core
