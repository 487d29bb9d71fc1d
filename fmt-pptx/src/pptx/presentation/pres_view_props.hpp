#pragma once
// The slide-show settings part (presProps.xml, p:presentationPr) and the
// view settings part (viewProps.xml, p:viewPr), both directions. Readers
// never fail: a missing or malformed value gives its default. Writers give
// the part's bytes, declaration included.
//
// The view part carries an extension of this application's own for what
// the standard elements cannot hold: grid and ruler visibility, smart
// guides, the reading view and the guide colours.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/xml/element.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/view_props.hpp"

namespace dravo::pptx {

inline constexpr std::string_view kMediaControlsExtUri = "{2FDB2607-1784-4EEB-B798-7EB5836EED8A}";
inline constexpr std::string_view kDravoViewExtUri = "{6F1B7E4C-2A35-4C8E-9D3B-5E2A7C1D4F90}";
inline constexpr std::string_view kDravoViewNamespace = "urn:corvane:dravo:view";

// The zoom percentage of a view element's scale/sx: (n * 100 + d / 2) / d
// for d > 0, clamped to 10..400. None when the element is absent, a step is
// missing or unparsable, or d <= 0.
std::optional<std::uint32_t> view_zoom_from_scale(const ooxml::XmlElement* view);

ShowSettings read_pres_props(const ooxml::XmlElement& presentation_pr);
Bytes write_pres_props(const ShowSettings& settings);

// The notes guides are not part of this part: they stay empty here.
ViewProps read_view_props(const ooxml::XmlElement& view_pr);
Bytes write_view_props(const ViewProps& view);

}  // namespace dravo::pptx
