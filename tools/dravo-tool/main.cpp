// dravo-tool: diagnostics over the native half of Corvane Dravo.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.hpp"
#include "io.hpp"
#include "base/allocator.hpp"

namespace dravo::tool {
namespace {

constexpr std::array kCommands = {
    Command{"base64", "base64 encode|decode",
            "encode stdin as strict base64, or decode strict base64 from stdin", cmd_base64},
    Command{"json-read", "json-read TYPE [--tree]",
            "read a declared model type from stdin and print its canonical JSON", cmd_json_read},
    Command{"shape-path", "shape-path PRESET W H [NAME=VALUE ...] [--raw]",
            "print a preset's evaluated paths, sites, text rectangle and handles as JSON", cmd_shape_path},
    Command{"package", "package list FILE | rewrite IN OUT",
            "list the parts of an OPC package, or read and write it again", cmd_package},
    Command{"model", "model SUBCOMMAND [ARGS...]",
            "print the model's built-in defaults as JSON (dravo-tool model --help)", cmd_model},
    Command{"timing", "timing read | write [--package OUT.pptx]",
            "read a slide's transition and timing as JSON, or write them as XML from JSON", cmd_timing},
    Command{"drawingml", "drawingml read|write KIND [OPTIONS]",
            "read a DrawingML fragment into model JSON, or write model JSON as DrawingML", cmd_drawingml},
    Command{"chart", "chart read FILE.pptx|- | write | workbook",
            "read chart parts as JSON; write a chart part from chart-shape JSON, or its workbook from chart-data "
            "JSON (stdin)",
            cmd_chart},
    Command{"pptx", "pptx shapes FILE PART | read|design FILE | roundtrip IN OUT | write DOC.json OUT | theme-package IN OUT.thmx",
            "read the shape tree of one slide, layout or master part, or a whole presentation (or design source), "
            "as model JSON with its warnings; or write one: a round trip through the document core, a JSON "
            "document, or a theme package",
            cmd_pptx},
    Command{"connector", "connector COMMAND [OPTIONS] < ARGS.json",
            "run a storage-connector command with its JSON arguments (dravo-tool connector --help)", run_connector},
    Command{"assets", "assets list | get KEY | raw KEY",
            "list the embedded page files, or print one decoded or as stored (brotli)", cmd_assets},
    Command{"color", "color tint HEX TINT",
            "print the colour HEX with a lightness tint (-1..1) applied, as six hex digits", cmd_color},
    Command{"app-context", "app-context",
            "print the application context (identity, window, policy, command grants) as JSON", cmd_app_context},
    Command{"ts-types", "ts-types",
            "print the TypeScript form of every registered model type, request and command", cmd_ts_types},
};

int usage(std::FILE* to) {
  std::fprintf(to, "usage: dravo-tool COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : kCommands)
    std::fprintf(to, "  %-40.*s %.*s\n", static_cast<int>(c.usage.size()), c.usage.data(),
                 static_cast<int>(c.summary.size()), c.summary.data());
  return to == stdout ? 0 : 1;
}

}  // namespace
}  // namespace dravo::tool

int main(int argc, char** argv) {
  dravo::tune_allocator();
  using namespace dravo::tool;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage(stderr);
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return usage(stdout);
  for (const auto& c : kCommands)
    if (c.name == args[0]) return c.run(Args(args).subspan(1));
  return fail("unknown command `" + std::string(args[0]) + "` (see dravo-tool --help)");
}
