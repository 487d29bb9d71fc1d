#pragma once
// Subcommands of dravo-tool. Each takes the arguments after its own name,
// writes its result to stdout and its errors to stderr, and returns the exit
// status (0 on success, 1 on any failure).

#include <span>
#include <string_view>

namespace dravo::tool {

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int (*run)(Args args);
};

int cmd_base64(Args args);
int cmd_color(Args args);
int cmd_json_read(Args args);
int cmd_shape_path(Args args);
int cmd_package(Args args);
int cmd_model(Args args);
int cmd_timing(Args args);
int cmd_drawingml(Args args);
int cmd_chart(Args args);
// The connector command itself, in dravo-tool-connector (connector_main.cpp).
int cmd_connector(Args args);
// What dravo-tool runs for it: dravo-tool-connector in its place.
int run_connector(Args args);
int cmd_pptx(Args args);
int cmd_pptx_read(Args args);
int cmd_pptx_design(Args args);
int cmd_pptx_write(Args args);
int cmd_assets(Args args);
int cmd_ts_types(Args args);
// The page's preset catalogue and shape gallery as TypeScript (ts-types --preset-catalogue).
int preset_catalogue_ts();
// The built-in table styles as TypeScript (ts-types --table-styles).
int table_styles_ts();
int cmd_app_context(Args args);

}  // namespace dravo::tool
