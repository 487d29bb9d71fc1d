/*
 * Turns a range of characters into a range of runs: the list is cut at both ends, the runs between
 * are changed, and equal neighbours are then joined again, so cuts that turned out needless
 * vanish. Both range setters share this path and edit the caller's vector in place.
 */
#include "core/text/run_edits.hpp"

#include <algorithm>

#include "model/patch/apply_patch.hpp"
#include "core/text/char_offsets.hpp"

namespace dravo::core {

std::size_t split_runs_at(std::vector<TextRun>& runs, std::size_t offset) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // An offset on a boundary needs no cut, so no empty run is made.
    if (start == offset) return i;
    const std::size_t length = scalar_length(runs[i].text);
    if (offset < start + length) {
      if (runs[i].field) return i;
      // The offset lies strictly inside the run here, so a byte position exists and the
      // dereference holds.
      const std::size_t at = *byte_offset(runs[i].text, offset - start);
      TextRun tail;
      tail.props = runs[i].props;
      tail.hyperlink = runs[i].hyperlink;
      tail.text = runs[i].text.substr(at);
      runs[i].text.erase(at);
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(tail));
      return i + 1;
    }
    start += length;
  }
  return runs.size();
}

void set_link_in_range(std::vector<TextRun>& runs, std::size_t from, std::size_t to, const std::optional<Hyperlink>& link) {
  if (from >= to) return;
  const std::size_t i = split_runs_at(runs, from);
  // Cut second, since this one can only insert after index i: "Hello" with 1..4 gives i = 1, then
  // j = 2.
  const std::size_t j = split_runs_at(runs, to);
  for (std::size_t k = i; k < j; ++k) runs[k].hyperlink = link;
  normalize_runs(runs);
}

void set_run_props_in_range(std::vector<TextRun>& runs, std::size_t from, std::size_t to, const RunProperties& patch) {
  if (from >= to) return;
  const std::size_t i = split_runs_at(runs, from);
  const std::size_t j = split_runs_at(runs, to);
  for (std::size_t k = i; k < j; ++k) run_props_overlay(runs[k].props, patch);
  normalize_runs(runs);
}

void normalize_runs(std::vector<TextRun>& runs) {
  const bool any_text = std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return !r.text.empty(); });
  // With no text at all, the empty runs stay, along with their properties.
  if (any_text) std::erase_if(runs, [](const TextRun& r) { return r.text.empty() && !r.field; });
  std::vector<TextRun> out;
  out.reserve(runs.size());
  for (TextRun& r : runs) {
    if (!out.empty()) {
      TextRun& last = out.back();
      if (!r.text.empty() && !r.field && !last.field && r.props == last.props && r.hyperlink == last.hyperlink) {
        last.text += r.text;
        continue;
      }
    }
    out.push_back(std::move(r));
  }
  runs = std::move(out);
}

}  // namespace dravo::core
