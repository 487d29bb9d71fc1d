// dravo-tool base64 encode|decode: the strict codec over stdin and stdout.
#include "commands.hpp"
#include "io.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::tool {

int cmd_base64(Args args) {
  if (args.size() != 1 || (args[0] != "encode" && args[0] != "decode"))
    return fail("usage: dravo-tool base64 encode|decode");
  std::string in = read_stdin();
  if (args[0] == "encode") {
    write_stdout(base64_encode(std::string_view(in)));
    return 0;
  }
  auto out = base64_decode_strict(in);
  if (!out) return fail(base64_error_message(out.error()));
  write_stdout(as_text(*out));
  return 0;
}

}  // namespace dravo::tool
