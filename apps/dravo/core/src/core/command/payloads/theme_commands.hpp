#pragma once
// Payloads of the commands that replace the theme or a part of it, and that
// add, copy, delete and rename layouts.

#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "model/values/layout_ref.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/theme/format_scheme.hpp"
#include "model/theme/theme.hpp"

namespace dravo::core {

struct ApplyTheme {
  Indirect<ThemeChoice> theme;
  friend bool operator==(const ApplyTheme&, const ApplyTheme&) = default;
};

struct SetThemeColors {
  Indirect<ColorScheme> colors;
  friend bool operator==(const SetThemeColors&, const SetThemeColors&) = default;
};

struct SetThemeFonts {
  Indirect<FontScheme> fonts;
  friend bool operator==(const SetThemeFonts&, const SetThemeFonts&) = default;
};

struct SetThemeEffects {
  std::string name;
  // Any number when read; the core takes 1 to 6.
  std::vector<EffectStyle> effect_styles;
  friend bool operator==(const SetThemeEffects&, const SetThemeEffects&) = default;
};

struct AddLayout {
  std::string name;
  friend bool operator==(const AddLayout&, const AddLayout&) = default;
};

struct DuplicateLayout {
  LayoutRef layout;
  friend bool operator==(const DuplicateLayout&, const DuplicateLayout&) = default;
};

struct DeleteLayout {
  LayoutRef layout;
  friend bool operator==(const DeleteLayout&, const DeleteLayout&) = default;
};

struct RenameLayout {
  LayoutRef layout;
  std::string name;
  friend bool operator==(const RenameLayout&, const RenameLayout&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<ApplyTheme>) {
  using json::field;
  return json::compiled_apart(json::record<ApplyTheme>("ApplyTheme", field("theme", &ApplyTheme::theme)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetThemeColors>) {
  using json::field;
  return json::compiled_apart(
      json::record<SetThemeColors>("SetThemeColors", field("colors", &SetThemeColors::colors)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetThemeFonts>) {
  using json::field;
  return json::compiled_apart(json::record<SetThemeFonts>("SetThemeFonts", field("fonts", &SetThemeFonts::fonts)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetThemeEffects>) {
  using json::field;
  return json::compiled_apart(json::record<SetThemeEffects>("SetThemeEffects",
                                                            field("name", &SetThemeEffects::name),
                                                            field("effectStyles", &SetThemeEffects::effect_styles)));
}
template <class = void>
constexpr auto json_declaration(json::For<AddLayout>) {
  using json::field;
  return json::compiled_apart(json::record<AddLayout>("AddLayout", field("name", &AddLayout::name)));
}
template <class = void>
constexpr auto json_declaration(json::For<DuplicateLayout>) {
  using json::field;
  return json::compiled_apart(
      json::record<DuplicateLayout>("DuplicateLayout", field("layout", &DuplicateLayout::layout)));
}
template <class = void>
constexpr auto json_declaration(json::For<DeleteLayout>) {
  using json::field;
  return json::compiled_apart(json::record<DeleteLayout>("DeleteLayout", field("layout", &DeleteLayout::layout)));
}
template <class = void>
constexpr auto json_declaration(json::For<RenameLayout>) {
  using json::field;
  return json::compiled_apart(json::record<RenameLayout>("RenameLayout", field("layout", &RenameLayout::layout),
                                                         field("name", &RenameLayout::name)));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::ApplyTheme);
DRAVO_JSON_EXTERN(dravo::core::SetThemeColors);
DRAVO_JSON_EXTERN(dravo::core::SetThemeFonts);
DRAVO_JSON_EXTERN(dravo::core::SetThemeEffects);
DRAVO_JSON_EXTERN(dravo::core::AddLayout);
DRAVO_JSON_EXTERN(dravo::core::DuplicateLayout);
DRAVO_JSON_EXTERN(dravo::core::DeleteLayout);
DRAVO_JSON_EXTERN(dravo::core::RenameLayout);
