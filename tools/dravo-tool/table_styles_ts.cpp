// dravo-tool ts-types --table-styles: the built-in table styles as the page's
// src/render/scene/builtin_table_styles.ts holds them, one style a line in the
// model's JSON form, for the slide scene and the table-style gallery.
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "json/json.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::tool {

int table_styles_ts() {
  std::string out =
      "// The built-in table styles any document may name by id, written by\n"
      "// `dravo-tool ts-types --table-styles` (make ts-types) from the native\n"
      "// table; not edited by hand.\n"
      "/* eslint-disable */\n"
      "import type { TableStyleDef } from \"../../platform/model/generated\";\n\n"
      "export const builtInTableStyles: readonly TableStyleDef[] = [\n";
  for (const TableStyleDef& s : builtin_table_styles()) out += "  " + json::to_json(s) + ",\n";
  out += "];\n";
  write_stdout(out);
  return 0;
}

}  // namespace dravo::tool
