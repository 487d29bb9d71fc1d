#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "model/animation/animation_rules.hpp"
#include "base/try.hpp"
#include "core/doc/handlers/animation_handlers.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/presentation/lookups.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

std::expected<NodeId, CoreError> slide_holding_animation(const Presentation& p, NodeId animation) {
  const Slide* slide = find_slide_by_animation(p, animation);
  if (!slide) return std::unexpected(invalid_command("unknown animation " + decimal(animation)));
  return slide->id;
}

// The effect's own rules, then the slide as a whole.
std::expected<void, CoreError> check_animated_slide(const Slide& slide, const Animation& animation) {
  if (auto fault = check_animation(animation)) return std::unexpected(invalid_command(std::move(*fault)));
  if (auto fault = validate_slide(slide)) return std::unexpected(invalid_command(std::move(fault->message)));
  return {};
}

}  // namespace

EditResult handle_add_animation(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddAnimation& c = std::get<AddAnimation>(command);
  const Slide* slide = find_slide(p, c.slide);
  if (!slide) return std::unexpected(error::UnknownSlide{c.slide});
  const std::size_t count = slide->animations.size();
  const std::size_t at = c.index ? *c.index : count;
  if (at > count)
    return std::unexpected(invalid_command("animation index " + decimal(at) + " out of range 0..=" + decimal(count)));
  Animation animation = *c.animation;
  if (!find_shape_in_slide(*slide, animation.shape))
    return std::unexpected(
        invalid_command("shape " + decimal(animation.shape) + " is not on slide " + decimal(c.slide)));
  if (auto fault = check_animation(animation)) return std::unexpected(invalid_command(std::move(*fault)));
  NewIdContext context = new_id_context(p);
  animation.id = TRY(resolve_new_id(context, p, r, c.new_id));
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    Slide& live = *find_slide(doc, c.slide);
    live.animations.insert(live.animations.begin() + static_cast<std::ptrdiff_t>(at), animation);
    if (auto fault = validate_slide(live)) return std::unexpected(invalid_command(std::move(fault->message)));
    return {};
  });
}

EditResult handle_update_animation(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const UpdateAnimation& c = std::get<UpdateAnimation>(command);
  const NodeId slide = TRY(slide_holding_animation(p, c.id));
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    Slide& live = *find_slide(doc, slide);
    Animation& animation = live.animations[*animation_index(live, c.id)];
    apply_animation_patch(*c.patch, animation);
    return check_animated_slide(live, animation);
  });
}

EditResult handle_remove_animation(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RemoveAnimation& c = std::get<RemoveAnimation>(command);
  const NodeId slide = TRY(slide_holding_animation(p, c.id));
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    std::erase_if(find_slide(doc, slide)->animations, [&](const Animation& a) { return a.id == c.id; });
    return {};
  });
}

EditResult handle_reorder_animation(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ReorderAnimation& c = std::get<ReorderAnimation>(command);
  const NodeId slide = TRY(slide_holding_animation(p, c.id));
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    std::vector<Animation>& list = find_slide(doc, slide)->animations;
    if (c.index >= list.size())
      return std::unexpected(invalid_command("animation index " + decimal(c.index) + " out of range 0.." +
                                             decimal(list.size())));
    const std::size_t from = *animation_index(*find_slide(doc, slide), c.id);
    Animation moved = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(c.index), std::move(moved));
    return {};
  });
}

EditResult handle_set_animation_order(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetAnimationOrder& c = std::get<SetAnimationOrder>(command);
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    std::vector<Animation>& list = find_slide(doc, c.slide)->animations;
    std::vector<NodeId> have;
    for (const Animation& a : list) have.push_back(a.id);
    std::vector<NodeId> want = c.order;
    std::sort(have.begin(), have.end());
    std::sort(want.begin(), want.end());
    if (have != want) return std::unexpected(invalid_command("the order must list every animation of the slide once"));
    // Positions of each id in list order; the order takes them front first.
    std::map<NodeId, std::vector<std::size_t>> positions;
    for (std::size_t i = list.size(); i-- > 0;) positions[list[i].id].push_back(i);
    std::vector<Animation> rebuilt;
    rebuilt.reserve(list.size());
    for (NodeId id : c.order) {
      std::vector<std::size_t>& left = positions[id];
      rebuilt.push_back(std::move(list[left.back()]));
      left.pop_back();
    }
    list = std::move(rebuilt);
    return {};
  });
}

}  // namespace dravo::core
