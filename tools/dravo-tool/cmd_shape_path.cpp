// dravo-tool shape-path PRESET W H [NAME=VALUE ...] [--raw]: the evaluated
// geometry of one preset shape as the page receives it, as one JSON object.
// Arcs are turned into cubic curves unless --raw is given.
#include <charconv>
#include <string>

#include "commands.hpp"
#include "coremodel/geometry/geometry_json.hpp"
#include "coremodel/geometry/shape_paths.hpp"
#include "io.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool shape-path PRESET W H [NAME=VALUE ...] [--raw]";

bool read_number(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool read_integer(std::string_view s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

int cmd_shape_path(Args args) {
  bool raw = false;
  std::vector<std::string_view> pos;
  for (auto a : args) {
    if (a == "--raw") raw = true;
    else pos.push_back(a);
  }
  if (pos.size() < 3) return fail(kUsage);
  auto kind = preset_from_name(pos[0]);
  if (!kind) return fail("unknown preset `" + std::string(pos[0]) + "`");
  double w = 0, h = 0;
  if (!read_number(pos[1], w) || !read_number(pos[2], h))
    return fail("width and height must be numbers (" + std::string(kUsage.substr(7)) + ")");
  AdjustMap adjust;
  for (std::size_t i = 3; i < pos.size(); ++i) {
    auto eq = pos[i].find('=');
    std::int64_t v = 0;
    if (eq == std::string_view::npos || eq == 0 || !read_integer(pos[i].substr(eq + 1), v))
      return fail("adjust value `" + std::string(pos[i]) + "` is not NAME=INTEGER");
    adjust[std::string(pos[i].substr(0, eq))] = v;
  }
  std::string out;
  write_shape_path_result_json(out, shape_path_result(*kind, w, h, adjust, raw ? ArcForm::raw : ArcForm::cubics));
  out += '\n';
  write_stdout(out);
  return 0;
}

}  // namespace dravo::tool
