/*
 * Checks the built context against literal values, both directly and through the thread, using
 * small asset tables compressed on the spot. The page fixture owns the compressed bytes while the
 * providers made from it only point at them, so each test keeps its page alive as long as the
 * context is used. The remaining tests cover the content policy's text and the version parser's
 * accepted and refused forms.
 */
#include "appcommon/app_context/app_context.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace dravo::app {
namespace {

// A one-page asset table: the HTML is kept in plain form for comparison, next to its brotli form
// for the provider.
struct Page {
  std::string html = "<!doctype html><html lang=\"en\"></html>";
  std::vector<unsigned char> z;
  Page() {
    z.resize(BrotliEncoderMaxCompressedSize(html.size()) + 16);
    // The encoder reads this as the buffer's capacity and overwrites it with the number of bytes
    // written.
    std::size_t size = z.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, html.size(),
                          reinterpret_cast<const uint8_t*>(html.data()), &size, z.data());
    // The unused tail must go, since the decoder refuses input that continues after the end of the
    // stream.
    z.resize(size);
  }
  assets::AssetProvider provider() const {
    assets::AssetEntry e{"/index.html", z.data(), z.size(), html.size()};
    // The provider copies the entry, so the local one may die here; the bytes it points at stay in
    // z.
    return assets::AssetProvider(std::span(&e, 1));
  }
};

// Literals are repeated here instead of the header's constants, so changing a constant by accident
// fails the test.
TEST(AppContext, IdentityWindowAndAssets) {
  Page page;
  auto c = build_app_context(page.provider());
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ(c->identity(), "Corvane Dravo 3.14159.0");
  EXPECT_EQ(c->version, (Version{3, 14159, 0}));
  EXPECT_EQ(c->identifier, "dev.corvane.dravo");
  EXPECT_EQ(c->package_name, "app-dravo");
  EXPECT_EQ(c->package_description, "Corvane Dravo desktop app");
  EXPECT_EQ(c->package_authors, "");
  ASSERT_EQ(c->windows.size(), 1u);
  const WindowConfig& w = c->windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.content, "index.html");
  EXPECT_EQ(w.title, "Corvane Dravo");
  EXPECT_EQ(w.width, 1200);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.min_width, 800);
  EXPECT_EQ(w.min_height, 600);
  // Reading through the context shows that the provider still works after being moved through the
  // build.
  auto html = c->assets.get("/" + w.content);
  ASSERT_TRUE(html);
  EXPECT_EQ(std::string(html->begin(), html->end()), page.html);
  EXPECT_TRUE(c->grants.allowed("plugin:window|set_title", "main"));
}

TEST(AppContext, FurtherDocumentWindowsAreTheMainWindowRelabelled) {
  Page page;
  auto c = build_app_context(page.provider());
  ASSERT_TRUE(c);
  WindowConfig w = c->window_for("doc-2");
  EXPECT_EQ(w.label, "doc-2");
  EXPECT_EQ(w.title, "Corvane Dravo");
  EXPECT_EQ(w.width, 1200);
  EXPECT_EQ(w.min_height, 600);
}

// Both branches are compiled under the same switch as the code, so each kind of build checks its
// own half.
TEST(AppContext, DevelopmentServerOnlyInADevelopmentBuild) {
  Page page;
  auto c = build_app_context(page.provider());
  ASSERT_TRUE(c);
#ifdef DRAVO_UI_DEV
  ASSERT_TRUE(c->dev_server);
  EXPECT_EQ(c->dev_server->port, 1420);
#else
  EXPECT_FALSE(c->dev_server);
#endif
}

