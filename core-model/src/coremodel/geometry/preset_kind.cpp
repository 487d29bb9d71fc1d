#include "coremodel/geometry/preset_kind.hpp"

namespace dravo {

std::optional<PresetKind> preset_kind_from_str(std::string_view token) {
  for (std::size_t i = 0; i < kPresetKindCount; ++i)
    if (kPresetInfos[i].token == token) return static_cast<PresetKind>(i);
  return std::nullopt;
}

std::optional<PresetKind> preset_from_name(std::string_view name) {
  if (name == "straightConnector1") return PresetKind::line;
  auto k = preset_kind_from_str(name);
  if (!k || *k == PresetKind::custom) return std::nullopt;
  return k;
}

std::optional<ConnectorKind> connector_kind_from_str(std::string_view name) {
  for (std::size_t i = 0; i < kConnectorKindNames.size(); ++i)
    if (kConnectorKindNames[i] == name) return static_cast<ConnectorKind>(i);
  return std::nullopt;
}

}  // namespace dravo
