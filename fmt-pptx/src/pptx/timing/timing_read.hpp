#pragma once
// The slide's flat animation list from its timing tree (p:timing): the main
// sequence and the click-triggered and bookmark-triggered sequences, each
// effect node recognised by its preset numbers. What the model cannot hold
// is dropped with a "pptx.anim." warning; reading never fails.

#include <cstdint>
#include <map>
#include <vector>

#include "model/animation/animation.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo::pptx {

// The shapes of a read slide: the spid written in the file (the id of each
// shape's p:cNvPr) to the model shape id.
using SpidTable = std::map<std::uint32_t, NodeId>;

// The animations in document order, each with id 0 (the caller numbers
// them) and `shape` the model id of its target.
std::vector<Animation> read_timing(const ooxml::XmlElement& timing, const SpidTable& shapes, WarningSink& sink);

// The element itself, or for mc:AlternateContent the first element of its
// first mc:Choice that holds one, else of its mc:Fallback, else null.
const ooxml::XmlElement* resolve_alternate_content(const ooxml::XmlElement& el);

// The element children, alternate content resolved (and left out when it
// resolves to nothing).
std::vector<const ooxml::XmlElement*> element_children_resolved(const ooxml::XmlElement& el);

// The p:timing of a p:sld element: its own child, else inside one of its
// mc:AlternateContent children (the Fallback before the Choice); null when
// the slide has none.
const ooxml::XmlElement* find_slide_timing(const ooxml::XmlElement& sld);

// The root time nodes: the resolved children of p:tnLst/p:par/p:cTn/
// p:childTnLst; empty when any of them is missing.
std::vector<const ooxml::XmlElement*> timing_root_nodes(const ooxml::XmlElement& timing);

}  // namespace dravo::pptx
