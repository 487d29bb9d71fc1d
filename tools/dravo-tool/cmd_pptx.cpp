// dravo-tool pptx shapes FILE PART: reads the shape tree of one slide,
// layout or master part of a package, with the default master and the
// standard layouts of the file's slide size as its design, and prints
// {"shapes":[…],"warnings":[…]}. A file that is no package, or a part that
// is missing, not well-formed or without a shape tree, prints its error and
// exits 1.
//
// dravo-tool pptx read|design FILE: the whole presentation, or a design
// source (cmd_pptx_read.cpp).
//
// dravo-tool pptx roundtrip|write|theme-package IN OUT: the writer
// (cmd_pptx_write.cpp).
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/shapes/part_shapes_read.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool pptx shapes FILE PART";

int pptx_shapes(std::string_view path, std::string_view part) {
  auto bytes = read_file(std::string(path));
  if (!bytes) return fail(bytes.error());
  auto pkg = ooxml::read_package(as_bytes(*bytes));
  if (!pkg) return fail(ooxml::package_error_message(pkg.error()));
  auto read = pptx::read_part_shapes(*std::move(pkg), part);
  if (!read) return fail(read.error());
  write_stdout(pptx::part_shapes_json(*read) + "\n");
  return 0;
}

}  // namespace

int cmd_pptx(Args args) {
  if (args.size() == 3 && args[0] == "shapes") return pptx_shapes(args[1], args[2]);
  if (!args.empty() && args[0] == "read") return cmd_pptx_read(args.subspan(1));
  if (!args.empty() && args[0] == "design") return cmd_pptx_design(args.subspan(1));
  if (!args.empty() && (args[0] == "roundtrip" || args[0] == "write" || args[0] == "theme-package"))
    return cmd_pptx_write(args);
  return fail(kUsage);
}

}  // namespace dravo::tool
