#include "pptx/link/hyperlink_json.hpp"

#include "json/json.hpp"

namespace dravo::pptx {

constexpr auto json_declaration(json::For<HlinkAttrs>) {
  using json::field;
  return json::record<HlinkAttrs>("HlinkAttrs", field("rid", &HlinkAttrs::rid).defaulted(),
                                  field("action", &HlinkAttrs::action).optional().omit_if_default(),
                                  field("tooltip", &HlinkAttrs::tooltip).optional().omit_if_default());
}

std::string hyperlink_to_json(const Hyperlink& v) { return json::to_json(v); }
std::expected<Hyperlink, std::string> hyperlink_from_json(std::string_view text) {
  return json::read_json_text_or_message<Hyperlink>(text);
}
std::expected<HlinkAttrs, std::string> hlink_attrs_from_json(std::string_view text) {
  return json::read_json_text_or_message<HlinkAttrs>(text);
}

}  // namespace dravo::pptx
