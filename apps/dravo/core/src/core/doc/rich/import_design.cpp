/*
 * Replaces the document's theme, master and layouts with those of a theme package and moves every
 * slide onto the new layouts. The package is read and fitted first, then the media its design
 * shows are stored, the design is adopted and put in place, and the slides are switched last. Each
 * failing step takes back what the earlier ones changed in the design and media; success returns
 * one compound command that undoes the whole import.
 */
#include <utility>

#include "base/try.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/rich/import_handlers.hpp"
#include "core/doc/slide_frame.hpp"
#include "core/doc/slide_size.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/node_ids.hpp"
#include "pptx/read/design_source.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

// The slide size a theme package is read at.
constexpr std::int64_t kThemeWidth = 12192000;
constexpr std::int64_t kThemeHeight = 6858000;

// The media ids in master and layouts refer to this media store, not the document's, until
// adoption remaps them.
struct ReadDesign {
  Theme theme;
  SlideMaster master;
  std::vector<Layout> layouts;
  MediaStore media;
};

std::expected<ReadDesign, CoreError> read_design(const Presentation& p, std::string_view bytes_base64) {
  auto bytes = base64_decode_strict(bytes_base64);
  if (!bytes) return std::unexpected(error::BadRequest{"invalid base64: " + base64_error_message(bytes.error())});
  auto read = pptx::read_design_source(*bytes, kThemeWidth, kThemeHeight);
  if (!read) return std::unexpected(error::InvalidFile{pptx::fmt_pptx_error(read.error())});
  Presentation& source = read->presentation;
  if (source.slide_size.width != p.slide_size.width || source.slide_size.height != p.slide_size.height) {
    // Fitted as a change of slide size without scaling fits the document's
    // own design.
    FittedDesign fitted = fit_design_to_slide_size(source, p.slide_size.width, p.slide_size.height, false, 1.0);
    source.master = std::move(fitted.master);
    source.layouts = std::move(fitted.layouts);
  }
  return ReadDesign{std::move(source.theme), std::move(source.master), std::move(source.layouts),
                    std::move(source.media)};
}

// Everything after the design is in place; a failure here leaves the caller
// to put the design and the media back.
std::expected<std::vector<Slide>, CoreError> move_slides(Presentation& p, const std::vector<Layout>& kept_aside,
                                                         ChangeRecorder& r) {
  // Expects the new layouts to be in p already, while kept_aside[i] holds the old layout of
  // p.slides[i].
  std::vector<NodeId> ids;
  for (const Slide& s : p.slides) ids.push_back(s.id);
  std::vector<Slide> copies = TRY(snapshot_slides(p, ids));
  for (std::size_t i = 0; i < p.slides.size(); ++i) {
    Slide& s = p.slides[i];
    // A built-in layout kind is kept as it is, and a custom one only if the new layouts have it;
    // otherwise the kind is inferred from the slide's shapes.
    const LayoutKind target = !s.layout.is_custom() || find_layout_index(p.layouts, s.layout)
                                  ? s.layout
                                  : LayoutKind(infer_layout_kind(s.shapes));
    const Layout to = clone_layout(p, target);
    // The caller has emptied p.designs, so no slide may keep a design of its own.
    s.design.reset();
    switch_slide_layout(s, kept_aside[i], to);
    for (Shape& shape : s.shapes) {
      // Id 0 marks a shape that has no id yet; the others keep theirs.
      if (shape.id != 0) continue;
      auto id = allocate_node_id(p.next_id);
      if (!id) {
        // Earlier slides may already be switched, so all are put back from the copies; the design
        // is left to the caller.
        put_back_slides(p, copies);
        return std::unexpected(ids_exhausted(id.error()));
      }
      shape.id = *id;
      ensure_shape_name(shape);
    }
  }
  finish_slide_frame(p, copies, r);
  return copies;
}

}  // namespace

EditResult handle_import_design(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ImportDesign& c = std::get<ImportDesign>(command);
  ReadDesign read = TRY(read_design(p, c.bytes_base64));
  const RestoreDesign snapshot = design_snapshot(p);

  // The media the new master and layouts show, shapes and picture
  // backgrounds alike; ids the package does not hold are left out.
  MediaMap media;
  std::vector<std::uint32_t> added;
  auto undo_media = [&] {
    for (std::uint32_t id : added) p.media.remove(id);
  };
  for (std::uint32_t source : design_media_ids(read.master, read.layouts)) {
    const Media* m = read.media.get(source);
    // With no map entry, a picture background using this id is later replaced by the default on
    // the master, or dropped on a layout.
    if (!m) continue;
    const std::size_t before = p.media.size();
    auto stored = p.media.insert(m->content_type, m->data);
    if (!stored) {
      undo_media();
      return std::unexpected(invalid_command(media_store_error_message(stored.error())));
    }
    media[source] = *stored;
    // Only an insert that made the store grow is noted. If the count stays at 4, the id was there
    // before and the document may use it, so undoing must not remove it.
    if (p.media.size() != before) added.push_back(*stored);
  }

  std::vector<Layout> kept_aside;
  kept_aside.reserve(p.slides.size());
  // Has to happen before p.layouts is replaced below, as the slides' old layouts can't be looked
  // up afterwards.
  for (const Slide& s : p.slides) kept_aside.push_back(slide_layout(p, s));

  auto adopted = [&]() -> std::expected<void, CoreError> {
    TRY(adopt_master(p, read.master, media));
    for (Layout& l : read.layouts) TRY(adopt_layout(p, l, media));
    return {};
  }();
  // Adoption has edited only the design just read, so p still has its own master and layouts and
  // just the media need removing.
  if (!adopted) {
    undo_media();
    return std::unexpected(std::move(adopted).error());
  }
  p.master = std::move(read.master);
  p.layouts = std::move(read.layouts);
  p.theme = std::move(read.theme);
  p.designs.clear();

  auto copies = move_slides(p, kept_aside, r);
  if (!copies) {
    put_back_design(p, snapshot);
    undo_media();
    return std::unexpected(std::move(copies).error());
  }
  r.design_changed = true;
  // Slide contents come first, then the design, and the added media last, when the restored slides
  // and design no longer need them.
  std::vector<DravoCommand> inverse;
  inverse.push_back(make_command(RestoreSlideContent{std::move(*copies)}));
  inverse.push_back(make_command(RestoreDesign(snapshot)));
  for (std::uint32_t id : added) inverse.push_back(make_command(RemoveMedia{id}));
  return compound_command(std::move(inverse));
}

}  // namespace dravo::core
