// The model's value forms and choices never crash or hang when read, by text
// or by tree; whatever reads writes back to text that reads as the same
// value both ways.
#include <cstdlib>
#include <string_view>

#include "model/choices/chart.hpp"
#include "model/choices/link.hpp"
#include "model/choices/path_kind.hpp"
#include "model/choices/picture.hpp"
#include "model/choices/text.hpp"
#include "model/enums/motion.hpp"
#include "coremodel/geometry/path.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/json.hpp"
#include "model/values/color_scheme_colors.hpp"
#include "model/values/layout_kind.hpp"
#include "model/values/media_bytes.hpp"

namespace {

using namespace dravo;

template <class T>
void round_trip(const T& v) {
  std::string out = json::to_json(v);
  auto again = json::read_json_text<T>(out);
  if (!again || json::to_json(*again) != out) std::abort();
  auto tree = json::parse_json(out);
  if (!tree) std::abort();
  auto from_tree = json::read_json_tree<T>(*tree);
  if (!from_tree || json::to_json(*from_tree) != out) std::abort();
}

template <class T>
void check(std::string_view text, const json::JsonValue* tree) {
  if (auto v = json::read_json_text<T>(text)) round_trip(*v);
  if (tree)
    if (auto v = json::read_json_tree<T>(*tree)) round_trip(*v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = json::parse_json(text);
  const json::JsonValue* tree = parsed ? &*parsed : nullptr;
  check<Preset>(text, tree);
  check<PathKind>(text, tree);
  check<GeomPath>(text, tree);
  check<PathCmd>(text, tree);
  check<LayoutKind>(text, tree);
  check<SchemeColors>(text, tree);
  check<MediaBytes>(text, tree);
  check<LinkTarget>(text, tree);
  check<Recolor>(text, tree);
  check<Bullet>(text, tree);
  check<ChartKind>(text, tree);
  check<TransitionKind>(text, tree);
  return 0;
}
