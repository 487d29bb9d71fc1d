#include "appcommon/connectors/paths.hpp"

#include <gtest/gtest.h>

#include "appcommon/connectors/webdav.hpp"

namespace dravo::connectors {
namespace {

struct BaseUrlCase {
  std::string input;
  bool allow_http;
  std::string result;  // the trimmed URL, or the error message
  ConnectorErrorKind kind = ConnectorErrorKind::Invalid;
  bool ok = true;
};

TEST(CheckBaseUrl, Cases) {
  const BaseUrlCase cases[] = {
      {"  https://dav.example.org/remote.php/dav/files/ann//  ", false,
       "https://dav.example.org/remote.php/dav/files/ann"},
      {"\xE2\x80\x83https://h.example\xC2\xA0", false, "https://h.example"},
      {"http://h.example/dav", true, "http://h.example/dav"},
      {"http://h.example/dav", false, "plain http:// is not allowed for this connection", ConnectorErrorKind::Insecure,
       false},
      {"HTTPS://h.example", false, "not an http(s) URL: \"HTTPS://h.example\"", ConnectorErrorKind::Invalid, false},
      {"ftp://h.example", false, "not an http(s) URL: \"ftp://h.example\"", ConnectorErrorKind::Invalid, false},
      {"https:///dav", false, "invalid server URL \"https:///dav\"", ConnectorErrorKind::Invalid, false},
      {"https://h.example/dav?x=1", false, "invalid server URL \"https://h.example/dav?x=1\"",
       ConnectorErrorKind::Invalid, false},
      {"https://h.example/#top", false, "invalid server URL \"https://h.example/#top\"", ConnectorErrorKind::Invalid,
       false},
      {"https://h.example/a\"b?", false, "invalid server URL \"https://h.example/a\\\"b?\"",
       ConnectorErrorKind::Invalid, false},
      // A password written into the address never reaches a message.
      {"https://user:s3cret@h.example/dav", false, "invalid server URL \"https://\xE2\x80\xA6@h.example/dav\"",
       ConnectorErrorKind::Invalid, false},
      {"ftp://user:s3cret@h.example/", false, "not an http(s) URL: \"ftp://\xE2\x80\xA6@h.example/\"",
       ConnectorErrorKind::Invalid, false},
      {"user:s3cret@h.example/dav", false, "not an http(s) URL: \"\xE2\x80\xA6@h.example/dav\"",
       ConnectorErrorKind::Invalid, false},
  };
  for (const auto& c : cases) {
    auto r = check_base_url(c.input, c.allow_http);
    if (c.ok) {
      ASSERT_TRUE(r.has_value()) << c.input << ": " << r.error().message;
      EXPECT_EQ(*r, c.result);
    } else {
      ASSERT_FALSE(r.has_value()) << c.input;
      EXPECT_EQ(r.error().kind, c.kind) << c.input;
      EXPECT_EQ(r.error().message, c.result);
      EXPECT_FALSE(r.error().status.has_value());
      EXPECT_EQ(r.error().message.find("s3cret"), std::string::npos);
    }
  }
}

TEST(NormalizePath, Cases) {
  const std::pair<std::string, std::string> good[] = {
      {"", "/"}, {"///", "/"}, {".", "/"}, {"a//b/./c/", "/a/b/c"}, {"/Team Decks/x.pptx", "/Team Decks/x.pptx"},
      {"...", "/..."}, {"a/..b", "/a/..b"},
  };
  for (const auto& [in, out] : good) {
    auto r = normalize_path(in);
    ASSERT_TRUE(r.has_value()) << in;
    EXPECT_EQ(*r, out) << in;
  }
  const std::pair<std::string, std::string> bad[] = {
      {"/x/../y", "invalid path \"/x/../y\""},
      {"a/..", "invalid path \"a/..\""},
      {"a\\b", "invalid path \"a\\\\b\""},
      {std::string("a\0b", 3), "invalid path \"a\\0b\""},
  };
  for (const auto& [in, message] : bad) {
    auto r = normalize_path(in);
    ASSERT_FALSE(r.has_value()) << in;
    EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid);
    EXPECT_EQ(r.error().message, message);
  }
}

TEST(Encoding, PathsAndSegments) {
  EXPECT_EQ(encode_path("/Team Decks/Q1 (draft).pptx"), "/Team%20Decks/Q1%20%28draft%29.pptx");
  EXPECT_EQ(encode_path("/\xC3\xA4.pptx"), "/%C3%A4.pptx");
  EXPECT_EQ(encode_segment("a/b~c-d_e.f"), "a%2Fb~c-d_e.f");
  EXPECT_EQ(encode_segment("100%+&"), "100%25%2B%26");
  EXPECT_EQ(percent_decode("/Team%20Decks/%c3%a4.pptx"), "/Team Decks/\xC3\xA4.pptx");
  EXPECT_EQ(percent_decode("50%"), "50%");
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%FF"), "\xEF\xBF\xBD");
}

TEST(OriginPrefix, Cases) {
  EXPECT_EQ(origin_prefix("https://h.example:8443/dav/x"), "https://h.example:8443");
  EXPECT_EQ(origin_prefix("https://h.example"), "https://h.example");
  EXPECT_EQ(origin_prefix("/dav/x"), "/dav/x");
}

ConnectorTarget target(std::string base, std::string root = {}) {
  ConnectorTarget t;
  t.base_url = std::move(base);
  t.root_path = std::move(root);
  t.auth = AuthNone{};
  return t;
}

TEST(WebDavContext, BaseAndUrls) {
  auto client = webdav_http_client();
  ASSERT_TRUE(client.has_value());
  {
    auto ctx = webdav_context_new(target(" https://H.Example:443/dav/ "), *client);
    ASSERT_TRUE(ctx.has_value());
    EXPECT_EQ(ctx->base, "https://H.Example:443/dav");
    EXPECT_EQ(ctx->origin, "https://h.example");
    EXPECT_EQ(webdav_base_path(*ctx), "/dav");
    EXPECT_EQ(webdav_url(*ctx, "", false).value(), "https://H.Example:443/dav/");
    EXPECT_EQ(webdav_url(*ctx, "/Decks", true).value(), "https://H.Example:443/dav/Decks/");
    EXPECT_EQ(webdav_url(*ctx, "/Decks", false).value(), "https://H.Example:443/dav/Decks");
    EXPECT_EQ(webdav_url(*ctx, "/", true).value(), "https://H.Example:443/dav/");
  }
  {
    auto ctx = webdav_context_new(target("https://h.example:8443/dav", "Decks/2024"), *client);
    ASSERT_TRUE(ctx.has_value());
    EXPECT_EQ(ctx->base, "https://h.example:8443/dav/Decks/2024");
    EXPECT_EQ(ctx->origin, "https://h.example:8443");
    EXPECT_EQ(webdav_url(*ctx, "/a b.pptx", false).value(), "https://h.example:8443/dav/Decks/2024/a%20b.pptx");
    EXPECT_EQ(webdav_base_path(*ctx), "/dav/Decks/2024");
  }
  {
    auto ctx = webdav_context_new(target("https://h.example", "Team Decks"), *client);
    ASSERT_TRUE(ctx.has_value());
    EXPECT_EQ(webdav_base_path(*ctx), "/Team%20Decks");
    auto bad = webdav_url(*ctx, "/a/../b", false);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind, ConnectorErrorKind::Invalid);
  }
  auto bad_root = webdav_context_new(target("https://h.example", "x/../y"), *client);
  ASSERT_FALSE(bad_root.has_value());
  EXPECT_EQ(bad_root.error().message, "invalid path \"x/../y\"");
}

