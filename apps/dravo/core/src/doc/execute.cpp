/*
 * Runs a command on the presentation in place and returns a patch of what changed together with an
 * inverse that undoes it. execute_command notes the slide ids, lets apply_recorded do the work,
 * then builds the patch from the id lists and the recorder's flags. apply_recorded sends the
 * command through dispatch, tidies custom shows and sections afterwards and extends the inverse to
 * match. run_compound passes its sub-commands back through apply_recorded with one shared
 * recorder, so tidying happens after each step.
 */
#include "doc/execute.hpp"

#include <unordered_set>
#include <utility>
#include <vector>

#include "section/sections.hpp"

namespace dravo::core {
namespace {

std::vector<std::uint64_t> slide_ids(const Presentation& p) {
  std::vector<std::uint64_t> ids;
  ids.reserve(p.slides.size());
  for (const Slide& s : p.slides) ids.push_back(s.id);
  return ids;
}

DravoCommand compound_of(std::vector<DravoCommand> commands) {
  return DravoCommand(std::in_place_type<Compound>, Compound{std::move(commands)});
}

// A compound is listed because its sub-commands are repaired one by one. RestoreSections is listed
// because a repair after it could alter the saved list it puts back. A kind not named here gets
// the repair.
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

}  // namespace

// Inverses are collected as the steps run and returned in reverse: steps A, B, C with inverses a,
// b, c give the compound c, b, a, since each inverse fits only the state right after its own step.
std::expected<DravoCommand, CoreError> run_compound(Presentation& p, const Compound& compound,
                                                    ChangeRecorder& recorder, EditDispatch dispatch) {
  std::vector<DravoCommand> inverses;
  inverses.reserve(compound.commands.size());
  for (const DravoCommand& sub : compound.commands) {
    auto inverse = apply_recorded(p, sub, recorder, dispatch);
    if (!inverse) {
      // The failed step returned no inverse, so only the steps before it are taken back, newest
      // first.
      for (auto it = inverses.rbegin(); it != inverses.rend(); ++it) {
        // Notes made while rolling back describe no lasting change, so they are kept out of the
        // caller's recorder.
        ChangeRecorder throwaway;
        (void)apply_recorded(p, *it, throwaway, dispatch);
      }
      return std::unexpected(std::move(inverse).error());
    }
    inverses.push_back(std::move(*inverse));
  }
  std::vector<DravoCommand> reversed;
  reversed.reserve(inverses.size());
  for (auto it = inverses.rbegin(); it != inverses.rend(); ++it) reversed.push_back(std::move(*it));
  return compound_of(std::move(reversed));
}

std::expected<DravoCommand, CoreError> apply_recorded(Presentation& p, const DravoCommand& command,
                                                      ChangeRecorder& recorder, EditDispatch dispatch) {
  // Both snapshots must be taken before the dispatch, because the command changes p in place.
  const bool repair = !takes_no_repair(command);
  std::optional<std::vector<Section>> sections_before;
  std::optional<std::pair<std::vector<CustomShow>, ShowSettings>> shows_before;
  if (repair) {
    sections_before = p.sections;
    if (!p.custom_shows.empty()) shows_before.emplace(p.custom_shows, p.show_settings);
  }
  auto result = dispatch(p, command, recorder);
  // Nothing is restored here on failure, so a handler that reports an error must leave p as it
  // found it.
  if (!result) return result;
  DravoCommand inverse = std::move(*result);
  if (shows_before && prune_custom_shows(p)) {
    recorder.custom_shows_changed = true;
    if (!(p.show_settings == shows_before->second)) recorder.show_settings_changed = true;
    std::vector<DravoCommand> parts;
    parts.reserve(3);
    parts.push_back(std::move(inverse));
    // The saved lists follow the command's own inverse, so they have the last word on the shows
    // and settings.
    parts.emplace_back(std::in_place_type<SetCustomShows>, SetCustomShows{std::move(shows_before->first)});
    parts.emplace_back(std::in_place_type<SetShowSettings>, SetShowSettings{std::move(shows_before->second)});
    inverse = compound_of(std::move(parts));
  }
  if (sections_before) {
    // Sections that already hold every slide once, in order, are what the
    // repair would make of them: the linear check spares its slower pass.
    if (!check_sections(p.sections, p.slides)) repair_sections(p.sections, p.slides);
    // Compares with the state before the command, so it catches changes by the command as well as
    // by the repair. RestoreSections goes last: undoing the command may trigger a repair of its
    // own, which the exact list then overrides.
    if (!(p.sections == *sections_before)) {
      recorder.sections_changed = true;
      std::vector<DravoCommand> parts;
      parts.reserve(2);
      parts.push_back(std::move(inverse));
      parts.emplace_back(std::in_place_type<RestoreSections>, RestoreSections{std::move(*sections_before)});
      inverse = compound_of(std::move(parts));
    }
  }
  return inverse;
}

std::expected<ExecutedCommand, CoreError> execute_command(Presentation& p, const DravoCommand& command,
                                                          EditDispatch dispatch) {
  const std::vector<std::uint64_t> before = slide_ids(p);
  ChangeRecorder recorder;
  auto inverse = apply_recorded(p, command, recorder, dispatch);
  if (!inverse) return std::unexpected(std::move(inverse).error());
  const std::vector<std::uint64_t> after = slide_ids(p);

  ExecutedCommand out{Patch{}, std::move(*inverse)};
  Patch& patch = out.patch;
  std::unordered_set<std::uint64_t> changed(recorder.changed_slides.begin(), recorder.changed_slides.end());
  // The same slides in the same order (the usual edit): none deleted, none new.
  if (after != before) {
    const std::unordered_set<std::uint64_t> before_set(before.begin(), before.end());
    const std::unordered_set<std::uint64_t> after_set(after.begin(), after.end());
    // Before 1, 2, 3 and after 1, 4, 3 gives deleted 2, changed 4 and the new order 1, 4, 3. The
    // vectors are walked, not the sets, to keep a stable order.
    for (std::uint64_t id : before)
      if (!after_set.contains(id)) patch.deleted_slides.push_back(id);
    for (std::uint64_t id : after)
      if (!before_set.contains(id)) changed.insert(id);
  }
  if (!changed.empty()) {
    // An id that was changed and later deleted matches no slide here and so drops out of the
    // patch.
    for (const Slide& s : p.slides) {
      // Each slide once, even if its id were to repeat.
      if (changed.erase(s.id) != 0) patch.slides.push_back(s);
      if (changed.empty()) break;
    }
  }
  if (after != before) patch.slides_order = after;
  if (recorder.slide_size_changed) patch.slide_size = p.slide_size;
  if (recorder.design_changed) {
    patch.theme = p.theme;
    patch.master = p.master;
    patch.layouts = p.layouts;
    patch.designs = p.designs;
  }
  if (recorder.sections_changed) patch.sections = p.sections;
  if (recorder.view_changed) patch.view = p.view;
  if (recorder.show_settings_changed) patch.show_settings = p.show_settings;
  if (recorder.custom_shows_changed) patch.custom_shows = p.custom_shows;
  patch.id_map = std::move(recorder.id_map);
  return out;
}

}  // namespace dravo::core
