#pragma once
// Edits of one paragraph's runs by character offset (offsets count Unicode
// scalar values of the paragraph's text, a field run counting with its
// display text): splitting at an offset, laying a link over a range, and
// tidying the run list afterwards.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/text/text_body.hpp"

namespace dravo::core {

// The index of the run that begins at the offset, splitting the run the
// offset falls inside (a field run is never split: its own index); the
// number of runs at or past the end.
std::size_t split_runs_at(std::vector<TextRun>& runs, std::size_t offset);

// Sets (or, with none, removes) the link of the text from..to; an empty
// range changes nothing.
void set_link_in_range(std::vector<TextRun>& runs, std::size_t from, std::size_t to, const std::optional<Hyperlink>& link);

// Lays the run properties over the text from..to (every property the patch
// sets replaces the run's), then tidies the runs; an empty range changes
// nothing. A range starting inside a field run takes the whole run, one
// ending inside it leaves it out.
void set_run_props_in_range(std::vector<TextRun>& runs, std::size_t from, std::size_t to, const RunProperties& patch);

// Drops empty non-field runs when any run has text, then merges neighbours
// with equal properties and links (field runs and empty runs never merge).
void normalize_runs(std::vector<TextRun>& runs);

}  // namespace dravo::core
