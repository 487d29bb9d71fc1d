#pragma once
// CoreError: why an operation of the document core failed. Its display text
// becomes the "message" of the error reply and its kind selects the "code".

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace dravo::core {

namespace error {
struct UnknownSlide {
  std::uint64_t id = 0;
  friend bool operator==(const UnknownSlide&, const UnknownSlide&) = default;
};
struct UnknownShape {
  std::uint64_t id = 0;
  friend bool operator==(const UnknownShape&, const UnknownShape&) = default;
};
struct UnknownMedia {
  std::uint32_t id = 0;
  friend bool operator==(const UnknownMedia&, const UnknownMedia&) = default;
};
// A character range (in code points) that does not fit a paragraph; the
// length is 0 when the paragraph does not exist.
struct BadOffset {
  std::uint32_t paragraph = 0;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::uint64_t length = 0;
  std::uint64_t shape = 0;
  friend bool operator==(const BadOffset&, const BadOffset&) = default;
};
struct InvalidCommand {
  std::string text;
  friend bool operator==(const InvalidCommand&, const InvalidCommand&) = default;
};
struct BadRequest {
  std::string text;
  friend bool operator==(const BadRequest&, const BadRequest&) = default;
};
struct InvalidDocument {
  std::string text;
  friend bool operator==(const InvalidDocument&, const InvalidDocument&) = default;
};
struct InvalidFile {
  std::string text;
  friend bool operator==(const InvalidFile&, const InvalidFile&) = default;
};
struct Internal {
  std::string text;
  friend bool operator==(const Internal&, const Internal&) = default;
};
}  // namespace error

// The kinds in their fixed order (the order of the code table).
struct CoreError
    : std::variant<error::UnknownSlide, error::UnknownShape, error::UnknownMedia, error::BadOffset,
                   error::InvalidCommand, error::BadRequest, error::InvalidDocument, error::InvalidFile,
                   error::Internal> {
  using variant::variant;
};

// "unknown slide 4", "invalid command: shape 7 has no text", ...
std::string core_error_text(const CoreError& e);

// "unknown_slide", "unknown_shape", "unknown_media", "bad_offset",
// "invalid_command", "bad_request", "invalid_document", "invalid_file",
// "internal".
std::string_view core_error_code(const CoreError& e);

// {"err":{"code":CODE,"message":TEXT}}.
std::string core_error_reply(const CoreError& e);

}  // namespace dravo::core
