#include <memory>
#include <utility>

#include "core/doc/handlers/document_handlers.hpp"
#include "core/doc/slide_size.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/node_ids.hpp"

namespace dravo::core {
namespace {

void reserve_shapes(Presentation& p, const std::vector<Shape>& shapes) {
  std::vector<NodeId> ids;
  collect_node_ids(shapes, ids);
  for (NodeId id : ids) reserve_shape_id(p, id);
}

void reserve_design(Presentation& p, const SlideMaster& master, const std::vector<Layout>& layouts) {
  reserve_shapes(p, master.shapes);
  for (const Layout& l : layouts) reserve_shapes(p, l.shapes);
}

}  // namespace

EditResult handle_restore_slide_size(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RestoreSlideSize& c = std::get<RestoreSlideSize>(command);
  RestoreSlideSize inverse = install_slide_size(p, c.size, *c.master, c.layouts, r);
  reserve_design(p, p.master, p.layouts);
  return make_command(std::move(inverse));
}

EditResult handle_restore_design(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RestoreDesign& c = std::get<RestoreDesign>(command);
  RestoreDesign inverse{p.theme, p.master, p.layouts, p.designs};
  p.theme = *c.theme;
  p.master = *c.master;
  p.layouts = c.layouts;
  if (c.designs) p.designs = *c.designs;
  reserve_design(p, p.master, p.layouts);
  for (const Design& d : p.designs) reserve_design(p, d.master, d.layouts);
  r.design_changed = true;
  return make_command(std::move(inverse));
}

EditResult handle_remove_media(Presentation& p, const DravoCommand& command, ChangeRecorder&) {
  const RemoveMedia& c = std::get<RemoveMedia>(command);
  auto removed = p.media.remove(c.id);
  if (!removed) return std::unexpected(error::UnknownMedia{c.id});
  // The inverse keeps the removed bytes as they are: moved, never encoded.
  RestoreMediaBytes bytes{{}, std::make_shared<const Bytes>(std::move(removed->data))};
  return make_command(RestoreMedia{c.id, std::move(removed->content_type), std::move(bytes)});
}

EditResult handle_restore_media(Presentation& p, const DravoCommand& command, ChangeRecorder&) {
  const RestoreMedia& c = std::get<RestoreMedia>(command);
  if (c.bytes.held) {
    p.media.restore(c.id, Media{c.content_type, *c.bytes.held});
    return make_command(RemoveMedia{c.id});
  }
  auto bytes = base64_decode_strict(c.bytes.text);
  if (!bytes) return std::unexpected(error::BadRequest{"invalid base64: " + base64_error_message(bytes.error())});
  p.media.restore(c.id, Media{c.content_type, std::move(*bytes)});
  return make_command(RemoveMedia{c.id});
}

}  // namespace dravo::core
