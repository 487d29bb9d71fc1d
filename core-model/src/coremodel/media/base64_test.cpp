/*
 * These tests pin the base64 text, the decoded bytes and the exact error for each kind of fault. A
 * table of short inputs covers the decoding rules, and round trips over many lengths check the
 * encoder and decoder against each other. Long texts with one damaged character check that the
 * reported offset does not depend on which decoding loop meets the fault. The remaining tests
 * cover the forms that write into a caller's buffer.
 */
#include "coremodel/media/base64.hpp"

#include <gtest/gtest.h>

#include <random>

namespace dravo {
namespace {

using K = Base64Error::Kind;

// One decoder input with either the bytes it must give or the exact error.
struct DecodeCase {
  std::string text;
  std::expected<std::string, Base64Error> want;
};

Base64Error length(std::uint64_t n) { return {K::BadLength, n}; }
Base64Error character(std::uint64_t at) { return {K::BadCharacter, at}; }
// Padding errors carry no offset. The value must still be 0, because comparing errors compares it
// too.
Base64Error padding() { return {K::BadPadding, 0}; }

// The length is judged first, then the groups from left to right. "!UJDQ===" therefore reports the
// character at 0, although its last group has bad padding. In "QQ=A" the pad is not trailing, so
// it counts as a bad character at offset 2.
TEST(Base64, DecodeTable) {
  const std::vector<DecodeCase> cases = {
      {"", std::string()},
      {"QQ==", std::string("A")},
      {"QUI=", std::string("AB")},
      {"QUJD", std::string("ABC")},
      {"QR==", std::string("A")},  // spare low bits are not checked
      {"QUJDQUJD", std::string("ABCABC")},
      {"QUJDQUJDQQ==", std::string("ABCABCA")},
      {"QQ=", std::unexpected(length(3))},
      {"QUJDRA", std::unexpected(length(6))},
      {"Q===", std::unexpected(padding())},
      {"====", std::unexpected(padding())},
      {"QQ==QUJD", std::unexpected(padding())},
      {"QQ=A", std::unexpected(character(2))},
      {"Q=Q=", std::unexpected(character(1))},
      {"QUJDRA-_", std::unexpected(character(6))},
      {"QUJD RA=", std::unexpected(character(4))},
      {"QUI\n", std::unexpected(character(3))},
      {"!UJDQ===", std::unexpected(character(0))},
      {"QUJDQ===", std::unexpected(padding())},
      // Faults deep in a long text are found at their exact offset.
      {"QUJDQUJDQUJDQUJDQU*DQUJD", std::unexpected(character(18))},
      {"QUJDQUJDQUJDQQ==QUJDQUJD", std::unexpected(padding())},
      {std::string("QUJD\0UJD", 8), std::unexpected(character(4))},
      {"QUJD\xc3\xa9JD", std::unexpected(character(4))},
  };
  for (const auto& c : cases) {
    auto got = base64_decode_strict(c.text);
    if (c.want) {
      ASSERT_TRUE(got) << c.text << ": " << base64_error_message(got.error());
      EXPECT_EQ(std::string(as_text(*got)), *c.want) << c.text;
    } else {
      ASSERT_FALSE(got) << c.text;
      EXPECT_EQ(got.error(), c.want.error()) << c.text << ": " << base64_error_message(got.error());
    }
  }
}

TEST(Base64, Messages) {
  EXPECT_EQ(base64_error_message(length(6)), "base64 length 6 is not a multiple of 4");
  EXPECT_EQ(base64_error_message(character(4)), "invalid base64 character at offset 4");
  EXPECT_EQ(base64_error_message(padding()), "invalid base64 padding");
}

TEST(Base64, EncodeKnownTexts) {
  EXPECT_EQ(base64_encode(std::string_view("")), "");
  EXPECT_EQ(base64_encode(std::string_view("A")), "QQ==");
  EXPECT_EQ(base64_encode(std::string_view("AB")), "QUI=");
  EXPECT_EQ(base64_encode(std::string_view("ABC")), "QUJD");
  // These bytes split into the six-bit values 62, 63, 62, 63 and so reach the last two characters
  // of the alphabet.
  EXPECT_EQ(base64_encode(std::string_view("\xfb\xff\xbf")), "+/+/");
}

// The lengths cover each remainder modulo 3 and reach both sides of the sizes at which the wide
// AVX2 loops start, where the processor has them.
TEST(Base64, RoundTripsEveryLengthAndByte) {
  // The fixed seed makes a failing length repeatable.
  std::mt19937 rng(7);
  for (std::size_t n = 0; n < 300; ++n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    std::string text = base64_encode(b);
    ASSERT_EQ(text.size(), (n + 2) / 3 * 4);
    auto back = base64_decode_strict(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, b) << n;
  }
}

// Encoding where the bytes stand gives the text encoding a copy gives, and
// keeps what comes before: every tail length, and texts a little shorter and
// longer than the steps it works in (12288 bytes), with and without room.
TEST(Base64, EncodesInPlaceAsACopyWould) {
  std::mt19937 rng(11);
  // With 12289 bytes, the single byte at 12288 is encoded first, to text offset 16384. The chunk
  // from 0 follows, and its text ends exactly there.
  for (std::size_t n : {0, 1, 2, 3, 4, 5, 12287, 12288, 12289, 24576, 24577, 24578, 100000}) {
    for (bool roomy : {false, true}) {
      std::string bytes(n, '\0');
      for (char& x : bytes) x = static_cast<char>(rng());
      std::string out = "{\"b\":\"";
      // Reserved while the string holds only the prefix, so the capacity covers the prefix plus
      // the whole encoding and no reallocation is needed later.
      if (roomy) out.reserve(out.size() + (n + 2) / 3 * 4);
      const std::size_t from = out.size();
      out += bytes;
      base64_encode_in_place(out, from);
      EXPECT_EQ(out, "{\"b\":\"" + base64_encode(std::string_view(bytes))) << n << " " << roomy;
    }
  }
}

// Puts one fault at each position in turn, so it falls in full blocks, in the groups after them
// and in the last group.
TEST(Base64, FaultsAreFoundAtTheirOffsetAnywhereInALongText) {
  Bytes b(600);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // 600 bytes divide by 3, so the 800 characters contain no padding and each position starts out
  // as an alphabet character.
  const std::string good = base64_encode(b);
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = '*';
    auto got = base64_decode_strict(bad);
    ASSERT_FALSE(got) << at;
    EXPECT_EQ(got.error(), character(at)) << at;
    // A pad character inside the text: trailing in its group it is padding
    // before the last group, elsewhere a character outside the alphabet.
    bad[at] = '=';
    got = base64_decode_strict(bad);
    const bool last_group = at >= good.size() - 4;
    // A pad at the very end turns the last group into a valid two-byte group, so decoding succeeds
    // with one byte less.
    if (last_group && at % 4 == 3) {
      EXPECT_TRUE(got) << at;  // a valid one-pad ending
      continue;
    }
    ASSERT_FALSE(got) << at;
    // At offset 798 the pad is followed by a normal character, so even in the last group it is a
    // bad character.
    EXPECT_EQ(got.error(), at % 4 == 3 ? padding() : character(at)) << at;
  }
}

TEST(Base64, DecodeIntoReusesAndClearsTheBuffer) {
  Bytes out = {1, 2, 3};
  ASSERT_TRUE(base64_decode_strict_into("QUJD", out));
  EXPECT_EQ(out, (Bytes{'A', 'B', 'C'}));
  // The buffer still holds "ABC" from the call before, so finding it empty afterwards shows that a
  // failure clears old contents too.
  EXPECT_FALSE(base64_decode_strict_into("QUJ*", out));
  EXPECT_TRUE(out.empty());
  std::string text = "x";
  base64_encode_append(as_bytes("AB"), text);
  // The "x" shows that the encoder appends and leaves the existing text in place.
  EXPECT_EQ(text, "xQUI=");
}

}  // namespace
}  // namespace dravo
