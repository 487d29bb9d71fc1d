// Text reading never crashes or hangs; whatever reads writes back to text
// that reads as the same value, by text and by tree reading.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "json/sample/sample_types.hpp"

namespace {

template <class T>
void check(std::string_view text) {
  auto v = dravo::json::read_json_text<T>(text);
  if (!v) return;
  std::string out = dravo::json::to_json(*v);
  auto again = dravo::json::read_json_text<T>(out);
  if (!again || dravo::json::to_json(*again) != out) std::abort();
  auto tree = dravo::json::parse_json(out);
  if (!tree) std::abort();
  auto from_tree = dravo::json::read_json_tree<T>(*tree);
  if (!from_tree || dravo::json::to_json(*from_tree) != out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  check<dravo::json::sample::Sample>(text);
  check<dravo::json::sample::Request>(text);
  check<dravo::json::JsonValue>(text);
  // Lists of one kind one after another, each read into room for as many
  // as the one before.
  check<std::vector<dravo::json::sample::Sample>>(text);
  return 0;
}
