#pragma once
// The design parts of a package: one slide master per design, one slide
// layout part per layout of the design list, the guide lists they carry,
// and on its own the theme package (.thmx) of the presentation's design.

#include <expected>
#include <span>
#include <string_view>

#include "base/bytes.hpp"
#include "model/design/layout.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "pptx/masters/design_list.hpp"
#include "pptx/package/package_context.hpp"
#include "pptx/shapes/part_shapes_write.hpp"
#include "model/presentation/view_props.hpp"

namespace dravo::pptx {

// A master part: relationships to its layouts (rId1…) and its theme, the
// background, shapes and placeholders, colour map, layout id list, header
// and footer flags, text styles and guides. The colour map in force is the
// caller's (the entry master's).
std::expected<PartOutput, PptxError> write_slide_master(const Presentation& doc, const DesignEntry& entry,
                                                        PackageWriteContext& ctx);

// A layout part of the entry: its relationship to the entry's master, its
// placeholders written against the master's.
std::expected<PartOutput, PptxError> write_slide_layout(const Presentation& doc, const DesignEntry& entry,
                                                        const Layout& layout, PackageWriteContext& ctx);

// One p:ext with the guide list (nothing for no guides); the caller writes
// the p:extLst around it.
void write_guide_extension(ooxml::XmlWriter& w, std::string_view uri, std::string_view list_element,
                           std::span<const Guide> guides);

// The guide position in eighths of a point, rounded, saturating.
std::int64_t guide_position(std::int64_t emu);

// The presentation's own design as a theme package: theme, master and
// layouts under /theme/, with the media, charts and workbooks they use.
std::expected<Bytes, PptxError> write_theme_package(const Presentation& doc);

}  // namespace dravo::pptx
