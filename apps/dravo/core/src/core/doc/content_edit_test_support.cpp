#include "core/doc/content_edit_test_support.hpp"

#include "json/json.hpp"

namespace dravo::core::content_test {

std::string inverse_shape(const DocumentCore& core) {
  const std::string text = last_inverse(core);
  auto v = json::parse_json(text);
  if (!v) return "?";
  const std::string type(v->find("type")->as_string());
  if (type != "compound") return type;
  std::string out = "compound:";
  bool first = true;
  for (const std::string& item : testing::array_items(testing::member(R"({"ok":)" + text + "}", "commands"))) {
    auto sub = json::parse_json(item);
    out += (first ? "" : ",") + std::string(sub->find("type")->as_string());
    first = false;
  }
  return out;
}

std::string png_base64(std::uint32_t width, std::uint32_t height) {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  for (std::uint8_t tail : {8, 6, 0, 0, 0}) b.push_back(tail);
  return base64_encode(b);
}

}  // namespace dravo::core::content_test
