#pragma once
// The geometry of an auto shape or a picture's clipping outline: one of the
// 177 DrawingML preset shape kinds (named by their shape-type tokens) or a
// free-form geometry carrying its own paths. Also the three connector kinds.
//
// The enumeration's order is fixed: it is the order of the preset definition
// table (which leaves out `line` and `custom`) and of every name list shown
// to users of the JSON form.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "coremodel/geometry/path.hpp"

namespace dravo {

// Index 0 to 176: the preset kinds; 177: the free-form geometry.
enum class PresetKind : std::uint8_t {
  rect = 0,
  roundRect,
  snip1Rect,
  snip2SameRect,
  round1Rect,
  round2SameRect,
  ellipse,
  triangle,
  rtTriangle,
  diamond,
  pentagon,
  hexagon,
  octagon,
  parallelogram,
  trapezoid,
  heart,
  cloud,
  rightArrow,
  leftArrow,
  upArrow,
  downArrow,
  leftRightArrow,
  upDownArrow,
  chevron,
  homePlate,
  star4,
  star5,
  star6,
  star8,
  wedgeRectCallout,
  wedgeRoundRectCallout,
  wedgeEllipseCallout,
  flowChartProcess,
  flowChartDecision,
  flowChartTerminator,
  flowChartDocument,
  flowChartConnector,
  flowChartInputOutput,
  line,
  actionButtonBlank,
  actionButtonHome,
  actionButtonHelp,
  actionButtonInformation,
  actionButtonBackPrevious,
  actionButtonForwardNext,
  actionButtonBeginning,
  actionButtonEnd,
  actionButtonReturn,
  actionButtonDocument,
  actionButtonSound,
  actionButtonMovie,
  bentArrow,
  uturnArrow,
  leftRightUpArrow,
  quadArrow,
  ribbon,
  ribbon2,
  wave,
  doubleWave,
  plus,
  mathPlus,
  mathMinus,
  mathMultiply,
  mathDivide,
  mathEqual,
  mathNotEqual,
  frame,
  halfFrame,
  corner,
  diagStripe,
  chord,
  teardrop,
  pie,
  blockArc,
  donut,
  noSmoking,
  foldedCorner,
  bevel,
  cube,
  can,
  lightningBolt,
  sun,
  moon,
  smileyFace,
  cloudCallout,
  borderCallout1,
  borderCallout2,
  flowChartAlternateProcess,
  flowChartPredefinedProcess,
  flowChartInternalStorage,
  flowChartMultidocument,
  flowChartPreparation,
  flowChartManualInput,
  flowChartManualOperation,
  flowChartOffpageConnector,
  flowChartPunchedCard,
  flowChartPunchedTape,
  flowChartSummingJunction,
  flowChartOr,
  flowChartCollate,
  flowChartSort,
  flowChartExtract,
  flowChartMerge,
  flowChartOnlineStorage,
  flowChartDelay,
  flowChartMagneticTape,
  flowChartMagneticDisk,
  flowChartMagneticDrum,
  flowChartDisplay,
  flowChartOfflineStorage,
  snip2DiagRect,
  snipRoundRect,
  round2DiagRect,
  heptagon,
  decagon,
  dodecagon,
  plaque,
  arc,
  bracketPair,
  bracePair,
  leftBracket,
  rightBracket,
  leftBrace,
  rightBrace,
  leftUpArrow,
  bentUpArrow,
  curvedRightArrow,
  curvedLeftArrow,
  curvedUpArrow,
  curvedDownArrow,
  stripedRightArrow,
  notchedRightArrow,
  rightArrowCallout,
  downArrowCallout,
  leftArrowCallout,
  upArrowCallout,
  leftRightArrowCallout,
  upDownArrowCallout,
  quadArrowCallout,
  circularArrow,
  irregularSeal1,
  irregularSeal2,
  star7,
  star10,
  star12,
  star16,
  star24,
  star32,
  ellipseRibbon,
  ellipseRibbon2,
  verticalScroll,
  horizontalScroll,
  borderCallout3,
  accentCallout1,
  accentCallout2,
  accentCallout3,
  callout1,
  callout2,
  callout3,
  accentBorderCallout1,
  accentBorderCallout2,
  accentBorderCallout3,
  leftCircularArrow,
  leftRightCircularArrow,
  leftRightRibbon,
  nonIsoscelesTrapezoid,
  pieWedge,
  funnel,
  gear6,
  gear9,
  swooshArrow,
  cornerTabs,
  plaqueTabs,
  squareTabs,
  chartPlus,
  chartStar,
  chartX,
  custom
};

inline constexpr std::size_t kPresetKindCount = 178;

struct PresetInfo {
  std::string_view token;    // the DrawingML shape-type token, also the JSON name
  std::string_view display;  // the human name, source of default shape names
};

// Token and display name of every kind, indexed by PresetKind.
// (The table generator reads the token order from this list.)
inline constexpr std::array<PresetInfo, kPresetKindCount> kPresetInfos = {
    PresetInfo{"rect", "Rectangle"},
    PresetInfo{"roundRect", "Rounded Rectangle"},
    PresetInfo{"snip1Rect", "Snip Single Corner Rectangle"},
    PresetInfo{"snip2SameRect", "Snip Same Side Corner Rectangle"},
    PresetInfo{"round1Rect", "Round Single Corner Rectangle"},
    PresetInfo{"round2SameRect", "Round Same Side Corner Rectangle"},
    PresetInfo{"ellipse", "Oval"},
    PresetInfo{"triangle", "Isosceles Triangle"},
    PresetInfo{"rtTriangle", "Right Triangle"},
    PresetInfo{"diamond", "Diamond"},
    PresetInfo{"pentagon", "Regular Pentagon"},
    PresetInfo{"hexagon", "Hexagon"},
    PresetInfo{"octagon", "Octagon"},
    PresetInfo{"parallelogram", "Parallelogram"},
    PresetInfo{"trapezoid", "Trapezoid"},
    PresetInfo{"heart", "Heart"},
    PresetInfo{"cloud", "Cloud"},
    PresetInfo{"rightArrow", "Right Arrow"},
    PresetInfo{"leftArrow", "Left Arrow"},
    PresetInfo{"upArrow", "Up Arrow"},
    PresetInfo{"downArrow", "Down Arrow"},
    PresetInfo{"leftRightArrow", "Left-Right Arrow"},
    PresetInfo{"upDownArrow", "Up-Down Arrow"},
    PresetInfo{"chevron", "Chevron"},
    PresetInfo{"homePlate", "Pentagon"},
    PresetInfo{"star4", "4-Point Star"},
    PresetInfo{"star5", "5-Point Star"},
    PresetInfo{"star6", "6-Point Star"},
    PresetInfo{"star8", "8-Point Star"},
    PresetInfo{"wedgeRectCallout", "Rectangular Callout"},
    PresetInfo{"wedgeRoundRectCallout", "Rounded Rectangular Callout"},
    PresetInfo{"wedgeEllipseCallout", "Oval Callout"},
    PresetInfo{"flowChartProcess", "Flowchart: Process"},
    PresetInfo{"flowChartDecision", "Flowchart: Decision"},
    PresetInfo{"flowChartTerminator", "Flowchart: Terminator"},
    PresetInfo{"flowChartDocument", "Flowchart: Document"},
    PresetInfo{"flowChartConnector", "Flowchart: Connector"},
    PresetInfo{"flowChartInputOutput", "Flowchart: Data"},
    PresetInfo{"line", "Straight Connector"},
    PresetInfo{"actionButtonBlank", "Action Button: Blank"},
    PresetInfo{"actionButtonHome", "Action Button: Go Home"},
    PresetInfo{"actionButtonHelp", "Action Button: Help"},
    PresetInfo{"actionButtonInformation", "Action Button: Get Information"},
    PresetInfo{"actionButtonBackPrevious", "Action Button: Go Back or Previous"},
    PresetInfo{"actionButtonForwardNext", "Action Button: Go Forward or Next"},
    PresetInfo{"actionButtonBeginning", "Action Button: Go to Beginning"},
    PresetInfo{"actionButtonEnd", "Action Button: Go to End"},
    PresetInfo{"actionButtonReturn", "Action Button: Return"},
    PresetInfo{"actionButtonDocument", "Action Button: Document"},
    PresetInfo{"actionButtonSound", "Action Button: Sound"},
    PresetInfo{"actionButtonMovie", "Action Button: Video"},
    PresetInfo{"bentArrow", "Bent Arrow"},
    PresetInfo{"uturnArrow", "U-Turn Arrow"},
    PresetInfo{"leftRightUpArrow", "Left-Right-Up Arrow"},
    PresetInfo{"quadArrow", "Quad Arrow"},
    PresetInfo{"ribbon", "Down Ribbon"},
    PresetInfo{"ribbon2", "Up Ribbon"},
    PresetInfo{"wave", "Wave"},
    PresetInfo{"doubleWave", "Double Wave"},
    PresetInfo{"plus", "Cross"},
    PresetInfo{"mathPlus", "Plus"},
    PresetInfo{"mathMinus", "Minus"},
    PresetInfo{"mathMultiply", "Multiply"},
    PresetInfo{"mathDivide", "Division"},
    PresetInfo{"mathEqual", "Equal"},
    PresetInfo{"mathNotEqual", "Not Equal"},
    PresetInfo{"frame", "Frame"},
    PresetInfo{"halfFrame", "Half Frame"},
    PresetInfo{"corner", "L-Shape"},
    PresetInfo{"diagStripe", "Diagonal Stripe"},
    PresetInfo{"chord", "Chord"},
    PresetInfo{"teardrop", "Teardrop"},
    PresetInfo{"pie", "Pie"},
    PresetInfo{"blockArc", "Block Arc"},
    PresetInfo{"donut", "Donut"},
    PresetInfo{"noSmoking", "\"No\" Symbol"},
    PresetInfo{"foldedCorner", "Folded Corner"},
    PresetInfo{"bevel", "Bevel"},
    PresetInfo{"cube", "Cube"},
    PresetInfo{"can", "Can"},
    PresetInfo{"lightningBolt", "Lightning Bolt"},
    PresetInfo{"sun", "Sun"},
    PresetInfo{"moon", "Moon"},
    PresetInfo{"smileyFace", "Smiley Face"},
    PresetInfo{"cloudCallout", "Cloud Callout"},
    PresetInfo{"borderCallout1", "Line Callout 1"},
    PresetInfo{"borderCallout2", "Line Callout 2"},
    PresetInfo{"flowChartAlternateProcess", "Flowchart: Alternate Process"},
    PresetInfo{"flowChartPredefinedProcess", "Flowchart: Predefined Process"},
    PresetInfo{"flowChartInternalStorage", "Flowchart: Internal Storage"},
    PresetInfo{"flowChartMultidocument", "Flowchart: Multidocument"},
    PresetInfo{"flowChartPreparation", "Flowchart: Preparation"},
    PresetInfo{"flowChartManualInput", "Flowchart: Manual Input"},
    PresetInfo{"flowChartManualOperation", "Flowchart: Manual Operation"},
    PresetInfo{"flowChartOffpageConnector", "Flowchart: Off-page Connector"},
    PresetInfo{"flowChartPunchedCard", "Flowchart: Card"},
    PresetInfo{"flowChartPunchedTape", "Flowchart: Punched Tape"},
    PresetInfo{"flowChartSummingJunction", "Flowchart: Summing Junction"},
    PresetInfo{"flowChartOr", "Flowchart: Or"},
    PresetInfo{"flowChartCollate", "Flowchart: Collate"},
    PresetInfo{"flowChartSort", "Flowchart: Sort"},
    PresetInfo{"flowChartExtract", "Flowchart: Extract"},
    PresetInfo{"flowChartMerge", "Flowchart: Merge"},
    PresetInfo{"flowChartOnlineStorage", "Flowchart: Stored Data"},
    PresetInfo{"flowChartDelay", "Flowchart: Delay"},
    PresetInfo{"flowChartMagneticTape", "Flowchart: Sequential Access Storage"},
    PresetInfo{"flowChartMagneticDisk", "Flowchart: Magnetic Disk"},
    PresetInfo{"flowChartMagneticDrum", "Flowchart: Direct Access Storage"},
    PresetInfo{"flowChartDisplay", "Flowchart: Display"},
    PresetInfo{"flowChartOfflineStorage", "Flowchart: Offline Storage"},
    PresetInfo{"snip2DiagRect", "Snip Diagonal Corner Rectangle"},
    PresetInfo{"snipRoundRect", "Snip and Round Single Corner Rectangle"},
    PresetInfo{"round2DiagRect", "Round Diagonal Corner Rectangle"},
    PresetInfo{"heptagon", "Heptagon"},
    PresetInfo{"decagon", "Decagon"},
    PresetInfo{"dodecagon", "Dodecagon"},
    PresetInfo{"plaque", "Plaque"},
    PresetInfo{"arc", "Arc"},
    PresetInfo{"bracketPair", "Double Bracket"},
    PresetInfo{"bracePair", "Double Brace"},
    PresetInfo{"leftBracket", "Left Bracket"},
    PresetInfo{"rightBracket", "Right Bracket"},
    PresetInfo{"leftBrace", "Left Brace"},
    PresetInfo{"rightBrace", "Right Brace"},
    PresetInfo{"leftUpArrow", "Left-Up Arrow"},
    PresetInfo{"bentUpArrow", "Bent-Up Arrow"},
    PresetInfo{"curvedRightArrow", "Curved Right Arrow"},
    PresetInfo{"curvedLeftArrow", "Curved Left Arrow"},
    PresetInfo{"curvedUpArrow", "Curved Up Arrow"},
    PresetInfo{"curvedDownArrow", "Curved Down Arrow"},
    PresetInfo{"stripedRightArrow", "Striped Right Arrow"},
    PresetInfo{"notchedRightArrow", "Notched Right Arrow"},
    PresetInfo{"rightArrowCallout", "Right Arrow Callout"},
    PresetInfo{"downArrowCallout", "Down Arrow Callout"},
    PresetInfo{"leftArrowCallout", "Left Arrow Callout"},
    PresetInfo{"upArrowCallout", "Up Arrow Callout"},
    PresetInfo{"leftRightArrowCallout", "Left-Right Arrow Callout"},
    PresetInfo{"upDownArrowCallout", "Up-Down Arrow Callout"},
    PresetInfo{"quadArrowCallout", "Quad Arrow Callout"},
    PresetInfo{"circularArrow", "Circular Arrow"},
    PresetInfo{"irregularSeal1", "Explosion 1"},
    PresetInfo{"irregularSeal2", "Explosion 2"},
    PresetInfo{"star7", "7-Point Star"},
    PresetInfo{"star10", "10-Point Star"},
    PresetInfo{"star12", "12-Point Star"},
    PresetInfo{"star16", "16-Point Star"},
    PresetInfo{"star24", "24-Point Star"},
    PresetInfo{"star32", "32-Point Star"},
    PresetInfo{"ellipseRibbon", "Curved Down Ribbon"},
    PresetInfo{"ellipseRibbon2", "Curved Up Ribbon"},
    PresetInfo{"verticalScroll", "Vertical Scroll"},
    PresetInfo{"horizontalScroll", "Horizontal Scroll"},
    PresetInfo{"borderCallout3", "Line Callout 3"},
    PresetInfo{"accentCallout1", "Line Callout 1 (Accent Bar)"},
    PresetInfo{"accentCallout2", "Line Callout 2 (Accent Bar)"},
    PresetInfo{"accentCallout3", "Line Callout 3 (Accent Bar)"},
    PresetInfo{"callout1", "Line Callout 1 (No Border)"},
    PresetInfo{"callout2", "Line Callout 2 (No Border)"},
    PresetInfo{"callout3", "Line Callout 3 (No Border)"},
    PresetInfo{"accentBorderCallout1", "Line Callout 1 (Border and Accent Bar)"},
    PresetInfo{"accentBorderCallout2", "Line Callout 2 (Border and Accent Bar)"},
    PresetInfo{"accentBorderCallout3", "Line Callout 3 (Border and Accent Bar)"},
    PresetInfo{"leftCircularArrow", "Left Circular Arrow"},
    PresetInfo{"leftRightCircularArrow", "Left-Right Circular Arrow"},
    PresetInfo{"leftRightRibbon", "Left-Right Ribbon"},
    PresetInfo{"nonIsoscelesTrapezoid", "Non-isosceles Trapezoid"},
    PresetInfo{"pieWedge", "Pie Wedge"},
    PresetInfo{"funnel", "Funnel"},
    PresetInfo{"gear6", "Gear 6"},
    PresetInfo{"gear9", "Gear 9"},
    PresetInfo{"swooshArrow", "Swoosh Arrow"},
    PresetInfo{"cornerTabs", "Corner Tabs"},
    PresetInfo{"plaqueTabs", "Plaque Tabs"},
    PresetInfo{"squareTabs", "Square Tabs"},
    PresetInfo{"chartPlus", "Chart Plus"},
    PresetInfo{"chartStar", "Chart Star"},
    PresetInfo{"chartX", "Chart X"},
    PresetInfo{"custom", "Freeform"},
};

inline constexpr std::string_view preset_kind_token(PresetKind k) {
  return kPresetInfos[static_cast<std::size_t>(k)].token;
}
inline constexpr std::string_view preset_kind_display_name(PresetKind k) {
  return kPresetInfos[static_cast<std::size_t>(k)].display;
}

// Exact token match over all 178 tokens, "custom" included (the JSON names).
std::optional<PresetKind> preset_kind_from_str(std::string_view token);

// A shape's geometry: a preset kind, or `custom` with its own paths
// (`paths` is empty and unused for every other kind).
struct Preset {
  PresetKind kind = PresetKind::rect;
  std::vector<GeomPath> paths;

