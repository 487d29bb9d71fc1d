#pragma once
// Slide timing as JSON text, for the diagnostic tool and the tests: a slide
// part read into its transition, animations, media settings and warnings,
// and a JSON description of a slide's timing written as XML.

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "pptx/timing/timing_write.hpp"

namespace dravo::pptx {

// {"transition":…|null,"animations":[…],"media":{"SPID":{…}},"warnings":[…]}
// of the XML of a slide part, each spid standing for the shape id of the
// same number; "transitionSound" follows "transition" when it names a
// sound. Fails only when the XML does not parse.
std::expected<std::string, std::string> read_slide_timing_json(std::string_view slide_xml);

// What a timing description writes.
struct TimingXmlText {
  std::string transition;  // mc:AlternateContent, or empty
  std::string timing;      // p:timing, or empty without animations and clips
  // A whole slide part around them: one p:sp per shape of the table (its
  // spid as id, a text body with its paragraphs when it has one).
  std::string slide;
};

// A slide part holding one p:sp per entry of `shapes` (keyed by model shape
// id; its spid as id, a text body with its paragraphs when it has one),
// then the transition and timing XML given.
std::string one_slide_xml(const TimingShapeTable& shapes, std::string_view transition,
                          std::string_view timing);

// The bytes of a package holding the presentation part and one slide part
// with that XML.
std::expected<Bytes, std::string> one_slide_package(std::string_view slide_xml);

// Why a description was not written: its JSON is wrong, or an animation
// names a shape (or trigger shape) missing from the shape table.
struct TimingWriteFault {
  std::string message;
  bool missing_shape = false;
  std::uint64_t animation = 0;
};

// {"transition"?, "soundRelId"?, "animations"?: [Animation…],
//  "shapes"?: [{"id", "spid", "hasTextBody"?, "isPlaceholder"?,
//               "paragraphs"?: [{"hasContent", "level"?}…]}…],
//  "media"?: [{"shape", "clip": MediaClip}…]}
std::expected<TimingXmlText, TimingWriteFault> write_timing_from_json(std::string_view json);

}  // namespace dravo::pptx
