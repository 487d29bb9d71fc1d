#pragma once
// The records of the file commands that are the shell's own: the page's
// dialog texts and the answer of "take_launch_documents". Their codecs are
// instantiated in file_records.cpp only.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "json/value.hpp"
#include "appcommon/session/records.hpp"

namespace dravo::shell {

// The page's texts for a document dialog: an object with these keys
// (unknown ones skipped, a repeated one refused) or [title, filterName].
struct DialogText {
  std::optional<std::string> title;
  std::optional<std::string> filter_name;
  friend bool operator==(const DialogText&, const DialogText&) = default;
};

// The default filter name: neutral wording, the page names it in its own
// language.
inline constexpr std::string_view kDefaultFilterName = "Presentation";

struct LaunchDocuments {
  std::optional<session::FileData> file;
  std::vector<std::string> not_opened;
  std::vector<std::string> unsupported;
  friend bool operator==(const LaunchDocuments&, const LaunchDocuments&) = default;
};

// The "dialog" argument: absent or null is none; anything but the two
// forms above is the reader's error text.
std::expected<std::optional<DialogText>, std::string> read_dialog_text(const json::JsonValue* value);
std::string write_launch_documents_json(const LaunchDocuments& answer);
// The same with `opened_file` (JSON text) as its file, in place of `file`.
std::string write_launch_documents_json(const LaunchDocuments& answer, std::string_view opened_file);

}  // namespace dravo::shell
