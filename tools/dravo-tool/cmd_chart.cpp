// dravo-tool chart read FILE.pptx | chart read -: reads every chart part of
// a package (in package order), or one chart part from stdin, and prints one
// line of JSON per part: {"part":…,"chart":…,"notes":[…],"externalDataId":…}.
// A part that cannot be read prints its error on stderr; the exit status is
// then 1, after the other parts are printed.
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/package/read_package.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool chart read FILE.pptx|-";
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

}  // namespace

int cmd_chart(Args args) {
  if (args.size() == 2 && args[0] == "read") return read_charts(args[1]);
  return fail(kUsage);
}

}  // namespace dravo::tool
