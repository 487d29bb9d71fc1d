/*
 * Picks the data directory by trying the environment's folders in a fixed order and taking the
 * first usable one. The environment comes in as a function, so callers can put their own variables
 * in place of the process's. Only the last resort touches the disk and can fail.
 */
#include "shell/app/data_directory.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/command/command_table.hpp"

namespace dravo::shell {

// An unset variable gives none, a set but empty one an empty string. The name is copied because
// getenv needs a terminated string.
Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

namespace {

// Only absolute values count, as the base-directory rules say; an empty
// or relative value is as if unset.
std::optional<std::filesystem::path> absolute_dir(const Environment& env, std::string_view name) {
  auto v = env(name);
  if (!v || v->empty() || v->front() != '/') return std::nullopt;
  return std::filesystem::path(*v);
}

}  // namespace

std::expected<std::filesystem::path, std::string> resolve_data_directory(const Environment& env,
                                                                         const std::filesystem::path& temp_folder) {
  if (auto data_home = absolute_dir(env, "XDG_DATA_HOME")) return *data_home / std::string(kIdentifier);
  if (auto home = absolute_dir(env, "HOME")) return *home / ".local" / "share" / std::string(kIdentifier);
  if (auto runtime = absolute_dir(env, "XDG_RUNTIME_DIR")) return *runtime / "corvane-dravo";
  std::string pattern = (temp_folder / "corvane-dravo-XXXXXX").native();
  // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer, which afterwards
  // holds the real name.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data()))
    return std::unexpected("cannot make a data directory in " + temp_folder.native() + ": " + std::strerror(errno));
  return std::filesystem::path(buffer.data());
}

}  // namespace dravo::shell
