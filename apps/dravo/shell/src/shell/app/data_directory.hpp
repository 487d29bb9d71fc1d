#pragma once
// Where the application keeps its own files (recent list, recovery files,
// connection list): "$XDG_DATA_HOME/dev.corvane.dravo", with XDG_DATA_HOME
// defaulting to "$HOME/.local/share". Without a home it is the user's
// private runtime folder "$XDG_RUNTIME_DIR/corvane-dravo", and without that
// a fresh directory made by mkdtemp in the temporary folder: never a fixed
// name in the shared temporary folder, which another user could create
// first and so read or plant our files.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::shell {

using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
Environment process_environment();

// Does not create the directory, except in the last case, where making it
// is what reserves the name. `temp_folder` is where that one goes.
std::expected<std::filesystem::path, std::string> resolve_data_directory(const Environment& env,
                                                                         const std::filesystem::path& temp_folder);

}  // namespace dravo::shell
