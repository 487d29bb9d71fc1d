#pragma once
// The slide master reader: one p:sldMaster part into the presentation's
// current design slot (its master and layouts), with every layout the
// master lists or relates to, and the standard layouts of the built-in
// kinds the file lacks. The layouts read are recorded in the context's
// layout map under the context's design id; the kinds added as standard
// layouts go into its added_layout_kinds.

#include <expected>
#include <string_view>

#include "pptx/package/read_context.hpp"
#include "pptx/warnings/pptx_error.hpp"

namespace dravo::pptx {

// Success without change when the package has no such part; the parse
// error of the master or of one of its layouts otherwise fails.
std::expected<void, PptxError> read_master(ReadContext& ctx, std::string_view part);

}  // namespace dravo::pptx
