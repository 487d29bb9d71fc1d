/*
 * Answers dialogs from a list prepared in advance. from_file reads the answers with a size limit
 * and splits them into lines; choose then hands them out one by one under a mutex.
 */
#include "app/file_dialogs.hpp"

#include <fstream>
#include <string_view>

namespace dravo::shell {

namespace {
constexpr std::size_t kMaxAnswersFile = 1 << 20;
}

std::expected<ScriptedDialogs, std::string> ScriptedDialogs::from_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::unexpected("cannot read the dialog answers " + file.native());
  std::string text;
  char chunk[4096];
  // A short last block makes read fail, yet gcount still tells its length: 5000 bytes arrive as
  // 4096 and then 904, and the next round gets 0 and ends.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxAnswersFile) return std::unexpected("the dialog answers " + file.native() + " exceed 1 MiB");
  }
  std::vector<std::optional<std::filesystem::path>> answers;
  std::string_view rest(text);
  while (!rest.empty()) {
    auto cut = rest.find('\n');
    auto line = rest.substr(0, cut);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A last line without a newline still counts, as the rest then becomes empty.
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (line.empty()) continue;
    if (line == "cancel")
      answers.emplace_back(std::nullopt);
    else
      answers.emplace_back(std::filesystem::path(std::string(line)));
  }
  return ScriptedDialogs(std::move(answers));
}

std::expected<std::optional<std::filesystem::path>, std::string> ScriptedDialogs::choose(DialogKind,
                                                                                        const std::string& title) {
  std::lock_guard lock(mutex_);
  // The position stays put once the answers run out, so later calls fail alike.
  if (next_ >= answers_.size()) return std::unexpected("no dialog answer left for \"" + title + "\"");
  return answers_[next_++];
}

}  // namespace dravo::shell
