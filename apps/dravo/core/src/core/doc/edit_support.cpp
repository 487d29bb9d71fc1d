/*
 * Turns refusals into CoreError values, walks shape trees for ids and gathers slides, layouts and
 * media on behalf of the edit handlers. Apart from reserve_slide_ids, which moves the document's
 * id counter, nothing here changes a document. A failed lookup or check comes back as the error
 * side of std::expected, so a handler can run it before its first change and return the error as
 * it stands. shape_slide_ids yields the kind of list that snapshot_slides takes: shapes lead to
 * slide ids, and those to the copies.
 */
#include "core/doc/edit_support.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/presentation/lookups.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/presentation/presentation_checks.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {

CoreError invalid_command(std::string text) { return error::InvalidCommand{std::move(text)}; }

CoreError model_error_text(const ModelError& e) { return error::InvalidCommand{model_error_message(e)}; }

std::string decimal(std::uint64_t v) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room. It writes no
  // terminating zero, which is why the string ends at the returned ptr.
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string decimal_signed(std::int64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Slides, shapes and animations draw their ids from one counter, so all three have to be reserved;
// an id left out could be handed out again.
void reserve_slide_ids(Presentation& p, const Slide& slide) {
  reserve_shape_id(p, slide.id);
  std::vector<NodeId> ids;
  collect_node_ids(slide.shapes, ids);
  for (NodeId id : ids) reserve_shape_id(p, id);
  for (const Animation& a : slide.animations) reserve_shape_id(p, a.id);
}

std::expected<std::vector<NodeId>, CoreError> shape_slide_ids(const Presentation& p,
                                                              const std::vector<NodeId>& shapes) {
  std::vector<NodeId> out;
  for (NodeId id : shapes) {
    const Slide* s = slide_of_shape(p, id);
    if (!s) return std::unexpected(error::UnknownShape{id});
    // The search through out keeps first-seen order, which a set would lose: shapes on slides 5,
    // 1, 5 give {5, 1}.
    if (std::find(out.begin(), out.end(), s->id) == out.end()) out.push_back(s->id);
  }
  return out;
}

std::expected<std::vector<Slide>, CoreError> snapshot_slides(const Presentation& p, const std::vector<NodeId>& ids) {
  auto copies = clone_slides_by_id(p, ids);
  if (!copies) return std::unexpected(error::UnknownSlide{copies.error()});
  return std::move(*copies);
}

std::expected<void, CoreError> check_transform(const Transform& t) {
  // Zero passes, so a flat line is a legal frame. The position is not looked at.
  if (t.w < 0 || t.h < 0) return std::unexpected(invalid_command("shape size must not be negative"));
  if (!std::isfinite(t.rotation_deg)) return std::unexpected(invalid_command("rotation must be finite"));
  return {};
}

std::size_t count_shapes(const std::vector<Shape>& shapes) {
  std::vector<NodeId> ids;
  collect_node_ids(shapes, ids);
  return ids.size();
}

void collect_shape_ids(const std::vector<Shape>& shapes, std::vector<NodeId>& out) { collect_node_ids(shapes, out); }

std::expected<std::size_t, CoreError> layout_reference_index(const std::vector<Layout>& layouts, const LayoutKind& kind) {
  if (auto index = find_layout_index(layouts, kind)) return *index;
  return std::unexpected(invalid_command("unknown layout " + layout_kind_text(kind)));
}

std::vector<NodeId> slides_using_layout(const std::vector<Slide>& slides, const LayoutKind& kind) {
  std::vector<NodeId> out;
  for (const Slide& s : slides)
    if (s.layout == kind) out.push_back(s.id);
  return out;
}

std::vector<Shape> footer_placeholder_copies(const std::vector<Shape>& shapes) {
  std::vector<Shape> out;
  for (const Shape& s : shapes) {
    if (s.placeholder && (*s.placeholder == PlaceholderKind::dateTime || *s.placeholder == PlaceholderKind::footer ||
                          *s.placeholder == PlaceholderKind::slideNumber))
      out.push_back(s);
  }
  return out;
}

// The range is cut at the end of the list, so a to past the last shape is harmless and a from past
// it gives an empty result.
std::vector<std::size_t> unassigned_shape_positions(const std::vector<Shape>& shapes, std::size_t from, std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t i = from; i < to && i < shapes.size(); ++i)
    if (shapes[i].id == 0) out.push_back(i);
  return out;
}

namespace {

// Other kinds of fill add nothing. An id may be appended repeatedly; document_media_ids removes
// the repeats.
void add_background_media(const Background& b, std::vector<std::uint32_t>& out) {
  if (const auto* pic = std::get_if<PictureFill>(&b)) out.push_back(pic->media);
}

void add_shape_media(const std::vector<Shape>& shapes, std::vector<std::uint32_t>& out) {
  const std::vector<std::uint32_t> ids = collect_media_ids(shapes);
  out.insert(out.end(), ids.begin(), ids.end());
}

// A template so that the same walk serves the presentation's own master and layouts and those of
// each further design.
template <class Master, class Layouts>
void add_design_media(const Master& master, const Layouts& layouts, std::vector<std::uint32_t>& out) {
  add_background_media(master.background, out);
  add_shape_media(master.shapes, out);
  for (const Layout& l : layouts) {
    if (l.background) add_background_media(*l.background, out);
    add_shape_media(l.shapes, out);
  }
}

}  // namespace

std::vector<std::uint32_t> document_media_ids(const Presentation& p) {
  std::vector<std::uint32_t> out;
  for (const Slide& s : p.slides) {
    add_shape_media(s.shapes, out);
    if (s.background) add_background_media(*s.background, out);
    if (s.transition && s.transition->sound) {
      // Only a sound that plays carries a media id; the other alternatives of the variant are
      // passed over.
      if (const auto* play = std::get_if<SoundPlay>(&*s.transition->sound)) out.push_back(play->media);
    }
  }
  add_design_media(p.master, p.layouts, out);
  for (const Design& d : p.designs) add_design_media(d.master, d.layouts, out);
  // unique drops only neighbouring repeats, so the sort must come first: {7, 3, 7} becomes {3, 7,
  // 7}, then {3, 7}. Callers get the ids in ascending order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace dravo::core
