#pragma once
// DocumentCore: one window's document core. `handle_request` is its only
// entry: it answers a request text with a reply text, {"ok": reply} or
// {"err": {"code", "message"}}, and never fails as a call. The caller (the
// shell) holds the core exclusively for the whole call.
//
// The core holds the open document (the presentation, the name the page gave
// it, and what the PPTX reader kept of its package), the undo and redo
// stacks of inverse commands, the revision and the saved point from which
// the dirty flag follows. The history operations are in doc/history.hpp.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/dravo_command.hpp"
#include "core/doc/execute.hpp"
#include "core/doc/package_io.hpp"
#include "core/doc/pptx_package_io.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {

// The kinds of requests, in the order of Request's alternatives.
enum class RequestKind : std::uint8_t {
  apply,
  undo,
  redo,
  load,
  getPresentation,
  newPresentation,
  getMedia,
  openPptx,
  saveTheme,
  savePptx,
  recoverySnapshot,
  restoreRecovery,
  documentState,
  markSaved,
  shapePaths,
  getThemes,
  peekPresentation,
};

// The open document.
struct OpenDocument {
  Presentation presentation;
  std::optional<std::string> name;                  // the file name the page gave it
  std::optional<PackageSource> package_source;      // only for a document read from a package
};

// A new, empty presentation: one title slide, no name, no package source.
OpenDocument new_default_document();

// How a core reaches what lies outside it: the PPTX reader and writer, and
// the edit-command dispatcher.
struct CoreServices {
  const PackageIo* package_io = &pptx_package_io();
  EditDispatch dispatch = &apply_edit_command;
};

inline constexpr std::uint64_t kHistoryLimit = 200;

class DocumentCore {
 public:
  // A new document, clean, at revision 0, with the default services.
  DocumentCore();
  explicit DocumentCore(CoreServices services);
  DocumentCore(const DocumentCore&) = delete;
  DocumentCore& operator=(const DocumentCore&) = delete;
  ~DocumentCore();

  // The saved point: valid while some undo depth reproduces the document as
  // last saved or installed.
  bool saved_valid = true;
  std::uint64_t saved_depth = 0;
  OpenDocument document;
  // Oldest first; a deque, so that dropping the oldest entry past the limit
  // after every edit moves none of the others.
  std::deque<DravoCommand> undo;
  std::vector<DravoCommand> redo;  // the last one redoes the most recently undone edit
  std::uint64_t revision = 0;
  std::uint64_t history_limit = kHistoryLimit;
  // The undo depth at the last "savePptx", kept in step with the history
  // like the saved point, for the "markSaved" that follows the write: the
  // file holds the document as it was when it was written, not as it is
  // when the page reports the write done.
  struct PendingSave {
    bool valid = true;
    std::uint64_t depth = 0;
  };
  std::optional<PendingSave> pending_save;
  CoreServices services;
};

// The reply text and the kind of the request it answers (none when the
// request text could not be read), so that callers never parse a request
// again to learn what it did.
struct HandledRequest {
  std::string reply;
  std::optional<RequestKind> kind;
};

HandledRequest handle_request(DocumentCore& core, std::string_view request_text);
// The same, taking the request text over: it is let go once read, so that a
// package's base64 text and the reply built from it are not held at once.
HandledRequest handle_owned_request(DocumentCore& core, std::string request_text);

// {"err":{"code":CODE,"message":MESSAGE}}, both as JSON strings.
std::string error_reply(std::string_view code, std::string_view message);

}  // namespace dravo::core
