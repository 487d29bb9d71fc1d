/*
 * Writes the presentation part and the two document property parts as XML bytes. Slides are named
 * by position in doc.slides: the slide list, the sections and the custom shows derive their ids
 * from the same two helpers, so they agree with each other. The ids stored in the model are looked
 * up and turned into positions, and are not written themselves. The relationship ids are computed
 * here and not passed in, so they hold only while the caller adds its relationships in the
 * expected order.
 */
#include "pptx/write/presentation_write.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "ooxml/xml/writer.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/masters/master_write.hpp"
#include "pptx/package/package_names.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {
namespace {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

constexpr std::int64_t kMinSlideSide = 914400;     // 1 inch
constexpr std::int64_t kMaxSlideSide = 51206400;   // 56 inches

// The offset is 2 because rId1 belongs to the first master, which package_of pushes before the
// slides. Position 0 gives rId2, position 3 gives rId5.
std::string slide_rel_id(std::size_t position) { return "rId" + format_i64(static_cast<std::int64_t>(position) + 2); }
// PresentationML slide ids start at 256, so position 0 gives 256 and position 4 gives 260.
std::string package_slide_id(std::size_t position) { return format_i64(256 + static_cast<std::int64_t>(position)); }

// Pads with zeros on the left up to width. A longer value keeps all its digits, as nothing is cut.
// The buffer holds the 16 hex digits a 64-bit value can need.
std::string upper_hex(std::uint64_t v, int width) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string digits(buf, r.ptr);
  // to_chars gives lowercase hex, so a to f are raised here.
  for (char& c : digits)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

// Fixed defaults for first-level text: 18 pt (sz counts hundredths of a point), a tab stop per
// inch, the tx1 scheme colour and the theme's minor fonts.
void write_default_text_style(ooxml::XmlWriter& w) {
  xml_write_start(w, "p:defaultTextStyle");
  xml_write_start(w, "a:defPPr");
  xml_write_empty(w, "a:defRPr", {{"lang", "en-US"}});
  xml_write_end(w, "a:defPPr");
  xml_write_start(w, "a:lvl1pPr", {{"marL", "0"}, {"algn", "l"}, {"defTabSz", "914400"}, {"rtl", "0"},
                                   {"eaLnBrk", "1"}, {"latinLnBrk", "0"}, {"hangingPunct", "1"}});
  xml_write_start(w, "a:defRPr", {{"sz", "1800"}, {"kern", "1200"}});
  xml_write_start(w, "a:solidFill");
  xml_write_empty(w, "a:schemeClr", {{"val", "tx1"}});
  xml_write_end(w, "a:solidFill");
  xml_write_empty(w, "a:latin", {{"typeface", "+mn-lt"}});
  xml_write_empty(w, "a:ea", {{"typeface", "+mn-ea"}});
  xml_write_empty(w, "a:cs", {{"typeface", "+mn-cs"}});
  xml_write_end(w, "a:defRPr");
  xml_write_end(w, "a:lvl1pPr");
  xml_write_end(w, "p:defaultTextStyle");
}

// Section membership refers to slides by the same p:sldId ids as the slide list. An id that no
// slide has is skipped, and a section left with no slides is still written, with an empty list.
void write_sections(ooxml::XmlWriter& w, const Presentation& doc) {
  xml_write_start(w, "p:ext", {{"uri", "{521415D9-36F7-43E2-AB2F-B90AF26B5E84}"}});
  xml_write_start(w, "p14:sectionLst", {{"xmlns:p14", names::kNsP14}});
  for (std::size_t s = 0; s < doc.sections.size(); ++s) {
    const Section& section = doc.sections[s];
    xml_write_start(w, "p14:section", {{"name", section.name}, {"id", section_identifier(s)}});
    xml_write_start(w, "p14:sldIdLst");
    for (std::uint64_t id : section.slide_ids)
      if (auto i = slide_index_by_id(doc, id)) xml_write_empty(w, "p14:sldId", {{"id", package_slide_id(*i)}});
    xml_write_end(w, "p14:sldIdLst");
    xml_write_end(w, "p14:section");
  }
  xml_write_end(w, "p14:sectionLst");
  xml_write_end(w, "p:ext");
}

}  // namespace

