/*
 * Checks when a stored picture of the start page may be shown, when a new one may be captured, and
 * how it is written to disk. The stored file is one header line followed by the PNG bytes, and the
 * tests build it with encode_start_picture or by hand where a malformed header is wanted. A
 * StartPicture is asked for window_picture first. Only that call settles whether shown_with and
 * take_capture_turn can say yes afterwards. The fixtures below describe one look, 1200 by 800 at
 * scale 1, which the cases then vary.
 */
#include "shell/app/start_picture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "appcommon/session/test_dir.hpp"

namespace dravo::shell {
namespace {

using session::testing::file_bytes;
using session::testing::ScratchDir;
using session::testing::write_file;

// Most significant byte first, as PNG wants its numbers: 1200 is 0x4B0 and becomes 00 00 04 B0.
// The braces build a string of exactly four characters, so zero bytes are kept.
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The frame of a PNG of this many pixels: signature, header chunk, one
// data chunk with `fill`, end chunk.
std::string png(std::uint32_t width, std::uint32_t height, std::string fill = "pixels") {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  // The header chunk's 13 bytes are width, height and five more. Those five need an explicit
  // length because a plain literal would end at its first zero. Zeros fill the checksum's place
  // here and after the data chunk.
  out += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5) + be32(0);
  out += be32(static_cast<std::uint32_t>(fill.size())) + "IDAT" + fill + be32(0);
  out += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  return out;
}

constexpr std::string_view kPage = "<!doctype html><html><head><title>t</title></head><body><div id=\"root\"></div></body></html>";

// In order: width, height, scale, page build and languages. The build is computed from kPage, so a
// different page text gives a look that no longer matches.
const StartLook kLook{1200, 800, 1, page_build_of(kPage), "0123456789abcdef"};
const std::string kPageLook = page_look_of(R"(["de",null,null,["de-DE"]])");

TEST(StartPicture, ServedOnlyWhenTheStartIsPlainAndTheStoredPictureMatches) {
  const std::string good = encode_start_picture(kLook, kPageLook, png(1200, 800));
  // Returns a changed copy of kLook, so a row can differ in a single field while the shared
  // constant stays as it is.
  auto look = [](std::function<void(StartLook&)> change) {
    StartLook l = kLook;
    change(l);
    return l;
  };
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file
    StartFacts facts;
    StartLook now;
    bool shown;
  };
  // Sizes in the look are logical and the PNG's are physical: at scale 2, 1200 by 800 needs a
  // picture of 2400 by 1600. The rows with a header written by hand spell out its words, since the
  // encoder would not produce those lines. In the negative size row the current look is changed
  // too, so header and look agree on -1200.
  const Case cases[] = {
      {"matching", good, {}, kLook, true},
      {"at scale 2", encode_start_picture(look([](auto& l) { l.scale = 2; }), kPageLook, png(2400, 1600)), {},
       look([](auto& l) { l.scale = 2; }), true},
      {"another width", good, {}, look([](auto& l) { l.width = 1201; }), false},
      {"another height", good, {}, look([](auto& l) { l.height = 799; }), false},
      {"another scale", good, {}, look([](auto& l) { l.scale = 2; }), false},
      {"another build", good, {}, look([](auto& l) { l.build = page_build_of("<body>other</body>"); }), false},
      {"other languages", good, {}, look([](auto& l) { l.languages = "fedcba9876543210"; }), false},
      {"a document given", good, {.documents_given = true}, kLook, false},
      {"recovery offered", good, {.recovery_offered = true}, kLook, false},
      {"no file", std::nullopt, {}, kLook, false},
      {"empty file", "", {}, kLook, false},
      {"not ours", "GIF89a" + png(1200, 800), {}, kLook, false},
      {"header without end", std::string(300, 'x'), {}, kLook, false},
      {"extra word", "corvane-dravo-start-picture 1 1200 800 1 " + kLook.build + " " + kLook.languages + " " +
                         kPageLook + " x\n" + png(1200, 800), {}, kLook, false},
      {"settings digest missing", "corvane-dravo-start-picture 1 1200 800 1 " + kLook.build + " " + kLook.languages +
                                      "\n" + png(1200, 800), {}, kLook, false},
      {"settings digest not one", encode_start_picture(kLook, "<b>0123456789ab", png(1200, 800)), {}, kLook, false},
      {"negative size", "corvane-dravo-start-picture 1 -1200 800 1 " + kLook.build + " " + kLook.languages + " " +
                           kPageLook + "\n" + png(1200, 800), {}, look([](auto& l) { l.width = -1200; }), false},
      {"truncated picture", good.substr(0, good.size() - 5), {}, kLook, false},
      {"picture of another pixel size", encode_start_picture(kLook, kPageLook, png(1200, 801)), {}, kLook, false},
      {"not a picture", encode_start_picture(kLook, kPageLook, std::string(200, '\0')), {}, kLook, false},
      {"too large", encode_start_picture(kLook, kPageLook, png(1200, 800, std::string(kStartPictureLimit, 'p'))), {}, kLook,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each row, so that the "no file" row cannot find the file of an earlier
    // one.
    ScratchDir dir;
    std::filesystem::create_directories(dir.root());
    if (c.file) write_file(dir / std::string(kStartPictureKey), *c.file);
    StartPicture picture(dir.root());
    auto shown = picture.window_picture(c.facts, c.now);
    // Must be an ASSERT, as the picture is dereferenced below for the rows that show one.
    ASSERT_EQ(shown.has_value(), c.shown);
    EXPECT_EQ(picture.shown_with(kPageLook), c.shown);
    if (!c.shown) continue;
    EXPECT_FALSE(picture.shown_with(page_look_of(R"(["fr",null,null,["de-DE"]])")));
    // The header ends at the first line break, so what follows it must be the PNG byte for byte.
    // Line breaks inside the PNG's own signature come later and do not matter.
    EXPECT_EQ(*shown, c.file->substr(c.file->find('\n') + 1));
    // Only the main window's first showing decides: a window shown again gets none.
    EXPECT_FALSE(picture.window_picture(c.facts, c.now));
  }
}

TEST(StartPicture, TakenOnceAndOnlyForAPlainUntouchedStart) {
  // No row stores a picture here, so the rows can share the folder, and a capture turn does not
  // depend on a picture having been shown.
  ScratchDir dir;
  struct Case {
    const char* name;
    StartFacts facts;
    bool touched_before, touched_after;
    bool taken;
  };
  const Case cases[] = {
      {"plain", {}, false, false, true},
      {"with a document", {.documents_given = true}, false, false, false},
      {"with recovery snapshots", {.recovery_offered = true}, false, false, false},
      {"a document handed over before the page", {}, true, false, false},
      {"a document handed over since", {}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row, because its one decision and its one capture turn are used up by
    // the checks below.
    StartPicture picture(dir.root());
    EXPECT_FALSE(picture.take_capture_turn()) << "nothing decided yet";
    if (c.touched_before) picture.touched();
    (void)picture.window_picture(c.facts, kLook);
    if (c.touched_after) picture.touched();
    EXPECT_EQ(picture.take_capture_turn(), c.taken);
    EXPECT_FALSE(picture.take_capture_turn()) << "once";
  }
}

TEST(StartPicture, StoredWholeAndOnlyWhenItChanged) {
  ScratchDir dir;
  const auto file = dir / std::string(kStartPictureKey);
  auto first = store_start_picture(dir.root(), kLook, kPageLook, png(1200, 800, "one"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, StartPictureStored::written);
  const auto written_at = std::filesystem::last_write_time(file);
  // The same look and the same bytes again must leave the file alone, which the unchanged
  // modification time confirms.
  auto again = store_start_picture(dir.root(), kLook, kPageLook, png(1200, 800, "one"));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, StartPictureStored::unchanged);
  EXPECT_EQ(std::filesystem::last_write_time(file), written_at);
  // "two" is as long as "one", so the file keeps its size and only a comparison of the contents
  // can notice the change.
  auto other = store_start_picture(dir.root(), kLook, kPageLook, png(1200, 800, "two"));
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, StartPictureStored::written);
  // What was stored is what the next start reads back.
  EXPECT_EQ(start_picture_for(file_bytes(file), kLook).value_or(StoredPicture{}).png, png(1200, 800, "two"));
  // A refused picture must not damage the stored one, so the next line still reads back the
  // picture with "two".
  EXPECT_FALSE(store_start_picture(dir.root(), kLook, kPageLook, std::string(kStartPictureLimit, 'p')));
  EXPECT_EQ(start_picture_for(file_bytes(file), kLook).value_or(StoredPicture{}).png, png(1200, 800, "two"));
}

TEST(StartPicture, LanguagesFollowTheEnvironment) {
  auto env = [](std::string lang) {
    // Only LANG is set in this environment. The text is captured by copy because the returned
    // object outlives the parameter.
    return Environment([lang](std::string_view name) -> std::optional<std::string> {
      if (name == "LANG") return lang;
      return std::nullopt;
    });
  };
  EXPECT_EQ(interface_languages_of(env("de_DE.UTF-8")), interface_languages_of(env("de_DE.UTF-8")));
  EXPECT_NE(interface_languages_of(env("de_DE.UTF-8")), interface_languages_of(env("en_US.UTF-8")));
}

}  // namespace
}  // namespace dravo::shell
