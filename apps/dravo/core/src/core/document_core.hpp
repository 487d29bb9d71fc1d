#pragma once
// DocumentCore: one window's document core, answering request texts with
// reply texts: {"ok": reply} or {"err": {"code", "message"}}. A request text
// that cannot be read is answered with the code "bad_request" and the
// reader's message; the requests themselves are not answered yet
// ("internal", "not built yet: " and the request's tag).

#include <string>
#include <string_view>

namespace dravo::core {

class DocumentCore {
 public:
  std::string dispatch(std::string_view request_text);
};

// {"err":{"code":CODE,"message":MESSAGE}}, both as JSON strings.
std::string error_reply(std::string_view code, std::string_view message);

}  // namespace dravo::core
