// The presentation's lookups by id through its NodeLookup hints.
#include <algorithm>

#include "model/presentation/presentation.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

bool holds_animation(const Slide& s, NodeId id) {
  return std::any_of(s.animations.begin(), s.animations.end(), [&](const Animation& a) { return a.id == id; });
}

// Shapes inside groups are mapped to the slide, not to the enclosing group. An existing entry is
// overwritten, so noting the slide a shape moved to corrects the hint.
void note_shapes(std::unordered_map<NodeId, NodeId>& into, const std::vector<Shape>& shapes, NodeId slide) {
  for (const Shape& s : shapes) {
    into[s.id] = slide;
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) note_shapes(into, g->children, slide);
  }
}

void note_design_shapes(std::unordered_set<NodeId>& into, const std::vector<Shape>& shapes) {
  for (const Shape& s : shapes) {
    into.insert(s.id);
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) note_design_shapes(into, g->children);
  }
}

// Confirms an id against the shape trees themselves, because lookup.design may still name shapes
// that are gone. The own master and layouts are searched before those of the designs.
bool design_holds(const Presentation& p, NodeId id) {
  auto in = [&](const SlideMaster& master, const std::vector<Layout>& layouts) {
    if (shape_tree_find(master.shapes, id)) return true;
    return std::any_of(layouts.begin(), layouts.end(), [&](const Layout& l) { return shape_tree_find(l.shapes, id); });
  };
  if (in(p.master, p.layouts)) return true;
  return std::any_of(p.designs.begin(), p.designs.end(), [&](const Design& d) { return in(d.master, d.layouts); });
}

// The slide the lookup last saw the node on, if it still holds it there.
const Slide* noted_slide(const Presentation& p, NodeId id, bool (*holds)(const Slide&, NodeId)) {
  // A hint fails in three ways: the id was never noted, its slide has left the presentation, or
  // the slide no longer holds the node. Each gives null, which sends slide_holding on to the scan.
  auto it = p.lookup.slide_of.find(id);
  if (it == p.lookup.slide_of.end()) return nullptr;
  auto index = slide_index_by_id(p, it->second);
  if (!index) return nullptr;
  const Slide& s = p.slides[*index];
  return holds(s, id) ? &s : nullptr;
}

bool holds_shape(const Slide& s, NodeId id) { return shape_tree_find(s.shapes, id) != nullptr; }

// The first slide that holds the node, by a scan; noted when found.
const Slide* scan_for(const Presentation& p, NodeId id, bool (*holds)(const Slide&, NodeId)) {
  for (std::size_t i = 0; i < p.slides.size(); ++i) {
    if (!holds(p.slides[i], id)) continue;
    // The lookup is mutable, so a search of a const presentation still records what it finds. A
    // miss is not recorded: asking again for an absent id scans every slide again.
    p.lookup.slide_of[id] = p.slides[i].id;
    p.lookup.position[p.slides[i].id] = i;
    return &p.slides[i];
  }
  return nullptr;
}

// Shapes and animations share slide_of, and the holds function tells them apart. A shape id given
// to the animation lookup may find a hint, but it fails the check, and the scan then gives null
// unless an animation has that id.
const Slide* slide_holding(const Presentation& p, NodeId id, bool (*holds)(const Slide&, NodeId)) {
  if (const Slide* s = noted_slide(p, id, holds)) return s;
  return scan_for(p, id, holds);
}

}  // namespace

