#pragma once
// The self-test's report from the page, its checks that need no window,
// and the text forms its messages are written in.

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "json/value.hpp"
#include "shell/windows/placement.hpp"

namespace dravo::shell {

// What the page's script sends: the ping answer, the document core's
// answer to a document-state request, or the script's failure. The shell
// puts its own findings into `error` too.
struct SmokeReport {
  std::optional<std::string> ping;
  std::optional<std::string> reply;
  std::optional<std::string> error;
  friend bool operator==(const SmokeReport&, const SmokeReport&) = default;
};

// An object (keys optional, null as none, others skipped, a repeated key
// refused) or [ping, reply, error]; else the reader's text.
std::expected<SmokeReport, std::string> read_smoke_report(const json::JsonValue& value);

// The text in double quotes, backslash, quote and control characters
// escaped with a backslash.
std::string quoted_text(std::string_view text);
// None, or Some("path").
std::string debug_optional_path(const std::optional<std::filesystem::path>& path);
// ["a", "b"].
std::string debug_list(std::span<const std::string> items);
// [("path", Focus("doc-1"))]: Window, Focus or New.
std::string debug_placements(std::span<const PlacedPath> placed);
// The value again as compact JSON, object keys in ascending order.
std::string sorted_compact_json(const json::JsonValue& value);

// The first command-line document was opened into the window: its name in
// the title, the window's session bound to it, and the path on the recent
// list. Else the first failing check's message.
std::expected<void, std::string> check_opened_document(const std::filesystem::path& first, std::string_view title,
                                                       const std::optional<std::filesystem::path>& bound,
                                                       std::span<const std::string> recent);

// "PING | TITLE" when the report holds no error, the expected ping, a
// document-state answer of a clean document, and the title names the
// product; else the message.
std::expected<std::string, std::string> check_report(std::string_view product, std::string_view version,
                                                     std::string_view title, const SmokeReport& report);

struct SmokeVerdict {
  int exit_code = 0;
  std::string line;
  friend bool operator==(const SmokeVerdict&, const SmokeVerdict&) = default;
};

// "ok …" with 0, or "smoke: FAIL …" with 1.
SmokeVerdict smoke_verdict(std::string_view title, const SmokeReport& report);
SmokeVerdict smoke_failure(int exit_code, std::string_view message);

}  // namespace dravo::shell
