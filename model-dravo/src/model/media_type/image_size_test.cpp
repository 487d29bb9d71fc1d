/*
 * Checks image_size_from_header against small headers built in memory, with no picture files
 * involved. The builders write a format's leading bytes as far as its size fields and no pixel
 * data, while segment and cut shape the JPEG and truncated inputs. A single table then pairs each
 * byte string with the size wanted, or with nullopt where none can be given.
 */
#include "model/media_type/image_size.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

// Signature, chunk length 13 and "IHDR" take 16 bytes; width and height follow, high byte first,
// so 800 is 00 00 03 20. The result is 24 bytes long, and cutting it to 23 loses the last byte of
// the height.
Bytes png(std::uint32_t w, std::uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  return b;
}

// Six version bytes, then width and height low byte first: 640 is 80 02. That makes 10 bytes, so
// the 9-byte case lacks half of the height.
Bytes gif(std::string_view version, std::uint16_t w, std::uint16_t h) {
  Bytes b(version.begin(), version.end());
  for (std::uint16_t v : {w, h}) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  return b;
}

// Width sits at offset 18 and height at 22, low byte first. The casts to unsigned keep the two's
// complement bits of negative values: -200 is stored as 38 FF FF FF.
Bytes bmp(std::int32_t w, std::int32_t h) {
  Bytes b(26, 0);
  b[0] = 'B';
  b[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
    b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
  }
  return b;
}

// SOI, then the given segments, then a SOF frame header of w x h.
Bytes jpeg(std::initializer_list<Bytes> segments, std::uint8_t sof, std::uint16_t w, std::uint16_t h) {
  Bytes b = {0xFF, 0xD8};
  for (const Bytes& s : segments) b.insert(b.end(), s.begin(), s.end());
  // Height comes before width here, unlike in the other formats. The length 0x0011 also counts
  // three component entries that are not appended, so the frame ends right after the component
  // count.
  Bytes frame = {0xFF, sof, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h),
                 static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 0x03};
  b.insert(b.end(), frame.begin(), frame.end());
  return b;
}

// The length counts its own two bytes but not the marker, so segment(0xE0, 16) is 18 bytes long.
// It must be at least 2, or the resize would cut into the length field.
Bytes segment(std::uint8_t code, std::uint16_t length) {
  Bytes s = {0xFF, code, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
  s.resize(2 + length, 0x00);
  return s;
}

Bytes cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

TEST(ImageSize, Headers) {
  struct Case {
    std::string_view what;
    Bytes data;
    std::optional<ImageSize> want;
  };
  const Bytes app0 = segment(0xE0, 16);
  const Bytes dht = segment(0xC4, 20);
  // The frame header cut keeps 2 bytes of SOI, 18 of app0 and 7 of the frame, which ends after the
  // height and before the width. Codes 0xC4, 0xC8 and 0xCC lie among the SOF codes but start no
  // frame. The lowest int32 height has a magnitude, 0x80000000, that fits only the unsigned type.
  const std::vector<Case> cases = {
      {"png", png(800, 600), ImageSize{800, 600}},
      {"png of 23 bytes", cut(png(800, 600), 23), std::nullopt},
      {"png of width 0", png(0, 600), std::nullopt},
      {"png with a 32-bit width", png(0x80000001u, 1), ImageSize{0x80000001u, 1}},
      {"gif89a", gif("GIF89a", 640, 480), ImageSize{640, 480}},
      {"gif87a", gif("GIF87a", 65535, 1), ImageSize{65535, 1}},
      {"gif88a", gif("GIF88a", 640, 480), std::nullopt},
      {"gif of 9 bytes", cut(gif("GIF89a", 640, 480), 9), std::nullopt},
      {"bottom-up bmp", bmp(300, 200), ImageSize{300, 200}},
      {"top-down bmp", bmp(300, -200), ImageSize{300, 200}},
      {"bmp of the lowest height", bmp(1, INT32_MIN), ImageSize{1, 0x80000000u}},
      {"bmp of negative width", bmp(-5, 7), ImageSize{5, 7}},
      {"bmp of 25 bytes", cut(bmp(300, 200), 25), std::nullopt},
      {"bmp of height 0", bmp(300, 0), std::nullopt},
      {"jpeg app0 then sof0", jpeg({app0}, 0xC0, 1024, 768), ImageSize{1024, 768}},
      {"jpeg dht skipped", jpeg({app0, dht}, 0xC2, 31, 17), ImageSize{31, 17}},
      {"jpeg fill bytes and standalone markers", jpeg({Bytes{0xFF, 0xFF, 0xD0, 0x12, 0xFF, 0x01}}, 0xC1, 5, 6),
       ImageSize{5, 6}},
      {"jpeg dac and jpg are segments", jpeg({segment(0xCC, 4), segment(0xC8, 2)}, 0xCF, 9, 8), ImageSize{9, 8}},
      {"jpeg cut inside the frame header", cut(jpeg({app0}, 0xC0, 1024, 768), 2 + 18 + 7), std::nullopt},
      {"jpeg cut inside a segment length", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, std::nullopt},
      {"jpeg segment running past the end", jpeg({Bytes{0xFF, 0xE1, 0xFF, 0xFF}}, 0xC0, 3, 3), std::nullopt},
      {"jpeg without a frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9, 0x00, 0x02}, std::nullopt},
      {"jpeg of height 0", jpeg({}, 0xC0, 10, 0), std::nullopt},
      {"soi alone", Bytes{0xFF, 0xD8}, std::nullopt},
      {"empty", Bytes{}, std::nullopt},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(image_size_from_header(c.data), c.want) << c.what;
}

}  // namespace
}  // namespace dravo
