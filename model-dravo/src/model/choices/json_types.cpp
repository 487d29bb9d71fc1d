// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/choices/chart.hpp"
#include "model/choices/link.hpp"
#include "model/choices/motion.hpp"
#include "model/choices/path_kind.hpp"
#include "model/choices/picture.hpp"
#include "model/choices/style_color.hpp"
#include "model/choices/targets.hpp"
#include "model/choices/text.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::FontFace);
DRAVO_JSON_COMPILE(dravo::Bullet);
DRAVO_JSON_COMPILE(dravo::TextSpacing);
DRAVO_JSON_COMPILE(dravo::TextField);
DRAVO_JSON_COMPILE(dravo::HfDate);
DRAVO_JSON_COMPILE(dravo::Recolor);
DRAVO_JSON_COMPILE(dravo::DesignTarget);
DRAVO_JSON_COMPILE(dravo::BackgroundTarget);
DRAVO_JSON_COMPILE(dravo::HfTarget);
DRAVO_JSON_COMPILE(dravo::PathKind);
DRAVO_JSON_COMPILE(dravo::ColorBase);
DRAVO_JSON_COMPILE(dravo::ColorMod);
DRAVO_JSON_COMPILE(dravo::SlideRef);
DRAVO_JSON_COMPILE(dravo::LinkTarget);
DRAVO_JSON_COMPILE(dravo::Crosses);
DRAVO_JSON_COMPILE(dravo::TextSource);
DRAVO_JSON_COMPILE(dravo::TrendlineKind);
DRAVO_JSON_COMPILE(dravo::ChartKind);
DRAVO_JSON_COMPILE(dravo::TransitionSound);
DRAVO_JSON_COMPILE(dravo::StartOn);
DRAVO_JSON_COMPILE(dravo::Repeat);
