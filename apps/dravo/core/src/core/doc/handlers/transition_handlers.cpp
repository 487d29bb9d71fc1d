#include <algorithm>
#include <utility>
#include <vector>

#include "model/animation/animation_rules.hpp"
#include "base/try.hpp"
#include "core/doc/handlers/animation_handlers.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core {
namespace {

// A transition that does nothing: stored as no transition.
bool is_empty_transition(const Transition& t) {
  return t.kind == TransitionKind::none && !t.sound && !t.advance_after_ms && t.advance_on_click;
}

// The listed slides, each once at its first place; UnknownSlide for the
// first missing one.
std::expected<std::vector<NodeId>, CoreError> listed_slides(const Presentation& p, const std::vector<NodeId>& ids) {
  std::vector<NodeId> out;
  for (NodeId id : ids) {
    if (!find_slide(p, id)) return std::unexpected(error::UnknownSlide{id});
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

EditResult set_transitions(Presentation& p, std::optional<Transition> transition, const std::vector<NodeId>& ids,
                           ChangeRecorder& r) {
  if (transition) {
    if (auto fault = check_transition(*transition)) return std::unexpected(invalid_command(std::move(*fault)));
    if (const auto* play = transition->sound ? std::get_if<SoundPlay>(&*transition->sound) : nullptr)
      if (!p.media.get(play->media)) return std::unexpected(error::UnknownMedia{play->media});
    if (is_empty_transition(*transition)) transition.reset();
  }
  const std::vector<NodeId> slides = TRY(listed_slides(p, ids));
  return in_slide_frame(p, slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : slides) find_slide(doc, id)->transition = transition;
    return {};
  });
}

}  // namespace

EditResult handle_set_transition(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTransition& c = std::get<SetTransition>(command);
  return set_transitions(p, c.transition, c.slides, r);
}

EditResult handle_apply_transition_to_all(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ApplyTransitionToAll& c = std::get<ApplyTransitionToAll>(command);
  const Slide* from = find_slide(p, c.from);
  if (!from) return std::unexpected(error::UnknownSlide{c.from});
  std::vector<NodeId> all;
  all.reserve(p.slides.size());
  for (const Slide& s : p.slides) all.push_back(s.id);
  return set_transitions(p, from->transition, all, r);
}

EditResult handle_set_transition_sound(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTransitionSound& c = std::get<SetTransitionSound>(command);
  std::optional<TransitionSound> sound;
  StoredBytes stored;
  if (c.bytes_base64) {
    std::string content_type = c.content_type.value_or("audio/wav");
    if (!content_type.starts_with("audio/")) return std::unexpected(invalid_command(content_type + " is no sound"));
    Bytes bytes = TRY(decode_payload_bytes(*c.bytes_base64));
    stored = TRY(store_bytes(p, std::move(content_type), std::move(bytes)));
    sound = SoundPlay{stored.id, c.loop};
  } else if (c.stop_previous) {
    sound = SoundStopPrevious{};
  }
  auto slides = listed_slides(p, c.slides);
  if (!slides) return settle_stored_media(p, stored, std::unexpected(std::move(slides).error()));
  EditResult result = in_slide_frame(p, *slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : *slides) {
      std::optional<Transition>& t = find_slide(doc, id)->transition;
      const bool bare = !t || (t->kind == TransitionKind::none && !t->advance_after_ms && t->advance_on_click);
      if (!bare) {
        t->sound = sound;
      } else if (sound) {
        t = Transition{};
        t->sound = sound;
      } else {
        t.reset();
      }
    }
    return {};
  });
  return settle_stored_media(p, stored, std::move(result));
}

}  // namespace dravo::core
