#include "core/doc/patch.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "json/json.hpp"
#include "json/writer.hpp"

namespace dravo::core {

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

// The ids as put_ids writes them, in one pass over room made once, noting
// where each id's text starts in `out`, and one entry more: where an id
// after the last would start.
void put_ids_noting(std::string& out, const std::vector<std::uint64_t>& ids, std::vector<std::size_t>& starts) {
  starts.resize(ids.size() + 1);
  const std::size_t size = out.size();
  out.resize_and_overwrite(size + 2 + ids.size() * 21, [&](char* base, std::size_t) noexcept {
    char* p = base + size;
    *p++ = '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i) *p++ = ',';
      starts[i] = static_cast<std::size_t>(p - base);
      p = std::to_chars(p, p + 20, ids[i]).ptr;
    }
    starts[ids.size()] = static_cast<std::size_t>(p - base) + 1;
    *p++ = ']';
    return static_cast<std::size_t>(p - base);
  });
}

// Appends `len` bytes of `out` itself, from `from`.
void copy_own_text(std::string& out, std::size_t from, std::size_t len) {
  const std::size_t size = out.size();
  out.resize_and_overwrite(size + len, [&](char* p, std::size_t) noexcept {
    std::memcpy(p + size, p + from, len);
    return size + len;
  });
}

// The order written into the output, and where the text of each of its ids
// starts there: the ids and the starts put_ids_noting noted, or the
// document's kept order text copied in at `base`. A reader of the kept
// text is read at indices that never decrease (see reader()).
struct OrderStarts {
  const std::vector<std::uint64_t>* ids = nullptr;
  const std::vector<std::size_t>* noted = nullptr;
  const SlideOrderText* kept = nullptr;
  std::size_t base = 0;

  struct Reader {
    const OrderStarts* order;
    std::optional<SlideOrderText::Reader> kept;
    std::uint64_t id(std::size_t i) { return kept ? kept->id(i) : (*order->ids)[i]; }
    std::size_t at(std::size_t i) { return kept ? order->base + kept->start(i) : (*order->noted)[i]; }
  };
  std::size_t count() const { return ids ? ids->size() : kept->size(); }
  Reader reader() const {
    return Reader{this, kept ? std::optional<SlideOrderText::Reader>(std::in_place, *kept) : std::nullopt};
  }
};

// The document's kept order as put_ids writes it: its text copied.
OrderStarts put_kept_order(std::string& out, const SlideOrderText& kept) {
  json::put_char(out, '[');
  const std::size_t base = out.size();
  kept.append_text(out);
  json::put_char(out, ']');
  return OrderStarts{nullptr, nullptr, &kept, base};
}

// ,"sections":[…] as the codec writes it, when the sections hold the ids of
// the order in order: each section's ids are then copied from the order's
// text, written just before, instead of being written again. False, with
// nothing written, otherwise.
//
// The document keeps its sections so (loading checks it, and every edit
// either keeps them in step or repairs them), so comparing every id would
// only repeat that at the cost of a pass over the deck: the counts and the
// first and last id of each section are the guard.
bool put_sections_from_order(std::string& out, const std::vector<Section>& sections, const OrderStarts& order) {
  const std::size_t count = order.count();
  std::size_t at = 0;
  OrderStarts::Reader check = order.reader();
  for (const Section& s : sections) {
    const std::size_t n = s.slide_ids.size();
    if (n > count - at) return false;
    if (n && (s.slide_ids.front() != check.id(at) || s.slide_ids.back() != check.id(at + n - 1))) return false;
    at += n;
  }
  if (at != count) return false;
  json::put_text(out, ",\"sections\":[");
  at = 0;
  OrderStarts::Reader starts = order.reader();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    json::put_text(out, i ? ",{\"name\":" : "{\"name\":");
    json::append_string(out, s.name);
    json::put_text(out, ",\"slideIds\":[");
    if (!s.slide_ids.empty()) {
      const std::size_t from = starts.at(at), to = starts.at(at + s.slide_ids.size()) - 1;
      copy_own_text(out, from, to - from);
    }
    at += s.slide_ids.size();
    json::put_text(out, "]}");
  }
  json::put_char(out, ']');
  return true;
}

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
  bool first = true;
  for (std::uint64_t id : ids) {
    const Slide* s = find_slide(p, id);
    if (!s) continue;
    if (!first) json::put_char(out, ',');
    first = false;
    json::write_json(out, *s);
  }
  json::put_char(out, ']');
}

}  // namespace

