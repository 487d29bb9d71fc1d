#include "core/doc/handlers/picture_handlers.hpp"

#include <utility>

#include "base/try.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/picture_geometry.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/text_upkeep.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

// The placeholder a picture may fill: a top-level shape of the slide that
// stands in a body or picture placeholder and holds no text.
std::expected<std::size_t, CoreError> empty_picture_placeholder(const Slide& slide, NodeId id) {
  for (std::size_t i = 0; i < slide.shapes.size(); ++i) {
    const Shape& s = slide.shapes[i];
    if (s.id != id) continue;
    const auto* a = std::get_if<ShapeAuto>(&s.kind);
    const bool role = s.placeholder == PlaceholderKind::body || s.placeholder == PlaceholderKind::picture;
    if (!role || !a || (a->text && !text_body_is_blank(*a->text)))
      return std::unexpected(
          invalid_command("shape " + decimal(id) + " is not an empty picture or content placeholder"));
    return i;
  }
  return std::unexpected(invalid_command("shape " + decimal(id) + " is not on slide " + decimal(slide.id)));
}

std::expected<void, CoreError> check_content_type(const std::string& content_type) {
  if (content_type.empty()) return std::unexpected(invalid_command("missing content type"));
  return {};
}

}  // namespace

EditResult handle_insert_picture(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertPicture& c = std::get<InsertPicture>(command);
  const Slide* slide = find_slide(p, c.slide);
  if (!slide) return std::unexpected(error::UnknownSlide{c.slide});
  std::optional<std::size_t> at;
  if (c.placeholder) at = TRY(empty_picture_placeholder(*slide, *c.placeholder));
  TRY(check_content_type(c.content_type));
  if (c.transform) TRY(check_transform(*c.transform));
  Bytes bytes = TRY(decode_payload_bytes(c.bytes_base64));

  const std::int64_t sw = p.slide_size.width;
  const std::int64_t sh = p.slide_size.height;
  Transform frame;
  Crop crop;
  if (at) {
    const Shape& placeholder = slide->shapes[*at];
    frame = placeholder.transform;
    crop = crop_to_fill(image_size_from_header(bytes), frame.w, frame.h);
  } else if (c.transform) {
    frame = *c.transform;
  } else {
    frame = centred_frame(fit_to_slide(natural_picture_size(bytes, sw, sh), sw, sh), sw, sh);
  }

  NewIdContext context = new_id_context(p);
  const NodeId id = TRY(resolve_new_shape_id(context, p, r, c.new_id));
  const StoredBytes stored = TRY(store_bytes(p, c.content_type, std::move(bytes)));

  Shape shape = default_new_shape();
  shape.id = id;
  shape.transform = frame;
  ShapePicture& picture = shape.kind.emplace<ShapePicture>();
  picture.media = stored.id;
  picture.props.crop = crop;
  shape.lock_aspect = true;
  if (at) {
    shape.placeholder = PlaceholderKind::picture;
    shape.placeholder_idx = slide->shapes[*at].placeholder_idx;
  }
  ensure_shape_name(shape);

  EditResult result = in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    Slide& live = *find_slide(doc, c.slide);
    if (at)
      live.shapes[*at] = std::move(shape);
    else
      live.shapes.push_back(std::move(shape));
    return {};
  });
  return settle_stored_media(p, stored, std::move(result));
}

EditResult handle_replace_picture(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ReplacePicture& c = std::get<ReplacePicture>(command);
  const Shape* shape = find_shape(p, c.shape);
  if (!shape) return std::unexpected(error::UnknownShape{c.shape});
  if (!std::holds_alternative<ShapePicture>(shape->kind))
    return std::unexpected(invalid_command("shape " + decimal(c.shape) + " is not a picture"));
  TRY(check_content_type(c.content_type));
  Bytes bytes = TRY(decode_payload_bytes(c.bytes_base64));
  const Transform frame = fit_into_frame(image_size_from_header(bytes), shape->transform);
  const NodeId slide = live_slide_of_shape(p, c.shape)->id;
  const StoredBytes stored = TRY(store_bytes(p, c.content_type, std::move(bytes)));

  EditResult result = in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    Shape& live = *live_shape(doc, c.shape);
    std::get<ShapePicture>(live.kind).media = stored.id;
    live.transform = frame;
    return {};
  });
  return settle_stored_media(p, stored, std::move(result));
}

}  // namespace dravo::core
