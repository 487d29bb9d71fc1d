#include "appcommon/store/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dravo::store {

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int hold_temp_file(int fd, const std::string& path) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return errno;
  struct stat held{}, named{};
  if (::fstat(fd, &held) != 0) return errno;
  if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT ? ESTALE : errno;
  return same_file(held, named) ? 0 : ESTALE;
}

void remove_abandoned_temp_files(const std::filesystem::path& directory,
                                 const std::function<bool(std::string_view)>& ours) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return;
  const int dir_fd = ::dirfd(dir);
  for (;;) {
    const dirent* e = ::readdir(dir);
    if (!e) break;
    if (!ours(e->d_name)) continue;
    // Opened without following a link and without waiting on a pipe.
    const int fd = ::openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held{}, named{};
    // Still locked: its writer is at work. Once locked here, the name is
    // checked to be this very file before it goes.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dir_fd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(held, named))
      (void)::unlinkat(dir_fd, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace dravo::store
