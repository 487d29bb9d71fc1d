/*
 * Builds a patch that names changes by slide id and flag, and writes it as JSON. The content
 * itself is not in the patch: the writers fetch slides and parts from the presentation passed
 * beside it. That presentation must therefore still be in the state the patch was built from, or
 * ids may find no slide and parts may show later values. patch_json_estimate walks the same slides
 * beforehand to guess the size of the text.
 */
#include "doc/patch.hpp"

#include <unordered_set>

#include "json/json.hpp"
#include "json/writer.hpp"

namespace dravo::core {

namespace {

void put_bool(std::string& out, bool v) { json::put_text(out, v ? "true" : "false"); }

// An empty list still gives a valid array, [].
void put_ids(std::string& out, const std::vector<std::uint64_t>& ids) {
  json::put_char(out, '[');
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) json::put_char(out, ',');
    json::append_u64(out, ids[i]);
  }
  json::put_char(out, ']');
}

// Writes its own leading comma, so another member must already stand before it. The key goes out
// unescaped and must be plain text. An unchanged part leaves no key at all, unlike slideSize,
// which is written as null.
template <class T>
void put_part(std::string& out, std::string_view key, bool changed, const T& part) {
  if (!changed) return;
  json::put_char(out, ',');
  json::put_char(out, '"');
  json::put_text(out, key);
  json::put_text(out, "\":");
  json::write_json(out, part);
}

// The slides named by `ids` (document order, each once), as a JSON array.
void put_slides(std::string& out, const std::vector<std::uint64_t>& ids, const Presentation& p) {
  json::put_char(out, '[');
  // Steps through ids and slides together: with slides 1, 2, 3, 4 and ids 2, 4 it skips 1, writes
  // 2, skips 3 and writes 4. An id that is missing or out of order is never passed, so it and the
  // ids after it would be left out.
  std::size_t next = 0;
  bool first = true;
  for (const Slide& s : p.slides) {
    if (next == ids.size()) break;
    if (s.id != ids[next]) continue;
    ++next;
    if (!first) json::put_char(out, ',');
    first = false;
    json::write_json(out, s);
  }
  json::put_char(out, ']');
}

}  // namespace

// Takes the recorder by value so that its id map can be moved into the patch. With before 1, 2 and
// slides now 2, 5, the patch deletes 1, lists 5 as changed and carries the order 2, 5.
Patch patch_of_change(const Presentation& p, const std::vector<std::uint64_t>& before, ChangeRecorder recorder) {
  std::vector<std::uint64_t> after;
  after.reserve(p.slides.size());
  for (const Slide& s : p.slides) after.push_back(s.id);

  Patch patch;
  std::unordered_set<std::uint64_t> changed(recorder.changed_slides.begin(), recorder.changed_slides.end());
  // The same slides in the same order (the usual edit): none deleted, none new.
  if (after != before) {
    const std::unordered_set<std::uint64_t> before_set(before.begin(), before.end());
    const std::unordered_set<std::uint64_t> after_set(after.begin(), after.end());
    for (std::uint64_t id : before)
      if (!after_set.contains(id)) patch.deleted_slides.push_back(id);
    for (std::uint64_t id : after)
      if (!before_set.contains(id)) changed.insert(id);
    // The last use of after, hence the move. Without a change of order slides_order stays unset.
    patch.slides_order = std::move(after);
  }
  if (!changed.empty()) {
    for (const Slide& s : p.slides) {
      // Each slide once, even if its id were to repeat.
      if (changed.erase(s.id) != 0) patch.slides.push_back(s.id);
      if (changed.empty()) break;
    }
  }
  patch.slide_size = recorder.slide_size_changed;
  patch.design = recorder.design_changed;
  patch.sections = recorder.sections_changed;
  patch.view = recorder.view_changed;
  patch.show_settings = recorder.show_settings_changed;
  patch.custom_shows = recorder.custom_shows_changed;
  patch.id_map = std::move(recorder.id_map);
  return patch;
}

