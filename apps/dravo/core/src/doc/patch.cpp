#include "doc/patch.hpp"

#include <unordered_set>

#include "json/json.hpp"
#include "json/writer.hpp"

namespace dravo::core {

Patch::Patch() = default;
Patch::Patch(const Patch&) = default;
Patch::Patch(Patch&&) noexcept = default;
Patch& Patch::operator=(const Patch&) = default;
Patch& Patch::operator=(Patch&&) noexcept = default;
Patch::~Patch() = default;
bool operator==(const Patch&, const Patch&) = default;

namespace {

void put_bool(std::string& out, bool v) { json::put_text(out, v ? "true" : "false"); }

void put_ids(std::string& out, const std::vector<std::uint64_t>& ids) {
  json::put_char(out, '[');
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) json::put_char(out, ',');
    json::append_u64(out, ids[i]);
  }
  json::put_char(out, ']');
}

template <class T>
void put_part(std::string& out, std::string_view key, const std::optional<T>& part) {
  if (!part) return;
  json::put_char(out, ',');
  json::put_char(out, '"');
  json::put_text(out, key);
  json::put_text(out, "\":");
  json::write_json(out, *part);
}

}  // namespace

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
    patch.slides_order = std::move(after);
  }
  if (!changed.empty()) {
    for (const Slide& s : p.slides) {
      // Each slide once, even if its id were to repeat.
      if (changed.erase(s.id) != 0) patch.slides.push_back(s);
      if (changed.empty()) break;
    }
  }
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
  return patch;
}

void write_patch_json(std::string& out, const Patch& p) {
  json::put_text(out, "{\"slidesOrder\":");
  if (p.slides_order)
    put_ids(out, *p.slides_order);
  else
    json::put_text(out, "null");
  json::put_text(out, ",\"slides\":");
  json::write_json(out, p.slides);
  json::put_text(out, ",\"deletedSlides\":");
  put_ids(out, p.deleted_slides);
  json::put_text(out, ",\"idMap\":[");
  for (std::size_t i = 0; i < p.id_map.size(); ++i) {
    if (i) json::put_char(out, ',');
    json::put_char(out, '[');
    json::append_i64(out, p.id_map[i].first);
    json::put_char(out, ',');
    json::append_u64(out, p.id_map[i].second);
    json::put_char(out, ']');
  }
  json::put_text(out, "],\"slideSize\":");
  if (p.slide_size)
    json::write_json(out, *p.slide_size);
  else
    json::put_text(out, "null");
  put_part(out, "theme", p.theme);
  put_part(out, "master", p.master);
  put_part(out, "layouts", p.layouts);
  put_part(out, "designs", p.designs);
  put_part(out, "sections", p.sections);
  put_part(out, "view", p.view);
  put_part(out, "showSettings", p.show_settings);
  put_part(out, "customShows", p.custom_shows);
  json::put_text(out, ",\"info\":");
  if (p.info)
    json::append_string(out, *p.info);
  else
    json::put_text(out, "null");
  json::put_char(out, '}');
}

void write_envelope_json(std::string& out, const Envelope& e) {
  json::put_text(out, "{\"revision\":");
  json::append_u64(out, e.revision);
  json::put_text(out, ",\"patch\":");
  write_patch_json(out, e.patch);
  json::put_text(out, ",\"canUndo\":");
  put_bool(out, e.can_undo);
  json::put_text(out, ",\"canRedo\":");
  put_bool(out, e.can_redo);
  json::put_text(out, ",\"dirty\":");
  put_bool(out, e.dirty);
  json::put_char(out, '}');
}

}  // namespace dravo::core
