#include "webview/rules.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace dravo::webview {
namespace {

TEST(WebviewRules, WhereNavigationsGo) {
  struct Case {
    const char* uri;
    Navigation where;
  };
  const Case cases[] = {
      {"corvane://localhost/index.html", Navigation::stay},
      {"CORVANE://localhost/index.html", Navigation::stay},
      {"corvane://elsewhere/index.html", Navigation::drop},
      {"about:blank", Navigation::stay},
      {"about:srcdoc", Navigation::stay},
      {"about:config", Navigation::drop},
      {"data:text/html,<p>x</p>", Navigation::stay},
      {"blob:corvane://localhost/1234", Navigation::stay},
      {"https://example.com/", Navigation::external},
      {"HTTP://example.com/", Navigation::external},
      {"mailto:someone@example.com", Navigation::external},
      {"javascript:alert(1)", Navigation::drop},
      {"file:///etc/passwd", Navigation::drop},
      {"ftp://example.com/", Navigation::drop},
      {"no scheme", Navigation::drop},
      {"", Navigation::drop},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_navigation(c.uri), c.where) << c.uri;
}

TEST(WebviewRules, AppPages) {
  EXPECT_TRUE(is_app_page("corvane://localhost/index.html"));
  EXPECT_TRUE(is_app_page("corvane://localhost"));
  EXPECT_FALSE(is_app_page("corvane://localhost.evil/index.html"));
  EXPECT_FALSE(is_app_page("corvane://localhost@evil/"));
  EXPECT_FALSE(is_app_page("about:blank"));
  EXPECT_FALSE(is_app_page("https://localhost/"));
}

TEST(WebviewRules, PolicyAllowsNoInlineScriptNoEvalNoPlugins) {
  std::string_view csp = content_security_policy();
  EXPECT_NE(csp.find("script-src 'self';"), std::string_view::npos);
  EXPECT_EQ(csp.find("unsafe-eval"), std::string_view::npos);
  EXPECT_EQ(csp.find("script-src 'self' 'unsafe-inline'"), std::string_view::npos);
  for (const char* d : {"object-src 'none'", "base-uri 'none'", "form-action 'none'", "img-src 'self' data: blob:",
                        "frame-src 'self' data: blob:", "style-src 'self' 'unsafe-inline'"})
    EXPECT_NE(csp.find(d), std::string_view::npos) << d;
}

TEST(WebviewRules, BridgeCallsNeedTheToken) {
  auto call = read_bridge_call("tok\nping\n{\"a\":1}", "tok");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->command, "ping");
  EXPECT_EQ(call->args_json, "{\"a\":1}");
  auto args_with_newline = read_bridge_call("tok\ndispatch\n{\"a\":\n1}", "tok");
  ASSERT_TRUE(args_with_newline);
  EXPECT_EQ(args_with_newline->args_json, "{\"a\":\n1}");
  for (const char* bad : {"", "tok", "tok\n", "tok\nping", "other\nping\n{}", "tokx\nping\n{}", "\nping\n{}"})
    EXPECT_FALSE(read_bridge_call(bad, "tok")) << bad;
  EXPECT_FALSE(read_bridge_call("\nping\n{}", ""));
}

TEST(WebviewRules, AnswersCrossAsAsciiJson) {
  struct Case {
    bool ok;
    std::string_view json, text;
  };
  // "é" two bytes, "€" three, "𝄞" four (a surrogate pair), a stray
  // continuation byte and a cut sequence U+FFFD each.
  const Case cases[] = {
      {true, R"({"a":[1,"x"]})", R"({"ok":{"a":[1,"x"]}})"},
      {false, R"("no such file")", R"({"err":"no such file"})"},
      {true, "{\"caf\xc3\xa9\":\"5 \xe2\x82\xac\"}", R"({"ok":{"caf\u00e9":"5 \u20ac"}})"},
      {true, "\"\xf0\x9d\x84\x9e\"", R"({"ok":"\ud834\udd1e"})"},
      {true, "\"a\x80" "b\xe2\x82\"", R"({"ok":"a\ufffdb\ufffd"})"},
      {true, "", R"({"ok":})"},
  };
  for (const auto& c : cases) {
    const std::string text = bridge_answer(c.ok, c.json);
    EXPECT_EQ(text, c.text) << c.json;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
  }
}

TEST(WebviewRules, BridgeScriptCarriesTheTokenAsAStringLiteral) {
  std::string script = bridge_script("ab\"c\\d");
  EXPECT_NE(script.find("var token = \"ab\\\"c\\\\d\";"), std::string::npos);
  EXPECT_EQ(script.find("TOKEN"), std::string::npos);
}

TEST(WebviewRules, EventScriptQuotesTheName) {
  std::string script = event_script("t0k", "corvane://close-requested\u2028'", "null");
  EXPECT_NE(script.find("\"corvane-host-event-t0k\""), std::string::npos);
  EXPECT_NE(script.find("name: \"corvane://close-requested\\u2028'\""), std::string::npos) << script;
}

TEST(WebviewRules, MimeTypes) {
  EXPECT_EQ(mime_type_for("/index.html"), "text/html");
  EXPECT_EQ(mime_type_for("/app.js"), "text/javascript");
  EXPECT_EQ(mime_type_for("/x"), "application/octet-stream");
}

TEST(WebviewRules, EventNames) {
  for (std::string_view name : {"corvane-dravo-presenter-ab12", "corvane://open-document", "a_b/c:d", "X"})
    EXPECT_TRUE(is_event_name(name)) << name;
  for (std::string_view name : {"", "a b", "a.b", "a\"b", "caf\xc3\xa9", "a\nb", "a');x('"})
    EXPECT_FALSE(is_event_name(name)) << name;
}

TEST(WebviewRules, ARenderNodeMeansAGpu) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "webview-dri-XXXXXX").native();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  struct Case {
    const char* name;
    std::vector<const char*> entries;
    bool gpu;
  };
  const Case cases[] = {
      {"render-node", {"card0", "renderD128"}, true},
      {"second-node", {"card1", "renderD129"}, true},
      // A display controller alone paints nothing for us.
      {"card-only", {"card0"}, false},
      {"empty", {}, false},
      {"near-name", {"render", "xrenderD128"}, false},
  };
  for (const auto& c : cases) {
    const fs::path dir = root / c.name;
    fs::create_directories(dir);
    for (const char* e : c.entries) std::ofstream(dir / e).put('\n');
    EXPECT_EQ(has_render_node(dir), c.gpu) << c.name;
  }
  EXPECT_FALSE(has_render_node(root / "missing"));
  // A file where the folder should be.
  std::ofstream(root / "plain").put('\n');
  EXPECT_FALSE(has_render_node(root / "plain"));
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace dravo::webview
