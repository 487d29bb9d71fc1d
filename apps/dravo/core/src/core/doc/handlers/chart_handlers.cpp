#include <utility>

#include "base/try.hpp"
#include "model/chart/chart_defaults.hpp"
#include "core/doc/handlers/media_handlers.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/picture_geometry.hpp"
#include "core/doc/slide_frame.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

inline constexpr int kMaxChartStyle = 48;

bool is_basic_kind(const ChartKind& kind) {
  return !std::holds_alternative<ComboChart>(kind) && !std::holds_alternative<UnsupportedChart>(kind);
}

// A chart the commands may change.
std::expected<void, CoreError> check_chart_target(const Presentation& p, NodeId id) {
  const Shape* shape = find_shape(p, id);
  if (!shape) return std::unexpected(error::UnknownShape{id});
  const auto* chart = std::get_if<ShapeChart>(&shape->kind);
  if (!chart) return std::unexpected(invalid_command("shape " + decimal(id) + " is not a chart"));
  if (std::holds_alternative<UnsupportedChart>((*chart)->chart.kind))
    return std::unexpected(invalid_command("this chart type is read-only"));
  return {};
}

ChartShape& live_chart(Presentation& p, NodeId id) { return *std::get<ShapeChart>(live_shape(p, id)->kind); }

}  // namespace

EditResult handle_insert_chart(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertChart& c = std::get<InsertChart>(command);
  if (!find_slide(p, c.slide)) return std::unexpected(error::UnknownSlide{c.slide});
  if (!is_basic_kind(c.kind))
    return std::unexpected(
        invalid_command("insert a chart of a basic type (combo charts: change its type afterwards)"));
  Transform frame;
  if (c.transform) {
    TRY(check_transform(*c.transform));
    frame = *c.transform;
  } else {
    const std::int64_t sw = p.slide_size.width;
    const std::int64_t sh = p.slide_size.height;
    const FrameSize size{std::max<std::int64_t>(round_saturating<std::int64_t>(static_cast<double>(sw) * 2 / 3), 1),
                         std::max<std::int64_t>(round_saturating<std::int64_t>(static_cast<double>(sh) * 2 / 3), 1)};
    frame = centred_frame(size, sw, sh);
  }
  NewIdContext context = new_id_context(p);
  const NodeId id = TRY(resolve_new_shape_id(context, p, r, c.new_id));
  Shape shape = new_chart_shape(new_chart(c.kind), frame);
  shape.id = id;
  ensure_shape_name(shape);
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    find_slide(doc, c.slide)->shapes.push_back(std::move(shape));
    return {};
  });
}

EditResult handle_set_chart_data(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetChartData& c = std::get<SetChartData>(command);
  TRY(check_chart_target(p, c.shape));
  if (auto fine = check_chart_data(*c.data); !fine) return std::unexpected(invalid_command(std::move(fine).error()));
  ChartData data = *c.data;
  pad_chart_series(data);
  const NodeId slide = live_slide_of_shape(p, c.shape)->id;
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    replace_chart_data(live_chart(doc, c.shape), std::move(data));
    return {};
  });
}

EditResult handle_update_chart(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const UpdateChart& c = std::get<UpdateChart>(command);
  TRY(check_chart_target(p, c.shape));
  if (std::holds_alternative<UnsupportedChart>(c.chart->kind))
    return std::unexpected(invalid_command("a chart cannot become an unsupported type"));
  if (c.chart->style < 1 || c.chart->style > kMaxChartStyle)
    return std::unexpected(invalid_command("chart style " + decimal(c.chart->style) + " outside 1..48"));
  const NodeId slide = live_slide_of_shape(p, c.shape)->id;
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    ChartShape& chart = live_chart(doc, c.shape);
    chart.chart = *c.chart;
    build_chart(chart);
    return {};
  });
}

}  // namespace dravo::core
