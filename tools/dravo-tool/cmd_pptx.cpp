// dravo-tool pptx SUBCOMMAND ...: the PPTX reader's subcommands, each a
// function of its own (see cmd_pptx_read.cpp).
#include <string>

#include "commands.hpp"
#include "io.hpp"

namespace dravo::tool {

int cmd_pptx(Args args) {
  if (!args.empty() && args[0] == "read") return cmd_pptx_read(args.subspan(1));
  if (!args.empty() && args[0] == "design") return cmd_pptx_design(args.subspan(1));
  return fail("usage: dravo-tool pptx read|design FILE");
}

}  // namespace dravo::tool
