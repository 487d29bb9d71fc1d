/*
 * Looks up audio and video content types in two constant tables, each scanned from the top until a
 * key matches. The tables are kept apart because neither is the plain inverse of the other: mp4
 * and m4v share video/mp4, while audio/wav, audio/wave and audio/x-wav share wav.
 */
#include "model/media_type/media_types.hpp"

#include <array>
#include <cstddef>

namespace dravo {
namespace {

struct Pair {
  std::string_view key;
  std::string_view value;
};

constexpr Pair kByExtension[] = {
    {"mp4", "video/mp4"},        {"m4v", "video/mp4"},       {"webm", "video/webm"},
    {"ogv", "video/ogg"},        {"mov", "video/quicktime"}, {"avi", "video/x-msvideo"},
    {"wmv", "video/x-ms-wmv"},   {"mp3", "audio/mpeg"},      {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},        {"oga", "audio/ogg"},       {"m4a", "audio/mp4"},
    {"weba", "audio/webm"},
};

constexpr Pair kByType[] = {
    {"video/mp4", "mp4"},        {"video/webm", "webm"},     {"video/ogg", "ogv"},
    {"video/quicktime", "mov"},  {"video/x-msvideo", "avi"}, {"video/avi", "avi"},
    {"video/x-ms-wmv", "wmv"},   {"audio/mpeg", "mp3"},      {"audio/mp3", "mp3"},
    {"audio/wav", "wav"},        {"audio/wave", "wav"},      {"audio/x-wav", "wav"},
    {"audio/ogg", "ogg"},        {"audio/mp4", "m4a"},       {"audio/x-m4a", "m4a"},
    {"audio/webm", "weba"},
};

// The length of "webm" and "weba". A longer key in kByExtension needs this raised, or the length
// check refuses it before the table is searched.
constexpr std::size_t kLongestExtension = 4;

}  // namespace

std::optional<std::string_view> media_type_from_extension(std::string_view extension) {
  if (extension.empty() || extension.size() > kLongestExtension) return std::nullopt;
  std::array<char, kLongestExtension> lower{};
  for (std::size_t i = 0; i < extension.size(); ++i) {
    char c = extension[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // The length is given explicitly because a four-letter extension fills the array and leaves no
  // terminating zero.
  const std::string_view key(lower.data(), extension.size());
  for (const Pair& p : kByExtension)
    if (p.key == key) return p.value;
  return std::nullopt;
}

std::string_view extension_from_media_type(std::string_view content_type) {
  for (const Pair& p : kByType)
    if (p.key == content_type) return p.value;
  return "bin";
}

}  // namespace dravo
