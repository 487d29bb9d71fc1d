/*
 * Checks both lookups of media_types.hpp with tables of inputs and wanted answers, then chains
 * them to see that an extension survives the trip to its content type and back. The tables repeat
 * the known pairs by hand, so a change to the mappings has to be made here as well.
 */
#include "model/media_type/media_types.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

TEST(MediaTypes, FromExtension) {
  struct Case {
    std::string_view extension;
    std::optional<std::string_view> want;
  };
  // The refused entries fail at different points: "webmx" is longer than any known extension,
  // while ".mp4" and "mp4 " have an allowed length but match no key. "mp" shows that a prefix is
  // not enough.
  const std::vector<Case> cases = {
      {"mp4", "video/mp4"},       {"MP4", "video/mp4"},        {"Mp4", "video/mp4"},
      {"m4v", "video/mp4"},       {"webm", "video/webm"},      {"ogv", "video/ogg"},
      {"MOV", "video/quicktime"}, {"avi", "video/x-msvideo"},  {"wmv", "video/x-ms-wmv"},
      {"mp3", "audio/mpeg"},      {"wav", "audio/wav"},        {"ogg", "audio/ogg"},
      {"oga", "audio/ogg"},       {"m4a", "audio/mp4"},        {"WEBA", "audio/webm"},
      {"mpeg", std::nullopt},     {"jpg", std::nullopt},       {"", std::nullopt},
      {".mp4", std::nullopt},     {"mp4 ", std::nullopt},      {"mp", std::nullopt},
      {"webmx", std::nullopt},
      // Only ASCII letters fold: a dotless capital I (U+0130) is no "i".
      {"av\xc4\xb0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(media_type_from_extension(c.extension), c.want) << c.extension;
}

TEST(MediaTypes, ToExtension) {
  struct Case {
    std::string_view type;
    std::string_view want;
  };
  // "audio/wav/../../x" begins with a known type, so it would give "wav" if keys were compared as
  // prefixes.
  const std::vector<Case> cases = {
      {"video/mp4", "mp4"},        {"video/webm", "webm"},     {"video/ogg", "ogv"},
      {"video/quicktime", "mov"},  {"video/x-msvideo", "avi"}, {"video/avi", "avi"},
      {"video/x-ms-wmv", "wmv"},   {"audio/mpeg", "mp3"},      {"audio/mp3", "mp3"},
      {"audio/wav", "wav"},        {"audio/wave", "wav"},      {"audio/x-wav", "wav"},
      {"audio/ogg", "ogg"},        {"audio/mp4", "m4a"},       {"audio/x-m4a", "m4a"},
      {"audio/webm", "weba"},      {"audio/MPEG", "bin"},      {"image/png", "bin"},
      {"", "bin"},                 {"audio/wav ", "bin"},
      // A content type from outside never leaks into a name.
      {"../../evil", "bin"},       {"audio/wav/../../x", "bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(extension_from_media_type(c.type), c.want) << c.type;
}

// m4v and oga are left out because they come back as mp4 and ogg, the extensions chosen for their
// shared types.
TEST(MediaTypes, EveryKnownExtensionComesBack) {
  for (std::string_view ext : {"mp4", "webm", "ogv", "mov", "avi", "wmv", "mp3", "wav", "ogg", "m4a", "weba"}) {
    auto type = media_type_from_extension(ext);
    ASSERT_TRUE(type) << ext;
    EXPECT_EQ(extension_from_media_type(*type), ext);
  }
}

}  // namespace
}  // namespace dravo
