/*
 * Inserts slides sent from another presentation and returns the compound command that undoes it.
 * Media is stored first, then the source's designs or layouts are brought in if its formatting is
 * kept, then each slide is rebuilt with new ids; the Maps record carries old-to-new ids from one
 * step to the next. Slides enter the document only after all of them were built. A failure before
 * that point removes the media just stored and puts the design snapshot back.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "base/try.hpp"
#include "model/design/layouts.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/rich/import_handlers.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

// Some layout bears the name as its custom name or as its display name.
bool layout_named(const Presentation& p, const std::string& name) {
  // Both names count as taken, since a built-in layout has no custom name but still shows a
  // display name.
  return std::any_of(p.layouts.begin(), p.layouts.end(), [&](const Layout& l) {
    const std::string* custom = l.kind.custom_name();
    return (custom && *custom == name) || layout_display_name(l) == name;
  });
}

// The result points into the command, and is null when the page sent no layout of that kind.
const Layout* sent_layout(const InsertSlides& c, const LayoutKind& kind) {
  for (const Layout& l : c.layouts)
    if (l.kind == kind) return &l;
  return nullptr;
}

std::expected<NodeId, CoreError> next_node_id(Presentation& p) {
  auto id = allocate_node_id(p.next_id);
  if (!id) return std::unexpected(ids_exhausted(id.error()));
  return *id;
}

// Every shape, a group before its members, takes the next id; old to new
// into the map.
std::expected<void, CoreError> fresh_shape_ids(Presentation& p, std::vector<Shape>& shapes,
                                               std::map<NodeId, NodeId>& map) {
  for (Shape& s : shapes) {
    const NodeId id = TRY(next_node_id(p));
    // A shape with id 0 gets a new id but no entry in the map, as several such shapes would
    // overwrite one another's entry.
    if (s.id != 0) map[s.id] = id;
    s.id = id;
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) TRY(fresh_shape_ids(p, g->children, map));
  }
  return {};
}

// Needs the map that fresh_shape_ids filled for the same slide. A shape id the map does not hold
// stays as it is.
std::expected<void, CoreError> renumber_animations(Presentation& p, Slide& s, const std::map<NodeId, NodeId>& map) {
  auto through = [&](NodeId id) {
    auto it = map.find(id);
    return it == map.end() ? id : it->second;
  };
  for (Animation& a : s.animations) {
    a.id = TRY(next_node_id(p));
    a.shape = through(a.shape);
    if (a.start_on) {
      // An animation can start on a click on a shape, or on a bookmark in a shape's media. Both
      // name a shape, so both go through the map.
      if (auto* shape = std::get_if<std::uint64_t>(&*a.start_on)) *shape = through(*shape);
      if (auto* mark = std::get_if<StartOnBookmark>(&*a.start_on)) mark->shape = through(mark->shape);
    }
  }
  // Runs after the rewrite because animations and shapes agree on their ids only from here on.
  prune_animations(s);
  return {};
}

void remap_sound(Presentation& p, Slide& s, const MediaMap& media) {
  if (!s.transition || !s.transition->sound) return;
  auto* play = std::get_if<SoundPlay>(&*s.transition->sound);
  if (!play) return;
  if (auto it = media.find(play->media); it != media.end()) play->media = it->second;
  // A sound whose media is not in the store is dropped and the slide keeps its transition. Missing
  // picture media, by contrast, refuses the whole insert in check_slide_media.
  if (!p.media.get(play->media)) s.transition->sound.reset();
}

// Looks the ids up in the document's store, so it is meant for a slide whose media ids were
// already rewritten.
std::expected<void, CoreError> check_slide_media(const Presentation& p, const Slide& s) {
  std::vector<std::uint32_t> ids = collect_media_ids(s.shapes);
  if (s.background)
    if (const auto* picture = std::get_if<PictureFill>(&*s.background)) ids.push_back(picture->media);
  for (std::uint32_t id : ids)
    if (!p.media.get(id)) return std::unexpected(error::UnknownMedia{id});
  return {};
}

// Filled by build_slides before any slide is built, and read only after that by build_slide and
// place_slide.
struct Maps {
  MediaMap media;
  std::map<std::uint32_t, std::optional<std::uint32_t>> designs;  // none: the presentation's own
  std::vector<std::pair<LayoutKind, LayoutKind>> layouts;
  std::map<NodeId, NodeId> slides;
  bool designs_handled = false;
};

// Settles each source design once, whatever number of slides use it: it becomes the presentation's
// own, an equal further design already here, or a new copy. Slides that name no design count as
// using id 0.
std::expected<void, CoreError> bring_designs(Presentation& p, const InsertSlides& c, Maps& maps, ChangeRecorder& r) {
  for (const Slide& slide : c.slides) {
    const std::uint32_t id = slide.design.value_or(0);
    if (maps.designs.contains(id)) continue;
    auto sent = std::find_if(c.designs.begin(), c.designs.end(), [&](const Design& d) { return d.id == id; });
    if (sent == c.designs.end())
      return std::unexpected(invalid_command("slide " + decimal(slide.id) + " uses design " + decimal(id) +
                                             " that was not sent"));
    // Compared as it will stand here: a picture background names the
    // media entry it was stored under.
    Design probe = *sent;
    remap_background_media(probe.master.background, maps.media);
    if (design_matches(probe, p.master, p.theme)) {
      maps.designs[id] = std::nullopt;
      continue;
    }
    auto same = std::find_if(p.designs.begin(), p.designs.end(),
                             [&](const Design& d) { return design_matches(probe, d.master, d.theme); });
    if (same != p.designs.end()) {
      maps.designs[id] = same->id;
      continue;
    }
    if (const Layout* repeated = first_repeated_layout(sent->layouts))
      return std::unexpected(invalid_command("design " + decimal(id) + " lists layout " + layout_text(repeated->kind) +
                                             " twice"));
    auto next = next_design_id(p);
    if (!next) return std::unexpected(ids_exhausted(next.error()));
    // The copy starts from the design as sent, not from the probe, because adopt_master rewrites
    // media ids itself. With a map of 1 to 2 and 2 to 3, a second pass would turn media 1 into 3.
    Design copy = *sent;
    copy.id = *next;
    TRY(adopt_master(p, copy.master, maps.media));
    for (Layout& l : copy.layouts) TRY(adopt_layout(p, l, maps.media));
    p.designs.push_back(std::move(copy));
    maps.designs[id] = *next;
    // Tells handle_insert_slides that undo must restore the design as well.
    r.design_changed = true;
  }
  return {};
}

std::expected<void, CoreError> bring_layouts(Presentation& p, const InsertSlides& c, Maps& maps, ChangeRecorder& r) {
  for (const Slide& slide : c.slides) {
    const Layout* sent = sent_layout(c, slide.layout);
    if (!sent) continue;
    if (std::any_of(maps.layouts.begin(), maps.layouts.end(), [&](const auto& m) { return m.first == slide.layout; }))
      continue;
    std::string base = trim_white(layout_display_name(*sent));
    if (base.empty()) base = "Custom Layout";
    std::string name = base;
    // Counts up from 2 until no layout bears the name: with "Title and Content" taken, the copy
    // becomes "Title and Content 2".
    for (std::uint64_t n = 2; layout_named(p, name); ++n) name = base + " " + decimal(n);
    Layout copy = *sent;
    copy.kind = LayoutKind::custom(name);
    copy.name.clear();
    TRY(adopt_layout(p, copy, maps.media));
    // The entry is keyed by the source's kind, so later slides on the same layout share this copy.
    maps.layouts.emplace_back(slide.layout, copy.kind);
    p.layouts.push_back(std::move(copy));
    r.design_changed = true;
  }
  return {};
}

// The slide put onto its layout in the document: through the layout map,
// into the design the design map gives it, or moved onto one of the
// document's own layouts.
std::expected<void, CoreError> place_slide(const Presentation& p, const InsertSlides& c, const Maps& maps, Slide& s,
                                           std::optional<std::uint32_t> source_design) {
  for (const auto& [from, to] : maps.layouts)
    if (from == s.layout) {
      s.layout = to;
      return {};
    }
  if (maps.designs_handled) {
    // The lookup cannot miss, as bring_designs either made an entry for the design of every slide
    // or failed.
    s.design = maps.designs.at(source_design.value_or(0));
    // Designs are matched by master and theme alone, so a matched design may lack a custom layout
    // that the slide uses. That is refused here.
    if (s.layout.is_custom()) {
      const PresentationDesign view = design_target_master(p, s.design);
      if (!find_layout_index(*view.layouts, s.layout))
        return std::unexpected(invalid_command("inserted slide uses the missing layout " + layout_text(s.layout)));
    }
    return {};
  }
  // A built-in layout, or a custom one of the same name in this document, is kept. Otherwise the
  // kind is inferred from the slide's shapes, so a title with one body gives title and content.
  const LayoutKind target = !s.layout.is_custom() || find_layout_index(p.layouts, s.layout)
                                ? s.layout
                                : LayoutKind(infer_layout_kind(s.shapes));
  const Layout to = clone_layout(p, target);
  const Layout* sent = sent_layout(c, s.layout);
  const Layout from = sent ? *sent : clone_layout(p, s.layout);
  switch_slide_layout(s, from, to);
  return {};
}

std::expected<Slide, CoreError> build_slide(Presentation& p, const InsertSlides& c, const Maps& maps,
                                            const Slide& sent, NodeId id) {
  Slide s = sent;
  s.id = id;
  s.design.reset();
  // The source's design is passed separately because the slide's own field was just cleared.
  // Placing comes before the renumbering, so that the shapes the slide ends up with are the ones
  // that get new ids.
  TRY(place_slide(p, c, maps, s, sent.design));
  std::map<NodeId, NodeId> shapes;
  TRY(fresh_shape_ids(p, s.shapes, shapes));
  TRY(renumber_animations(p, s, shapes));
  remap_connector_ends(s.shapes, shapes);
  shape_tree_remap_media(s.shapes, maps.media);
  // A picture background names the source's media as well.
  if (s.background) remap_background_media(*s.background, maps.media);
  remap_sound(p, s, maps.media);
  // The map already holds all inserted slides, so a link may lead to a slide that is built later.
  shape_tree_remap_slide_links(s.shapes, maps.slides);
  ensure_shape_paragraphs(s.shapes);
  if (auto fault = validate_slide(s)) return std::unexpected(invalid_command("inserted slide: " + fault->message));
  TRY(check_slide_media(p, s));
  return s;
}

struct Built {
  std::vector<Slide> slides;
  std::vector<NodeId> ids;
};

// Media comes first because designs, layouts and slides all need the media map. The ids added to
// the store are reported through the last parameter even on failure, so that the caller can remove
// them.
std::expected<Built, CoreError> build_slides(Presentation& p, const InsertSlides& c, ChangeRecorder& r,
                                             std::vector<std::uint32_t>& added) {
  Maps maps;
  for (std::uint32_t source : c.media.store.sorted_ids()) {
    const Media* m = c.media.store.get(source);
    const std::size_t before = p.media.size();
    auto stored = p.media.insert(m->content_type, m->data);
    if (!stored) return std::unexpected(invalid_command(media_store_error_message(stored.error())));
    maps.media[source] = *stored;
    // An insert that leaves the count unchanged found the content already stored. Such an entry is
    // not listed, since undo would otherwise remove a picture the document had before.
    if (p.media.size() != before) added.push_back(*stored);
  }
  if (c.keep_source_formatting && !c.designs.empty()) {
    maps.designs_handled = true;
    TRY(bring_designs(p, c, maps, r));
  } else if (c.keep_source_formatting) {
    TRY(bring_layouts(p, c, maps, r));
  }
  Built out;
  for (const Slide& s : c.slides) {
    // All slide ids are allocated before the first slide is built, or a link from the first slide
    // to the second would find no entry.
    out.ids.push_back(TRY(next_node_id(p)));
    maps.slides[s.id] = out.ids.back();
  }
  for (std::size_t i = 0; i < c.slides.size(); ++i)
    out.slides.push_back(TRY(build_slide(p, c, maps, c.slides[i], out.ids[i])));
  return out;
}

}  // namespace

EditResult handle_insert_slides(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertSlides& c = std::get<InsertSlides>(command);
  if (c.slides.empty()) return std::unexpected(invalid_command("no slides to insert"));
  // Without a slide to insert after, the new ones go to the front.
  std::size_t at = 0;
  if (c.after) {
    auto index = slide_index_by_id(p, *c.after);
    if (!index) return std::unexpected(error::UnknownSlide{*c.after});
    at = *index + 1;
  }
  const RestoreDesign snapshot = design_snapshot(p);
  const bool design_was_changed = r.design_changed;
  // The flag is cleared so that it shows what this command alone changed. The earlier value is
  // merged back on success and restored on failure.
  r.design_changed = false;
  std::vector<std::uint32_t> added;
  auto built = build_slides(p, c, r, added);
  if (!built) {
    for (std::uint32_t id : added) p.media.remove(id);
    put_back_design(p, snapshot);
    r.design_changed = design_was_changed;
    return std::unexpected(std::move(built).error());
  }
  const bool design_changed = r.design_changed;
  r.design_changed = design_was_changed || design_changed;
  for (std::size_t i = 0; i < built->slides.size(); ++i) {
    // Adding i keeps the sent order: with two slides and a position of 1, they land at 1 and 2.
    p.slides.insert(p.slides.begin() + static_cast<std::ptrdiff_t>(at + i), std::move(built->slides[i]));
    // The ids have to be read here, as the list is moved into the delete command below.
    r.changed_slides.push_back(built->ids[i]);
  }
  std::vector<DravoCommand> inverse;
  // Undo deletes the slides first, then the media stored for them, and puts the old design back
  // last.
  inverse.push_back(make_command(DeleteSlides{std::move(built->ids)}));
  for (std::uint32_t id : added) inverse.push_back(make_command(RemoveMedia{id}));
  if (design_changed) inverse.push_back(make_command(RestoreDesign(snapshot)));
  return compound_command(std::move(inverse));
}

}  // namespace dravo::core
