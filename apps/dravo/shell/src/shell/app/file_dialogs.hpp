#pragma once
// The file dialogs that commands ask for a path. In a window they are the
// desktop's; in the headless command mode each is answered by the next line
// of an answers file: a path, "cancel", or a URL (a "file://" URL names its
// local path; any other names no file).

#include <cstddef>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command/shell_error.hpp"

namespace dravo::shell {

enum class DialogKind { open, save };

struct DialogRequest {
  DialogKind kind = DialogKind::open;
  // The calling window: the dialog is modal to it.
  std::string owner;
  // None: the system's own title.
  std::optional<std::string> title;
  // The one filter: its name and the extension it shows (without the dot).
  std::string filter_name;
  std::string extension;
  // Save dialogs: the name offered, and the folder shown first.
  std::optional<std::string> suggested_name;
  std::optional<std::filesystem::path> start_folder;
  friend bool operator==(const DialogRequest&, const DialogRequest&) = default;
};

// The glob of files with the extension in any letter case ("pptx" →
// "*.[pP][pP][tT][xX]"): the desktop's patterns compare case by case.
std::string extension_pattern(std::string_view extension);

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path, none when cancelled; NonFilePath for an answer that
  // names no local file, DialogFailed when no dialog can be shown. Called
  // from the blocking pool; it waits for the user.
  virtual std::expected<std::optional<std::filesystem::path>, ShellError> choose(const DialogRequest& request) = 0;
};

class ScriptedDialogs final : public FileDialogs {
 public:
  // One answer per line, in order; a file larger than 1 MiB or unreadable
  // is an error.
  static std::expected<ScriptedDialogs, std::string> from_file(const std::filesystem::path& file);
  explicit ScriptedDialogs(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  ScriptedDialogs(ScriptedDialogs&& o) noexcept : answers_(std::move(o.answers_)), next_(o.next_) {}

  std::expected<std::optional<std::filesystem::path>, ShellError> choose(const DialogRequest& request) override;

 private:
  std::mutex mutex_;
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

}  // namespace dravo::shell
