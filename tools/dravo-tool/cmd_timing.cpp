// dravo-tool timing read < slide.xml | write [--package OUT.pptx] < in.json:
// the slide timing reader and writer on one slide part. `read` prints the
// transition, animations, media settings and warnings as one line of JSON;
// `write` prints the transition and p:timing XML of a JSON description, or
// with --package writes them into a one-slide package instead.
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "pptx/timing/timing_json.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool timing read < slide.xml | write [--package OUT.pptx] < in.json";

int read() {
  auto out = pptx::read_slide_timing_json(read_stdin());
  if (!out) return fail(out.error());
  write_stdout(*out + "\n");
  return 0;
}

int write(std::string_view package) {
  auto out = pptx::write_timing_from_json(read_stdin());
  if (!out) return fail(out.error().message);
  if (package.empty()) {
    write_stdout(out->transition + out->timing + "\n");
    return 0;
  }
  auto bytes = pptx::one_slide_package(out->slide);
  if (!bytes) return fail(bytes.error());
  if (auto w = write_file(std::string(package), std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      !w)
    return fail(w.error());
  return 0;
}

}  // namespace

int cmd_timing(Args args) {
  if (args.size() == 1 && args[0] == "read") return read();
  if (args.size() == 1 && args[0] == "write") return write({});
  if (args.size() == 3 && args[0] == "write" && args[1] == "--package") return write(args[2]);
  return fail(kUsage);
}

}  // namespace dravo::tool
