#pragma once
// What one edit changed: the recorder that the command handlers fill, the
// patch the page lays over its copy of the document, and the envelope that
// carries the patch with the history's flags.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/design/design.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/presentation.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "model/theme/theme.hpp"

namespace dravo::core {

struct DravoCommand;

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
  // Kept by the handlers that add, remove or move slides one by one (see
  // keeps_slide_list_record): whether the slide order changed, and the
  // slides deleted, in their old order. The patch of such a command is made
  // from these instead of from the whole list before and after.
  bool slide_order_changed = false;
  std::vector<std::uint64_t> deleted_slides;
  // Set when an inverse applied to take back a failed step failed itself:
  // the document may then be left changed under the error (a fault).
  bool rollback_failed = false;
  // The command being run, when its caller drops it once it succeeded: the
  // handler of that very command (not of a sub-command) may move values out
  // of it, once nothing after can fail.
  DravoCommand* consumable = nullptr;
};

// What changed, by name: the slides and the flagged parts are written from
// the document as it is when the reply is written (right after the edit), so
// a large slide is never copied just to be written once.
struct Patch {
  std::optional<std::vector<std::uint64_t>> slides_order;  // the whole new order, when it changed
  // Instead: the order changed, and it is the document's kept order text
  // (Presentation::slide_order) as the patch is written.
  bool slides_order_kept = false;
  std::vector<std::uint64_t> slides;                       // new and changed slides, in document order
  std::vector<std::uint64_t> deleted_slides;               // in their old order
  std::vector<std::pair<std::int64_t, std::uint64_t>> id_map;
  bool slide_size = false;
  // The four design parts (theme, master, layouts, designs) travel together.
  bool design = false;
  bool sections = false;
  bool view = false;
  bool show_settings = false;
  bool custom_shows = false;
  std::optional<std::string> info;

  friend bool operator==(const Patch&, const Patch&) = default;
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
// new order when it differs, the ids of the changed and new slides in
// document order, and the recorder's part flags.
Patch patch_of_change(const Presentation& p, const std::vector<std::uint64_t>& before, ChangeRecorder recorder);
// The same for a command that left the slide list as it was.
Patch patch_of_change(const Presentation& p, ChangeRecorder recorder);
// The same for a command whose handler recorded its changes to the slide
// list itself (slide_order_changed, deleted_slides, the new slides among
// the changed ones).
Patch patch_of_recorded_change(const Presentation& p, ChangeRecorder recorder);

// A generous estimate of the length of the patch's JSON, for reserving the
// reply once: its slides' tables by their cells (the parts are left out).
std::size_t patch_json_estimate(const Patch& patch, const Presentation& p);

// {"slidesOrder":…,"slides":[…],"deletedSlides":[…],"idMap":[[t,r],…],
// "slideSize":…, the flagged parts, "info":…}, the slides and parts taken
// from `p`, the document the patch was made from, still unchanged since.
void write_patch_json(std::string& out, const Patch& patch, const Presentation& p);
// {"revision":N,"patch":{…},"canUndo":…,"canRedo":…,"dirty":…}.
void write_envelope_json(std::string& out, const Envelope& envelope, const Presentation& p);

}  // namespace dravo::core
