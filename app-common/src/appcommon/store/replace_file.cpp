#include "appcommon/store/replace_file.hpp"

#include "appcommon/store/file_descriptor.hpp"
#include "appcommon/store/temp_files.hpp"
#include "base/try.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace dravo::store {

namespace fs = std::filesystem;

namespace {

// Links are followed at most this often, as the system itself does.
constexpr int kMaxLinks = 40;

// The file a write to `path` lands in: `path` itself, or the end of the
// chain of symbolic links that starts there (which need not exist yet).
std::expected<fs::path, int> final_target(fs::path path) {
  for (int hops = 0;; ++hops) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      return std::unexpected(errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
    if (hops == kMaxLinks) return std::unexpected(ELOOP);
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
      if (n < 0) return std::unexpected(errno);
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    fs::path next(target);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
}

constexpr std::size_t kSuffixLength = 12;

std::string random_suffix() {
  std::random_device device;
  static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (int i = 0; i < 2; ++i) {
    unsigned v = device();
    for (int j = 0; j < 6; ++j) {
      out += digits[v % 36];
      v /= 36;
    }
  }
  return out;
}

// The name of a temporary file a save of the file named `name` makes:
// "." + name + "." + twelve of [0-9a-z] + ".tmp".
bool temp_name_of(std::string_view candidate, std::string_view name) {
  const std::size_t length = 1 + name.size() + 1 + kSuffixLength + 4;
  if (candidate.size() != length || candidate[0] != '.' || candidate.substr(1, name.size()) != name ||
      candidate[1 + name.size()] != '.' || !candidate.ends_with(".tmp"))
    return false;
  for (const char c : candidate.substr(name.size() + 2, kSuffixLength))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// A file that is not a regular one (a device, a pipe) is written as it is:
// renaming over it would replace the node itself.
std::expected<void, int> write_in_place(const fs::path& path, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(errno);
  if (const int err = write_all(fd.get(), bytes); err != 0) return std::unexpected(err);
  if (const int err = fd.close(); err != 0) return std::unexpected(err);
  return {};
}

}  // namespace

std::expected<void, int> replace_file_contents(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return std::unexpected(ENOENT);
  auto target = TRY(final_target(path));
  struct stat old{};
  bool exists = false;
  if (::stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return std::unexpected(EISDIR);
    if (!S_ISREG(old.st_mode)) return write_in_place(target, bytes);
    exists = true;
  } else if (errno != ENOENT) {
    return std::unexpected(errno);
  }
  if (!target.has_filename()) return std::unexpected(EISDIR);
  const fs::path directory = target.parent_path();
  const std::string prefix = "." + target.filename().native() + ".";

  // A new name each time, never one that exists: a link planted there is not
  // followed, a file of someone else is not touched. The creation mode 0666
  // passes through the umask, which gives a new file its usual mode.
  // The file is held by this writer until it is renamed: a save of the same
  // file elsewhere leaves it alone, and removes it once this process is gone.
  fs::path temp;
  int fd_number = -1;
  for (int attempt = 0; attempt < 16 && fd_number < 0; ++attempt) {
    temp = directory / (prefix + random_suffix() + ".tmp");
    fd_number = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_number < 0 && errno != EEXIST) return std::unexpected(errno);
    if (fd_number >= 0) {
      if (const int err = hold_temp_file(fd_number, temp.native()); err != 0) {
        ::close(fd_number);
        fd_number = -1;
        if (err != ESTALE) return std::unexpected(err);
      }
    }
  }
  if (fd_number < 0) return std::unexpected(EEXIST);
  Fd fd(fd_number);
  auto fail = [&](int err) -> std::expected<void, int> {
    ::unlink(temp.c_str());
    return std::unexpected(err);
  };
  if (exists) {
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);
    // Kept where the system lets us (another owner's file in a shared
    // folder); the permission bits above matter more.
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) (void)0;
  }
  if (const int err = write_all(fd.get(), bytes); err != 0) return fail(err);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  // The bytes are on the disk: the close has nothing left to fail on.
  (void)fd.close();
  // The rename itself on the disk; a folder that cannot be opened or
  // flushed still holds the new file.
  const int dir_fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    (void)::fsync(dir_fd);
    ::close(dir_fd);
  }
  // What earlier saves of this file left when they were cut short.
  const std::string name = target.filename().native();
  remove_abandoned_temp_files(directory, [&](std::string_view n) { return temp_name_of(n, name); });
  return {};
}

}  // namespace dravo::store
