// dravo-tool color tint HEX T: the colour HEX with the tint T applied to its
// lightness, as six upper-case hex digits (the oracle of the page's pickers).
#include <charconv>
#include <cmath>
#include <string>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/tint.hpp"
#include "commands.hpp"
#include "io.hpp"

namespace dravo::tool {

int cmd_color(Args args) {
  if (args.size() != 3 || args[0] != "tint") return fail("usage: dravo-tool color tint HEX TINT");
  auto rgb = parse_hex_color(args[1]);
  if (!rgb) return fail(color_error_message(rgb.error()));
  double tint = 0;
  const std::string_view t = args[2];
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), tint);
  if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(tint))
    return fail("tint is not a finite number: " + std::string(t));
  write_stdout(format_hex_color(apply_color_tint(*rgb, tint)) + "\n");
  return 0;
}

}  // namespace dravo::tool
