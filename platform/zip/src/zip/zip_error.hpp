#pragma once
// The error of every archive operation: one display text.

#include <string>

namespace dravo::zip {

struct ZipError {
  std::string message;

  friend bool operator==(const ZipError&, const ZipError&) = default;
};

// Text of the error given for an encrypted entry (no password is ever given).
inline constexpr const char* kEncryptedEntryText =
    "unsupported Zip archive: Password required to decrypt file";

}  // namespace dravo::zip
