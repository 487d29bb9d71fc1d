#pragma once
// Whole-stream and whole-file input and output for the tool's subcommands.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace dravo::tool {

std::string read_stdin();

// The whole of standard input, held once: a file is mapped where it lies,
// a pipe read into one block that grows in place (the allocator moves a
// large block's pages rather than copying them).
class WholeInput {
 public:
  WholeInput() = default;
  WholeInput(const WholeInput&) = delete;
  WholeInput& operator=(const WholeInput&) = delete;
  ~WholeInput();
  std::string_view text() const { return {data_, size_}; }
  // False when memory ran out.
  bool read(int fd);

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool mapped_ = false;
};

std::expected<std::string, std::string> read_file(const std::string& path);
std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes);
void write_stdout(std::string_view bytes);
// Prints "dravo-tool: " + message to stderr and returns 1.
int fail(std::string_view message);

}  // namespace dravo::tool