namespace {

std::vector<std::uint64_t> slide_ids_of(const Presentation& p) {
  std::vector<std::uint64_t> ids;
  ids.reserve(p.slides.size());
  for (const Slide& s : p.slides) ids.push_back(s.id);
  return ids;
}

// When `part` is `whole` with some ids left out (each id of `part` found in
// order), the ids of `whole` that were left out, in order; else none.
std::optional<std::vector<std::uint64_t>> left_out(const std::vector<std::uint64_t>& whole,
                                                   const std::vector<std::uint64_t>& part) {
  std::vector<std::uint64_t> out;
  std::size_t j = 0;
  for (std::uint64_t id : whole) {
    if (j < part.size() && part[j] == id)
      ++j;
    else
      out.push_back(id);
  }
  if (j != part.size()) return std::nullopt;
  return out;
}

// Whether the lists hold the same ids with one of them moved elsewhere.
bool one_moved(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  if (a.size() != b.size()) return false;
  std::size_t lo = 0, hi = a.size();
  while (lo < hi && a[lo] == b[lo]) ++lo;
  while (hi > lo && a[hi - 1] == b[hi - 1]) --hi;
  if (hi - lo < 2) return lo == hi;
  // Moved forward: a[lo] now stands at hi - 1; moved back: a[hi - 1] at lo.
  if (b[hi - 1] == a[lo] && std::equal(a.begin() + lo + 1, a.begin() + hi, b.begin() + lo)) return true;
  return b[lo] == a[hi - 1] && std::equal(a.begin() + lo, a.begin() + hi - 1, b.begin() + lo + 1);
}

}  // namespace

namespace {

// The parts the recorder flagged, the temporary ids, and the changed slides
// that still exist, each once, in document order.
Patch recorded_patch(const Presentation& p, Patch patch, std::vector<std::uint64_t> changed, ChangeRecorder& recorder) {
  std::vector<std::pair<std::size_t, std::uint64_t>> placed;
  placed.reserve(changed.size());
  for (std::uint64_t id : changed)
    if (auto index = slide_index_by_id(p, id)) placed.emplace_back(*index, id);
  std::sort(placed.begin(), placed.end());
  placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
  for (const auto& [index, id] : placed) patch.slides.push_back(id);
  patch.slide_size = recorder.slide_size_changed;
  patch.design = recorder.design_changed;
  patch.sections = recorder.sections_changed;
  patch.view = recorder.view_changed;
  patch.show_settings = recorder.show_settings_changed;
  patch.custom_shows = recorder.custom_shows_changed;
  patch.id_map = std::move(recorder.id_map);
  return patch;
}

}  // namespace

Patch patch_of_change(const Presentation& p, ChangeRecorder recorder) {
  std::vector<std::uint64_t> changed = std::move(recorder.changed_slides);
  return recorded_patch(p, Patch{}, std::move(changed), recorder);
}

