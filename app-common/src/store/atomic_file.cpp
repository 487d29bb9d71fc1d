/*
 * Reads, replaces and removes small files in a directory, returning each failure as message text.
 * Every operation first has the name checked and joined to the directory. A write fills a
 * temporary sibling, flushes and closes it, then renames it over the target; a failure at any of
 * these steps removes the temporary file and leaves the old target in place.
 */
#include "store/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace dravo::store {

namespace {

namespace fs = std::filesystem;

// Accepts a single plain component: a slash could lead into another folder, and a NUL would end
// the name early at the system call, so "a\0b" would open "a".
std::expected<fs::path, StoreError> file_in(const fs::path& directory, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::unexpected(StoreError{"invalid file name \"" + std::string(name) + "\""});
  return directory / fs::path(std::string(name));
}

StoreError os_error(std::string_view what, const fs::path& path, int err) {
  return StoreError{std::string(what) + " " + path.string() + ": " + std::strerror(err)};
}

}  // namespace

std::expected<std::optional<std::string>, StoreError> store_read(const fs::path& directory, std::string_view name) {
  auto path = file_in(directory, name);
  if (!path) return std::unexpected(path.error());
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file gives an empty optional, while an existing file of no bytes gives an empty
    // string, so callers can tell the two apart.
    if (errno == ENOENT) return std::optional<std::string>{};
    return std::unexpected(os_error("cannot open", *path, errno));
  }
  std::string out;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno.
      const int err = errno;
      ::close(fd);
      return std::unexpected(os_error("cannot read", *path, err));
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(out));
}

std::expected<void, StoreError> store_write_atomic(const fs::path& directory, std::string_view name,
                                                   std::string_view bytes) {
  auto path = file_in(directory, name);
  if (!path) return std::unexpected(path.error());
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return std::unexpected(StoreError{"cannot create " + directory.string() + ": " + ec.message()});
  const fs::path tmp = directory / fs::path(std::string(name) + ".tmp");
  // Truncation drops whatever an interrupted write left under this name; mode 0600 applies only
  // when the file is created here.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(os_error("cannot create", tmp, errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return std::unexpected(os_error("cannot write", tmp, err));
    }
    // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
    // with 6 left.
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete content. The close runs even when the flush failed, so the descriptor is released,
  // and the flush's errno is kept from being overwritten by it.
  const bool synced = ::fsync(fd) == 0;
  const int sync_err = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    const int err = synced ? errno : sync_err;
    ::unlink(tmp.c_str());
    return std::unexpected(os_error("cannot write", tmp, err));
  }
  // Both names are in one directory, so the rename replaces the target in one step.
  if (::rename(tmp.c_str(), path->c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return std::unexpected(os_error("cannot replace", *path, err));
  }
  return {};
}

std::expected<void, StoreError> store_remove(const fs::path& directory, std::string_view name) {
  auto path = file_in(directory, name);
  if (!path) return std::unexpected(path.error());
  // An absent file counts as removed, so a removal can be repeated.
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) return std::unexpected(os_error("cannot remove", *path, errno));
  return {};
}

}  // namespace dravo::store
