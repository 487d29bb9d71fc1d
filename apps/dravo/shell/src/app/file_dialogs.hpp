#pragma once
// The file dialogs that commands ask for a path. In a window they are the
// desktop's; in the headless command mode each is answered by the next line
// of an answers file: a path, or "cancel".

#include <cstddef>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace dravo::shell {

enum class DialogKind { open, save };

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path, none when cancelled; an error when no dialog can be
  // shown. Called from the blocking pool.
  virtual std::expected<std::optional<std::filesystem::path>, std::string> choose(DialogKind kind,
                                                                                 const std::string& title) = 0;
};

class ScriptedDialogs final : public FileDialogs {
 public:
  // One answer per line, in order; a file larger than 1 MiB or unreadable
  // is an error.
  static std::expected<ScriptedDialogs, std::string> from_file(const std::filesystem::path& file);
  explicit ScriptedDialogs(std::vector<std::optional<std::filesystem::path>> answers) : answers_(std::move(answers)) {}
  ScriptedDialogs(ScriptedDialogs&& o) noexcept : answers_(std::move(o.answers_)), next_(o.next_) {}

  std::expected<std::optional<std::filesystem::path>, std::string> choose(DialogKind kind,
                                                                         const std::string& title) override;

 private:
  std::mutex mutex_;
  std::vector<std::optional<std::filesystem::path>> answers_;
  std::size_t next_ = 0;
};

}  // namespace dravo::shell
