#pragma once
// The failures of the shell's file commands. A command that fails answers
// the error's display text as one JSON string.

#include <cstdint>
#include <string>
#include <string_view>

namespace dravo::shell {

struct ShellError {
  enum class Kind : std::uint8_t {
    file_io,        // the system's error text
    bad_base64,     // the decoder's text
    non_file_path,  // no detail
    dialog_failed,  // the failure's text
    store,          // a store error's whole text
    not_recent,     // the path text
  };
  Kind kind = Kind::file_io;
  std::string detail;

  std::string text() const;
  friend bool operator==(const ShellError&, const ShellError&) = default;
};

ShellError file_io_error(int error_number);
ShellError dialog_failed(std::string_view what);

}  // namespace dravo::shell
