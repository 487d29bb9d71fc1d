// The seven patch records in the registry of named types.
#include "command/payloads/patch_registry.hpp"

#include "command/payloads/animation_commands.hpp"
#include "command/payloads/cell_connector_patch_json.hpp"
#include "command/payloads/picture_patch_json.hpp"
#include "command/payloads/text_patch_json.hpp"

namespace dravo::core {

void register_patch_json_types(json::Registry& r) {
  r.add<TextParagraphPatch>("TextParagraphPatch");
  r.add<PlaceholderPatch>("PlaceholderPatch");
  r.add<TableCellPatch>("TableCellPatch");
  r.add<ConnectorPatch>("ConnectorPatch");
  r.add<PicturePatch>("PicturePatch");
  r.add<MediaPatch>("MediaPatch");
  r.add<AnimationPatch>("AnimationPatch");
}

}  // namespace dravo::core
