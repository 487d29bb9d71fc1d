// The seven patch records in the registry of named types.
#include "core/command/payloads/patch_registry.hpp"

#include "core/command/payloads/animation_commands.hpp"
#include "core/command/payloads/cell_connector_patch_json.hpp"
#include "core/command/payloads/picture_patch_json.hpp"
#include "core/command/payloads/text_patch_json.hpp"

namespace dravo::core {

// The names are plain strings that the compiler does not tie to the types, so a renamed record
// needs its string changed by hand. A new patch type can be found by name only once it is added.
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
