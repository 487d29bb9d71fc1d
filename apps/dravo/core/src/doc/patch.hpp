#pragma once
// What one edit changed: the recorder that the command handlers fill, the
// patch the page lays over its copy of the document, and the envelope that
// carries the patch with the history's flags.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/design.hpp"
#include "design/layout.hpp"
#include "design/slide_master.hpp"
#include "presentation/custom_show.hpp"
#include "presentation/presentation.hpp"
#include "presentation/show_settings.hpp"
#include "presentation/slide_size.hpp"
#include "presentation/view_props.hpp"
#include "section/section.hpp"
#include "slide/slide.hpp"
#include "theme/theme.hpp"

namespace dravo::core {

// Filled by the handlers a command reaches (the sub-commands of a compound
// share one).
struct ChangeRecorder {
  std::vector<std::uint64_t> changed_slides;  // may repeat, may name slides deleted later
  std::vector<std::pair<std::int64_t, std::uint64_t>> id_map;  // temporary id, real id
  bool slide_size_changed = false;
  bool design_changed = false;  // theme, master, layouts or designs
  bool sections_changed = false;
  bool view_changed = false;
  bool show_settings_changed = false;
  bool custom_shows_changed = false;
  // Set when an inverse applied to take back a failed step failed itself:
  // the document may then be left changed under the error (a fault).
  bool rollback_failed = false;
};

struct Patch {
  std::optional<std::vector<std::uint64_t>> slides_order;  // the whole new order, when it changed
  std::vector<Slide> slides;                               // new and changed slides, in document order
  std::vector<std::uint64_t> deleted_slides;               // in their old order
  std::vector<std::pair<std::int64_t, std::uint64_t>> id_map;
  std::optional<SlideSize> slide_size;
  // The four design parts travel together.
  std::optional<Theme> theme;
  std::optional<SlideMaster> master;
  std::optional<std::vector<Layout>> layouts;
  std::optional<std::vector<Design>> designs;
  std::optional<std::vector<Section>> sections;
  std::optional<ViewProps> view;
  std::optional<ShowSettings> show_settings;
  std::optional<std::vector<CustomShow>> custom_shows;
  std::optional<std::string> info;

  Patch();
  Patch(const Patch&);
  Patch(Patch&&) noexcept;
  Patch& operator=(const Patch&);
  Patch& operator=(Patch&&) noexcept;
  ~Patch();
  friend bool operator==(const Patch&, const Patch&);
};

struct Envelope {
  std::uint64_t revision = 0;
  Patch patch;
  bool can_undo = false;
  bool can_redo = false;
  bool dirty = false;
};

// What changed between the slide ids `before` and the document as it is
// now, with the recorder's notes: deleted slides in their old order, the
// new order when it differs, copies of the changed and new slides in
// document order, and copies of the parts whose flags are set.
Patch patch_of_change(const Presentation& p, const std::vector<std::uint64_t>& before, ChangeRecorder recorder);

// {"slidesOrder":…,"slides":[…],"deletedSlides":[…],"idMap":[[t,r],…],
// "slideSize":…, the optional parts when present, "info":…}.
void write_patch_json(std::string& out, const Patch& patch);
// {"revision":N,"patch":{…},"canUndo":…,"canRedo":…,"dirty":…}.
void write_envelope_json(std::string& out, const Envelope& envelope);

}  // namespace dravo::core
