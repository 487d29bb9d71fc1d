#include "shell/app/page_assets.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "appcommon/assets/asset_test_support.hpp"

namespace dravo::shell {
namespace {

std::vector<unsigned char> compress(std::string_view text) { return assets::test_support::compress(text, 5); }

TEST(FilesNamedByPage, TheDocumentsAssetAddressesInOrder) {
  struct Case {
    std::string_view html;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {R"(<link rel="icon" href="data:image/svg+xml,%3Csvg%3E" />
<script type="module" crossorigin src="/assets/index-a1.js"></script>
<link rel="modulepreload" crossorigin href="/assets/react-b2.js">
<link rel="stylesheet" crossorigin href="/assets/shared-c3.css">)",
       {"/assets/index-a1.js", "/assets/react-b2.js", "/assets/shared-c3.css"}},
      // Named twice, by another attribute, outside the assets, with a query or unended.
      {R"(<script src="/assets/a.js"></script><link href="/assets/a.js"><img data-src="/assets/b.png">)"
       R"(<a href="/privacy.html"></a><script src="/assets/c.js?x"></script><link href="/assets/d.css)",
       {"/assets/a.js"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(files_named_by_page(c.html), c.files) << c.html;
}

struct PageAssetsFiles : ::testing::Test {
  std::string page = R"(<!doctype html><script type="module" src="/assets/start-1.js"></script>)"
                     R"(<link rel="modulepreload" href="/assets/lib-2.js"><link rel="stylesheet" href="/assets/gone-3.css">)"
                     R"(<link rel="modulepreload" href="/assets/bad-4.js">)";
  std::string start = std::string(200000, 's') + "export const a = 1;";
  std::string lib = std::string(300000, 'l') + "export const b = 2;";
  std::string later = "export const c = 3;";
  std::vector<unsigned char> page_z = compress(page), start_z = compress(start), lib_z = compress(lib),
                             later_z = compress(later);
  std::vector<unsigned char> garbage = {0x1b, 0xff, 0xff, 0x00};
  std::vector<assets::AssetEntry> table = {
      {"/index.html", page_z.data(), page_z.size(), page.size()},
      {"/assets/start-1.js", start_z.data(), start_z.size(), start.size()},
      {"/assets/lib-2.js", lib_z.data(), lib_z.size(), lib.size()},
      {"/assets/bad-4.js", garbage.data(), garbage.size(), 100},
      {"/assets/later-5.js", later_z.data(), later_z.size(), later.size()},
  };
  std::shared_ptr<const assets::AssetProvider> provider = std::make_shared<const assets::AssetProvider>(table);
};

TEST_F(PageAssetsFiles, EveryFileAsDecodedWhetherTakenAheadOrLater) {
  PageAssets files(provider, "/index.html");
  for (int round = 0; round < 2; ++round) {
    auto html = files.get("/index.html");
    ASSERT_TRUE(html);
    EXPECT_EQ(html->bytes, page);
    EXPECT_EQ(html->mime, "text/html; charset=utf-8");
    auto s = files.get("/assets/start-1.js");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bytes, start);
    EXPECT_EQ(s->mime, "text/javascript; charset=utf-8");
    EXPECT_EQ(files.get("/assets/lib-2.js")->bytes, lib);
    EXPECT_EQ(files.get("/assets/later-5.js")->bytes, later);
    // Named by the page but not in the table, or damaged: nothing, each time.
    EXPECT_FALSE(files.get("/assets/gone-3.css"));
    EXPECT_FALSE(files.get("/assets/bad-4.js"));
    EXPECT_FALSE(files.get("/assets/none.js"));
  }
}

TEST_F(PageAssetsFiles, RequestsFromSeveralThreadsAtOnceEachGetTheirFile) {
  PageAssets files(provider, "/index.html");
  const std::pair<std::string, const std::string*> wanted[] = {
      {"/assets/lib-2.js", &lib}, {"/assets/start-1.js", &start}, {"/index.html", &page}, {"/assets/later-5.js", &later}};
  std::vector<std::string> got(std::size(wanted) * 2);
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
      threads.emplace_back([&, i] {
        auto f = files.get(wanted[i % std::size(wanted)].first);
        if (f) got[i] = std::move(f->bytes);
      });
  }
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == *wanted[i % std::size(wanted)].second) << i;
}

TEST_F(PageAssetsFiles, EndsAtOnceWithNothingTaken) {
  // The worker is stopped and joined with files still ahead.
  for (int i = 0; i < 20; ++i) PageAssets files(provider, "/index.html");
  PageAssets missing(provider, "/absent.html");
  EXPECT_FALSE(missing.get("/absent.html"));
  EXPECT_EQ(missing.get("/assets/start-1.js")->bytes, start);
}

}  // namespace
}  // namespace dravo::shell
