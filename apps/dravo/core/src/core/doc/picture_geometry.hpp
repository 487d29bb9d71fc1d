#pragma once
// Frames of pictures and clips: the natural size of an image, fitting it to
// the slide or into a frame, the crop that fills a frame, and the frames
// that keep an image in place when its crop changes.

#include <cstdint>
#include <optional>

#include "base/bytes.hpp"
#include "model/media_type/image_size.hpp"
#include "model/picture/picture_props.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

inline constexpr std::int64_t kEmuPerPixel = 9525;

struct FrameSize {
  std::int64_t w = 0;
  std::int64_t h = 0;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// The header's pixels in EMU; half the slide each way when the header
// tells nothing.
FrameSize natural_picture_size(ByteView image, std::int64_t slide_w, std::int64_t slide_h);

// Shrunk (never enlarged) by one factor to fit the slide; each side between
// 1 and the slide's (at least 1).
FrameSize fit_to_slide(FrameSize natural, std::int64_t slide_w, std::int64_t slide_h);

// A frame of the size centred on the slide, rotation 0, no flips.
Transform centred_frame(FrameSize size, std::int64_t slide_w, std::int64_t slide_h);

// The crop that makes an image of the pixel size fill a frame of w × h
// without distortion (cut evenly on the long side); zero when either is
// unknown or empty.
Crop crop_to_fill(std::optional<ImageSize> image, std::int64_t w, std::int64_t h);

// The image of the pixel size fitted inside the frame (it may grow),
// centred on it; rotation and flips stay. Unchanged when the size is
// unknown or the frame empty.
Transform fit_into_frame(std::optional<ImageSize> image, const Transform& frame);

// The frame that keeps the whole image where it is when the crop changes
// from `old_crop` to `new_crop`; the old frame when the old crop leaves
// nothing visible.
Transform recrop_frame(const Crop& old_crop, const Transform& frame, const Crop& new_crop);

// The largest 16:9 box within half the slide each way.
FrameSize video_size(std::int64_t slide_w, std::int64_t slide_h);

}  // namespace dravo::core
