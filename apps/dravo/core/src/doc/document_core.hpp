#pragma once
// DocumentCore: one window's document core. `handle_request` is its only
// entry: it answers a request text with a reply text, {"ok": reply} or
// {"err": {"code", "message"}}, and never fails as a call. The caller (the
// shell) holds the core exclusively for the whole call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

class DocumentCore {
 public:
  DocumentCore();
  DocumentCore(const DocumentCore&) = delete;
  DocumentCore& operator=(const DocumentCore&) = delete;
  ~DocumentCore();
};

// The reply text and the kind of the request it answers (none when the
// request text could not be read), so that callers never parse a request
// again to learn what it did.
struct HandledRequest {
  std::string reply;
  std::optional<RequestKind> kind;
};

HandledRequest handle_request(DocumentCore& core, std::string_view request_text);

// {"err":{"code":CODE,"message":MESSAGE}}, both as JSON strings.
std::string error_reply(std::string_view code, std::string_view message);

}  // namespace dravo::core