std::string section_identifier(std::size_t position) {
  // Position 0 gives {5EC71000-5EC7-4E1D-8A3B-000000000001}, and position 10 ends in 00000000000B.
  // The identifier depends on position alone, so a section that moves gets another one.
  return "{" + upper_hex(0x5EC71000ull + position, 8) + "-5EC7-4E1D-8A3B-" + upper_hex(position + 1, 12) + "}";
}

Bytes write_presentation_xml(const Presentation& doc, const MasterIdList& masters,
                             const std::optional<std::string>& notes_master_rel) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  // The schema fixes the order of the child elements: masters, notes master, slides, sizes, custom
  // shows, text style, extensions. Keep it when adding one.
  xml_write_start(w, "p:presentation",
                  {{"xmlns:a", names::kNsA}, {"xmlns:r", names::kNsR}, {"xmlns:p", names::kNsP},
                   {"saveSubsetFonts", "1"}});
  xml_write_start(w, "p:sldMasterIdLst");
  for (const auto& [id, rel] : masters) xml_write_empty(w, "p:sldMasterId", {{"id", id}, {"r:id", rel}});
  xml_write_end(w, "p:sldMasterIdLst");
  if (notes_master_rel) {
    xml_write_start(w, "p:notesMasterIdLst");
    xml_write_empty(w, "p:notesMasterId", {{"r:id", *notes_master_rel}});
    xml_write_end(w, "p:notesMasterIdLst");
  }
  // With no slides the list is left out altogether, not written empty.
  if (!doc.slides.empty()) {
    xml_write_start(w, "p:sldIdLst");
    for (std::size_t i = 0; i < doc.slides.size(); ++i)
      xml_write_empty(w, "p:sldId", {{"id", package_slide_id(i)}, {"r:id", slide_rel_id(i)}});
    xml_write_end(w, "p:sldIdLst");
  }
  // Each side is clamped on its own, so an extreme size can change its aspect ratio: 0 by 12192000
  // becomes 914400 by 12192000.
  xml_write_empty(w, "p:sldSz",
                  {{"cx", format_i64(std::clamp(doc.slide_size.width, kMinSlideSide, kMaxSlideSide))},
                   {"cy", format_i64(std::clamp(doc.slide_size.height, kMinSlideSide, kMaxSlideSide))}});
  xml_write_empty(w, "p:notesSz", {{"cx", "6858000"}, {"cy", "9144000"}});
  if (!doc.custom_shows.empty()) {
    xml_write_start(w, "p:custShowLst");
    for (const CustomShow& show : doc.custom_shows) {
      xml_write_start(w, "p:custShow", {{"name", show.name}, {"id", format_i64(show.id)}});
      xml_write_start(w, "p:sldLst");
      // Custom shows point to slides by relationship id, unlike sections. Order and repeats in
      // show.slide_ids are kept, and ids without a slide are skipped.
      for (std::uint64_t id : show.slide_ids)
        if (auto i = slide_index_by_id(doc, id)) xml_write_empty(w, "p:sld", {{"r:id", slide_rel_id(*i)}});
      xml_write_end(w, "p:sldLst");
      xml_write_end(w, "p:custShow");
    }
    xml_write_end(w, "p:custShowLst");
  }
  write_default_text_style(w);
  // The extension list is opened only when there are sections or notes guides to go in it.
  if (!doc.sections.empty() || !doc.view.notes_guides.empty()) {
    xml_write_start(w, "p:extLst");
    if (!doc.sections.empty()) write_sections(w, doc);
    write_guide_extension(w, "{2D200454-40CA-4A62-9FC3-DE9A4176ACB9}", "p15:notesGuideLst", doc.view.notes_guides);
    xml_write_end(w, "p:extLst");
  }
  xml_write_end(w, "p:presentation");
  return std::move(w).into_bytes();
}

Bytes write_app_props(std::size_t slide_count) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  xml_write_start(w, "Properties",
                  {{"xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"}});
  ooxml::xml_write_text_element(w, "Application", {}, "Corvane");
  ooxml::xml_write_text_element(w, "Slides", {}, format_i64(static_cast<std::int64_t>(slide_count)));
  xml_write_end(w, "Properties");
  return std::move(w).into_bytes();
}

// The root element has no children, so no title, author or time from the document or the clock
// gets in.
Bytes write_core_props() {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  xml_write_empty(w, "cp:coreProperties",
                  {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
                   {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                   {"xmlns:dcterms", "http://purl.org/dc/terms/"},
                   {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}});
  return std::move(w).into_bytes();
}

}  // namespace dravo::pptx
