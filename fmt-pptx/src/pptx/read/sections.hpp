#pragma once
// Three passes the reader runs after the slides are read: the slide
// sections of the main part's extension list, the custom shows of the main
// part, and, at the very end, the report of the parts no reader consumed.
// They only add to the presentation and the warnings; none of them fails.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/ids/node_id.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/xml/element.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo::pptx {

// (number of a sldId's "id", model slide id), in slide order.
using SlideNumbers = std::vector<std::pair<std::uint32_t, NodeId>>;
// Slide part name (exact text) to the model id of the slide read from it.
using SlideIdsByPart = std::unordered_map<std::string, NodeId>;

// The sections of the main root's section extension: entries naming an
// unknown number or a slide already placed are skipped silently; sections
// out of slide order are rebuilt in it ("pptx.sections.reordered").
void read_sections(Presentation& p, const ooxml::XmlElement& main_root, const SlideNumbers& slide_numbers,
                   WarningSink& sink);

// The custom shows of the main root's custShowLst; each slide entry is
// resolved through the main part's relationships to a slide that was read.
void read_custom_shows(Presentation& p, const ooxml::XmlElement& main_root, const ooxml::Package& pkg,
                       const ooxml::PartName& main_part, const SlideIdsByPart& slide_ids_by_part, WarningSink& sink);

// One warning for every part, in package order, that is not in `visited`,
// not of a kind read elsewhere or never kept, and not under /docProps/.
void report_unread_parts(const ooxml::Package& pkg, const VisitedParts& visited, WarningSink& sink);

}  // namespace dravo::pptx
