// Tree reading never crashes; it leaves the tree unchanged, and whatever
// reads writes back to text that reads as the same value.
#include <cstdlib>
#include <string_view>

#include "json/json.hpp"
#include "json/sample/sample_types.hpp"

namespace {

template <class T>
void check(const dravo::json::JsonValue& tree) {
  auto v = dravo::json::read_json_tree<T>(tree);
  if (!v) return;
  std::string out = dravo::json::to_json(*v);
  auto again = dravo::json::read_json_text<T>(out);
  if (!again || dravo::json::to_json(*again) != out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tree = dravo::json::parse_json(text);
  if (!tree) return 0;
  const dravo::json::JsonValue copy = *tree;
  check<dravo::json::sample::Sample>(*tree);
  check<dravo::json::sample::Either>(*tree);
  check<dravo::json::sample::PathCmd>(*tree);
  check<dravo::json::sample::Request>(*tree);
  check<std::vector<dravo::json::sample::Color>>(*tree);
  if (!(copy == *tree)) std::abort();
  return 0;
}
