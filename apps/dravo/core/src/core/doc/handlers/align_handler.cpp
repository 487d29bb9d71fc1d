#include <set>

#include "core/doc/shape_edits.hpp"
#include "core/doc/handlers/shape_handlers.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/align.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {

EditResult handle_align(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const Align& c = std::get<Align>(command);
  const NodeId slide_id = TRY(check_arrangement(p, c.shapes));
  const std::set<NodeId> ids(c.shapes.begin(), c.shapes.end());
  Slide& slide = *find_slide(p, slide_id);
  std::vector<Shape*> listed;
  for (Shape& s : slide.shapes)
    if (ids.contains(s.id)) listed.push_back(&s);
  AlignRect box{0, 0, p.slide_size.width, p.slide_size.height};
  if (c.to == AlignRelativeTo::selection && c.shapes.size() > 1) {
    std::vector<Shape> frames;
    for (const Shape* s : listed) {
      Shape f;
      f.transform = s->transform;
      frames.push_back(std::move(f));
    }
    const Transform t = selection_bounds(frames);
    box = AlignRect{t.x, t.y, t.w, t.h};
  }
  std::vector<Slide> copies{slide};
  align_shapes(listed, c.mode, box);
  finish_slide_frame(p, copies, r);
  return make_command(RestoreSlideContent{std::move(copies)});
}

}  // namespace dravo::core
