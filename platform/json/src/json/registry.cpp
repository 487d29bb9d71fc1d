#include "json/registry.hpp"

#include "json/sample/sample_types.hpp"

namespace dravo::json {

const Registry::Entry* Registry::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<std::string_view> Registry::names() const {
  std::vector<std::string_view> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

void register_json_types(Registry& r) {
  r.add<JsonValue>("JsonValue");
  r.add<sample::Sample>("Sample");
  r.add<sample::Size>("Size");
  r.add<sample::Anchor>("Anchor");
  r.add<sample::Color>("Color");
  r.add<sample::Fill>("Fill");
  r.add<sample::PathCmd>("PathCmd");
  r.add<sample::Either>("Either");
  r.add<sample::Request>("Request");
}

}  // namespace dravo::json