// One changed slide holding a table of 10 rows by 5 cells gives 4096 + 32768 + 50 * 192 = 46464
// bytes. Design parts, sections and the other flagged parts add nothing of their own.
std::size_t patch_json_estimate(const Patch& patch, const Presentation& doc) {
  // Per slide a margin for its own members and shapes; per table cell about
  // what an empty cell takes. Over-estimating costs address space only.
  constexpr std::size_t kPerSlide = std::size_t{32} << 10;
  constexpr std::size_t kPerCell = 192;
  std::size_t total = std::size_t{4} << 10;
  // A work list instead of recursion, so deeply nested groups use no call stack. It holds pointers
  // into doc, which stays unchanged throughout.
  std::vector<const Shape*> todo;
  std::size_t next = 0;
  for (const Slide& s : doc.slides) {
    if (next == patch.slides.size()) break;
    if (s.id != patch.slides[next]) continue;
    ++next;
    total += kPerSlide;
    todo.clear();
    for (const Shape& shape : s.shapes) todo.push_back(&shape);
    while (!todo.empty()) {
      const Shape* shape = todo.back();
      todo.pop_back();
      if (const auto* t = std::get_if<Table>(&shape->kind))
        for (const auto& row : t->cells) total += row.size() * kPerCell;
      else if (const auto* g = std::get_if<ShapeGroup>(&shape->kind))
        for (const Shape& child : g->children) todo.push_back(&child);
    }
  }
  return total;
}

// Appends to out without clearing it. slidesOrder, slideSize and info are written even when unset,
// as null, while the parts between them appear only when flagged.
void write_patch_json(std::string& out, const Patch& patch, const Presentation& doc) {
  const Patch& p = patch;
  json::put_text(out, "{\"slidesOrder\":");
  if (p.slides_order)
    put_ids(out, *p.slides_order);
  else
    json::put_text(out, "null");
  json::put_text(out, ",\"slides\":");
  put_slides(out, p.slides, doc);
  json::put_text(out, ",\"deletedSlides\":");
  put_ids(out, p.deleted_slides);
  json::put_text(out, ",\"idMap\":[");
  for (std::size_t i = 0; i < p.id_map.size(); ++i) {
    if (i) json::put_char(out, ',');
    json::put_char(out, '[');
    // The temporary id is signed and the real id unsigned, hence the two different append calls.
    json::append_i64(out, p.id_map[i].first);
    json::put_char(out, ',');
    json::append_u64(out, p.id_map[i].second);
    json::put_char(out, ']');
  }
  json::put_text(out, "],\"slideSize\":");
  if (p.slide_size)
    json::write_json(out, doc.slide_size);
  else
    json::put_text(out, "null");
  // One flag drives all four design keys, so a reader gets either the full set or none of it.
  put_part(out, "theme", p.design, doc.theme);
  put_part(out, "master", p.design, doc.master);
  put_part(out, "layouts", p.design, doc.layouts);
  put_part(out, "designs", p.design, doc.designs);
  put_part(out, "sections", p.sections, doc.sections);
  put_part(out, "view", p.view, doc.view);
  put_part(out, "showSettings", p.show_settings, doc.show_settings);
  put_part(out, "customShows", p.custom_shows, doc.custom_shows);
  json::put_text(out, ",\"info\":");
  if (p.info)
    json::append_string(out, *p.info);
  else
    json::put_text(out, "null");
  json::put_char(out, '}');
}

void write_envelope_json(std::string& out, const Envelope& e, const Presentation& doc) {
  json::put_text(out, "{\"revision\":");
  json::append_u64(out, e.revision);
  json::put_text(out, ",\"patch\":");
  write_patch_json(out, e.patch, doc);
  json::put_text(out, ",\"canUndo\":");
  put_bool(out, e.can_undo);
  json::put_text(out, ",\"canRedo\":");
  put_bool(out, e.can_redo);
  json::put_text(out, ",\"dirty\":");
  put_bool(out, e.dirty);
  json::put_char(out, '}');
}

}  // namespace dravo::core
