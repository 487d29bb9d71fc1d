#pragma once
// Reading a document file for the page: its path and name as text and its
// bytes as base64.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "appcommon/session/records.hpp"

namespace dravo::session {

struct FileIoError {
  int error = 0;  // the system's error number
  // "i/o error: " and the system's text.
  std::string text() const;
};

// No document the package reader takes is larger (its bound on a ZIP
// container); a larger file is refused before it is read: "File too large".
inline constexpr std::uint64_t kMaxDocumentFile = std::uint64_t{4} << 30;

std::expected<FileData, FileIoError> read_file_data(const std::filesystem::path& path);

}  // namespace dravo::session
