#include <utility>
#include <vector>

#include "base/try.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/picture_geometry.hpp"
#include "core/doc/handlers/picture_handlers.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core {
namespace {

std::expected<const ShapePicture*, CoreError> picture_of(const Presentation& p, NodeId id) {
  const Shape* shape = find_shape(p, id);
  if (!shape) return std::unexpected(error::UnknownShape{id});
  const auto* picture = std::get_if<ShapePicture>(&shape->kind);
  if (!picture) return std::unexpected(invalid_command("shape " + decimal(id) + " is not a picture"));
  return picture;
}

// The natural size of the picture's image fitted to the slide.
std::expected<FrameSize, CoreError> fitted_natural_size(const Presentation& p, const ShapePicture& picture) {
  const Media* media = p.media.get(picture.media);
  if (!media) return std::unexpected(error::UnknownMedia{picture.media});
  const std::int64_t sw = p.slide_size.width;
  const std::int64_t sh = p.slide_size.height;
  return fit_to_slide(natural_picture_size(media->data, sw, sh), sw, sh);
}

struct NewFrame {
  NodeId shape = 0;
  Transform frame;
};

// Every new frame (computed before anything changes) put on its picture;
// `also` may change the picture further.
template <class Also>
EditResult set_frames(Presentation& p, const std::vector<NodeId>& shapes, std::vector<NewFrame> frames,
                      ChangeRecorder& r, Also&& also) {
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (const NewFrame& f : frames) {
      Shape& live = *live_shape(doc, f.shape);
      live.transform = f.frame;
      also(std::get<ShapePicture>(live.kind));
    }
    return {};
  });
}

}  // namespace

EditResult handle_reset_picture_size(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ResetPictureSize& c = std::get<ResetPictureSize>(command);
  std::vector<NewFrame> frames;
  for (NodeId id : c.shapes) {
    const ShapePicture* picture = TRY(picture_of(p, id));
    const FrameSize size = TRY(fitted_natural_size(p, *picture));
    Transform frame = find_shape(p, id)->transform;
    frame.w = size.w;
    frame.h = size.h;
    frames.push_back({id, frame});
  }
  return set_frames(p, c.shapes, std::move(frames), r, [](ShapePicture&) {});
}

EditResult handle_set_picture_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetPictureProps& c = std::get<SetPictureProps>(command);
  for (NodeId id : c.shapes) TRY(picture_of(p, id));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : c.shapes) apply_picture_patch(*c.patch, std::get<ShapePicture>(live_shape(doc, id)->kind).props);
    return {};
  });
}

EditResult handle_crop_picture(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const CropPicture& c = std::get<CropPicture>(command);
  const ShapePicture* picture = TRY(picture_of(p, c.shape));
  const Crop& crop = c.crop;
  if (!(1 - crop.left - crop.right > 0) || !(1 - crop.top - crop.bottom > 0))
    return std::unexpected(invalid_command("the crop leaves nothing visible"));
  Transform frame;
  if (c.transform) {
    TRY(check_transform(*c.transform));
    frame = *c.transform;
  } else {
    frame = recrop_frame(picture->props.crop, find_shape(p, c.shape)->transform, crop);
  }
  return set_frames(p, {c.shape}, {{c.shape, frame}}, r, [&](ShapePicture& live) { live.props.crop = crop; });
}

EditResult handle_reset_picture(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ResetPicture& c = std::get<ResetPicture>(command);
  std::vector<NewFrame> frames;
  for (NodeId id : c.shapes) {
    const ShapePicture* picture = TRY(picture_of(p, id));
    Transform frame = recrop_frame(picture->props.crop, find_shape(p, id)->transform, Crop{});
    if (c.size) {
      const FrameSize size = TRY(fitted_natural_size(p, *picture));
      frame.w = size.w;
      frame.h = size.h;
    }
    frames.push_back({id, frame});
  }
  return set_frames(p, c.shapes, std::move(frames), r, [](ShapePicture& live) { live.props = PictureProps{}; });
}

}  // namespace dravo::core