std::optional<std::size_t> slide_index_by_id(const Presentation& p, NodeId id) {
  const std::size_t n = p.slides.size();
  // The bounds test lets the search below probe past the last slide without reading outside the
  // list.
  auto at = [&](std::size_t i) { return i < n && p.slides[i].id == id; };
  auto found = [&](std::size_t i) {
    p.lookup.position[id] = i;
    return std::optional<std::size_t>(i);
  };
  auto hint = p.lookup.position.find(id);
  if (hint == p.lookup.position.end()) {
    for (std::size_t i = 0; i < n; ++i)
      if (at(i)) return found(i);
    return std::nullopt;
  }
  // Slides added, removed or moved shift the others a little: look outwards
  // from where the slide was, nearest first.
  const std::size_t h = std::min(hint->second, n);
  // The hint is capped at n, so one from a longer list starts at the end of the present one, and
  // the larger of h and n - h is enough steps to reach both ends. With h = 3 and n = 5 the probes
  // are 3, 2, 4, 1, 5, 0, 6, of which 5 and 6 are turned down by the bounds test. The test d <= h
  // keeps the unsigned h - d from wrapping.
  for (std::size_t d = 0; d <= std::max(h, n - h); ++d) {
    if (d <= h && at(h - d)) return found(h - d);
    if (d && at(h + d)) return found(h + d);
  }
  return std::nullopt;
}

Slide* find_slide(Presentation& p, NodeId id) {
  auto index = slide_index_by_id(p, id);
  return index ? &p.slides[*index] : nullptr;
}

const Slide* find_slide(const Presentation& p, NodeId id) {
  auto index = slide_index_by_id(p, id);
  return index ? &p.slides[*index] : nullptr;
}

const Slide* slide_of_shape(const Presentation& p, NodeId shape) { return slide_holding(p, shape, &holds_shape); }

Slide* slide_of_shape(Presentation& p, NodeId shape) {
  return const_cast<Slide*>(slide_holding(p, shape, &holds_shape));
}

// The hint only names the slide, so the shape is then searched for in that slide's tree. Shapes of
// the master, the layouts and the designs are not found here.
const Shape* find_shape(const Presentation& p, NodeId shape) {
  const Slide* s = slide_of_shape(p, shape);
  return s ? shape_tree_find(s->shapes, shape) : nullptr;
}

const Slide* find_slide_by_animation(const Presentation& p, NodeId animation) {
  return slide_holding(p, animation, &holds_animation);
}

Slide* find_slide_by_animation(Presentation& p, NodeId animation) {
  return const_cast<Slide*>(slide_holding(p, animation, &holds_animation));
}

// The index must name an existing slide. The slide is mapped to itself so that node_id_in_use can
// find slide ids through the same map as shapes and animations.
void note_slide(const Presentation& p, std::size_t index) {
  const Slide& s = p.slides[index];
  auto& into = p.lookup.slide_of;
  into[s.id] = s.id;
  note_shapes(into, s.shapes, s.id);
  for (const Animation& a : s.animations) into[a.id] = s.id;
  p.lookup.position[s.id] = index;
}

void note_design(const Presentation& p) {
  auto& into = p.lookup.design;
  note_design_shapes(into, p.master.shapes);
  for (const Layout& l : p.layouts) note_design_shapes(into, l.shapes);
  for (const Design& d : p.designs) {
    note_design_shapes(into, d.master.shapes);
    for (const Layout& l : d.layouts) note_design_shapes(into, l.shapes);
  }
}

bool node_id_in_use(const Presentation& p, NodeId id) {
  // Every id of the document lies below the counter.
  if (id >= p.next_id) return false;
  // Once complete is set, an id in neither slide_of nor design counts as free without a scan. A
  // shape or animation added without noting its slide again would therefore be reported as free.
  if (!p.lookup.complete) {
    for (std::size_t i = 0; i < p.slides.size(); ++i) note_slide(p, i);
    note_design(p);
    p.lookup.complete = true;
  }
  auto it = p.lookup.slide_of.find(id);
  if (it != p.lookup.slide_of.end()) {
    // When the noted slide is gone or no longer holds the id, control falls through to the designs
    // instead of answering false, since the same id may also be noted there.
    if (auto index = slide_index_by_id(p, it->second)) {
      const Slide& s = p.slides[*index];
      if (s.id == id || holds_shape(s, id) || holds_animation(s, id)) return true;
    }
  }
  // The set is asked first, so an id never noted among the design shapes skips the walk through
  // their trees.
  return p.lookup.design.contains(id) && design_holds(p, id);
}

}  // namespace dravo