TEST(StatusMapping, Table) {
  const std::pair<std::uint16_t, ConnectorErrorKind> cases[] = {
      {401, ConnectorErrorKind::Auth},     {403, ConnectorErrorKind::Forbidden}, {404, ConnectorErrorKind::NotFound},
      {409, ConnectorErrorKind::Conflict}, {410, ConnectorErrorKind::NotFound},  {412, ConnectorErrorKind::Conflict},
      {400, ConnectorErrorKind::Http},     {405, ConnectorErrorKind::Http},      {413, ConnectorErrorKind::Http},
      {500, ConnectorErrorKind::Http},     {507, ConnectorErrorKind::Http},
  };
  for (const auto& [status, kind] : cases) {
    const ConnectorError e = connector_error_from_status(status, "PUT");
    EXPECT_EQ(e.kind, kind) << status;
    EXPECT_EQ(e.status, status);
    EXPECT_EQ(e.message, "PUT failed: HTTP " + std::to_string(status));
  }
}

TEST(HeaderText, OnlyVisibleAscii) {
  http::Response r;
  r.headers = {{"etag", "\"abc\"\t"}, {"X-Bad", "caf\xC3\xA9"}, {"ETag", "\"second\""}};
  EXPECT_EQ(header_text(r, "ETag"), "\"abc\"\t");
  EXPECT_EQ(header_text(r, "X-Bad"), std::nullopt);
  EXPECT_EQ(header_text(r, "Missing"), std::nullopt);
}

}  // namespace
}  // namespace dravo::connectors
