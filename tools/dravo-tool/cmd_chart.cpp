// dravo-tool chart read FILE.pptx | chart read -: reads every chart part of
// a package (in package order), or one chart part from stdin, and prints one
// line of JSON per part: {"part":…,"chart":…,"notes":[…],"externalDataId":…}.
// A part that cannot be read prints its error on stderr; the exit status is
// then 1, after the other parts are printed.
//
// dravo-tool chart write < CHARTSHAPE.json: prints the chart part of the
// shape's chart, its caches built from the shape's data grid.
// dravo-tool chart workbook < CHARTDATA.json > OUT.xlsx: prints the embedded
// workbook of a data grid. Either prints nothing and exits 1 with the JSON
// reader's message when the input does not read.
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/chart/chart_shape_json.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/chart/chart_cache.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool chart read FILE.pptx|- | write | workbook";
constexpr std::string_view kChartContentType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
constexpr std::string_view kStdinPart = "-";

// Prints the part's line; false when it could not be read.
bool print_part(std::string_view part, ByteView bytes) {
  auto read = ooxml::read_chart(bytes, part);
  if (!read) {
    fail(ooxml::package_error_message(read.error()));
    return false;
  }
  write_stdout(ooxml::chart_read_to_json(part, *read) + "\n");
  return true;
}

int read_charts(std::string_view path) {
  if (path == kStdinPart) {
    std::string text = read_stdin();
    return print_part(kStdinPart, as_bytes(text)) ? 0 : 1;
  }
  auto bytes = read_file(std::string(path));
  if (!bytes) return fail(bytes.error());
  auto pkg = ooxml::read_package(as_bytes(*bytes));
  if (!pkg) return fail(ooxml::package_error_message(pkg.error()));
  bool ok = true;
  for (const auto& p : pkg->parts)
    if (p.content_type == kChartContentType) ok = print_part(p.name.view(), p.data) && ok;
  return ok ? 0 : 1;
}

int write_chart_part() {
  auto shape = pptx::chart_shape_from_json(read_stdin());
  if (!shape) return fail(shape.error());
  const Bytes part = ooxml::write_chart(shape->chart, pptx::build_chart_cache_lookup(*shape));
  write_stdout(as_text(part));
  return 0;
}

int write_workbook() {
  auto data = pptx::chart_data_from_json(read_stdin());
  if (!data) return fail(data.error());
  auto book = pptx::write_chart_workbook(*data);
  if (!book) return fail(ooxml::package_error_message(book.error()));
  write_stdout(as_text(*book));
  return 0;
}

}  // namespace

int cmd_chart(Args args) {
  if (args.size() == 2 && args[0] == "read") return read_charts(args[1]);
  if (args.size() == 1 && args[0] == "write") return write_chart_part();
  if (args.size() == 1 && args[0] == "workbook") return write_workbook();
  return fail(kUsage);
}

}  // namespace dravo::tool
