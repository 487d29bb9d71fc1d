// Edit commands, compounds above all, against one document. Each line of the
// input is an edit command or, when it does not read as one, a request to
// the document core (loading a document, undo, redo...). A command first
// runs on a copy of the document as the page's commands do: refused, it
// must leave the document byte for byte as it was; done, its inverse must
// apply and bring back the document before, and the inverse's inverse the
// document after. Whenever a failed step is rolled back, every inverse
// applied must succeed: the core builds them and they always apply. Then the
// command runs through the core's history, which must reach the same
// document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/command/command_json.hpp"
#include "core/doc/dispatch.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/execute.hpp"
#include "core/doc/history.hpp"
#include "json/json.hpp"

namespace {

using namespace dravo;
using namespace dravo::core;

std::string document_json(const Presentation& p) {
  std::string out;
  json::write_json(out, p);
  return out;
}

void require(bool holds) {
  if (!holds) std::abort();
}

// The checks on a copy; the document after the command, or none when it
// was refused.
std::optional<std::string> check_on_copy(const Presentation& original, const DravoCommand& command) {
  const std::string before = document_json(original);
  Presentation p = original;
  ChangeRecorder recorder;
  auto inverse = apply_recorded(p, command, recorder, sent_command_dispatch(&apply_edit_command));
  require(!recorder.rollback_failed);
  if (!inverse) {
    require(document_json(p) == before);
    return std::nullopt;
  }
  const std::string after = document_json(p);

  ChangeRecorder undo_recorder;
  auto redo = apply_recorded(p, *inverse, undo_recorder, &apply_edit_command);
  require(redo.has_value() && !undo_recorder.rollback_failed);
  require(document_json(p) == before);

  ChangeRecorder redo_recorder;
  auto again = apply_recorded(p, *redo, redo_recorder, &apply_edit_command);
  require(again.has_value() && !redo_recorder.rollback_failed);
  require(document_json(p) == after);
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DocumentCore core;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    auto command = read_dravo_command_text(line);
    if (!command) {
      (void)handle_request(core, line);
      continue;
    }
    const std::string before = document_json(core.document.presentation);
    const auto after = check_on_copy(core.document.presentation, *command);
    const auto applied = apply_command(core, *command);
    require(applied.has_value() == after.has_value());
    require(document_json(core.document.presentation) == (after ? *after : before));
  }
  return 0;
}
