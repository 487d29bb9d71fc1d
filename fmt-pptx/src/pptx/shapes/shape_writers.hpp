#pragma once
// The pieces of the part writer that its units share: the non-visual
// properties every kind writes, the link resolution of shapes, runs and
// cells, the start of a graphic frame, the writers of each kind, and the
// image relationship of a part. Used inside the part writer only.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "coremodel/color/rgb.hpp"
#include "model/link/hyperlink.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "pptx/shapes/part_shapes_write.hpp"

namespace dravo::pptx {

inline constexpr std::string_view kOfficeRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kImageRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr std::string_view kHyperlinkRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kSlideRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
inline constexpr std::string_view kChartRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";
inline constexpr std::string_view kPackageRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/package";
inline constexpr std::string_view kAudioRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/audio";
inline constexpr std::string_view kVideoRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video";
inline constexpr std::string_view kMediaRelType = "http://schemas.microsoft.com/office/2007/relationships/media";
inline constexpr std::string_view kPowerPoint2010MainNs = "http://schemas.microsoft.com/office/powerpoint/2010/main";
inline constexpr std::string_view kMediaExtUri = "{DAA4B4D4-6D71-4841-9C94-3DE7FCFB9230}";

// The nearest integer; beyond the 64-bit range the nearest limit, NaN 0.
std::int64_t round_i64(double v);
std::string round_text(double v);

// p:cNvPr: the next XML id, the name (or the default one), descr, hidden and
// the click action.
void write_cnvpr(PartWriter& w, const Shape& shape);

// p:nvPr, with p:ph for a placeholder.
void write_nvpr(PartWriter& w, const Shape& shape);

// The attributes of a:hlinkClick for a link in this part (adding or reusing
// its relationship), or none when the link cannot be written.
std::optional<HlinkAttrs> resolve_hyperlink(PartWriter& w, const Hyperlink& link);

// What the text and table writers resolve their run links with.
LinkResolver part_link_resolver(PartWriter& w);

// p:graphicFrame up to and including its p:xfrm.
void write_graphic_frame_start(PartWriter& w, const Shape& shape);

std::expected<void, PptxError> write_table_frame(PartWriter& w, const Shape& shape);
std::expected<void, PptxError> write_chart_frame(PartWriter& w, const Shape& shape);
std::expected<void, PptxError> write_picture(PartWriter& w, const Shape& shape);
std::expected<void, PptxError> write_media(PartWriter& w, const Shape& shape);

// a:duotone of two literal colours, dark first.
void write_duotone(ooxml::XmlWriter& xml, Rgb dark, Rgb light);

// The part's relationship id for the image of that medium.
std::expected<std::string, PptxError> image_relationship(PartWriter& w, MediaId media);

}  // namespace dravo::pptx
