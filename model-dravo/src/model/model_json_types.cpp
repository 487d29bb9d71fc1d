/*
 * Enters the model's enumerations, data-carrying choices, value forms and geometry paths in a JSON
 * registry, one add call per type. The type is the template argument and its public name the
 * string beside it, and the includes above supply the declarations those calls need.
 */
#include "model_json_types.hpp"

#include "choices/chart.hpp"
#include "choices/link.hpp"
#include "choices/motion.hpp"
#include "choices/path_kind.hpp"
#include "choices/picture.hpp"
#include "choices/style_color.hpp"
#include "choices/targets.hpp"
#include "choices/text.hpp"
#include "enums/chart.hpp"
#include "enums/command.hpp"
#include "enums/motion.hpp"
#include "enums/shape.hpp"
#include "enums/show.hpp"
#include "enums/text.hpp"
#include "coremodel/geometry/path.hpp"
#include "geometry_json/preset_json.hpp"
#include "values/color_scheme_colors.hpp"
#include "values/layout_kind.hpp"
#include "values/media_bytes.hpp"
#include "values/rgb_json.hpp"

namespace dravo {

// The caller owns the registry and gets it filled in place; nothing is returned. The strings are
// the names by which a tool asks for a type, so changing one changes what such a tool accepts. The
// compiler checks the template argument but not the string: renaming a C++ type leaves its
// registered name as it was, and a misspelt string still builds. A new model type needs its header
// included above and its own line here, since the list is written by hand.
void register_model_json_types(json::Registry& r) {
  // Unit enumerations.
  r.add<BarDirection>("BarDirection");
  r.add<BarGrouping>("BarGrouping");
  r.add<ScatterStyle>("ScatterStyle");
  r.add<DisplayBlanksAs>("DisplayBlanksAs");
  r.add<LegendPosition>("LegendPosition");
  r.add<TickLabelPosition>("TickLabelPosition");
  r.add<AxisGroup>("AxisGroup");
  r.add<LabelPosition>("LabelPosition");
  r.add<ErrorBarDirection>("ErrorBarDirection");
  r.add<ErrorBarType>("ErrorBarType");
  r.add<MarkerSymbol>("MarkerSymbol");
  r.add<ChartLineDash>("ChartLineDash");
  r.add<AlignRelativeTo>("AlignRelativeTo");
  r.add<AlignMode>("AlignMode");
  r.add<DistributeAxis>("DistributeAxis");
  r.add<ZOrderOp>("ZOrderOp");
  r.add<SlideSizeScale>("SlideSizeScale");
  r.add<MasterTextKind>("MasterTextKind");
  r.add<TransitionKind>("TransitionKind");
  r.add<EffectOption>("EffectOption");
  r.add<EffectDirection>("EffectDirection");
  r.add<AnimationClass>("AnimationClass");
  r.add<AnimationEffect>("AnimationEffect");
  r.add<AnimationTrigger>("AnimationTrigger");
  r.add<IterateUnit>("IterateUnit");
  r.add<MediaKind>("MediaKind");
  r.add<MediaStart>("MediaStart");
  r.add<LineDash>("LineDash");
  r.add<CompoundLine>("CompoundLine");
  r.add<ArrowKind>("ArrowKind");
  r.add<ArrowSize>("ArrowSize");
  r.add<GradientShape>("GradientShape");
  r.add<ConnectorKind>("ConnectorKind");
  r.add<ThemeColorSlot>("ThemeColorSlot");
  r.add<ViewKind>("ViewKind");
  r.add<GuideOrient>("GuideOrient");
  r.add<ShowType>("ShowType");
  r.add<TextAnchor>("TextAnchor");
  r.add<TextVert>("TextVert");
  r.add<Autofit>("Autofit");
  r.add<Alignment>("Alignment");
  r.add<AutoNumScheme>("AutoNumScheme");
  r.add<Underline>("Underline");
  r.add<VerticalAlign>("VerticalAlign");
  r.add<ThemeFontSlot>("ThemeFontSlot");
  r.add<PlaceholderKind>("PlaceholderKind");
  // Choices with data.
  r.add<FontFace>("FontFace");
  r.add<Bullet>("Bullet");
  r.add<TextSpacing>("TextSpacing");
  r.add<TextField>("TextField");
  r.add<HfDate>("HfDate");
  r.add<ColorBase>("ColorBase");
  r.add<ColorMod>("ColorMod");
  r.add<Recolor>("Recolor");
  r.add<SlideRef>("SlideRef");
  r.add<LinkTarget>("LinkTarget");
  r.add<TransitionSound>("TransitionSound");
  r.add<StartOn>("StartOn");
  r.add<Repeat>("Repeat");
  r.add<DesignTarget>("DesignTarget");
  r.add<BackgroundTarget>("BackgroundTarget");
  r.add<HfTarget>("HfTarget");
  r.add<PathKind>("PathKind");
  r.add<Crosses>("Crosses");
  r.add<TextSource>("TextSource");
  r.add<TrendlineKind>("TrendlineKind");
  r.add<ChartKind>("ChartKind");
  // Value forms and geometry paths.
  r.add<Rgb>("Rgb");
  r.add<SchemeColors>("SchemeColors");
  r.add<LayoutKind>("LayoutKind");
  r.add<Preset>("Preset");
  r.add<MediaBytes>("MediaBytes");
  r.add<PathCmd>("PathCmd");
  r.add<GeomPath>("GeomPath");
}

}  // namespace dravo
