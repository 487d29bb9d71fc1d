/*
 * Turns the description of a new shape into a Shape with a real id, without inserting it.
 * build_new_shape checks the frame, settles the id and then builds the kind, which for a group
 * leads back into build_new_shape for each child. One NewIdContext and one ChangeRecorder run
 * through the whole recursion: the first catches ids used twice, the second holds the temporary
 * ids that connector ends are looked up in. The presentation changes along the way, since ids are
 * taken from it before the shape is complete.
 */
#include "core/doc/new_ids.hpp"

#include <utility>

#include <algorithm>

#include "base/try.hpp"
#include "model/chart/chart_defaults.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/new_shapes.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/table/table_check.hpp"
#include "core/text/char_offsets.hpp"

namespace dravo::core {

NewIdContext new_id_context(const Presentation&) { return NewIdContext{}; }

std::expected<NodeId, CoreError> resolve_new_id(NewIdContext& context, Presentation& p, ChangeRecorder& recorder,
                                                std::optional<std::int64_t> requested) {
  NodeId id = 0;
  if (!requested || *requested < 0) {
    // A repeated temporary id is refused before the counter is touched; an absent id has nothing
    // to record here.
    if (requested && !context.temporary.insert(*requested).second)
      return std::unexpected(invalid_command("temporary id " + decimal_signed(*requested) + " used twice"));
    auto drawn = allocate_node_id(p.next_id);
    if (!drawn) return std::unexpected(invalid_command(ids_exhausted_message(drawn.error())));
    id = *drawn;
    // With -1 requested and 12 drawn, the pair (-1, 12) is kept, and resolve_reference then
    // answers 12 for -1.
    if (requested) recorder.id_map.emplace_back(*requested, id);
  } else {
    id = static_cast<NodeId>(*requested);
    // Shapes still being built are not in the document yet, so a clash between two of them shows
    // up only in the context's own set.
    if (context.given.contains(id) || node_id_in_use(p, id))
      return std::unexpected(invalid_command("id " + decimal(id) + " is already in use"));
    if (id > kMaxNodeId) return std::unexpected(invalid_command("id " + decimal(id) + " is above 9007199254740991"));
    // Reached only after every refusal, so a rejected explicit id reserves nothing.
    reserve_shape_id(p, id);
  }
  context.given.insert(id);
  return id;
}

std::expected<NodeId, CoreError> resolve_new_shape_id(NewIdContext& context, Presentation& p, ChangeRecorder& recorder,
                                                      std::optional<std::int64_t> requested) {
  // An absent id compares unequal to 0 and goes on to be drawn from the counter.
  if (requested == 0) return std::unexpected(invalid_command("id 0 is not a shape id"));
  return resolve_new_id(context, p, recorder, requested);
}

std::expected<NodeId, CoreError> resolve_reference(const ChangeRecorder& recorder, std::int64_t id) {
  // Whether a node with this id exists is not checked here.
  if (id >= 0) return static_cast<NodeId>(id);
  for (const auto& [temporary, real] : recorder.id_map) {
    if (temporary == id) return real;
  }
  return std::unexpected(invalid_command("unknown temporary id " + decimal_signed(id)));
}

std::expected<std::optional<Attach>, CoreError> resolve_attach(const ChangeRecorder& recorder,
                                                               const std::optional<NewAttach>& attach) {
  // An end without an attachment is a valid result, not an error.
  if (!attach) return std::optional<Attach>();
  const NodeId shape = TRY(resolve_reference(recorder, attach->shape));
  return std::optional<Attach>(Attach{shape, attach->site});
}

namespace {

// Unicode white space as the page's trim() knows it.
bool is_white(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

std::expected<void, CoreError> need_media(const Presentation& p, std::uint32_t id) {
  if (!p.media.get(id)) return std::unexpected(error::UnknownMedia{id});
  return {};
}

std::expected<ShapeKind, CoreError> build_kind(Presentation& p, const NewShapeKind& kind, NewIdContext& context,
                                               ChangeRecorder& recorder) {
  switch (kind.index()) {
    case 0: return ShapeKind(std::get<0>(kind));
    case 1: {
      const ShapePicture& pic = std::get<1>(kind);
      TRY(need_media(p, pic.media));
      return ShapeKind(pic);
    }
    case 2: {
      const NewShapeGroup& g = std::get<2>(kind);
      // The children share the context and the recorder with the group, so an id may not repeat at
      // any depth. The first child that fails ends the whole group.
      auto children = TRY(build_new_shapes(std::span<const NewShape>(g.children), [&](const NewShape& child) {
        return build_new_shape(p, child, context, recorder);
      }));
      return ShapeKind(ShapeGroup{std::move(children)});
    }
    case 3: {
      const NewConnector& c = std::get<3>(kind);
      Connector out;
      // A negative id resolves only if its shape was numbered before this connector: with members
      // -1 and -2 in that order, a connector numbered -2 can attach to -1, but one numbered -1
      // cannot attach to -2.
      auto start = TRY(resolve_attach(recorder, c.start));
      auto end = TRY(resolve_attach(recorder, c.end));
      out.kind = c.kind;
      // Out-of-range counts are adjusted rather than refused: 0 becomes 1 and 9 becomes 4.
      out.bends = std::clamp<std::uint8_t>(c.bends, 1, 4);
      out.start = start;
      out.end = end;
      out.head = c.head;
      out.tail = c.tail;
      out.adjust = c.adjust;
      return ShapeKind(std::move(out));
    }
    case 4: {
      const Table& t = std::get<4>(kind);
      if (auto ok = check_table(t); !ok) return std::unexpected(invalid_command(ok.error()));
      return ShapeKind(t);
    }
    case 5: {
      // The description is const, so build_chart works on a copy, and only once the data has
      // passed its check.
      ChartShape chart = *std::get<5>(kind);
      if (chart.workbook) TRY(need_media(p, *chart.workbook));
      if (auto ok = check_chart_data(chart.data); !ok) return std::unexpected(invalid_command(ok.error()));
      build_chart(chart);
      return ShapeKind(ShapeChart(std::move(chart)));
    }
    default: {
      // The remaining alternative, index 6. A new alternative in NewShapeKind needs its own case
      // above, because std::get throws when the index differs.
      const MediaClip& clip = std::get<6>(kind);
      TRY(need_media(p, clip.media));
      if (clip.poster) TRY(need_media(p, *clip.poster));
      return ShapeKind(clip);
    }
  }
}

}  // namespace

bool is_blank_url(const Hyperlink& link) {
  const auto* url = std::get_if<std::string>(&link.target);
  // A target that is not a URL is never blank, whatever it holds.
  if (!url) return false;
  std::string_view rest = *url;
  while (!rest.empty()) {
    const Scalar c = first_scalar(rest);
    if (!is_white(c.value)) return false;
    // White space may take several bytes in UTF-8, U+00A0 two and U+3000 three, so the whole
    // scalar is dropped at once. An empty URL skips the loop and counts as blank.
    rest.remove_prefix(c.bytes);
  }
  return true;
}

std::expected<Shape, CoreError> build_new_shape(Presentation& p, const NewShape& spec, NewIdContext& context,
                                                ChangeRecorder& recorder) {
  // Comes before the id is settled, so a refused frame uses up no id.
  TRY(check_transform(spec.transform));
  // The id is settled before the kind, so a group is numbered ahead of its children and they can
  // already refer to it.
  auto id = TRY(resolve_new_shape_id(context, p, recorder, spec.id));
  auto kind = TRY(build_kind(p, spec.kind, context, recorder));
  Shape shape;
  shape.id = id;
  shape.name = spec.name;
  shape.transform = spec.transform;
  shape.kind = std::move(kind);
  shape.fill = spec.fill;
  shape.line = spec.line;
  shape.placeholder = spec.placeholder;
  shape.placeholder_idx = spec.placeholder_idx;
  // Empty alternative text is stored as absent, and so is a click action with a blank URL below.
  if (spec.alt && !spec.alt->empty()) shape.alt = spec.alt;
  if (spec.click_action && !is_blank_url(*spec.click_action)) shape.click_action = spec.click_action;
  shape.hidden = spec.hidden;
  shape.lock_aspect = spec.lock_aspect;
  shape.text_color = spec.text_color;
  shape.effect_ref = 0;
  ensure_shape_name(shape);
  // ensure_shape_paragraphs is given a list of shapes, so the single shape is moved into one and
  // back out.
  std::vector<Shape> one;
  one.push_back(std::move(shape));
  ensure_shape_paragraphs(one);
  return std::move(one.front());
}

}  // namespace dravo::core
