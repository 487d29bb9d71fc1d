#pragma once
// Pictures and audio or video clips (p:pic), picture backgrounds (p:bg),
// and the two loaders through which every image, clip and workbook part of
// the package reaches the presentation's media store. A loaded part's bytes
// move out of the package into the store; the part is then found again
// through the context's `media_by_part`, so a part used by several shapes is
// stored once.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/background/background.hpp"
#include "base/bytes.hpp"
#include "coremodel/color/rgb.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "model/shape/shape.hpp"
#include "model/values/color_scheme_colors.hpp"

namespace dravo::pptx {

// The media id of the image a relationship id of the source part names.
// A missing, external or unresolvable relationship draws `dangling_code`
// {rid}, a missing part `missing_code` {part}.
std::optional<MediaId> load_image_rel(ReadContext& ctx, std::string_view source, std::string_view rid,
                                      std::string_view dangling_code, std::string_view missing_code);

// The media id of a part, stored on first use; none when the package lacks
// it. With a default type, the part's own type stays only when it is an
// audio or video type or equals the default.
std::optional<MediaId> load_media_part(ReadContext& ctx, std::string_view part,
                                       std::optional<std::string_view> default_type = std::nullopt);

// The bytes of a package part, also after they moved into the media store;
// none for a part the package lacks.
std::optional<ByteView> read_part_bytes(const ReadContext& ctx, std::string_view part);

std::optional<Shape> read_picture(ReadContext& ctx, const ooxml::XmlElement& pic, const GroupSpace& space,
                                  const ShapeTreeContext& tree_ctx);

// A p:bg: a picture background, or what the background properties give.
std::optional<Background> read_background(ReadContext& ctx, const ooxml::XmlElement& bg, std::string_view source,
                                          const ColorMap& color_map = {});

// The colours among the elements, resolved against the theme colours.
std::vector<Rgb> collect_colors(const ooxml::XmlElement& parent, DrawingReadContext& dctx, const SchemeColors& theme);

}  // namespace dravo::pptx
