#pragma once
// A slide's transition in PresentationML: p:transition, always written
// inside mc:AlternateContent (the extension kinds need their namespaces in
// the Choice, and the Fallback holds a plain form every reader knows), and
// read from either form.

#include <optional>
#include <string>
#include <string_view>

#include "ooxml/xml/element.hpp"
#include "ooxml/xml/writer.hpp"
#include "model/transition/transition.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo::pptx {

inline constexpr std::string_view kMarkupCompatibilityNs =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr std::string_view kPowerPoint2010Ns = "http://schemas.microsoft.com/office/powerpoint/2010/main";
inline constexpr std::string_view kPowerPoint2012Ns = "http://schemas.microsoft.com/office/powerpoint/2012/main";
inline constexpr std::string_view kPowerPoint2015Ns = "http://schemas.microsoft.com/office/powerpoint/2015/09/main";

// The sound of a read transition before the slide reader resolves its
// relationship: nothing, stop the previous sound, or play the part that the
// relationship `rel_id` targets.
struct TransitionSoundRef {
  enum class Kind : std::uint8_t { none, stopPrevious, play };
  Kind kind = Kind::none;
  std::string rel_id;
  bool loop = false;

  friend bool operator==(const TransitionSoundRef&, const TransitionSoundRef&) = default;
};

struct ReadTransition {
  Transition transition;  // its sound is always empty: see `sound`
  TransitionSoundRef sound;

  friend bool operator==(const ReadTransition&, const ReadTransition&) = default;
};

// The transition of a p:sld element, or none when the slide has none (or
// one that changes nothing). A kind element the model cannot hold, with no
// usable fallback, drops the transition with "pptx.transition.dropped".
// Never fails.
std::optional<ReadTransition> read_transition(const ooxml::XmlElement& sld, WarningSink& sink);

// Writes nothing when the transition changes nothing (kind none, advancing
// on click only, no sound), else one mc:AlternateContent. `sound_rel_id` is
// the relationship of a "play" sound; without it a play sound is left out.
void write_transition(ooxml::XmlWriter& w, const Transition& t, std::optional<std::string_view> sound_rel_id);

}  // namespace dravo::pptx
