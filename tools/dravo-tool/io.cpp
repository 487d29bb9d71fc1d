#include "io.hpp"

#include "base/memory.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravo::tool {

namespace {
// Reads a stream to its end in large blocks.
std::string read_all(std::FILE* f) {
  std::string data;
  std::size_t used = 0;
  for (;;) {
    if (data.size() - used < (1u << 16)) data.resize(data.size() < (1u << 20) ? (1u << 20) : data.size() * 2);
    std::size_t got = std::fread(data.data() + used, 1, data.size() - used, f);
    used += got;
    if (got == 0) break;
  }
  data.resize(used);
  return data;
}
}  // namespace

std::string read_stdin() { return read_all(stdin); }

WholeInput::~WholeInput() {
  if (mapped_)
    ::munmap(data_, size_);
  else
    std::free(data_);
}

bool WholeInput::read(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      data_ = static_cast<char*>(p);
      size_ = size;
      mapped_ = true;
      return true;
    }
  }
  for (;;) {
    if (capacity_ == size_) {
      const std::size_t grown = capacity_ == 0 ? std::size_t{1} << 20 : capacity_ * 2;
      char* p = static_cast<char*>(std::realloc(data_, grown));
      if (!p) return false;
      data_ = p;
      capacity_ = grown;
      advise_huge_pages(data_ + size_, capacity_ - size_);
    }
    const ssize_t got = ::read(fd, data_ + size_, capacity_ - size_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    size_ += static_cast<std::size_t>(got);
  }
}

std::expected<std::string, std::string> read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::unexpected("cannot open " + path + ": " + std::strerror(errno));
  std::string data = read_all(f);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::unexpected("cannot read " + path);
  return data;
}

std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return std::unexpected("cannot write " + tmp + ": " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return std::unexpected("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return std::unexpected("cannot replace " + path + ": " + std::strerror(errno));
  }
  return {};
}

void write_stdout(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

int fail(std::string_view message) {
  std::fprintf(stderr, "dravo-tool: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

}  // namespace dravo::tool
