#include "core/doc/handlers/media_handlers.hpp"

#include <utility>
#include <vector>

#include "model/animation/animation_rules.hpp"
#include "base/try.hpp"
#include "core/doc/edit_checks.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/picture_geometry.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"
#include "core/text/run_edits.hpp"

namespace dravo::core {
namespace {

inline constexpr std::int64_t kAudioIconSize = 457200;

std::expected<void, CoreError> check_media_shape(const Presentation& p, NodeId id) {
  const Shape* shape = find_shape(p, id);
  if (!shape) return std::unexpected(error::UnknownShape{id});
  if (!std::holds_alternative<MediaClip>(shape->kind))
    return std::unexpected(invalid_command("shape " + decimal(id) + " is no audio or video"));
  return {};
}

}  // namespace

EditResult handle_insert_media(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertMedia& c = std::get<InsertMedia>(command);
  if (!find_slide(p, c.slide)) return std::unexpected(error::UnknownSlide{c.slide});
  const bool audio = c.content_type.starts_with("audio/");
  if (!audio && !c.content_type.starts_with("video/"))
    return std::unexpected(invalid_command(c.content_type + " is no audio or video type"));
  Transform frame;
  if (c.transform) {
    TRY(check_transform(*c.transform));
    frame = *c.transform;
  } else {
    const std::int64_t sw = p.slide_size.width;
    const std::int64_t sh = p.slide_size.height;
    const FrameSize size = audio ? FrameSize{kAudioIconSize, kAudioIconSize} : video_size(sw, sh);
    frame = centred_frame(size, sw, sh);
  }
  NewIdContext context = new_id_context(p);
  const NodeId id = TRY(resolve_new_shape_id(context, p, r, c.new_id));
  Bytes bytes = TRY(decode_payload_bytes(c.bytes_base64));
  const StoredBytes stored = TRY(store_bytes(p, c.content_type, std::move(bytes)));

  Shape shape = default_new_shape();
  shape.id = id;
  shape.transform = frame;
  MediaClip clip;
  clip.kind = audio ? MediaKind::audio : MediaKind::video;
  clip.media = stored.id;
  shape.kind = std::move(clip);
  shape.lock_aspect = true;
  ensure_shape_name(shape);
  EditResult result = in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    find_slide(doc, c.slide)->shapes.push_back(std::move(shape));
    return {};
  });
  return settle_stored_media(p, stored, std::move(result));
}

EditResult handle_set_media_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetMediaProps& c = std::get<SetMediaProps>(command);
  for (NodeId id : c.shapes) TRY(check_media_shape(p, id));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : c.shapes) {
      MediaClip& clip = std::get<MediaClip>(live_shape(doc, id)->kind);
      apply_media_patch(*c.patch, clip);
      if (auto fault = check_bookmarks(clip.bookmarks)) return std::unexpected(invalid_command(std::move(*fault)));
    }
    return {};
  });
}

EditResult handle_set_media_poster(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetMediaPoster& c = std::get<SetMediaPoster>(command);
  TRY(check_media_shape(p, c.shape));
  const bool well_formed = c.content_type ? c.bytes_base64 && c.content_type->starts_with("image/") : !c.bytes_base64;
  if (!well_formed) return std::unexpected(invalid_command("a poster frame needs an image type and its bytes"));
  StoredBytes stored;
  std::optional<std::uint32_t> poster;
  if (c.content_type) {
    Bytes bytes = TRY(decode_payload_bytes(*c.bytes_base64));
    stored = TRY(store_bytes(p, *c.content_type, std::move(bytes)));
    poster = stored.id;
  }
  const NodeId slide = live_slide_of_shape(p, c.shape)->id;
  EditResult result = in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    std::get<MediaClip>(live_shape(doc, c.shape)->kind).poster = poster;
    return {};
  });
  return settle_stored_media(p, stored, std::move(result));
}

EditResult handle_set_hyperlink(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetHyperlink& c = std::get<SetHyperlink>(command);
  TRY(check_hyperlink_address(c.link));
  TRY(check_text_range(p, c.shape, c.paragraph, c.from, c.to));
  const NodeId slide = live_slide_of_shape(p, c.shape)->id;
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    TextBody& body = *std::get<ShapeAuto>(live_shape(doc, c.shape)->kind).text;
    set_link_in_range(body.paragraphs[c.paragraph].runs, c.from, c.to, c.link);
    return {};
  });
}

EditResult handle_set_click_action(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetClickAction& c = std::get<SetClickAction>(command);
  TRY(check_hyperlink_address(c.action));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : c.shapes) live_shape(doc, id)->click_action = c.action;
    return {};
  });
}

}  // namespace dravo::core
