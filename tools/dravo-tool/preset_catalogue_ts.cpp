// The page's preset catalogue as TypeScript (dravo-tool ts-types
// --preset-catalogue): every named preset token with its default adjust
// values and display name, straight from the native preset table, and the
// shape gallery's groups and the presets outside them. The gallery is listed
// here so that every preset it names is checked against the table when the
// file is written.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"
#include "io.hpp"
#include "json/json.hpp"

namespace dravo::tool {

namespace {

// The views point at string literals, so copies of a group, or of its views, stay valid after the
// vector holding them is gone.
struct GalleryGroup {
  std::string_view id;
  std::vector<std::string_view> tools;
};

// Tools that are not preset tokens: the connector tools ("line" is also a
// token), the text box and the two freehand modes.
constexpr std::array<std::string_view, 9> kOtherTools = {
    "lineArrow", "lineDoubleArrow", "elbow", "elbowArrow", "curved", "curvedArrow", "textBox", "freeform", "scribble"};

// Both the order of the groups and the order of tools inside each one carry through to the written
// file unchanged. A tool may stand in one group only, and a preset added to the native table has
// to be placed either here or in kExtraPresets, or preset_catalogue_ts stops with an error.
std::vector<GalleryGroup> gallery_groups() {
  return {
      {"lines", {"line", "lineArrow", "lineDoubleArrow", "elbow", "elbowArrow", "curved", "curvedArrow", "freeform",
                 "scribble"}},
      {"rectangles", {"rect", "roundRect", "snip1Rect", "snip2SameRect", "snip2DiagRect", "snipRoundRect",
                      "round1Rect", "round2SameRect", "round2DiagRect"}},
      {"basic", {"textBox", "ellipse", "triangle", "rtTriangle", "parallelogram", "trapezoid", "diamond", "pentagon",
                 "hexagon", "heptagon", "octagon", "decagon", "dodecagon", "pie", "chord", "teardrop", "frame",
                 "halfFrame", "corner", "diagStripe", "plus", "plaque", "can", "cube", "bevel", "donut", "noSmoking",
                 "blockArc", "foldedCorner", "smileyFace", "heart", "lightningBolt", "sun", "moon", "cloud", "arc",
                 "bracketPair", "bracePair", "leftBracket", "rightBracket", "leftBrace", "rightBrace"}},
      {"arrows", {"rightArrow", "leftArrow", "upArrow", "downArrow", "leftRightArrow", "upDownArrow", "quadArrow",
                  "leftRightUpArrow", "bentArrow", "uturnArrow", "leftUpArrow", "bentUpArrow", "curvedRightArrow",
                  "curvedLeftArrow", "curvedUpArrow", "curvedDownArrow", "stripedRightArrow", "notchedRightArrow",
                  "homePlate", "chevron", "rightArrowCallout", "downArrowCallout", "leftArrowCallout",
                  "upArrowCallout", "leftRightArrowCallout", "upDownArrowCallout", "quadArrowCallout",
                  "circularArrow"}},
      {"equation", {"mathPlus", "mathMinus", "mathMultiply", "mathDivide", "mathEqual", "mathNotEqual"}},
      {"flowchart", {"flowChartProcess", "flowChartAlternateProcess", "flowChartDecision", "flowChartInputOutput",
                     "flowChartPredefinedProcess", "flowChartInternalStorage", "flowChartDocument",
                     "flowChartMultidocument", "flowChartTerminator", "flowChartPreparation", "flowChartManualInput",
                     "flowChartManualOperation", "flowChartConnector", "flowChartOffpageConnector",
                     "flowChartPunchedCard", "flowChartPunchedTape", "flowChartSummingJunction", "flowChartOr",
                     "flowChartCollate", "flowChartSort", "flowChartExtract", "flowChartMerge",
                     "flowChartOnlineStorage", "flowChartDelay", "flowChartMagneticTape", "flowChartMagneticDisk",
                     "flowChartMagneticDrum", "flowChartDisplay", "flowChartOfflineStorage"}},
      {"stars", {"irregularSeal1", "irregularSeal2", "star4", "star5", "star6", "star7", "star8", "star10", "star12",
                 "star16", "star24", "star32", "ribbon2", "ribbon", "ellipseRibbon2", "ellipseRibbon",
                 "verticalScroll", "horizontalScroll", "wave", "doubleWave"}},
      {"callouts", {"wedgeRectCallout", "wedgeRoundRectCallout", "wedgeEllipseCallout", "cloudCallout",
                    "borderCallout1", "borderCallout2", "borderCallout3", "accentCallout1", "accentCallout2",
                    "accentCallout3", "callout1", "callout2", "callout3", "accentBorderCallout1",
                    "accentBorderCallout2", "accentBorderCallout3"}},
      {"actionButtons", {"actionButtonBackPrevious", "actionButtonForwardNext", "actionButtonBeginning",
                         "actionButtonEnd", "actionButtonHome", "actionButtonInformation", "actionButtonReturn",
                         "actionButtonMovie", "actionButtonDocument", "actionButtonSound", "actionButtonHelp",
                         "actionButtonBlank"}},
  };
}

// Insertable presets that no gallery group shows.
constexpr std::array<std::string_view, 15> kExtraPresets = {
    "leftCircularArrow", "leftRightCircularArrow", "leftRightRibbon", "nonIsoscelesTrapezoid", "pieWedge",
    "funnel", "gear6", "gear9", "swooshArrow", "cornerTabs", "plaqueTabs", "squareTabs", "chartPlus", "chartStar",
    "chartX"};

// True when the token maps to a kind other than custom. The custom kind has a token in the lookup
// too, so testing the lookup alone would let it into the catalogue. Callers rely on a true result
// to dereference preset_kind_from_str for the same token.
bool is_named_preset(std::string_view token) {
  auto kind = preset_kind_from_str(token);
  return kind && *kind != PresetKind::custom;
}

// Writes a TypeScript array literal on one line, with each item quoted by the JSON writer: rect
// and pie give ["rect", "pie"], and an empty range gives []. The parameter is generic so that the
// groups' vectors and the fixed array of extra presets can share it.
std::string string_list(const auto& items) {
  std::string out = "[";
  bool first = true;
  for (std::string_view s : items) {
    out += first ? "" : ", ";
    first = false;
    out += json::to_json(std::string(s));
  }
  return out + "]";
}

}  // namespace

int preset_catalogue_ts() {
  // Check the gallery against the table: every tool is a preset token or one
  // of the other tools, each appears once, and together with the extra
  // presets the gallery offers every named preset.
  std::set<std::string_view> seen;
  // Problems are gathered rather than returned one at a time, so a single run names every
  // mismatch. Each piece starts with a space and ends with a semicolon, which lets them be joined
  // straight after the colon of the error message.
  std::string problems;
  // Checks one tool and records it in seen. The two tests are independent: an unknown name listed
  // twice is reported as unknown both times and as listed twice once. Because seen is shared by
  // all calls, a repeat is caught across groups and between a group and the extra presets, not
  // just within one list.
  auto note = [&](std::string_view tool) {
    bool known = is_named_preset(tool) || std::ranges::find(kOtherTools, tool) != kOtherTools.end();
    if (!known) problems += " unknown tool " + std::string(tool) + ";";
    if (!seen.insert(tool).second) problems += " " + std::string(tool) + " listed twice;";
  };
  // The same vector is checked here and written out further down, so what was checked is what the
  // page gets.
  const std::vector<GalleryGroup> groups = gallery_groups();
  for (const GalleryGroup& g : groups)
    for (auto tool : g.tools) note(tool);
  for (auto tool : kExtraPresets) note(tool);
  // The reverse check, which needs seen to be complete and so must follow both loops above. It
  // catches a preset that was added to the table but put in no list.
  for (const PresetInfo& info : kPresetInfos)
    if (is_named_preset(info.token) && !seen.contains(info.token))
      problems += " preset " + std::string(info.token) + " is offered nowhere;";
  // Returning here, before any output is built, means a mismatch leaves nothing of the catalogue
  // on stdout.
  if (!problems.empty()) return fail("the shape gallery does not fit the preset table:" + problems);

  // Pointers into kPresetInfos, so sorting reorders only this list and leaves the table as it is.
  std::vector<const PresetInfo*> presets;
  for (const PresetInfo& info : kPresetInfos)
    if (is_named_preset(info.token)) presets.push_back(&info);
  // The empty braces select the default ascending order, and the projection reads the token
  // through each pointer. Sorting keeps the output independent of the table's order, so moving a
  // row there does not change the written file.
  std::ranges::sort(presets, {}, &PresetInfo::token);

  std::string out =
      "// The preset shapes the page offers, written by `dravo-tool ts-types --preset-catalogue`\n"
      "// (make ts-types) from the native preset table; not edited by hand.\n"
      "/* eslint-disable */\n"
      "import type { PresetName } from \"../../platform/model/generated\";\n\n"
      "export type PresetCatalogueEntry = { readonly adjust: { readonly [name: string]: number }; readonly name: string };\n\n"
      "/** Every named preset token, alphabetically: its default adjust values and display name. */\n"
      "export const presetCatalogue: { readonly [token: string]: PresetCatalogueEntry } = {\n";
  for (const PresetInfo* info : presets) {
    // The token is written as a bare object key, without quotes, so it has to be a valid
    // TypeScript property name. The same holds for the adjust names below.
    out += "  " + std::string(info->token) + ": { adjust: {";
    // The lookup can be dereferenced without a test because presets holds only tokens that passed
    // is_named_preset.
    const PresetDef* def = preset_def(*preset_kind_from_str(info->token));
    bool first = true;
    // A preset without a definition still gets an entry, with an empty adjust object.
    if (def) {
      for (const auto& [name, value] : def->adjusts) {
        // The flag does two jobs: it picks the separator here and the closing brace after the
        // loop. One value adj of 25000 gives { adj: 25000 }, while no values give {} with no space
        // inside.
        out += first ? " " : ", ";
        first = false;
        out += std::string(name) + ": " + std::to_string(value);
      }
    }
    out += first ? "}" : " }";
    out += ", name: " + json::to_json(std::string(info->display)) + " },\n";
  }
  out += "};\n\n";
  out += "/** The shape gallery's groups in order, each with its tools in order. */\n"
         "export const shapeGalleryGroups: readonly { readonly id: string; readonly tools: readonly string[] }[] = [\n";
  for (const GalleryGroup& g : groups)
    out += "  { id: " + json::to_json(std::string(g.id)) + ", tools: " + string_list(g.tools) + " },\n";
  out += "];\n\n";
  // The list is typed as PresetName rather than string, unlike the groups' tools, which also hold
  // names that are not presets.
  out += "/** Presets that can be inserted but that no gallery group shows. */\n"
         "export const extraPresets: readonly PresetName[] = " + string_list(kExtraPresets) + ";\n";
  // The whole text goes out in one call, once everything has been built.
  write_stdout(out);
  return 0;
}

}  // namespace dravo::tool