Patch patch_of_change(const Presentation& p, const std::vector<std::uint64_t>& before, ChangeRecorder recorder) {
  std::vector<std::uint64_t> after = slide_ids_of(p);

  Patch patch;
  std::vector<std::uint64_t> changed = std::move(recorder.changed_slides);
  // The same slides in the same order (the usual edit): none deleted, none
  // new. Slides only added, only removed or one moved need no look-up
  // tables; anything else compares the two lists through hash sets.
  if (after != before) {
    if (auto added = left_out(after, before)) {
      changed.insert(changed.end(), added->begin(), added->end());
    } else if (auto removed = left_out(before, after)) {
      patch.deleted_slides = std::move(*removed);
    } else if (!one_moved(before, after)) {
      const std::unordered_set<std::uint64_t> before_set(before.begin(), before.end());
      const std::unordered_set<std::uint64_t> after_set(after.begin(), after.end());
      for (std::uint64_t id : before)
        if (!after_set.contains(id)) patch.deleted_slides.push_back(id);
      for (std::uint64_t id : after)
        if (!before_set.contains(id)) changed.push_back(id);
    }
    p.slide_order.assign(after);
    patch.slides_order = std::move(after);
  }
  return recorded_patch(p, std::move(patch), std::move(changed), recorder);
}

Patch patch_of_recorded_change(const Presentation& p, ChangeRecorder recorder) {
  Patch patch;
  if (recorder.slide_order_changed) {
    // The handlers kept the order text in step; it is made anew only when
    // something else changed the list since.
    if (!p.slide_order.holds(p.slides.size())) p.slide_order.assign(slide_ids_of(p));
    patch.slides_order_kept = true;
  }
  patch.deleted_slides = std::move(recorder.deleted_slides);
  std::vector<std::uint64_t> changed = std::move(recorder.changed_slides);
  return recorded_patch(p, std::move(patch), std::move(changed), recorder);
}

std::size_t patch_json_estimate(const Patch& patch, const Presentation& doc) {
  // Per slide a margin for its own members and shapes; per table cell about
  // what an empty cell takes. Over-estimating costs address space only.
  constexpr std::size_t kPerSlide = std::size_t{32} << 10;
  constexpr std::size_t kPerCell = 192;
  std::size_t total = std::size_t{4} << 10;
  // The whole order, and the sections copied from it, so that the reply is
  // not moved again as it grows.
  if (patch.slides_order_kept || patch.slides_order) {
    const std::size_t order = doc.slide_order.holds(doc.slides.size()) ? doc.slide_order.text_size() + 2
                                                                        : doc.slides.size() * 21 + 2;
    total += order;
    if (patch.sections) {
      total += order;
      for (const Section& s : doc.sections) total += s.name.size() * 6 + 32;
    }
  }
  std::vector<const Shape*> todo;
  for (std::uint64_t id : patch.slides) {
    const Slide* s = find_slide(doc, id);
    if (!s) continue;
    total += kPerSlide;
    todo.clear();
    for (const Shape& shape : s->shapes) todo.push_back(&shape);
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

void write_patch_json(std::string& out, const Patch& patch, const Presentation& doc) {
  const Patch& p = patch;
  json::put_text(out, "{\"slidesOrder\":");
  std::vector<std::size_t> noted;
  // The order written, when one is.
  std::optional<OrderStarts> order;
  std::optional<std::vector<std::uint64_t>> gathered;
  if (p.slides_order_kept && doc.slide_order.holds(doc.slides.size())) {
    order = put_kept_order(out, doc.slide_order);
  } else if (p.slides_order_kept || p.slides_order) {
    const std::vector<std::uint64_t>& ids = p.slides_order ? *p.slides_order : gathered.emplace(slide_ids_of(doc));
    put_ids_noting(out, ids, noted);
    order = OrderStarts{&ids, &noted};
  } else
    json::put_text(out, "null");
  json::put_text(out, ",\"slides\":");
  put_slides(out, p.slides, doc);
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
    json::write_json(out, doc.slide_size);
  else
    json::put_text(out, "null");
  put_part(out, "theme", p.design, doc.theme);
  put_part(out, "master", p.design, doc.master);
  put_part(out, "layouts", p.design, doc.layouts);
  put_part(out, "designs", p.design, doc.designs);
  if (!(p.sections && order && put_sections_from_order(out, doc.sections, *order)))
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
