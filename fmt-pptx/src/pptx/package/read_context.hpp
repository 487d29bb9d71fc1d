#pragma once
// What every part reader of one PPTX read shares: the reading context that
// carries the read's state from part to part, the set of parts consumed,
// the lookups that lead from one part to another (by relationship type, by
// an element's relationship id, or as a link target), and the shape-level
// services the slide, master and shape readers run after a tree is read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/design/placeholder_def.hpp"
#include "model/ids/node_id.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/xml/element.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/warnings/warnings.hpp"
#include "model/shape/shape.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo::pptx {

// Part names, two names that differ only in ASCII letter case being one.
using VisitedParts = std::set<std::string, ooxml::IgnoreAsciiCaseLess>;

// Inserts the name; true when an equal name was already there (the given
// one is then dropped), false when it was inserted.
bool part_set_insert(VisitedParts& set, std::string name);

struct LayoutKindHash {
  std::size_t operator()(const LayoutKind& kind) const;
};

// A layout read so far: the design it belongs to (none: the current one)
// and its kind.
struct ReadLayout {
  std::optional<std::uint32_t> design_id;
  LayoutKind kind;
};

// One read's state, passed by reference from part reader to part reader.
// The package is the reader's own: media parts are moved out of it into the
// presentation's store (their names stay, their bytes are then empty), so a
// media part is found again through `media_by_part`. The three hash members
// are lookups only; nothing is ever written in their order.
struct ReadContext {
  std::optional<std::string> default_table_style;  // "def" of the table style list
  std::optional<std::uint32_t> design_id;           // while a further master is read
  ooxml::Package& package;
  Presentation& presentation;
  WarningSink& warnings;
  std::unordered_map<std::string, MediaId> media_by_part{};
  std::unordered_map<std::string, ReadLayout> layout_part_map{};
  std::unordered_set<LayoutKind, LayoutKindHash> added_layout_kinds{};
  VisitedParts& visited;
  // The bytes of the pictures copied into charts so far: a chart holds its
  // pictures itself, and many frames may show one chart part.
  std::uint64_t chart_picture_bytes = 0;
};

// The picture bytes the charts of one read may copy together; pictures
// beyond them are dropped with the chart's note.
inline constexpr std::uint64_t kChartPictureBytesPerRead = std::uint64_t{256} << 20;

// The part named by the first internal relationship of the source part whose
// type ends in "/" + `type_name` (compared exactly; transitional and strict
// types alike) and whose target resolves; none otherwise. Whether the
// package holds that part is not looked at.
std::optional<ooxml::PartName> find_related_part(const ooxml::Package& pkg, std::string_view source,
                                                 std::string_view type_name);

// The root element of that related part; none when the relationship or the
// part is missing or the part is not well-formed. Raises nothing and does
// not mark the part visited.
std::optional<ooxml::XmlElement> read_related_xml(const ooxml::Package& pkg, std::string_view source,
                                                  std::string_view type_name);

// The part named through the first attribute called "id" (id or r:id) that
// names an internal relationship of the source part with a resolvable target.
std::optional<ooxml::PartName> rid_target_part(const ooxml::Package& pkg, std::string_view source,
                                               std::span<const ooxml::XmlAttribute> attrs);

// The master parts of the sldMasterIdLst children, in document order; those
// that name no part are skipped.
std::vector<ooxml::PartName> collect_master_parts(const ooxml::Package& pkg, std::string_view main_part,
                                                  const ooxml::XmlElement& master_id_list);

// What a relationship id leads to as a link: the type after its last "/",
// the target (as written when external, else the resolved part name). None
// for an unknown id or an unresolvable internal target.
std::optional<RidLinkTarget> rid_link_target(const ooxml::Relationships* rels, std::string_view source,
                                             std::string_view rid);

// A resolver over the source part's relationships, for resolve_rid_link; it
// borrows the package and may be called any number of times.
RidLinkResolver rid_link_resolver(const ooxml::Package& pkg, std::string source);

// The alternative text of a shape element: the non-empty "descr" of the
// cNvPr of its first "nv…" child element.
std::optional<std::string> read_shape_descr(const ooxml::XmlElement& shape);

// File shape ids (cNvPr ids) to the model ids the shapes were given.
using ShapeIdMap = std::map<std::uint32_t, NodeId>;

// Maps every connector end (into groups) through the map; an end whose
// shape the map lacks is detached. True when any end was detached.
bool remap_connector_attachments(std::vector<Shape>& shapes, const ShapeIdMap& ids);

// Gives placeholder shapes without an index the index of the placeholder
// definition of their kind, when that is not 0 and no other shape uses it
// yet; the first shape in tree order wins.
void complete_placeholder_indices(std::vector<Shape>& shapes, std::span<const PlaceholderDef> placeholders);

// The sectionLst of the section extension of an extLst, or none.
const ooxml::XmlElement* find_sections_ext(const ooxml::XmlElement* ext_list);

// The next child element named "sldId" (resp. "sld") at or after `pos`,
// which is advanced past it; none for an absent element.
const ooxml::XmlElement* next_sld_id_child(const ooxml::XmlElement* el, std::size_t& pos);
const ooxml::XmlElement* next_sld_child(const ooxml::XmlElement* el, std::size_t& pos);

}  // namespace dravo::pptx
