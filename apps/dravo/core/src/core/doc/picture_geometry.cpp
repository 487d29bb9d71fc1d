/*
 * Works out frames and crops for images and clips from pixel sizes, slide sizes and existing
 * frames. Scale factors are kept in double and rounded to integers only for the final sides and
 * offsets. The result of natural_picture_size suits fit_to_slide, whose result suits
 * centred_frame; the other functions start from a frame or slide size directly. Nothing is kept
 * between calls.
 */
#include "core/doc/picture_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "coremodel/geometry/rounding.hpp"

namespace dravo::core {
namespace {

double d(std::int64_t v) { return static_cast<double>(v); }
std::int64_t round_i64(double v) { return round_saturating<std::int64_t>(v); }

// The smaller quotient; one that is not a number gives way to the other.
double min_scale(double a, double b) {
  // 0/0 yields NaN, and std::min would then answer by argument order.
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::min(a, b);
}

}  // namespace

FrameSize natural_picture_size(ByteView image, std::int64_t slide_w, std::int64_t slide_h) {
  if (auto size = image_size_from_header(image))
    return FrameSize{std::int64_t{size->width} * kEmuPerPixel, std::int64_t{size->height} * kEmuPerPixel};
  return FrameSize{slide_w / 2, slide_h / 2};
}

FrameSize fit_to_slide(FrameSize natural, std::int64_t slide_w, std::int64_t slide_h) {
  double s = min_scale(d(slide_w) / d(natural.w), d(slide_h) / d(natural.h));
  s = std::min(s, 1.0);
  // std::clamp needs its low bound not above its high one, so a slide side of 0 still gives a
  // range of 1 to 1.
  const std::int64_t max_w = std::max<std::int64_t>(slide_w, 1);
  const std::int64_t max_h = std::max<std::int64_t>(slide_h, 1);
  return FrameSize{std::clamp<std::int64_t>(round_i64(d(natural.w) * s), 1, max_w),
                   std::clamp<std::int64_t>(round_i64(d(natural.h) * s), 1, max_h)};
}

Transform centred_frame(FrameSize size, std::int64_t slide_w, std::int64_t slide_h) {
  Transform t;
  t.w = size.w;
  t.h = size.h;
  t.x = (slide_w - size.w) / 2;
  t.y = (slide_h - size.h) / 2;
  return t;
}

Crop crop_to_fill(std::optional<ImageSize> image, std::int64_t w, std::int64_t h) {
  Crop crop;
  if (!image || image->width == 0 || image->height == 0 || w <= 0 || h <= 0) return crop;
  const double a = static_cast<double>(image->width) / static_cast<double>(image->height);
  const double f = d(w) / d(h);
  // A 200 × 100 image in a square frame has a = 2 and f = 1, so left and right each lose (1 - 1/2)
  // * 0.5 = 0.25.
  if (a > f) {
    crop.left = crop.right = (1 - f / a) * 0.5;
  } else if (a < f) {
    crop.top = crop.bottom = (1 - a / f) * 0.5;
  }
  return crop;
}

Transform fit_into_frame(std::optional<ImageSize> image, const Transform& frame) {
  if (!image || image->width == 0 || image->height == 0 || frame.w <= 0 || frame.h <= 0) return frame;
  const double pw = image->width;
  const double ph = image->height;
  const double s = min_scale(d(frame.w) / pw, d(frame.h) / ph);
  Transform t = frame;
  t.w = std::max<std::int64_t>(round_i64(pw * s), 1);
  t.h = std::max<std::int64_t>(round_i64(ph * s), 1);
  t.x = frame.x + (frame.w - t.w) / 2;
  t.y = frame.y + (frame.h - t.h) / 2;
  return t;
}

Transform recrop_frame(const Crop& old_crop, const Transform& frame, const Crop& new_crop) {
  const double vis_w = 1 - old_crop.left - old_crop.right;
  const double vis_h = 1 - old_crop.top - old_crop.bottom;
  // Written as negations so that a NaN crop also returns the old frame.
  if (!(vis_w > 0) || !(vis_h > 0)) return frame;
  // The uncropped size: a frame 100 wide with left crop 0.5 shows half of 200. Changing that crop
  // to 0.25 moves x by -100 + 50 = -50 and makes the width 150.
  const double full_w = d(frame.w) / vis_w;
  const double full_h = d(frame.h) / vis_h;
  Transform t = frame;
  t.x = round_i64(d(frame.x) - old_crop.left * full_w + new_crop.left * full_w);
  t.y = round_i64(d(frame.y) - old_crop.top * full_h + new_crop.top * full_h);
  t.w = std::max<std::int64_t>(round_i64((1 - new_crop.left - new_crop.right) * full_w), 0);
  t.h = std::max<std::int64_t>(round_i64((1 - new_crop.top - new_crop.bottom) * full_h), 0);
  return t;
}

FrameSize video_size(std::int64_t slide_w, std::int64_t slide_h) {
  constexpr double kWide = 16.0 / 9.0;
  const double m = d(slide_w) * 0.5;
  const double o = d(slide_h) * 0.5;
  FrameSize size;
  // A 960 × 720 slide gives m = 480 and o = 360, a ratio below 16:9, so the width decides: 480 ×
  // 270.
  if (m / o > kWide) {
    size = {round_i64(o * kWide), round_i64(o)};
  } else {
    size = {round_i64(m), round_i64(m / kWide)};
  }
  size.w = std::max<std::int64_t>(size.w, 1);
  size.h = std::max<std::int64_t>(size.h, 1);
  return size;
}

}  // namespace dravo::core
