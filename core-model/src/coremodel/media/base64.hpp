#pragma once
// Strict standard base64 (RFC 4648 section 4, padded, no whitespace): the
// form in which bytes cross every JSON boundary of the system.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "base/bytes.hpp"

namespace dravo {

struct Base64Error {
  enum class Kind { BadLength, BadCharacter, BadPadding };
  Kind kind;
  // The input length (BadLength) or the offending byte offset (BadCharacter).
  std::uint64_t value = 0;

  friend bool operator==(const Base64Error&, const Base64Error&) = default;
};

// The error's display text.
std::string base64_error_message(const Base64Error& e);
void write_base64_error(const Base64Error& e, std::string& sink);

std::expected<Bytes, Base64Error> base64_decode_strict(std::string_view text);
// Decodes into `out`, reusing its capacity; `out` is empty after a failure.
std::expected<void, Base64Error> base64_decode_strict_into(std::string_view text, Bytes& out);

std::string base64_encode(ByteView bytes);
// Appends the encoding of `bytes` to `out` (a JSON writer's buffer, say),
// leaving capacity for `room_after` more bytes the caller appends next.
void base64_encode_append(ByteView bytes, std::string& out, std::size_t room_after = 0);
// Replaces out[from, end) by its encoding where it stands; with capacity for
// the encoding already there, nothing is allocated or copied.
void base64_encode_in_place(std::string& out, std::size_t from);
inline std::string base64_encode(std::string_view bytes) { return base64_encode(as_bytes(bytes)); }

}  // namespace dravo
