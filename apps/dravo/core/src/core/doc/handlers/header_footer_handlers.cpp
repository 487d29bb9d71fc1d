#include <utility>

#include "base/try.hpp"
#include "model/design/layout_shapes.hpp"
#include "core/doc/handlers/background_handlers.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/edit_checks.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core {
namespace {

bool is_footer_kind(const Shape& s) {
  return s.placeholder && (*s.placeholder == PlaceholderKind::dateTime || *s.placeholder == PlaceholderKind::footer ||
                           *s.placeholder == PlaceholderKind::slideNumber);
}

// Takes out the slide's date, footer and number placeholders and appends
// the new ones, each in the frame of the first it replaces.
void replace_footer_shapes(Slide& slide, std::vector<Shape> fresh) {
  std::vector<Shape> removed;
  std::vector<Shape> kept;
  for (Shape& s : slide.shapes) (is_footer_kind(s) ? removed : kept).push_back(std::move(s));
  for (Shape& s : fresh) {
    for (const Shape& old : removed)
      if (old.placeholder == s.placeholder) {
        s.transform = old.transform;
        break;
      }
    kept.push_back(std::move(s));
  }
  slide.shapes = std::move(kept);
}

}  // namespace

EditResult handle_set_header_footer(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetHeaderFooter& c = std::get<SetHeaderFooter>(command);
  const HeaderFooter settings{c.date, c.footer, c.slide_number, c.not_on_title};
  const bool all = std::holds_alternative<TargetAll>(c.apply_to);
  std::vector<NodeId> ids;
  if (all) {
    for (const Slide& s : p.slides) ids.push_back(s.id);
  } else {
    ids = TRY(listed_slides(p, std::get<std::vector<std::uint64_t>>(c.apply_to)));
  }
  std::vector<std::vector<Shape>> fresh;
  fresh.reserve(ids.size());
  for (NodeId id : ids) {
    const Layout layout = clone_layout(p, find_slide(p, id)->layout);
    fresh.push_back(header_footer_shapes(settings, layout.kind, layout.placeholders, p.master.placeholders,
                                         p.slide_size.width, p.slide_size.height));
  }
  std::optional<RestoreDesign> snapshot;
  if (all) snapshot = design_snapshot(p);
  DravoCommand slides = TRY(in_slide_frame(p, ids, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      replace_footer_shapes(*find_slide(doc, ids[i]), std::move(fresh[i]));
      TRY(number_new_shapes(doc, ids[i]));
    }
    return {};
  }));
  if (!all) return slides;
  p.master.header_footer = settings;
  r.design_changed = true;
  std::vector<DravoCommand> inverse;
  inverse.push_back(std::move(slides));
  inverse.push_back(make_command(std::move(*snapshot)));
  return compound_command(std::move(inverse));
}

}  // namespace dravo::core
