#pragma once
// Temporary files of interrupted writes. A writer holds an exclusive lock
// on its temporary file from creation to rename; the lock ends with the
// writer's process, so a temporary file nobody holds was left by a write
// that never finished (a crash, a kill, a power cut) and may be removed.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace dravo::store {

// Takes the writer's lock on the open file `fd` and checks that `path` still
// names it (a cleaner may have removed the name just before): 0, ESTALE when
// the name is gone or names another file, else the errno of the failure.
int hold_temp_file(int fd, const std::string& path);

// Removes every regular file directly in `directory` whose name `ours`
// accepts and whose writer is gone; a file in use, a link, a folder and
// every other name are left alone. Failures are skipped: what cannot be
// removed now is tried again next time.
void remove_abandoned_temp_files(const std::filesystem::path& directory,
                                 const std::function<bool(std::string_view)>& ours);

}  // namespace dravo::store
