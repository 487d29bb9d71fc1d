#pragma once
// The slide's timing tree (p:timing) from its flat animation list and its
// audio and video clips: a root node, one main sequence of click groups,
// one interactive sequence per trigger, one media node per clip, and the
// build list of animated text shapes.

#include <cstdint>
#include <expected>
#include <map>
#include <span>
#include <vector>

#include "model/animation/animation.hpp"
#include "pptx/timing/timing_lists.hpp"
#include "ooxml/xml/writer.hpp"

namespace dravo::pptx {

struct ParagraphSummary {
  bool has_content = false;  // a run with text, or a field
  std::uint8_t level = 0;    // outline level, 0 = first

  friend bool operator==(const ParagraphSummary&, const ParagraphSummary&) = default;
};

// What the shape tree writer wrote for one shape.
struct TimingShapeInfo {
  std::uint32_t spid = 0;  // the id of its p:cNvPr
  bool has_text_body = false;
  bool is_placeholder = false;
  std::vector<ParagraphSummary> paragraphs;

  friend bool operator==(const TimingShapeInfo&, const TimingShapeInfo&) = default;
};

// Keyed by model shape id.
using TimingShapeTable = std::map<NodeId, TimingShapeInfo>;

// Writes p:timing. Fails, writing nothing, with the id of the first
// animation whose shape or trigger shape has no entry in `shapes`. The
// media list holds the slide's clips in shape-tree order; a clip whose
// shape has no entry is left out.
std::expected<void, NodeId> write_timing(ooxml::XmlWriter& w, std::span<const Animation> animations,
                                         const TimingShapeTable& shapes, std::span<const ShapeMediaClip> media);

// The groups of paragraph indices a by-paragraph build animates together:
// paragraphs without content are skipped; level 0 makes one group, level n
// opens a group at each paragraph above level n; reversed, the groups come
// in the opposite order.
std::vector<std::vector<std::uint32_t>> text_build_groups(std::span<const ParagraphSummary> paragraphs,
                                                          std::uint8_t level, bool reverse);

// Sub-group start times add the longest span of the previous sub-group;
// the span of an animation step (active time and delay), saturating at
// 4294967295.
std::uint32_t animation_step_span(const Animation& a);

}  // namespace dravo::pptx
