#pragma once
// The frame most slide-content edits run in: the affected slides are copied
// whole, the edit is made on the live slides, a failing edit puts every copy
// back; after a successful one each changed slide has its animations pruned
// and regrouped and its glued connectors re-routed against its copy, its id
// goes to the change record, and the copies are the inverse
// (restoreSlideContent).

#include <utility>
#include <vector>

#include "base/try.hpp"
#include "core/doc/edit_support.hpp"

namespace dravo::core {

// Puts each copy back in the place of the live slide with its id.
void put_back_slides(Presentation& p, std::vector<Slide>& copies);

// The closing steps after a successful edit (see above).
void finish_slide_frame(Presentation& p, const std::vector<Slide>& copies, ChangeRecorder& recorder);

// Edit: callable (Presentation&) -> std::expected<void, CoreError>.
template <class Edit>
EditResult in_slide_frame(Presentation& p, const std::vector<NodeId>& slide_ids, ChangeRecorder& recorder, Edit&& edit) {
  std::vector<Slide> copies = TRY(snapshot_slides(p, slide_ids));
  if (auto done = edit(p); !done) {
    put_back_slides(p, copies);
    return std::unexpected(std::move(done).error());
  }
  finish_slide_frame(p, copies, recorder);
  return make_command(RestoreSlideContent{std::move(copies)});
}

}  // namespace dravo::core
