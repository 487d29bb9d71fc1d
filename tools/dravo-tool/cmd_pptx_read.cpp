// dravo-tool pptx read FILE: reads a presentation and prints one line,
// {"presentation":…,"warnings":[…],"themeXml":true|false}.
// dravo-tool pptx design FILE: the same through the design-source reader
// (a .pptx read in full, or a .thmx theme package on a 12192000 x 6858000
// slide). A file the reader refuses prints the error's text, exit 1.
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "pptx/read/design_source.hpp"
#include "pptx/read/read_pptx.hpp"

namespace dravo::tool {
namespace {

template <class Read>
int print_read(Args args, Read&& read) {
  if (args.size() != 1) return fail("usage: dravo-tool pptx read|design FILE");
  auto bytes = read_file(std::string(args[0]));
  if (!bytes) return fail(bytes.error());
  auto result = read(as_bytes(*bytes));
  if (!result) return fail(pptx::fmt_pptx_error(result.error()));
  write_stdout(pptx::pptx_read_result_json(*result) + "\n");
  return 0;
}

}  // namespace

int cmd_pptx_read(Args args) {
  return print_read(args, [](ByteView b) { return pptx::read_pptx(b); });
}

int cmd_pptx_design(Args args) {
  return print_read(args, [](ByteView b) { return pptx::read_design_source(b, 12192000, 6858000); });
}

}  // namespace dravo::tool
