#include "shell/command/shell_error.hpp"

#include <cstring>

namespace dravo::shell {

std::string ShellError::text() const {
  switch (kind) {
    case Kind::file_io: return "i/o error: " + detail;
    case Kind::bad_base64: return "invalid base64: " + detail;
    case Kind::non_file_path: return "the dialog returned a non-file path";
    case Kind::dialog_failed: return "file dialog failed: " + detail;
    case Kind::store: return detail;
    case Kind::not_recent: return "not a recent file: " + detail;
  }
  return detail;
}

ShellError file_io_error(int error_number) { return {ShellError::Kind::file_io, std::strerror(error_number)}; }

ShellError dialog_failed(std::string_view what) { return {ShellError::Kind::dialog_failed, std::string(what)}; }

}  // namespace dravo::shell