  Preset() = default;
  Preset(PresetKind k) : kind(k) {}  // NOLINT: implicit by design
  static Preset custom(std::vector<GeomPath> p) {
    Preset g(PresetKind::custom);
    g.paths = std::move(p);
    return g;
  }
  bool is_custom() const { return kind == PresetKind::custom; }

  friend bool operator==(const Preset&, const Preset&) = default;
};

// The kind's token; "custom" for the free-form geometry.
inline std::string_view preset_name(const Preset& p) { return preset_kind_token(p.kind); }
// The kind's display name; "Freeform" for the free-form geometry.
inline std::string_view preset_display_name(const Preset& p) { return preset_kind_display_name(p.kind); }

// A DrawingML `prst` value to a kind: "straightConnector1" gives `line`, any
// of the 177 preset tokens its kind; "custom", the bent and curved connector
// names and any other text give none.
std::optional<PresetKind> preset_from_name(std::string_view name);

// Connectors are a shape kind of their own; their DrawingML preset names are
// formed from the kind and a bend count (see geometry/connector.hpp).
enum class ConnectorKind : std::uint8_t { straight, elbow, curved };

inline constexpr std::array<std::string_view, 3> kConnectorKindNames = {"straight", "elbow", "curved"};

inline constexpr std::string_view connector_kind_name(ConnectorKind k) {
  return kConnectorKindNames[static_cast<std::size_t>(k)];
}
// Exact name match ("straight", "elbow", "curved"); none for anything else.
std::optional<ConnectorKind> connector_kind_from_str(std::string_view name);

}  // namespace dravo
