#include "pptx/package/package_context.hpp"

#include <array>
#include <utility>

#include "model/media_type/media_types.hpp"
#include "pptx/media/placeholder_poster.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::pptx {

std::string_view image_extension_for_type(std::string_view content_type) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTable{{
      {"image/png", "png"},
      {"image/jpeg", "jpeg"},
      {"image/jpg", "jpeg"},
      {"image/gif", "gif"},
      {"image/bmp", "bmp"},
      {"image/tiff", "tiff"},
      {"image/webp", "webp"},
      {"image/svg+xml", "svg"},
      {"image/emf", "emf"},
      {"image/x-emf", "emf"},
      {"image/wmf", "wmf"},
      {"image/x-wmf", "wmf"},
  }};
  for (const auto& [type, ext] : kTable)
    if (type == content_type) return ext;
  return "bin";
}

std::expected<std::string, PptxError> media_part_name(PackageWriteContext& ctx, const Presentation& doc,
                                                      MediaId id, bool as_media) {
  if (auto it = ctx.media_names.find(id); it != ctx.media_names.end()) return it->second;
  const Media* media = doc.media.get(id);
  if (!media)
    return std::unexpected(
        PptxError{PptxError::InvalidPresentation{"a shape references missing media " + format_i64(id)}});
  std::string name;
  if (as_media) {
    ++ctx.media_count;
    name = "media/media" + format_i64(ctx.media_count) + "." +
           std::string(extension_from_media_type(media->content_type));
  } else {
    ++ctx.image_count;
    name = "media/image" + format_i64(ctx.image_count) + "." +
           std::string(image_extension_for_type(media->content_type));
  }
  ctx.media_parts.push_back(MediaPartOut{name, media->content_type, ByteView(media->data)});
  ctx.media_names.emplace(id, name);
  return name;
}

std::string picture_part_name(PackageWriteContext& ctx, const Media& picture) {
  ++ctx.image_count;
  std::string name = "media/image" + format_i64(ctx.image_count) + "." +
                     std::string(image_extension_for_type(picture.content_type));
  ctx.media_parts.push_back(MediaPartOut{name, picture.content_type, ByteView(picture.data)});
  return name;
}

std::string default_poster_part_name(PackageWriteContext& ctx) {
  if (ctx.default_poster_name) return *ctx.default_poster_name;
  ++ctx.image_count;
  std::string name = "media/image" + format_i64(ctx.image_count) + ".png";
  ctx.media_parts.push_back(MediaPartOut{name, "image/png", placeholder_poster_png()});
  ctx.default_poster_name = name;
  return name;
}

}  // namespace dravo::pptx
