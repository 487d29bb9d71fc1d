/*
 * Tests of the HTTP client that need no server. Origins and header lookup are checked on plain
 * values, while the sending tests aim at port 1 on the loopback address, where nothing is expected
 * to listen.
 */
#include "http/client.hpp"

#include <gtest/gtest.h>

namespace dravo::http {
namespace {

TEST(UrlOrigin, NormalisedSchemeHostAndPort) {
  // A port is dropped only when it is the default of its own scheme, so 443 stays after http. User
  // and password never become part of the origin.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"https://Example.ORG/dav/x", "https://example.org"},
      {"HTTPS://example.org:443/", "https://example.org"},
      {"https://example.org:8443", "https://example.org:8443"},
      {"http://127.0.0.1:80/a", "http://127.0.0.1"},
      {"http://127.0.0.1:443/a", "http://127.0.0.1:443"},
      {"https://[::1]:9000/a", "https://[::1]:9000"},
      {"https://u:p@example.org/", "https://example.org"},
      {"/relative/path", std::nullopt},
      {"https://", std::nullopt},
      {"not a url", std::nullopt},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(url_origin(url), origin) << url;
}

TEST(Response, HeadersByNameIgnoringCase) {
  Response r;
  r.headers = {{"Content-Type", "a"}, {"ETAG", "\"1\""}, {"etag", "\"2\""}};
  ASSERT_NE(r.header("etag"), nullptr);
  // Two headers match here, and the earlier one in the list wins.
  EXPECT_EQ(*r.header("etag"), "\"1\"");
  EXPECT_EQ(*r.header("content-type"), "a");
  EXPECT_EQ(r.header("Content-Length"), nullptr);
}

TEST(Client, RefusesHeadersThatWouldAddLines) {
  auto client = Client::create({});
  ASSERT_TRUE(client.has_value());
  // The length 3 keeps the NUL inside the value; without it the string would end after the first
  // letter.
  for (const Header& h : {Header{"X-A", "v\r\nX-B: w"}, Header{"X-A", std::string("v\0w", 3)},
                          Header{"X-A:", "v"}, Header{"X\nA", "v"}}) {
    Request req;
    req.url = "https://127.0.0.1:1/";
    req.headers = {h};
    auto r = client->send(req);
    ASSERT_FALSE(r.has_value());
    // The exact text tells this refusal apart from a failed connection to the same address.
    EXPECT_EQ(r.error().message, "a request header holds a line break, a NUL or a colon in its name");
  }
}

TEST(Client, TransportFailureHasACause) {
  auto client = Client::create({.user_agent = "t", .connect_timeout_ms = 5000, .timeout_ms = 10000});
  ASSERT_TRUE(client.has_value());
  Request req;
  req.url = "https://127.0.0.1:1/";
  auto r = client->send(req);
  ASSERT_FALSE(r.has_value());
  EXPECT_FALSE(r.error().message.empty());
  EXPECT_FALSE(r.error().causes.empty());
}

}  // namespace
}  // namespace dravo::http
