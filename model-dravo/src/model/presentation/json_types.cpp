/*
 * Compiles the JSON codecs and the equality operators of the presentation records in one place,
 * and fills a registry that maps type names to record types. The headers only declare these codecs
 * and operators, so other sources can use them without compiling them again.
 */
#include "model/presentation/json_types.hpp"

#include "model/design/color_map.hpp"
#include "model/design/design.hpp"
#include "model/design/header_footer.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/design/text_styles.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/presentation_data.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::SlideSize);
DRAVO_JSON_COMPILE(dravo::SlideRange);
DRAVO_JSON_COMPILE(dravo::ShowSettings);
DRAVO_JSON_COMPILE(dravo::PresentationData);
// Counterpart of DRAVO_JSON_EXTERN(dravo::CustomShow) in custom_show.hpp; each such declaration
// needs its one compiled codec.
DRAVO_JSON_COMPILE(dravo::CustomShow);
DRAVO_JSON_COMPILE(dravo::Guide);
DRAVO_JSON_COMPILE(dravo::ViewProps);

namespace dravo {

// Registers more types than are compiled above: Section, Slide, Design and others come from the
// section, slide and design headers included here.
void register_presentation_json_types(json::Registry& r) {
  r.add<SlideSize>("SlideSize");
  r.add<Guide>("Guide");
  r.add<ViewProps>("ViewProps");
  r.add<SlideRange>("SlideRange");
  r.add<ShowSettings>("ShowSettings");
  r.add<CustomShow>("CustomShow");
  r.add<Section>("Section");
  r.add<ColorMap>("ColorMap");
  r.add<HeaderFooter>("HeaderFooter");
  r.add<LevelStyle>("LevelStyle");
  r.add<TextStyles>("TextStyles");
  r.add<PlaceholderDef>("PlaceholderDef");
  r.add<Slide>("Slide");
  r.add<Layout>("Layout");
  r.add<SlideMaster>("SlideMaster");
  r.add<Design>("Design");
  r.add<PresentationData>("PresentationData");
}

}  // namespace dravo

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const SlideSize&, const SlideSize&) = default;
bool operator==(const SlideRange&, const SlideRange&) = default;
bool operator==(const ShowSettings&, const ShowSettings&) = default;
bool operator==(const PresentationData&, const PresentationData&) = default;
// Compares member by member, so the order and repeats of slide_ids count: {5, 1} and {1, 5} are
// different shows.
bool operator==(const CustomShow&, const CustomShow&) = default;
bool operator==(const Guide&, const Guide&) = default;
bool operator==(const ViewProps&, const ViewProps&) = default;

}  // namespace dravo
