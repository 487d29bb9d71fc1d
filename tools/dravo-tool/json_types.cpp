#include "json_types.hpp"

#include "model/animation/json_types.hpp"
#include "model/chart/chart_parts_json_types.hpp"
#include "model/chart/chart_record_json_types.hpp"
#include "appcommon/connectors/connector_json.hpp"
#include "model/model_json_types.hpp"
#include "model/presentation/json_types.hpp"
#include "core/request/request_json.hpp"
#include "model/shape/json_types.hpp"
#include "model/shape_parts/json_types.hpp"
#include "model/theme/json_types.hpp"

namespace dravo::tool {

// A layer adds its own types with one line here.
json::Registry json_types(bool for_json_read) {
  json::Registry r;
  // The model's types first: a name found twice reads the model's type.
  register_model_json_types(r);
  register_shape_parts_json_types(r);
  if (for_json_read) json::register_json_types(r);
  register_timing_media_json_types(r);
  register_design_json_types(r);
  register_presentation_json_types(r);
  register_chart_parts_json_types(r);
  register_chart_record_json_types(r);
  register_shape_json_types(r);
  core::register_core_json_types(r);
  if (for_json_read) connectors::register_connector_json_types(r);
  return r;
}

}  // namespace dravo::tool
