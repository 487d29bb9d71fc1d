#pragma once
// Click actions of shapes and hyperlinks of text runs: the a:hlinkClick
// element, the two stages that resolve its relationship (against the part
// that holds it, then from slide part names to slide ids once every slide is
// read), and the element's writer.
//
// While a part is read, a link that still waits for its relationship is a
// url carrying a marker that no real URL can start with (a NUL character):
// "\0rid:" and the relationship id, then, for an internal slide link after
// the first stage, "\0part:" and the absolute slide part name. No marker is
// left once the driver has run the second stage.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/link/hyperlink.hpp"
#include "ooxml/package/relationships.hpp"
#include "ooxml/xml/element.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo {
struct Shape;
}

namespace dravo::pptx {

inline constexpr std::string_view kRidLinkMarker{"\0rid:", 5};
inline constexpr std::string_view kPartLinkMarker{"\0part:", 6};

// The relationship id or part name after a marker, when the link's target is
// a url that begins with that marker.
std::optional<std::string_view> pending_link_rest(const Hyperlink& link, std::string_view marker);

// An a:hlinkClick as a model link: jumps, the end of the show, custom shows,
// or a url pending on the relationship id. Actions the model cannot hold are
// dropped with their warnings; media actions, "ppaction://noaction" and links
// without a relationship id are dropped silently.
std::optional<Hyperlink> read_hlink(const ooxml::XmlElement& el, WarningSink& sink);

// Calls the visitor with every link slot of the shapes: each shape's click
// action, then the runs of its text, the slots of its group's children
// (recursively) or the runs of its table cells. Empty slots are visited too.
void for_each_hyperlink(std::vector<Shape>& shapes, const std::function<void(std::optional<Hyperlink>&)>& visitor);

// What a relationship id of the part being read points at: the last segment
// of its type ("slide", "hyperlink"), its target (external: as written;
// internal: the absolute part name) and whether it is external.
struct RidLinkTarget {
  std::string type;
  std::string target;
  bool external = false;
};
using RidLinkResolver = std::function<std::optional<RidLinkTarget>(std::string_view rid)>;

// First stage, for one slot: an external relationship gives its target as
// the url; an internal slide relationship gives the part marker and the part
// name; anything else empties the slot with its warning.
void resolve_rid_link(const RidLinkResolver& resolver, WarningSink& sink, std::optional<Hyperlink>& slot);

// Slide part names (absolute) to the ids of the slides read from them.
using SlideIdsByPart = std::unordered_map<std::string, std::uint64_t>;

// Second stage, for one slot: a pending slide part becomes a jump to that
// slide, or the slot is emptied with pptx.link.missingSlide.
void resolve_part_link(const SlideIdsByPart& slides, WarningSink& sink, std::optional<Hyperlink>& slot);

// What an a:hlinkClick carries.
struct HlinkAttrs {
  std::string rid;  // always written, also when empty
  std::optional<std::string> action;
  std::optional<std::string> tooltip;
};

// The empty a:hlinkClick with r:id, then action and tooltip when present.
void write_hlink_click(ooxml::XmlWriter& w, const HlinkAttrs& attrs);

// Relationships already added to a part, by type, a blank and target.
using RelationshipIndex = std::map<std::string, std::string, std::less<>>;

// The id of the relationship with that type and target added before, else
// the id of a new one appended to the part's list.
std::string get_or_add_relationship(ooxml::Relationships& rels, RelationshipIndex& index, std::string_view type,
                                    std::string_view target, ooxml::TargetMode mode);

}  // namespace dravo::pptx
