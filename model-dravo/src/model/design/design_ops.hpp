#pragma once
// Designs of a presentation: the presentation's own master, layouts and
// theme, and further designs, each with a non-zero id of its own. A slide
// uses the design its `design` names, or the presentation's own design
// (also when it names a design that does not exist).
//
// The operations are templates over the presentation, slide, design and
// master records: they use the members master, layouts, theme and designs
// of the presentation, id, master, layouts and theme of a design, design
// and layout of a slide, kind of a layout, and name, text_styles,
// background and color_map of a master.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "model/values/layout_kind.hpp"

namespace dravo {

// What a slide or a design target resolves to; it refers into the
// presentation and owns nothing.
template <class Master, class LayoutList, class Theme>
struct DesignView {
  std::optional<std::uint32_t> id;  // none: the presentation's own design
  const Master* master = nullptr;
  const LayoutList* layouts = nullptr;
  const Theme* theme = nullptr;
};

template <class Pres>
auto design_target_master(const Pres& p, std::optional<std::uint32_t> design_id) {
  using View = DesignView<std::decay_t<decltype(p.master)>, std::decay_t<decltype(p.layouts)>,
                          std::decay_t<decltype(p.theme)>>;
  if (design_id) {
    for (const auto& d : p.designs) {
      if (d.id == *design_id) return View{d.id, &d.master, &d.layouts, &d.theme};
    }
  }
  return View{std::nullopt, &p.master, &p.layouts, &p.theme};
}

template <class Pres, class Slide>
auto slide_design_refs(const Pres& p, const Slide& slide) {
  return design_target_master(p, slide.design);
}

// The position of the first layout of that kind in the list (built-in
// kinds by kind, custom kinds by exact name), or none.
template <class Layouts>
std::optional<std::size_t> find_layout_index(const Layouts& layouts, const LayoutKind& kind) {
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (layouts[i].kind == kind) return i;
  }
  return std::nullopt;
}

// The view's layout of that kind, or null.
template <class View>
auto find_layout_in_design(const View& view, const LayoutKind& kind) {
  const auto& layouts = *view.layouts;
  const auto index = find_layout_index(layouts, kind);
  return index ? &layouts[*index] : static_cast<decltype(&layouts[0])>(nullptr);
}

// Swaps the presentation's own master, layouts and theme with those of the
// design with the id; a second call with the same id swaps back. Null (and
// no change) when no design has the id.
template <class Pres>
auto activate_design(Pres& p, std::uint32_t id) {
  auto it = std::find_if(p.designs.begin(), p.designs.end(), [&](const auto& d) { return d.id == id; });
  if (it == p.designs.end()) return static_cast<decltype(&*it)>(nullptr);
  using std::swap;
  swap(p.master, it->master);
  swap(p.layouts, it->layouts);
  swap(p.theme, it->theme);
  return &*it;
}

// Same master name, text styles, background and colour map, and an equal
// theme; placeholders, shapes, guides, header and footer settings and
// layouts are not compared.
template <class Design, class Master, class Theme>
bool design_matches(const Design& design, const Master& master, const Theme& theme) {
  const auto& m = design.master;
  return m.name == master.name && m.text_styles == master.text_styles && m.background == master.background &&
         m.color_map == master.color_map && design.theme == theme;
}

// The first layout whose kind an earlier one already has, or null.
template <class LayoutList>
auto first_repeated_layout(const LayoutList& layouts) {
  for (auto it = layouts.begin(); it != layouts.end(); ++it) {
    if (std::any_of(layouts.begin(), it, [&](const auto& l) { return l.kind == it->kind; })) return &*it;
  }
  return static_cast<decltype(&*layouts.begin())>(nullptr);
}

}  // namespace dravo
