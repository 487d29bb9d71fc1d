#pragma once
// The whole document as JSON: slide size, slides, the document's own master,
// layouts and theme, further designs, sections, the media table, view and
// slide-show settings, custom shows and table styles. No member is required;
// "master" and "layouts" may be missing or null (the conversion into the
// in-memory document supplies the defaults). "view" and "showSettings" are
// written only when they differ from their defaults, the lists of designs,
// sections, custom shows and table styles only when not empty.

#include <optional>
#include <tuple>
#include <vector>

#include "model/design/default_theme.hpp"
#include "model/design/design.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "json/declare.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/media_table.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "model/table_style/table_style.hpp"
#include "model/theme/theme.hpp"

namespace dravo {

struct PresentationData {
  SlideSize slide_size;
  std::vector<Slide> slides;
  std::optional<SlideMaster> master;
  std::optional<std::vector<Layout>> layouts;
  Theme theme = default_theme_with_fonts();
  std::vector<Design> designs;
  std::vector<Section> sections;
  DocumentMedia media;
  ViewProps view;
  ShowSettings show_settings;
  std::vector<CustomShow> custom_shows;
  std::vector<TableStyleDef> table_styles;

  friend bool operator==(const PresentationData&, const PresentationData&);
};

// The members of the whole document in their JSON order with their rules:
// one table for the read record and for the document the core holds, which
// is written as the record with the same content. `master_rule` gives the
// rule of "master" and "layouts": optional in the record, where either may
// be missing or null; as they are in the held document, which always has
// both and so always writes them.
template <class P, class MasterRule>
constexpr auto presentation_fields(MasterRule master_rule) {
  using json::field;
  return std::tuple{field("slideSize", &P::slide_size).defaulted(),
                    field("slides", &P::slides).defaulted(),
                    master_rule(field("master", &P::master)),
                    master_rule(field("layouts", &P::layouts)),
                    field("theme", &P::theme).defaulted_with([] { return default_theme_with_fonts(); }),
                    field("designs", &P::designs).defaulted().omit_if_default(),
                    field("sections", &P::sections).defaulted().omit_if_default(),
                    field("media", &P::media).defaulted(),
                    field("view", &P::view).defaulted().omit_if_default(),
                    field("showSettings", &P::show_settings).defaulted().omit_if_default(),
                    field("customShows", &P::custom_shows).defaulted().omit_if_default(),
                    field("tableStyles", &P::table_styles).defaulted().omit_if_default()};
}

template <class = void>
constexpr auto json_declaration(json::For<PresentationData>) {
  auto optional_parts = [](auto f) { return f.optional(); };
  return json::compiled_apart(std::apply(
      [](auto... fs) { return json::record<PresentationData>("PresentationData", fs...); },
      presentation_fields<PresentationData>(optional_parts)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PresentationData);
