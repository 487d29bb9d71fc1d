#include "core/doc/handlers/design_handlers.hpp"

#include "base/try.hpp"
#include "model/design/builtin_designs.hpp"
#include "core/doc/design_support.hpp"
#include "model/slide/slide_checks.hpp"

namespace dravo::core {

EditResult handle_apply_theme(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ApplyTheme& c = std::get<ApplyTheme>(command);
  RestoreDesign snapshot = design_snapshot(p);
  if (const auto* id = std::get_if<std::string>(&*c.theme)) {
    std::optional<BuiltinDesign> design = builtin_design(*id);
    if (!design) return std::unexpected(invalid_command("unknown theme " + *id));
    p.theme = std::move(design->theme);
    p.master.background = std::move(design->background);
  } else {
    p.theme = std::get<Theme>(*c.theme);
  }
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_set_theme_colors(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetThemeColors& c = std::get<SetThemeColors>(command);
  RestoreDesign snapshot = design_snapshot(p);
  p.theme.colors = *c.colors;
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_set_theme_fonts(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetThemeFonts& c = std::get<SetThemeFonts>(command);
  RestoreDesign snapshot = design_snapshot(p);
  p.theme.fonts = *c.fonts;
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_set_theme_effects(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetThemeEffects& c = std::get<SetThemeEffects>(command);
  if (c.effect_styles.empty() || c.effect_styles.size() > 6)
    return std::unexpected(invalid_command("an effect scheme has 1\u20136 effect styles"));
  RestoreDesign snapshot = design_snapshot(p);
  p.theme.format.effect_styles = c.effect_styles;
  if (std::string name = trim_white(c.name); !name.empty()) p.theme.format.name = std::move(name);
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_set_design_guides(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetDesignGuides& c = std::get<SetDesignGuides>(command);
  ViewProps probe;
  probe.guides = c.guides;
  if (auto fault = check_view_props(probe)) return std::unexpected(invalid_command(std::move(*fault)));
  std::vector<Guide>* guides = &p.master.guides;
  if (const auto* kind = std::get_if<LayoutRef>(&c.target)) guides = &TRY(find_target_layout(p, kind->kind))->guides;
  RestoreDesign snapshot = design_snapshot(p);
  *guides = c.guides;
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

}  // namespace dravo::core
