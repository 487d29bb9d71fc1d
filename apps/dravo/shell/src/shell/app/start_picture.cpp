/*
 * Encodes, checks and stores a picture of the start window, and decides once per run whether it
 * may be shown or taken. A stored file is one text header line followed by the PNG bytes; writing
 * and reading share the same key and size limit. Reading refuses on the first mismatch, so a stale
 * or damaged file simply means no picture. StartPicture has to be asked for the window's picture
 * before it grants a capture turn, because that first call settles whether the start is plain.
 */
#include "shell/app/start_picture.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace dravo::shell {

namespace {

constexpr std::string_view kMagic = "corvane-dravo-start-picture 1";
// The header is one short line: anything longer is not ours.
constexpr std::size_t kHeaderLimit = 256;
// With the scale capped at 8, the largest pixel side is 32768 * 8 = 262144, so the later
// multiplication cannot overflow.
constexpr int kSideLimit = 1 << 15;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// The explicit length is needed because the text begins with zero bytes, which would otherwise end
// it at once.
constexpr std::string_view kPngEnd = std::string_view("\0\0\0\0IEND\xae\x42\x60\x82", 12);

// 64-bit FNV-1a, written as exactly 16 lowercase hex digits, the form the header check expects of
// the page look.
std::string hex_digest(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  std::array<char, 16> digits{};
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), h, 16);
  (void)ec;
  // to_chars drops leading zeros, so they are put back: a hash of 0xabc gives three digits and
  // gets 13 zeros in front.
  std::string out(16 - static_cast<std::size_t>(end - digits.data()), '0');
  out.append(digits.data(), end);
  return out;
}

void append_int(std::string& out, int v) {
  std::array<char, 12> digits{};
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), v);
  (void)ec;
  out.append(digits.data(), end);
}

// The next space-separated word of the header, or none at its end.
std::optional<std::string_view> word(std::string_view& rest) {
  if (rest.empty()) return std::nullopt;
  const std::size_t space = rest.find(' ');
  std::string_view w = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return w;
}

// The whole word must be a number from 1 to kSideLimit: "12px" fails because parsing stops before
// the end.
std::optional<int> side(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v <= 0 || v > kSideLimit) return std::nullopt;
  return v;
}

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  // The cast keeps bytes of 0x80 and above from being sign-extended and spoiling the higher bits.
  for (std::size_t i = 0; i < 4; i++) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A whole PNG (its signature, its header chunk first, its end chunk last)
// of exactly this many pixels.
bool png_of_size(std::string_view png, long width, long height) {
  // The 25 is a complete IHDR chunk: 4 length, 4 type, 13 data and 4 checksum bytes. The minimum
  // of 8 + 25 + 12 = 45 bytes also keeps the fixed-offset reads below in bounds.
  if (png.size() < kPngSignature.size() + 25 + kPngEnd.size() || !png.starts_with(kPngSignature) ||
      !png.ends_with(kPngEnd))
    return false;
  const std::size_t ihdr = kPngSignature.size();
  if (big_endian(png, ihdr) != 13 || png.substr(ihdr + 4, 4) != "IHDR") return false;
  return big_endian(png, ihdr + 8) == width && big_endian(png, ihdr + 12) == height;
}

}  // namespace

std::string page_build_of(std::string_view index_html) { return hex_digest(index_html); }

std::string interface_languages_of(const Environment& env) {
  std::string all;
  // The newline after each value keeps its position significant, so "de" in LC_ALL and "de" in
  // LANG give different digests. Unset and empty count as the same.
  for (std::string_view name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    all += env(name).value_or("");
    all += '\n';
  }
  return hex_digest(all);
}

std::string page_look_of(std::string_view settings) { return hex_digest(settings); }

