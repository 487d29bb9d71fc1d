#include "core/doc/handlers/background_handlers.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/try.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/edit_checks.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/fill/gradient_stops.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core {
namespace {

constexpr std::array<std::string_view, 48> kPatterns = {
    "pct5",      "pct10",     "pct20",      "pct25",      "pct30",      "pct40",     "pct50",     "pct60",
    "pct70",     "pct75",     "pct80",      "pct90",      "horz",       "vert",      "ltHorz",    "ltVert",
    "dkHorz",    "dkVert",    "narHorz",    "narVert",    "dashHorz",   "dashVert",  "cross",     "dnDiag",
    "upDiag",    "ltDnDiag",  "ltUpDiag",   "dkDnDiag",   "dkUpDiag",   "wdDnDiag",  "wdUpDiag",  "dashDnDiag",
    "dashUpDiag", "diagCross", "smCheck",   "lgCheck",    "smGrid",     "lgGrid",    "dotGrid",   "smConfetti",
    "lgConfetti", "horzBrick", "diagBrick", "solidDmnd",  "openDmnd",   "dotDmnd",   "plaid",     "sphere"};

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

std::optional<std::string> picture_fault(const Presentation& p, const PictureFill& pic) {
  if (!p.media.get(pic.media)) return "background picture " + decimal(pic.media) + " is not in the media store";
  if (!within(pic.transparency, 0, 1)) return "background transparency must be 0\u20261";
  const bool offsets_ok = std::all_of(pic.offsets.begin(), pic.offsets.end(), [](double v) { return within(v, -10, 10); });
  const bool tile_ok = std::isfinite(pic.tile_offset[0]) && std::isfinite(pic.tile_offset[1]) &&
                       within(pic.tile_scale[0], 0.01, 100) && within(pic.tile_scale[1], 0.01, 100);
  if (!offsets_ok || !tile_ok) return "background picture offsets or scale out of range";
  return std::nullopt;
}

std::expected<void, CoreError> check_fill(const Presentation& p, const std::optional<Background>& fill) {
  if (!fill) return {};
  if (auto fault = background_fault(p, *fill)) return std::unexpected(invalid_command(std::move(*fault)));
  return {};
}

EditResult apply_background(Presentation& p, const BackgroundTarget& target, const std::optional<Background>& fill,
                            std::optional<bool> hide_master_shapes, ChangeRecorder& r) {
  if (const auto* ids = std::get_if<std::vector<std::uint64_t>>(&target)) {
    if (fill && std::holds_alternative<BackgroundStyle>(*fill))
      return std::unexpected(invalid_command("slides take explicit background fills"));
    TRY(check_fill(p, fill));
    const std::vector<NodeId> slides = TRY(listed_slides(p, *ids));
    return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
      for (NodeId id : slides) {
        Slide* s = find_slide(doc, id);
        if (fill)
          s->background = SlideBackground(*fill);
        else
          s->background.reset();
        if (hide_master_shapes) s->show_master_shapes = !*hide_master_shapes;
      }
      return {};
    });
  }
  if (const auto* kind = std::get_if<LayoutRef>(&target)) {
    Layout* layout = TRY(find_target_layout(p, kind->kind));
    TRY(check_fill(p, fill));
    RestoreDesign snapshot = design_snapshot(p);
    layout->background = fill;
    if (hide_master_shapes) layout->show_master_shapes = !*hide_master_shapes;
    r.design_changed = true;
    return make_command(std::move(snapshot));
  }
  if (hide_master_shapes) return std::unexpected(invalid_command("the master has no master graphics to hide"));
  TRY(check_fill(p, fill));
  RestoreDesign snapshot = design_snapshot(p);
  p.master.background = fill ? *fill : default_master_background();
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

}  // namespace

std::optional<std::string> background_fault(const Presentation& p, const Background& background) {
  if (const auto* pic = std::get_if<PictureFill>(&background)) return picture_fault(p, *pic);
  if (const auto* gradient = std::get_if<BgGradient>(&background)) return check_bg_gradient(*gradient);
  if (const auto* pattern = std::get_if<PatternFill>(&background)) {
    if (std::find(kPatterns.begin(), kPatterns.end(), pattern->preset) == kPatterns.end())
      return "unknown pattern " + pattern->preset;
  }
  return std::nullopt;
}

std::expected<std::vector<NodeId>, CoreError> listed_slides(const Presentation& p, const std::vector<NodeId>& ids) {
  std::vector<NodeId> out;
  for (NodeId id : ids) {
    if (!slide_index_by_id(p, id)) return std::unexpected(error::UnknownSlide{id});
    if (out.empty() || out.back() != id) out.push_back(id);
  }
  return out;
}

EditResult handle_set_background(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetBackground& c = std::get<SetBackground>(command);
  std::optional<Background> fill;
  if (c.fill) fill = **c.fill;
  return apply_background(p, c.target, fill, c.hide_master_shapes, r);
}

EditResult handle_set_background_picture(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetBackgroundPicture& c = std::get<SetBackgroundPicture>(command);
  if (c.content_type.empty()) return std::unexpected(invalid_command("missing content type"));
  const StoredMedia stored = TRY(store_media_base64(p, c.content_type, c.bytes_base64));
  PictureFill picture;
  picture.media = stored.id;
  picture.tile = c.tile;
  picture.transparency = c.transparency;
  auto inverse = apply_background(p, c.target, Background(picture), std::nullopt, r);
  if (!inverse) {
    if (stored.added) p.media.remove(stored.id);
    return inverse;
  }
  if (!stored.added) return inverse;
  std::vector<DravoCommand> both;
  both.push_back(std::move(*inverse));
  both.push_back(make_command(RemoveMedia{stored.id}));
  return compound_command(std::move(both));
}

}  // namespace dravo::core
