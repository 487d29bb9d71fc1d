#pragma once
// The patch records that edit commands lay over model records: every
// member optional, an absent member leaving its target alone. Members whose
// target may be unset have a third state, cleared, which unsets it.
// Reading them from JSON belongs to the edit commands; applying them is in
// apply_patch.hpp.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/animation/animation.hpp"
#include "model/clip/media_clip.hpp"
#include "model/connector/connector.hpp"
#include "model/enums/motion.hpp"
#include "model/enums/text.hpp"
#include "model/fill/fill.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "model/outline/line.hpp"
#include "model/picture/picture_props.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/transform/transform.hpp"

namespace dravo {

// A member with three states: not given (nullopt), cleared (holding
// nullopt) and set (holding a value).
template <class T>
using Clearable = std::optional<std::optional<T>>;

template <class T>
constexpr Clearable<T> cleared() {
  return Clearable<T>{std::in_place, std::nullopt};
}

struct TextParagraphPatch {
  Clearable<Alignment> alignment;
  std::optional<std::uint8_t> level;  // capped at 8 when applied
  Clearable<Bullet> bullet;
  Clearable<TextSpacing> spacing_before;
  Clearable<TextSpacing> spacing_after;
  Clearable<TextSpacing> line_spacing;

  friend bool operator==(const TextParagraphPatch&, const TextParagraphPatch&) = default;
};

// A master or layout placeholder and the text style level it stands for;
// laid over by the placeholder command itself.
struct PlaceholderPatch {
  std::optional<Transform> transform;
  std::optional<BodyProps> body;
  std::optional<RunProperties> run;
  std::optional<TextParagraphPatch> paragraph;
  std::optional<std::uint8_t> level;
  std::optional<std::int64_t> margin_left;
  std::optional<std::int64_t> indent;

  friend bool operator==(const PlaceholderPatch&, const PlaceholderPatch&) = default;
};

struct TableCellPatch {
  Clearable<Fill> fill;
  Clearable<Line> left;
  Clearable<Line> right;
  Clearable<Line> top;
  Clearable<Line> bottom;
  Clearable<Line> diag_down;
  Clearable<Line> diag_up;
  std::optional<TextVert> vert;
  std::optional<TextAnchor> anchor;
  std::optional<Insets> margins;

  friend bool operator==(const TableCellPatch&, const TableCellPatch&) = default;
};

struct ConnectorPatch {
  std::optional<ConnectorKind> kind;
  std::optional<std::uint8_t> bends;  // 0 becomes 1, above 4 becomes 4
  Clearable<Attach> start;            // cleared: the end comes loose
  Clearable<Attach> end;
  std::optional<ArrowEnd> head;
  std::optional<ArrowEnd> tail;
  std::optional<std::map<std::string, std::int64_t>> adjust;  // replaces the whole map

  friend bool operator==(const ConnectorPatch&, const ConnectorPatch&) = default;
};

struct PicturePatch {
  std::optional<Crop> crop;
  std::optional<double> brightness;  // clamped to -1..1
  std::optional<double> contrast;    // clamped to -1..1
  std::optional<Recolor> recolor;
  std::optional<double> transparency;  // clamped to 0..1
  Clearable<Preset> geometry;
  Clearable<Shadow> shadow;

  friend bool operator==(const PicturePatch&, const PicturePatch&) = default;
};

struct MediaPatch {
  std::optional<MediaStart> start;
  std::optional<bool> loop;
  std::optional<bool> hide_when_not_playing;
  std::optional<std::uint32_t> volume;  // capped at full volume
  std::optional<bool> muted;
  std::optional<bool> play_across_slides;
  std::optional<bool> rewind;
  std::optional<std::uint32_t> trim_start_ms;
  std::optional<std::uint32_t> trim_end_ms;
  std::optional<std::uint32_t> fade_in_ms;
  std::optional<std::uint32_t> fade_out_ms;
  std::optional<std::vector<Bookmark>> bookmarks;  // the whole new list

  friend bool operator==(const MediaPatch&, const MediaPatch&) = default;
};

struct AnimationPatch {
  std::optional<AnimationKind> kind;
  std::optional<AnimationEffect> effect;
  std::optional<AnimationTrigger> trigger;
  std::optional<std::uint32_t> duration_ms;
  std::optional<std::uint32_t> delay_ms;
  Clearable<EffectDirection> direction;
  Clearable<std::int32_t> amount;
  Clearable<std::string> color;
  Clearable<std::string> path;
  std::optional<bool> auto_reverse;
  Clearable<Repeat> repeat;
  std::optional<bool> rewind;
  Clearable<TextBuild> build;
  Clearable<Iterate> iterate;
  Clearable<StartOn> start_on;

  friend bool operator==(const AnimationPatch&, const AnimationPatch&) = default;
};

}  // namespace dravo