std::string encode_start_picture(const StartLook& look, std::string_view page_look, std::string_view png) {
  std::string out(kMagic);
  for (int v : {look.width, look.height, look.scale}) {
    out += ' ';
    append_int(out, v);
  }
  out += ' ';
  out += look.build;
  out += ' ';
  out += look.languages;
  out += ' ';
  out += page_look;
  out += '\n';
  out += png;
  return out;
}

std::optional<StoredPicture> start_picture_for(std::string_view file, const StartLook& now) {
  if (file.size() > kStartPictureLimit) return std::nullopt;
  const std::size_t line_end = file.substr(0, kHeaderLimit).find('\n');
  if (line_end == std::string_view::npos) return std::nullopt;
  std::string_view header = file.substr(0, line_end);
  // Requiring a space right after the magic keeps a version such as "12" from passing as "1".
  if (!header.starts_with(kMagic) || header.size() == kMagic.size() || header[kMagic.size()] != ' ')
    return std::nullopt;
  std::string_view rest = header.substr(kMagic.size() + 1);
  // Declarators are initialized left to right, so the words come off in the order
  // encode_start_picture wrote them.
  auto w = word(rest), h = word(rest), s = word(rest), build = word(rest), languages = word(rest),
       page_look = word(rest);
  // Once the header runs out, every later word is none too, so a present page_look proves that the
  // other five can be dereferenced.
  if (!page_look || !rest.empty() || page_look->size() != 16 ||
      page_look->find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  auto width = side(*w), height = side(*h), scale = side(*s);
  if (!width || !height || !scale || *scale > 8) return std::nullopt;
  if (StartLook{*width, *height, *scale, std::string(*build), std::string(*languages)} != now) return std::nullopt;
  std::string_view png = file.substr(line_end + 1);
  // The look holds logical pixels and the PNG real ones: 1280 by 800 at scale 2 must be 2560 by
  // 1600.
  if (!png_of_size(png, long{*width} * *scale, long{*height} * *scale)) return std::nullopt;
  return StoredPicture{std::string(png), std::string(*page_look)};
}

std::expected<StartPictureStored, store::StoreError> store_start_picture(const std::filesystem::path& directory,
                                                                        const StartLook& look,
                                                                        std::string_view page_look,
                                                                        std::string_view png) {
  std::string file = encode_start_picture(look, page_look, png);
  if (file.size() > kStartPictureLimit) return std::unexpected(store::StoreError{store::StoreErrorKind::Io, "the picture is too large", {}});
  auto old = store::store_read(directory, kStartPictureKey, kStartPictureLimit);
  // A failed or empty read does not stop here; it falls through to a fresh write.
  if (old && *old && **old == file) return StartPictureStored::unchanged;
  auto written = store::store_write_atomic(directory, kStartPictureKey, file);
  if (!written) return std::unexpected(written.error());
  return StartPictureStored::written;
}

std::optional<std::string> StartPicture::window_picture(const StartFacts& facts, const StartLook& now) {
  // The flag is set before anything can fail, so a first call that finds no picture still uses up
  // the decision.
  if (std::exchange(decided_, true)) return std::nullopt;
  // Stays true even when no stored picture is found below, which lets a plain start without one
  // still take its capture turn.
  plain_ = !touched_ && !facts.documents_given && !facts.recovery_offered;
  if (!plain_) return std::nullopt;
  auto file = store::store_read(directory_, kStartPictureKey, kStartPictureLimit);
  if (!file || !*file) return std::nullopt;
  auto stored = start_picture_for(**file, now);
  if (!stored) return std::nullopt;
  // Set only when a picture is really returned, so shown_with answers false in all other cases.
  shown_look_ = std::move(stored->page_look);
  return std::move(stored->png);
}

// The turn is spent when granted, not when a capture succeeds. A touched() call before it clears
// plain_ and so withholds it.
bool StartPicture::take_capture_turn() {
  if (!decided_ || !plain_ || captured_) return false;
  captured_ = true;
  return true;
}

}  // namespace dravo::shell
