/*
 * Builds case-blind file patterns and plays back dialog answers from a file. The whole file is
 * read and split into answers up front; each dialog then uses up the next one, under a lock
 * because dialogs may be asked for from several threads.
 */
#include "shell/app/file_dialogs.hpp"

#include <fstream>

#include "shell/launch/launch_paths.hpp"

namespace dravo::shell {

namespace {
constexpr std::size_t kMaxAnswersFile = 1 << 20;
}

std::string extension_pattern(std::string_view extension) {
  std::string out = "*.";
  for (char c : extension) {
    // Only ASCII letters are folded, whatever the locale. "p" becomes "[pP]", while "4" has equal
    // forms and stays as it is.
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (lower == upper) {
      out += c;
    } else {
      out += '[';
      out += lower;
      out += upper;
      out += ']';
    }
  }
  return out;
}

std::expected<ScriptedDialogs, std::string> ScriptedDialogs::from_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::unexpected("cannot read the dialog answers " + file.native());
  std::string text;
  char chunk[4096];
  // The last, short read fails but still delivers bytes; the gcount test keeps them.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxAnswersFile) return std::unexpected("the dialog answers " + file.native() + " exceed 1 MiB");
  }
  std::vector<std::string> answers;
  std::string_view rest(text);
  while (!rest.empty()) {
    auto cut = rest.find('\n');
    auto line = rest.substr(0, cut);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Without a line end, cut is npos: the line is all that remains, and the loop stops after it.
    // Empty lines are not stored and so answer no dialog.
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (!line.empty()) answers.emplace_back(line);
  }
  return ScriptedDialogs(std::move(answers));
}

std::expected<std::optional<std::filesystem::path>, ShellError> ScriptedDialogs::choose(
    const DialogRequest& request) {
  std::lock_guard lock(mutex_);
  if (next_ >= answers_.size())
    return std::unexpected(dialog_failed("no dialog answer left for \"" + request.title.value_or("") + "\""));
  // The answer is used up even when it turns out to name no local file, so the next dialog moves
  // on to the next line.
  const std::string& answer = answers_[next_++];
  if (answer == "cancel") return std::nullopt;
  if (answer.find("://") != std::string::npos) {
    auto local = file_url_to_path(answer);
    if (!local) return std::unexpected(ShellError{ShellError::Kind::non_file_path, {}});
    return local;
  }
  return std::filesystem::path(answer);
}

}  // namespace dravo::shell
