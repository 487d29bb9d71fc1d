#pragma once
// What the part writers of one package write share: the media parts and the
// chart parts they made, in the order they were made, the media part name of
// each media id (one part per medium however often it is referenced), the
// counters of the two media name families, the name of the default poster
// once it is stored, and the colour map and date texts in force for the
// part being written.
//
// Media bytes are not copied: a media part holds a view into the document's
// media store (or into the built-in poster image), which outlives the write.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "model/design/color_map.hpp"
#include "coremodel/media/media_store.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/relationships.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/warnings/pptx_error.hpp"

namespace dravo {
struct Presentation;
}

namespace dravo::pptx {

inline constexpr std::string_view kChartContentType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// One media part; its name is relative to /ppt/ ("media/image3.png").
struct MediaPartOut {
  std::string name;
  std::string content_type;
  ByteView data;  // borrowed: the media store or the built-in poster
};

// The embedded workbook of a chart part; its name is relative to /ppt/
// ("embeddings/Microsoft_Excel_Worksheet2.xlsx").
struct ChartWorkbookOut {
  std::string name;
  ooxml::PartBytes data;  // built, or borrowed from the media store when kept
};

// One chart part; its name is relative to /ppt/ ("charts/chart2.xml"), its
// relationships are the chart part's own (the workbook's, when it has one).
struct ChartPartOut {
  std::string name;
  Bytes xml;
  ooxml::Relationships relationships;
  std::optional<ChartWorkbookOut> workbook;
};

struct PackageWriteContext {
  std::vector<MediaPartOut> media_parts;  // in first-reference order
  std::vector<ChartPartOut> chart_parts;  // in creation order
  std::optional<std::string> default_poster_name;
  std::map<MediaId, std::string> media_names;
  std::uint32_t image_count = 0;
  std::uint32_t media_count = 0;
  // In force for the next part writer made (new_part_writer copies both):
  // set the map around each part with a ColorMapScope on this context.
  ColorMap active_color_map{};
  DateTexts date_texts{};
};

// The part name (relative to /ppt/) of the medium: the one it already has in
// this package, or a new "media/image{n}.{ext}" (images: pictures, picture
// fills, backgrounds, posters) or "media/media{n}.{ext}" (`as_media`: audio
// and video clips, transition sounds), stored in the media parts. Fails with
// InvalidPresentation when the document's media store lacks the id.
std::expected<std::string, PptxError> media_part_name(PackageWriteContext& ctx, const Presentation& doc,
                                                      MediaId id, bool as_media);

// The part name (relative to /ppt/) of a new "media/image{n}.{ext}" part
// holding a picture kept outside the media store (a chart's picture fill),
// which must outlive the write.
std::string picture_part_name(PackageWriteContext& ctx, const Media& picture);

// The file-name extension of an image content type (exact match; "bin" for
// anything not listed).
std::string_view image_extension_for_type(std::string_view content_type);

// The name of the default poster in this package, storing it first when no
// clip has used it yet.
std::string default_poster_part_name(PackageWriteContext& ctx);

}  // namespace dravo::pptx
