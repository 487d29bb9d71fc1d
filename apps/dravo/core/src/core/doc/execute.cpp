#include "core/doc/execute.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/try.hpp"
#include "core/command/dravo_command_make.hpp"
#include "core/doc/dispatch.hpp"
#include "model/section/sections.hpp"

namespace dravo::core {
namespace {

std::vector<std::uint64_t> slide_ids(const Presentation& p) {
  std::vector<std::uint64_t> ids;
  ids.reserve(p.slides.size());
  for (const Slide& s : p.slides) ids.push_back(s.id);
  return ids;
}

// Whether the command can add, remove or reorder slides. No other command
// touches the slide list or the sections, so after one of them the sections
// still hold every slide in order (as the load check made sure they did)
// and the order is as it was: neither needs looking at.
bool may_change_slide_list(const DravoCommand& c) {
  switch (c.kind()) {
    case CommandKind::AddSlide:
    case CommandKind::DeleteSlides:
    case CommandKind::DuplicateSlide:
    case CommandKind::MoveSlide:
    case CommandKind::RestoreSlides:
    case CommandKind::InsertSlides:
    case CommandKind::RemoveSection:
    case CommandKind::MoveSection:
      return true;
    case CommandKind::Compound: {
      const auto& commands = std::get<Compound>(c).commands;
      return std::any_of(commands.begin(), commands.end(), [](const DravoCommand& sub) { return may_change_slide_list(sub); });
    }
    default:
      return false;
  }
}

// Whether the handlers behind the dispatcher are the core's own, which
// keep the slide list's record (see keeps_slide_list_record).
bool records_slide_list(EditDispatch dispatch, const DravoCommand& c) {
  return (dispatch == &apply_edit_command || dispatch == &apply_sent_command) && keeps_slide_list_record(c.kind());
}

bool takes_no_repair(const DravoCommand& c) {
  switch (c.kind()) {
    case CommandKind::AddSection:
    case CommandKind::RenameSection:
    case CommandKind::RemoveSection:
    case CommandKind::MoveSection:
    case CommandKind::Compound:
    case CommandKind::RestoreSections:
      return true;
    default:
      return false;
  }
}

// Notes the ids of the slides a step changed or added, from `from` on in
// the recorder, and the designs when they changed, so that the document's
// id lookups go on seeing every id (see node_id_in_use).
void note_changes(const Presentation& p, const ChangeRecorder& recorder, std::size_t from) {
  for (std::size_t i = from; i < recorder.changed_slides.size(); ++i)
    if (auto index = slide_index_by_id(p, recorder.changed_slides[i])) note_slide(p, *index);
  if (recorder.design_changed && p.lookup.complete) note_design(p);
}

}  // namespace

bool keeps_slide_list_record(CommandKind kind) {
  switch (kind) {
    case CommandKind::AddSlide:
    case CommandKind::DeleteSlides:
    case CommandKind::DuplicateSlide:
    case CommandKind::MoveSlide:
    case CommandKind::RestoreSlides:
      return true;
    default:
      return false;
  }
}

bool sections_kept_by_handler(const Presentation& p) {
  return p.sections.empty() || section_ids::counts_match(p.sections, p.slides.size());
}

std::expected<DravoCommand, CoreError> run_compound(Presentation& p, const Compound& compound,
                                                    ChangeRecorder& recorder, EditDispatch dispatch,
                                                    EditDispatch rollback) {
  if (!rollback) rollback = dispatch;
  std::vector<DravoCommand> inverses;
  inverses.reserve(compound.commands.size());
  for (const DravoCommand& sub : compound.commands) {
    auto inverse = apply_recorded(p, sub, recorder, dispatch);
    if (!inverse) {
      for (auto it = inverses.rbegin(); it != inverses.rend(); ++it) {
        ChangeRecorder throwaway;
        if (!apply_recorded(p, *it, throwaway, rollback) || throwaway.rollback_failed) recorder.rollback_failed = true;
      }
      return std::unexpected(std::move(inverse).error());
    }
    inverses.push_back(std::move(*inverse));
  }
  std::vector<DravoCommand> reversed;
  reversed.reserve(inverses.size());
  for (auto it = inverses.rbegin(); it != inverses.rend(); ++it) reversed.push_back(std::move(*it));
  return make_compound(std::move(reversed));
}

std::expected<DravoCommand, CoreError> apply_recorded(Presentation& p, const DravoCommand& command,
                                                      ChangeRecorder& recorder, EditDispatch dispatch) {
  const bool repair = !takes_no_repair(command);
  std::optional<std::vector<Section>> sections_before;
  std::optional<std::pair<std::vector<CustomShow>, ShowSettings>> shows_before;
  if (repair) {
    const bool kept = records_slide_list(dispatch, command) && sections_kept_by_handler(p);
    if (may_change_slide_list(command) && !kept) sections_before = p.sections;
    if (!p.custom_shows.empty()) shows_before.emplace(p.custom_shows, p.show_settings);
  }
  const std::size_t noted = recorder.changed_slides.size();
  auto result = dispatch(p, command, recorder);
  if (!result) return result;
  // The core's compounds reach here again for each sub-command.
  const bool own_compound = command.kind() == CommandKind::Compound &&
                            (dispatch == &apply_edit_command || dispatch == &apply_sent_command);
  if (!own_compound && !records_slide_list(dispatch, command) && may_change_slide_list(command))
    p.slide_order.drop();
  if (command.kind() != CommandKind::Compound) note_changes(p, recorder, noted);
  DravoCommand inverse = std::move(*result);
  if (shows_before && prune_custom_shows(p)) {
    recorder.custom_shows_changed = true;
    if (!(p.show_settings == shows_before->second)) recorder.show_settings_changed = true;
    std::vector<DravoCommand> parts;
    parts.reserve(3);
    parts.push_back(std::move(inverse));
    parts.push_back(make_command(SetCustomShows{std::move(shows_before->first)}));
    parts.push_back(make_command(SetShowSettings{std::move(shows_before->second)}));
    inverse = make_compound(std::move(parts));
  }
  if (sections_before) {
    // Sections that already hold every slide once, in order, are what the
    // repair would make of them: the linear check spares its slower pass.
    if (!check_sections(p.sections, p.slides)) repair_sections(p.sections, p.slides);
    if (!(p.sections == *sections_before)) {
      recorder.sections_changed = true;
      std::vector<DravoCommand> parts;
      parts.reserve(2);
      parts.push_back(std::move(inverse));
      parts.push_back(make_command(RestoreSections{std::move(*sections_before)}));
      inverse = make_compound(std::move(parts));
    }
  }
  return inverse;
}

namespace {

std::expected<ExecutedCommand, CoreError> execute(Presentation& p, const DravoCommand& command, EditDispatch dispatch,
                                                  DravoCommand* consumable) {
  const bool recorded = records_slide_list(dispatch, command);
  const bool list_may_change = !recorded && may_change_slide_list(command);
  const std::vector<std::uint64_t> before = list_may_change ? slide_ids(p) : std::vector<std::uint64_t>();
  ChangeRecorder recorder;
  recorder.consumable = consumable;
  auto inverse = TRY(apply_recorded(p, command, recorder, dispatch));
  Patch patch = recorded          ? patch_of_recorded_change(p, std::move(recorder))
                : list_may_change ? patch_of_change(p, before, std::move(recorder))
                                  : patch_of_change(p, std::move(recorder));
  return ExecutedCommand{std::move(patch), std::move(inverse)};
}

}  // namespace

std::expected<ExecutedCommand, CoreError> execute_command(Presentation& p, const DravoCommand& command,
                                                          EditDispatch dispatch) {
  return execute(p, command, dispatch, nullptr);
}

std::expected<ExecutedCommand, CoreError> execute_command(Presentation& p, DravoCommand&& command,
                                                          EditDispatch dispatch) {
  // Only the core's own handlers know the rule; another dispatcher may
  // still fail after a handler took from the command.
  return execute(p, command, dispatch, dispatch == &apply_edit_command ? &command : nullptr);
}

}  // namespace dravo::core
