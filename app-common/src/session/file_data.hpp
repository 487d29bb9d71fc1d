#pragma once
// Reading a document file for the page: its path and name as text and its
// bytes as base64.

#include <expected>
#include <filesystem>
#include <string>

#include "session/records.hpp"

namespace dravo::session {

struct FileIoError {
  int error = 0;  // the system's error number
  // "i/o error: " and the system's text.
  std::string text() const;
};

std::expected<FileData, FileIoError> read_file_data(const std::filesystem::path& path);

}  // namespace dravo::session
