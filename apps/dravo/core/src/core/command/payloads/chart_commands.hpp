#pragma once
// Payloads of the commands that insert a chart, replace its data or replace
// its whole record. The large records are boxed so that a command stays
// small.

#include <cstdint>
#include <optional>

#include "base/indirect.hpp"
#include "model/chart/chart.hpp"
#include "model/chart/chart_shape.hpp"
#include "model/choices/chart.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

struct InsertChart {
  std::uint64_t slide = 0;
  ChartKind kind;
  std::optional<Transform> transform;  // none: the core places the chart
  std::int64_t new_id = 0;             // negative: a temporary id
  friend bool operator==(const InsertChart&, const InsertChart&) = default;
};

struct SetChartData {
  std::uint64_t shape = 0;
  Indirect<ChartData> data;
  friend bool operator==(const SetChartData&, const SetChartData&) = default;
};

struct UpdateChart {
  std::uint64_t shape = 0;
  Indirect<Chart> chart;
  friend bool operator==(const UpdateChart&, const UpdateChart&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<InsertChart>) {
  using json::field;
  return json::compiled_apart(json::record<InsertChart>(
      "InsertChart", field("slide", &InsertChart::slide), field("kind", &InsertChart::kind),
      field("transform", &InsertChart::transform).optional(), field("newId", &InsertChart::new_id)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetChartData>) {
  using json::field;
  return json::compiled_apart(json::record<SetChartData>("SetChartData", field("shape", &SetChartData::shape),
                                                         field("data", &SetChartData::data)));
}
template <class = void>
constexpr auto json_declaration(json::For<UpdateChart>) {
  using json::field;
  return json::compiled_apart(json::record<UpdateChart>("UpdateChart", field("shape", &UpdateChart::shape),
                                                        field("chart", &UpdateChart::chart)));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::InsertChart);
DRAVO_JSON_EXTERN(dravo::core::SetChartData);
DRAVO_JSON_EXTERN(dravo::core::UpdateChart);
