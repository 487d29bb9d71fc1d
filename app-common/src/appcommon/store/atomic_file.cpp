#include "appcommon/store/atomic_file.hpp"

#include "base/try.hpp"
#include "base/utf8.hpp"
#include "appcommon/store/file_descriptor.hpp"
#include "appcommon/store/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace dravo::store {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kFileMode = 0600;

bool key_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

void append_hex_escape(std::string& out, char tag, std::uint32_t v) {
  std::array<char, 8> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, 16);
  (void)ec;
  out += '\\';
  out += tag;
  out += '{';
  out.append(buf.data(), end);
  out += '}';
}

// Characters that have no visible form of their own: controls, invisible
// format characters, private use and noncharacters.
bool prints(std::uint32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
  if (cp == 0xAD || cp == 0x61C || cp == 0x6DD || cp == 0x70F || cp == 0x180E || cp == 0xFEFF) return false;
  if (cp >= 0x600 && cp <= 0x605) return false;
  if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F))
    return false;
  if (cp >= 0xE000 && cp <= 0xF8FF) return false;
  if (cp >= 0xFDD0 && cp <= 0xFDEF) return false;
  if (cp >= 0xFFF0 && cp <= 0xFFFB) return false;
  if ((cp & 0xFFFE) == 0xFFFE) return false;
  if (cp >= 0xE0000) return false;
  return true;
}

std::expected<void, StoreError> check_key(std::string_view key) {
  if (!is_store_key(key)) return std::unexpected(invalid_name(key));
  return {};
}

std::string file_of(const fs::path& directory, std::string_view key) { return (directory / std::string(key)).string(); }

// Makes the directory and each missing parent, every one of them 0700.
std::expected<void, StoreError> make_directories(const fs::path& directory) {
  struct stat st{};
  if (::stat(directory.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return std::unexpected(io_error(ENOTDIR));
    // Made by someone else first (the web context keeps its folders here):
    // the directory itself is made the owner's alone, its parents are left.
    if ((st.st_mode & 07777) != kDirectoryMode && ::chmod(directory.c_str(), kDirectoryMode) != 0)
      return std::unexpected(io_error(errno));
    return {};
  }
  fs::path built;
  for (const fs::path& part : directory) {
    built /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    if (::mkdir(built.c_str(), kDirectoryMode) == 0) {
      // mkdir's mode passes through the umask; the wanted one is set after.
      if (::chmod(built.c_str(), kDirectoryMode) != 0) return std::unexpected(io_error(errno));
      continue;
    }
    const int err = errno;
    if (err != EEXIST) return std::unexpected(io_error(err));
    if (::stat(built.c_str(), &st) != 0) return std::unexpected(io_error(errno));
    if (!S_ISDIR(st.st_mode)) return std::unexpected(io_error(ENOTDIR));
  }
  return {};
}

}  // namespace

std::string quote_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decode_utf8(text, i);
    const std::uint32_t cp = c.cp;
    const std::size_t len = c.length;
    if (!c.valid) {
      append_hex_escape(out, 'x', static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    switch (cp) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 0: out += "\\0"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (prints(cp))
          out.append(text.substr(i, len));
        else
          append_hex_escape(out, 'u', cp);
    }
    i += len;
  }
  out += '"';
  return out;
}

std::string StoreError::text() const {
  switch (kind) {
    case StoreErrorKind::InvalidId: return "invalid document id " + store::quote_text(value);
    case StoreErrorKind::InvalidName: return "invalid storage name " + store::quote_text(value);
    case StoreErrorKind::Io: return "storage error: " + value;
    case StoreErrorKind::Corrupt: return "corrupt " + value + ": " + detail;
  }
  return value;
}

StoreError invalid_id(std::string_view id) { return {StoreErrorKind::InvalidId, std::string(id), {}}; }
StoreError invalid_name(std::string_view key) { return {StoreErrorKind::InvalidName, std::string(key), {}}; }
StoreError io_error(int err) { return {StoreErrorKind::Io, std::strerror(err), {}}; }
StoreError corrupt(std::string_view what, std::string_view detail) {
  return {StoreErrorKind::Corrupt, std::string(what), std::string(detail)};
}

bool is_store_key(std::string_view key) {
  if (key.empty() || key.front() == '.') return false;
  return std::ranges::all_of(key, [](char c) { return key_byte(static_cast<unsigned char>(c)); });
}