TEST(AppContext, TheWindowIconFromTheTableWhenItIsThere) {
  Page page;
  // A missing icon is no error, unlike a missing page: the build succeeds and the field stays
  // empty.
  auto without = build_app_context(page.provider());
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->default_window_icon_png);

  // These bytes are only decompressed and compared, never parsed as a picture, so they need not
  // form a whole image.
  std::string png = "\x89PNG\r\n\x1a\n-icon";
  std::vector<unsigned char> z(BrotliEncoderMaxCompressedSize(png.size()) + 16);
  std::size_t size = z.size();
  ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, png.size(),
                                    reinterpret_cast<const uint8_t*>(png.data()), &size, z.data()));
  // Listed out of key order on purpose or not, this also exercises the sort: "/icons/32x32.png"
  // comes before "/index.html".
  assets::AssetEntry table[] = {{"/index.html", page.z.data(), page.z.size(), page.html.size()},
                                {"/icons/32x32.png", z.data(), size, png.size()}};
  auto with = build_app_context(assets::AssetProvider(table));
  ASSERT_TRUE(with);
  ASSERT_TRUE(with->default_window_icon_png);
  EXPECT_EQ(std::string(with->default_window_icon_png->begin(), with->default_window_icon_png->end()), png);
}

TEST(AppContext, BuiltOnAThreadOfItsOwn) {
  Page page;
  auto c = build_app_context_on_thread(page.provider());
  ASSERT_TRUE(c) << c.error().text;
  EXPECT_EQ(c->identity(), "Corvane Dravo 3.14159.0");
  auto html = c->assets.get("/index.html");
  ASSERT_TRUE(html);
  EXPECT_EQ(std::string(html->begin(), html->end()), page.html);
  // A failure inside the thread comes back as it is.
  auto none = build_app_context_on_thread(assets::AssetProvider{});
  ASSERT_FALSE(none);
  // The thread itself ran, so the kind is build and the text is the one the direct call gives.
  EXPECT_TRUE(none.error().kind == ContextThreadError::Kind::build);
  EXPECT_EQ(none.error().text, "the embedded assets have no \"/index.html\"");
}

TEST(AppContext, RefusesATableWithoutThePage) {
  auto c = build_app_context(assets::AssetProvider{});
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error(), "the embedded assets have no \"/index.html\"");
}

TEST(AppContext, ThePolicyKeepsScriptsToTheAssets) {
  std::string_view p = content_security_policy();
  // Scripts only from the application's own files: no inline script, no
  // eval, nothing remote.
  auto at = p.find("script-src ");
  ASSERT_NE(at, std::string_view::npos);
  // If the directive were the last one, find would give npos and substr would clamp the length to
  // the end of the policy.
  std::string_view scripts = p.substr(at, p.find(';', at) - at);
  EXPECT_EQ(scripts, "script-src 'self'");
  EXPECT_EQ(p.find("unsafe-eval"), std::string_view::npos);
  EXPECT_NE(p.find("object-src 'none'"), std::string_view::npos);
  // The policy comes from an included file, so this guards against a line break slipping into the
  // text.
  EXPECT_EQ(p.find('\n'), std::string_view::npos);
}

TEST(Version, Parses) {
  struct Case {
    std::string_view text;
    bool ok;
    Version v;
  };
  // The refused rows cover too few and too many parts, a leading zero, an empty part, a letter, a
  // sign, empty text and a number beyond 64 bits.
  const Case cases[] = {
      {"3.14159.0", true, {3, 14159, 0}}, {"0.0.0", true, {0, 0, 0}},
      {"1.2", false, {}},                 {"1.2.3.4", false, {}},
      {"01.2.3", false, {}},              {"1..3", false, {}},
      {"1.2.x", false, {}},               {"-1.2.3", false, {}},
      {"", false, {}},                    {"1.2.99999999999999999999999", false, {}},
  };
  for (const auto& c : cases) {
    auto v = parse_version(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // Guarded by has_value so that a wrongly refused row is reported by the check above and not
    // dereferenced.
    if (v && c.ok) {
      EXPECT_EQ(*v, c.v) << c.text;
    }
  }
}

}  // namespace
}  // namespace dravo::app
