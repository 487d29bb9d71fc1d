#include "appcommon/assets/asset_provider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appcommon/assets/asset_test_support.hpp"

namespace dravo::assets {
namespace {

using test_support::compress;

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

struct Fixture : ::testing::Test {
  std::string page = "<!doctype html><html lang=\"en\"><body><div id=\"root\"></div></body></html>";
  std::string script = std::string(5000, 'x') + "export const a = 1;";
  std::vector<unsigned char> page_z = compress(page);
  std::vector<unsigned char> script_z = compress(script);
  std::vector<unsigned char> garbage = {0x1b, 0xff, 0xff, 0x00, 0x12, 0x34};
};

TEST_F(Fixture, AnswersEachKeyDecodedAndNothingForOthers) {
  // Given out of order: the provider sorts its own copy.
  std::vector<AssetEntry> table = {
      {"/index.html", page_z.data(), page_z.size(), page.size()},
      {"/assets/index-abc.js", script_z.data(), script_z.size(), script.size()},
  };
  AssetProvider p(table);
  ASSERT_EQ(p.entries().size(), 2u);
  EXPECT_EQ(p.entries()[0].key, "/assets/index-abc.js");
  auto html = p.get("/index.html");
  ASSERT_TRUE(html);
  EXPECT_EQ(text_of(*html), page);
  auto js = p.get("/assets/index-abc.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(text_of(*js), script);
  EXPECT_FALSE(p.get("/assets/de-xyz.js"));
  EXPECT_FALSE(p.get("index.html"));  // keys begin with "/"
  EXPECT_FALSE(p.get("/index.html/"));
  EXPECT_FALSE(p.get(""));
}

TEST_F(Fixture, DamagedDataGivesNothingAndTheProviderStaysUsable) {
  std::vector<unsigned char> cut(page_z.begin(), page_z.begin() + page_z.size() / 2);
  std::vector<AssetEntry> table = {
      {"/garbage.js", garbage.data(), garbage.size(), 100},
      {"/cut.html", cut.data(), cut.size(), page.size()},
      // Decodes, but to more than the packer recorded: refused, not cut short.
      {"/longer.html", page_z.data(), page_z.size(), page.size() - 1},
      // Decodes to less than recorded.
      {"/shorter.html", page_z.data(), page_z.size(), page.size() + 1},
      {"/index.html", page_z.data(), page_z.size(), page.size()},
  };
  AssetProvider p(table);
  for (auto key : {"/garbage.js", "/cut.html", "/longer.html", "/shorter.html"}) {
    EXPECT_FALSE(p.get(key)) << key;
    EXPECT_FALSE(p.get_string(key)) << key;
  }
  auto html = p.get("/index.html");
  ASSERT_TRUE(html);
  EXPECT_EQ(text_of(*html), page);
  EXPECT_EQ(p.get_string("/index.html"), page);
  EXPECT_FALSE(p.get_string("/absent.html"));
  // Each request decodes afresh: the same answer again.
  EXPECT_EQ(p.get("/index.html"), html);
}

TEST_F(Fixture, EmptyFileAndTrailingBytes) {
  auto empty_z = compress("");
  std::vector<unsigned char> trailing = page_z;
  trailing.push_back(0);
  std::vector<AssetEntry> table = {
      {"/empty.txt", empty_z.data(), empty_z.size(), 0},
      {"/trailing.html", trailing.data(), trailing.size(), page.size()},
  };
  AssetProvider p(table);
  auto e = p.get("/empty.txt");
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->empty());
  EXPECT_FALSE(p.get("/trailing.html"));
}

TEST_F(Fixture, ADuplicateKeyKeepsItsFirstEntry) {
  std::vector<AssetEntry> table = {
      {"/index.html", page_z.data(), page_z.size(), page.size()},
      {"/index.html", script_z.data(), script_z.size(), script.size()},
  };
  AssetProvider p(table);
  ASSERT_EQ(p.entries().size(), 1u);
  EXPECT_EQ(text_of(*p.get("/index.html")), page);
}

// A file whose decoding needs more working memory than the decoder's block
// on the stack (a large window and ring buffer): the rest comes from the
// heap and is given back.
TEST(DecodeExact, LargeFilesDecodeBeyondTheStackBlock) {
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) text += "line " + std::to_string(i * 7919 % 100003) + ";\n";
  const auto z = compress(text);
  auto out = decode_exact(z, text.size());
  ASSERT_TRUE(out);
  EXPECT_TRUE(text_of(*out) == text);
  std::vector<unsigned char> cut(z.begin(), z.end() - 1);
  EXPECT_FALSE(decode_exact(cut, text.size()));
}

TEST(ContentType, FollowsTheExtension) {
  struct Case {
    std::string_view key, type;
  };
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-fzkI8J2H.js", "text/javascript; charset=utf-8"},
      {"/assets/index-CRZCk0Ch.CSS", "text/css; charset=utf-8"},
      {"/assets/logo-abc.svg", "image/svg+xml"},
      {"/assets/font-abc.woff2", "font/woff2"},
      {"/assets/unknown.xyz", "application/octet-stream"},
      {"/assets.d/noext", "application/octet-stream"},
      {"/noext", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key), c.type) << c.key;
}

}  // namespace
}  // namespace dravo::assets
