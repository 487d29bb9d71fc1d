// dravo-core: one document core, made as the shell makes a window's,
// speaking the shell's "dispatch" protocol over standard input and output.
// Each input line, without its line feed, is one request text passed on
// unchanged; the reply goes out as one line, flushed before the next line is
// read. Nothing else is written to standard output. End of input: exit 0.
//
//   dravo-core [--max-line-bytes N]   (default 4 GiB)
//
// A line longer than the limit: a message on standard error, exit 1.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/doc/document_core.hpp"
#include "base/allocator.hpp"

namespace {

constexpr std::uint64_t kDefaultMaxLine = std::uint64_t{4} << 30;

int fail(const std::string& message) {
  std::string text = "dravo-core: " + message + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 1;
}

// Reads stdin in blocks and hands each line to `on_line`; false when a line
// runs past `max`.
class LineReader {
 public:
  explicit LineReader(std::uint64_t max) : max_(max) {}

  // One line into `line` (without its line feed); false at the end of input.
  // A last line without a line feed still counts. Sets `too_long`.
  bool next(std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    bool any = false;
    for (;;) {
      if (pos_ == len_) {
        // What the pipe holds now, not a full block: a request is answered
        // while its sender waits for the reply with the pipe still open.
        ssize_t n;
        do {
          n = ::read(STDIN_FILENO, buf_, sizeof buf_);
        } while (n < 0 && errno == EINTR);
        if (n < 0) failed_ = true;
        len_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        pos_ = 0;
        if (len_ == 0) return any;
      }
      any = true;
      const char* start = buf_ + pos_;
      const void* lf = std::memchr(start, '\n', len_ - pos_);
      std::size_t take = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : len_ - pos_;
      if (line.size() + take > max_) {
        too_long = true;
        return true;
      }
      line.append(start, take);
      pos_ += take;
      if (lf) {
        ++pos_;
        return true;
      }
    }
  }

 bool failed() const { return failed_; }

 private:
  bool failed_ = false;
  std::uint64_t max_;
  char buf_[1 << 16];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  std::uint64_t max_line = kDefaultMaxLine;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--max-line-bytes" && i + 1 < argc) {
      std::string_view v = argv[++i];
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), max_line);
      if (ec != std::errc() || end != v.data() + v.size()) return fail("--max-line-bytes takes a byte count");
    } else {
      return fail("usage: dravo-core [--max-line-bytes N]");
    }
  }
  dravo::core::DocumentCore core;
  LineReader in(max_line);
  std::string line;
  bool too_long = false;
  while (in.next(line, too_long)) {
    if (too_long) return fail("a request line is longer than " + std::to_string(max_line) + " bytes");
    std::string reply = dravo::core::handle_request(core, line).reply;
    reply.push_back('\n');
    if (std::fwrite(reply.data(), 1, reply.size(), stdout) != reply.size() || std::fflush(stdout) != 0)
      return fail("cannot write the reply");
  }
  if (in.failed()) return fail("cannot read standard input");
  return 0;
}
