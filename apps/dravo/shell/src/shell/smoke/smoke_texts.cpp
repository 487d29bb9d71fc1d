/*
 * Turns the page's report and the values the shell observed into messages and verdicts.
 * read_smoke_report decodes the report, check_opened_document judges the first document, and
 * check_report judges the report and builds the success text, which smoke_verdict wraps with an
 * exit code. The debug helpers give paths, lists and placements one form in the failure messages.
 */
#include "shell/smoke/smoke_texts.hpp"

#include <algorithm>

#include "shell/command/command_table.hpp"
#include "json/compile.hpp"
#include "json/debug_quoted.hpp"
#include "json/declare.hpp"
#include "json/json.hpp"
#include "appcommon/session/path_text.hpp"

namespace dravo::shell {

namespace fs = std::filesystem;

// A member may be left out of the object form. check_report then names a missing ping or reply,
// while a missing error means that the page met none.
constexpr auto json_declaration(json::For<SmokeReport>) {
  using json::field;
  return json::record<SmokeReport>("Report", field("ping", &SmokeReport::ping).optional(),
                                   field("reply", &SmokeReport::reply).optional(),
                                   field("error", &SmokeReport::error).optional());
}

std::expected<SmokeReport, std::string> read_smoke_report(const json::JsonValue& value) {
  // The array form has all three elements, none left to a default.
  if (value.is_array() && value.as_array().size() != 3) {
    const std::size_t n = value.as_array().size();
    // An array of 2 gives "invalid length 2, expected struct Report with 3 elements"; one of 4
    // gives "invalid length 4, expected fewer elements in array".
    return std::unexpected("invalid length " + std::to_string(n) + ", expected " +
                           (n < 3 ? "struct Report with 3 elements" : "fewer elements in array"));
  }
  auto read = json::read_json_tree<SmokeReport>(value);
  if (!read) return std::unexpected(read.error().text());
  return std::move(*read);
}

std::string quoted_text(std::string_view text) { return json::msg::debug_quoted(text); }

std::string debug_optional_path(const std::optional<fs::path>& path) {
  if (!path) return "None";
  return "Some(" + quoted_text(session::path_text(*path)) + ")";
}

std::string debug_list(std::span<const std::string> items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + quoted_text(items[i]);
  return out + "]";
}

// One entry for each path, as in [("/tmp/b.pptx", Focus("doc-1")), ("/tmp/c.pptx", New)]. The
// switch has no default: a further kind would print an empty place until it gets its own case.
std::string debug_placements(std::span<const PlacedPath> placed) {
  std::string out = "[";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placement& p = placed[i].placement;
    std::string where;
    switch (p.kind) {
      case Placement::Kind::window: where = "Window(" + quoted_text(p.label) + ")"; break;
      case Placement::Kind::focus: where = "Focus(" + quoted_text(p.label) + ")"; break;
      case Placement::Kind::fresh: where = "New"; break;
    }
    out += (i ? ", (" : "(") + quoted_text(session::path_text(placed[i].path)) + ", " + where + ")";
  }
  return out + "]";
}

namespace {

// Rebuilds the tree with object members in key order at every depth, so a message does not depend
// on the order they arrived in. Arrays keep their order: {"b":1,"a":[2,1]} becomes
// {"a":[2,1],"b":1}. The sort is stable, so members with equal keys stay in their given order.
json::JsonValue sorted(const json::JsonValue& v) {
  if (v.is_array()) {
    json::JsonValue::Array items;
    for (const auto& item : v.as_array()) items.push_back(sorted(item));
    return json::JsonValue::array(std::move(items));
  }
  if (!v.is_object()) return v;
  json::JsonValue::Object members;
  for (const auto& m : v.as_object()) members.push_back(json::JsonMember{m.key, sorted(m.value)});
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return json::JsonValue::object(std::move(members));
}

std::string file_name_text(const fs::path& p) { return session::final_component_text(p).value_or(""); }

}  // namespace

std::string sorted_compact_json(const json::JsonValue& value) {
  std::string out;
  json::append_value(out, sorted(value));
  return out;
}

// The title only has to contain the file name, while the bound path must equal the first document
// and the recent list must hold its exact text form. With several faults the first in that order
// is reported. A path without a final component gives an empty name, which is found in any title.
std::expected<void, std::string> check_opened_document(const fs::path& first, std::string_view title,
                                                       const std::optional<fs::path>& bound,
                                                       std::span<const std::string> recent) {
  const std::string name = file_name_text(first);
  if (title.find(name) == std::string_view::npos)
    return std::unexpected("window title " + quoted_text(title) + " lacks the opened file " + quoted_text(name));
  if (!bound || *bound != first)
    return std::unexpected("document bound to " + debug_optional_path(bound) + ", expected " +
                           quoted_text(session::path_text(first)));
  const std::string shown = session::path_text(first);
  if (std::find(recent.begin(), recent.end(), shown) == recent.end())
    return std::unexpected(shown + " is not on the recent list " + debug_list(recent));
  return {};
}

std::expected<std::string, std::string> check_report(std::string_view product, std::string_view version,
                                                     std::string_view title, const SmokeReport& report) {
  // Tested first because a report sent after an exception has null for ping and reply, and "no
  // ping reply" would hide the real cause.
  if (report.error) return std::unexpected("page script: " + *report.error);
  if (!report.ping) return std::unexpected(std::string("no ping reply"));
  const std::string expected = std::string(product) + " " + std::string(version);
  if (*report.ping != expected)
    return std::unexpected("ping answered " + quoted_text(*report.ping) + ", expected " + quoted_text(expected));
  if (!report.reply) return std::unexpected(std::string("no dispatch reply"));
  auto reply = json::parse_json(*report.reply);
  if (!reply) return std::unexpected("dispatch reply is not JSON: " + reply.error().text());
  // find is called only on an object; another JSON value, or an object without "ok", counts as a
  // failed dispatch.
  const json::JsonValue* ok = reply->is_object() ? reply->find("ok") : nullptr;
  if (!ok) return std::unexpected("dispatch failed: " + sorted_compact_json(*reply));
  const json::JsonValue* dirty = ok->is_object() ? ok->find("dirty") : nullptr;
  // The kind is tested before as_bool is called. A missing or non-boolean dirty fails just as true
  // does, since the document must be unchanged.
  if (!dirty || dirty->kind() != json::JsonValue::Kind::Bool || dirty->as_bool())
    return std::unexpected("unexpected documentState: " + sorted_compact_json(*ok));
  if (title.find(product) == std::string_view::npos)
    return std::unexpected("window title " + quoted_text(title) + " lacks " + quoted_text(product));
  return *report.ping + " | " + std::string(title);
}

SmokeVerdict smoke_verdict(std::string_view title, const SmokeReport& report) {
  auto checked = check_report(kProductName, kVersion, title, report);
  if (!checked) return smoke_failure(1, checked.error());
  return SmokeVerdict{0, "ok " + *checked};
}

// The caller chooses the exit code; smoke_verdict passes 1 for a failed check.
SmokeVerdict smoke_failure(int exit_code, std::string_view message) {
  return SmokeVerdict{exit_code, "smoke: FAIL " + std::string(message)};
}

}  // namespace dravo::shell
