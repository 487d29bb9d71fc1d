#pragma once
// The document as the document core holds it: the members of the JSON
// record, except that the master and the layouts are always there, the
// media are the document's media store, and the next node id is kept (it is
// never written; loading derives it from the content).
//
// Written to JSON, a presentation gives the same text as the record with
// the same content. It is never read as such: a read PresentationData
// becomes a presentation through presentation_from_data, which cannot fail;
// check_loaded_presentation then decides whether it may be installed.
//
// The lookups, paragraph upkeep and custom-show pruning of lookups.hpp work
// on a presentation directly.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/design/design.hpp"
#include "model/design/design_ops.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "model/ids/model_error.hpp"
#include "json/json.hpp"
#include "coremodel/media/media_json.hpp"
#include "coremodel/media/media_store.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/node_lookup.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/presentation/presentation_data.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_list.hpp"
#include "model/presentation/slide_order.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "model/table_style/table_style.hpp"
#include "model/theme/theme.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

struct Presentation {
  SlideSize slide_size;
  SlideList slides;
  SlideMaster master;
  std::vector<Layout> layouts;
  Theme theme = default_theme_with_fonts();
  std::vector<Design> designs;
  std::vector<Section> sections;
  MediaStore media;
  ViewProps view;
  ShowSettings show_settings;
  std::vector<CustomShow> custom_shows;
  std::vector<TableStyleDef> table_styles;
  NodeId next_id = 1;  // the next free node id; only ever grows while the document is open
  // Where ids were last seen (never written, never compared, not copied):
  // the lookups below consult it.
  mutable NodeLookup lookup;
  // The slide ids in order and their text, as the single-slide edits keep
  // them (never written, never compared, not copied; see slide_order.hpp).
  mutable SlideOrderText slide_order;

  // Copying a whole document touches every record it holds: compiled once,
  // in presentation_members.cpp, rather than in every unit that copies one.
  Presentation();
  Presentation(const Presentation&);
  Presentation(Presentation&&) noexcept;
  Presentation& operator=(const Presentation&);
  Presentation& operator=(Presentation&&) noexcept;
  ~Presentation();

  friend bool operator==(const Presentation&, const Presentation&);
};

// What a slide or a design target of a presentation resolves to.
using PresentationDesign = DesignView<SlideMaster, std::vector<Layout>, Theme>;

// ---------------------------------------------------------------- building

// An empty presentation of the slide size: no slides, designs, sections,
// custom shows, table styles or media; the default master for the size,
// the standard layout of each built-in kind on it, the default theme,
// default view and show settings, next id 1.
Presentation presentation_with_size(std::int64_t width, std::int64_t height);

// 12192000 x 6858000 with one title slide: slide 1, its centred title
// "Title 2" and subtitle "Subtitle 3"; next id 4.
Presentation new_presentation();

// The read record as the document: its master replaces the default one;
// its layouts replace the standard ones, followed by a standard layout (on
// the record's master) of each built-in kind none of them has; without
// layouts the standard layouts on the default master stay. The next id is
// one more than the largest node id of the content.
Presentation presentation_from_data(PresentationData data);

// Appends a slide of the layout kind with the layout's title and content
// placeholders and the master's header and footer shapes, numbered from the
// counter (slide first, then its shapes); the slide id. Fails, changing
// nothing, when the ids would run past the largest node id.
std::expected<NodeId, IdsExhausted> add_layout_slide(Presentation& p, const LayoutKind& kind);

// ---------------------------------------------------------------- lookups

// The presentation's own layout of the kind (built-in kinds by kind,
// custom kinds by exact name), or null.
const Layout* find_layout(const Presentation& p, const LayoutKind& kind);

// A copy of that layout, or the standard layout of the kind on the
// presentation's master for its slide size.
Layout clone_layout(const Presentation& p, const LayoutKind& kind);

struct SlideAndShape {
  const Slide* slide = nullptr;
  const Shape* shape = nullptr;
};
// The first slide whose shape tree holds the id, with that shape.
std::optional<SlideAndShape> find_shape_with_slide(const Presentation& p, NodeId shape);

// By id, as the templates of lookups.hpp answer, but starting from where
// the presentation's lookup last saw the id (checked against the slides; a
// scan when that no longer holds). A presentation is looked up from one
// thread at a time.
std::optional<std::size_t> slide_index_by_id(const Presentation& p, NodeId id);
Slide* find_slide(Presentation& p, NodeId id);
const Slide* find_slide(const Presentation& p, NodeId id);
Slide* slide_of_shape(Presentation& p, NodeId shape);
const Slide* slide_of_shape(const Presentation& p, NodeId shape);
const Shape* find_shape(const Presentation& p, NodeId shape);
Slide* find_slide_by_animation(Presentation& p, NodeId animation);
const Slide* find_slide_by_animation(const Presentation& p, NodeId animation);

// Whether a slide, a shape (slides, master, layouts, designs) or an
// animation has the id. The first call notes the whole document; later ones
// look only where the id was noted.
bool node_id_in_use(const Presentation& p, NodeId id);
// Notes every id of the slide (after it changed or arrived) and where it is.
void note_slide(const Presentation& p, std::size_t index);
// Notes the shape ids of the master, the layouts and the designs.
void note_design(const Presentation& p);

// ---------------------------------------------------------------- designs

// A copy of the view's layout of the kind, or the standard layout of the
// kind on the view's master for the slide size.
Layout layout_for_design(const PresentationDesign& view, const LayoutKind& kind, std::int64_t width,
                         std::int64_t height);

// The layout the slide uses: layout_for_design of its design for its
// layout kind and the presentation's slide size.
Layout slide_layout(const Presentation& p, const Slide& slide);

// One more than the largest design id (1 without designs); the lowest free
// id when the largest is taken.
std::expected<std::uint32_t, IdsExhausted> next_design_id(const Presentation& p);

// ---------------------------------------------------------------- ids

// Numbers the shape (and a group's children after it) from the counter and
// names unnamed shapes; changes nothing on failure.
std::expected<void, IdsExhausted> assign_shape_ids(Presentation& p, Shape& shape);

// Raises the counter to id + 1 (saturating); the counter as it was.
NodeId reserve_shape_id(Presentation& p, NodeId id);

// ---------------------------------------------------------------- checks

// Every slide passes the slide check; no layout kind repeats in the own
// list or in a design's; design ids are non-zero and unique; the designs
// and custom layouts slides name exist; the sections hold every slide once
// in slide order. The first fault only.
std::expected<void, ModelError> validate_presentation(const Presentation& p);

// The check of a document before it is installed: node ids unique and at
// most 9007199254740991 ("node id {} is used twice", "node id {} is above
// 9007199254740991"), groups no deeper than kMaxGroupDepth ("group {} is
// nested deeper than 25 levels"), then validate_presentation (its error's
// display text). None when the document may be installed.
std::optional<std::string> check_loaded_presentation(const Presentation& p);

}  // namespace dravo

namespace dravo::json {

// Written exactly as PresentationData writes the same content: master and
// layouts always, the media table in ascending id order, the lists of
// designs, sections, custom shows and table styles only when not empty,
// view and show settings only when they differ from their defaults.
template <>
struct Codec<Presentation> {
  static void write(std::string& out, const Presentation& v);
};

}  // namespace dravo::json
