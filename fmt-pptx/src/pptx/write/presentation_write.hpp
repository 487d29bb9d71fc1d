#pragma once
// The main part of a presentation package (/ppt/presentation.xml: the
// master and slide lists, the sizes, custom shows, the default text style,
// sections and notes guides) and the two document property parts. The
// relationship ids they write are fixed by the package plan: the masters'
// ids are given, slide i (0-based) is "rId" followed by i + 2.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.hpp"

namespace dravo {
struct Presentation;
}

namespace dravo::pptx {

// (master id as decimal text, relationship id), one per design in order.
using MasterIdList = std::vector<std::pair<std::string, std::string>>;

Bytes write_presentation_xml(const Presentation& doc, const MasterIdList& masters,
                             const std::optional<std::string>& notes_master_rel);

// /docProps/app.xml: the application name and the slide count.
Bytes write_app_props(std::size_t slide_count);

// /docProps/core.xml: the namespaces only; the same bytes for every document.
Bytes write_core_props();

// "{5EC710xx-5EC7-4E1D-8A3B-0000000000yy}": the identifier of the section at
// that position.
std::string section_identifier(std::size_t position);

}  // namespace dravo::pptx
