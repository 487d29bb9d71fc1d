#pragma once
// Where a design is imported from: a presentation (.pptx), read in full, or
// a theme package (.thmx: a package whose main part is a theme, with one
// slide master and its layouts), read into a presentation of the given
// slide size without slides.

#include <cstdint>
#include <expected>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/package/package.hpp"
#include "pptx/read/read_pptx.hpp"

namespace dravo::pptx {

std::expected<PptxReadResult, PptxError> read_design_source(ByteView bytes, std::int64_t width, std::int64_t height);

// The theme part's theme, its master (by relationship, else the first part
// of the slide-master content type) with its layouts; the default master
// and layouts with "pptx.theme.noMaster" when there is none.
std::expected<PptxReadResult, PptxError> read_theme_package(ooxml::Package pkg, std::string_view theme_part,
                                                            std::int64_t width, std::int64_t height);

}  // namespace dravo::pptx
