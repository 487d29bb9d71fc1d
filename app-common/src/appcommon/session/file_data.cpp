/*
 * Turns a file on disk into text the page can carry: the file is opened, checked through its
 * descriptor, read to its end and returned as base64 with its path and name. Failures carry an
 * errno value, either the system's own or EISDIR and EFBIG set here, and text() renders it on
 * demand.
 */
#include "appcommon/session/file_data.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "coremodel/media/base64.hpp"
#include "appcommon/session/path_text.hpp"

namespace dravo::session {

std::string FileIoError::text() const { return std::string("i/o error: ") + std::strerror(error); }

std::expected<FileData, FileIoError> read_file_data(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(FileIoError{errno});
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st{};
  if (::fstat(fd, &st) != 0) return std::unexpected(FileIoError{errno});
  if (S_ISDIR(st.st_mode)) return std::unexpected(FileIoError{EISDIR});
  if (static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)) > kMaxDocumentFile)
    return std::unexpected(FileIoError{EFBIG});
  std::string bytes;
  // The spare byte leaves room for the read that reports the end: a 4-byte file gets a 5-byte
  // buffer, so the second read asks for one byte and gets 0 without growing it.
  bytes.resize(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxDocumentFile + 1));
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(FileIoError{errno});
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    // Grown while it was read.
    if (got > kMaxDocumentFile) return std::unexpected(FileIoError{EFBIG});
  }
  bytes.resize(got);
  return FileData{path_text(path), final_component_text(path).value_or(""), base64_encode(bytes)};
}

}  // namespace dravo::session