std::expected<std::optional<std::string>, StoreError> store_read(const fs::path& directory, std::string_view key,
                                                                 std::uint64_t limit) {
  TRY(check_key(key));
  const std::string path = file_of(directory, key);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::optional<std::string>{};
    return std::unexpected(io_error(errno));
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(io_error(errno));
  if (S_ISDIR(st.st_mode)) return std::unexpected(io_error(EISDIR));
  // At most limit + 1 bytes; the file's size is only a first guess, since it
  // may change while it is read. The buffer is filled by the reads alone,
  // never cleared first.
  const std::uint64_t cap = limit == kWholeFile ? kWholeFile : limit + 1;
  int err = 0;
  auto fill = [&](char* p, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::read(fd.get(), p + got, n - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return got;
  };
  std::string out;
  // One byte more than the size, so that the end is seen without growing.
  const std::uint64_t size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
  std::size_t asked = static_cast<std::size_t>(std::min<std::uint64_t>(size, cap - 1) + 1);
  out.resize_and_overwrite(asked, fill);
  // Filled to the brim: the file grew while it was read; on in steps.
  while (err == 0 && out.size() == asked && asked < cap) {
    const std::size_t before = out.size();
    asked = before + static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::size_t>(before, 65536), cap - before));
    out.resize_and_overwrite(asked, [&](char* p, std::size_t n) { return before + fill(p + before, n - before); });
  }
  if (err != 0) return std::unexpected(io_error(err));
  return std::optional<std::string>(std::move(out));
}

std::expected<std::vector<std::string>, StoreError> store_list(const fs::path& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) {
    if (errno == ENOENT) return std::vector<std::string>{};
    return std::unexpected(io_error(errno));
  }
  struct Closer {
    DIR* d;
    ~Closer() { ::closedir(d); }
  } closer{dir};
  std::vector<std::string> keys;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (!e) {
      if (errno != 0) return std::unexpected(io_error(errno));
      break;
    }
    const std::string_view name(e->d_name);
    if (!is_store_key(name)) continue;
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st{};
      regular = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) keys.emplace_back(name);
  }
  return keys;
}

std::expected<void, StoreError> store_make_private_directory(const fs::path& directory) {
  return make_directories(directory);
}

std::expected<void, StoreError> store_write_atomic(const fs::path& directory, std::string_view key,
                                                   std::string_view bytes) {
  TRY(check_key(key));
  TRY(store_make_private_directory(directory));
  const std::string tmp = file_of(directory, "." + std::string(key) + ".tmp");
  // A link planted in the temporary file's place is not followed. A cleaner
  // that removed a leftover of this name just as it was opened makes the
  // open name a file of its own again: then once more.
  for (int attempt = 0;; ++attempt) {
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (fd.get() < 0) return std::unexpected(io_error(errno));
    // Emptied only once it is ours alone.
    if (const int err = hold_temp_file(fd.get(), tmp); err != 0) {
      if (err == ESTALE && attempt < 8) continue;
      return std::unexpected(io_error(err));
    }
    // From here the temporary file is this write's own (held, and emptied
    // below): when the write cannot finish it goes, so that a full disk is
    // not kept full by the half of a file nobody will read.
    auto fail = [&](int err) {
      (void)::unlink(tmp.c_str());
      return std::unexpected(io_error(err));
    };
    // The creation mode passes through the umask, and a leftover temporary
    // file keeps its old mode: the wanted one is set on the open file.
    if (::fchmod(fd.get(), kFileMode) != 0) return fail(errno);
    if (::ftruncate(fd.get(), 0) != 0) return fail(errno);
    if (const int err = write_all(fd.get(), bytes); err != 0) return fail(err);
    // On the disk before it takes the key's name: after a power cut the key
    // names the old bytes or the new ones, never an empty file.
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (::rename(tmp.c_str(), file_of(directory, key).c_str()) != 0) return fail(errno);
    if (const int err = fd.close(); err != 0) return std::unexpected(io_error(err));
    break;
  }
  // The rename itself on the disk; a folder that cannot be opened or
  // flushed still holds the new file.
  Fd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) (void)::fsync(dir.get());
  return {};
}

bool is_store_temp_name(std::string_view name) {
  if (name.size() < 6 || !name.starts_with('.') || !name.ends_with(".tmp")) return false;
  return is_store_key(name.substr(1, name.size() - 5));
}

void store_remove_leftovers(const fs::path& directory) { remove_abandoned_temp_files(directory, is_store_temp_name); }

std::expected<void, StoreError> store_remove(const fs::path& directory, std::string_view key) {
  TRY(check_key(key));
  if (::unlink(file_of(directory, key).c_str()) != 0 && errno != ENOENT) return std::unexpected(io_error(errno));
  return {};
}

}  // namespace dravo::store
