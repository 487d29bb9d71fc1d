#include <cmath>
#include <utility>
#include <vector>

#include "base/try.hpp"
#include "core/doc/slide_frame.hpp"
#include "core/doc/handlers/slide_setup_handlers.hpp"
#include "core/doc/slide_size.hpp"

namespace dravo::core {

EditResult handle_set_slide_size(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetSlideSize& c = std::get<SetSlideSize>(command);
  const SlideSize size = c.size;
  if (size.width < 1 || size.height < 1) return std::unexpected(invalid_command("slide size must be positive"));
  const SlideSize old = p.slide_size;
  const bool scaled = c.scale != SlideSizeScale::none;
  double factor = 1;
  std::optional<DravoCommand> content_inverse;
  if (scaled) {
    const double rx = static_cast<double>(size.width) / static_cast<double>(std::max<std::int64_t>(old.width, 1));
    const double ry = static_cast<double>(size.height) / static_cast<double>(std::max<std::int64_t>(old.height, 1));
    factor = c.scale == SlideSizeScale::fit ? std::min(rx, ry) : std::max(rx, ry);
    if (std::abs(factor - 1) > 1e-12 || size != old) {
      std::vector<NodeId> ids;
      ids.reserve(p.slides.size());
      for (const Slide& s : p.slides) ids.push_back(s.id);
      content_inverse = TRY(in_slide_frame(p, ids, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
        for (Slide& s : doc.slides)
          scale_shapes_about_centre(s.shapes, factor, old.width, old.height, size.width, size.height);
        return {};
      }));
    }
  }
  FittedDesign design = fit_design_to_slide_size(p, size.width, size.height, scaled, factor);
  DravoCommand size_inverse =
      make_command(install_slide_size(p, size, std::move(design.master), std::move(design.layouts), r));
  if (!content_inverse) return size_inverse;
  std::vector<DravoCommand> both;
  both.push_back(std::move(size_inverse));
  both.push_back(std::move(*content_inverse));
  return compound_command(std::move(both));
}

}  // namespace dravo::core
