/*
 * Checks the multistatus reader, the mapping from href to path, the entry list and the date
 * parser, in part by feeding small XML replies through webdav_parse_multistatus and then
 * webdav_entries_from_responses. Two helpers build well-formed replies, while cases that need
 * unusual structure spell out their XML. Some entries are compared as JSON text, which ties these
 * tests to the output of write_connector_entry_json as well.
 */
#include "appcommon/connectors/multistatus.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "appcommon/connectors/connector_json.hpp"

namespace dravo::connectors {
namespace {

// Builds one response with a single propstat. The arguments go in unescaped, so markup in props
// becomes elements and a literal "&" must be written as a reference.
std::string response(std::string_view href, std::string_view props, std::string_view status = "HTTP/1.1 200 OK") {
  std::string s = "<d:response><d:href>";
  s += href;
  s += "</d:href><d:propstat><d:prop>";
  s += props;
  s += "</d:prop><d:status>";
  s += status;
  s += "</d:status></d:propstat></d:response>";
  return s;
}

// Binds the prefix d that response() uses; the body is inserted as it stands.
std::string multistatus(std::string_view body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<d:multistatus xmlns:d=\"DAV:\">" + std::string(body) +
         "</d:multistatus>";
}

TEST(Multistatus, ReadsResponsesInOrder) {
  const std::string text = multistatus(
      response("/dav/Decks/", "<d:displayname>Decks</d:displayname><d:resourcetype><d:collection/></d:resourcetype>") +
      response("/dav/Decks/a%20b.pptx",
               "<d:getcontentlength> 12 </d:getcontentlength><d:getlastmodified>Sun, 06 Nov 1994 08:49:37 "
               "GMT</d:getlastmodified><d:getetag>W/\"1-2\"</d:getetag><d:resourcetype/>") +
      // Another prefix, CDATA, references, a folder by a start tag.
      "<D:response xmlns:D=\"DAV:\"><D:href>/dav/Decks/R&amp;D<![CDATA[ x]]>&#x41;&#66;&bogus;</D:href>"
      "<D:propstat><D:prop><D:resourcetype><D:collection></D:collection></D:resourcetype>"
      "<D:getcontentlength>99</D:getcontentlength></D:prop></D:propstat></D:response>");
  auto r = webdav_parse_multistatus(text);
  ASSERT_TRUE(r.has_value()) << r.error().message;
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ((*r)[0].href, "/dav/Decks/");
  EXPECT_EQ((*r)[0].display_name, "Decks");
  EXPECT_TRUE((*r)[0].collection);
  EXPECT_EQ((*r)[1].size, 12.0);
  EXPECT_EQ((*r)[1].modified, "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ((*r)[1].etag, "W/\"1-2\"");
  EXPECT_FALSE((*r)[1].collection);
  // &amp; gives "&", the CDATA adds " x", &#x41; and &#66; give "A" and "B", and the unknown
  // &bogus; adds nothing.
  EXPECT_EQ((*r)[2].href, "/dav/Decks/R&D xAB");
  EXPECT_TRUE((*r)[2].collection);

  // The first response maps to "/", equals the self path and is left out, which leaves two
  // entries.
  const auto entries = webdav_entries_from_responses(*r, "/dav/Decks", std::string("/"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(write_connector_entry_json(entries[0]),
            R"({"name":"a b.pptx","path":"/a b.pptx","kind":"file","size":12.0,"modified":784111777000.0,)"
            R"("etag":"W/\"1-2\""})");
  // The 99 sent as content length is gone, since a folder entry takes no size.
  EXPECT_EQ(write_connector_entry_json(entries[1]),
            R"({"name":"R&D xAB","path":"/R&D xAB","kind":"folder","size":null,"modified":null,"etag":null})");
}

TEST(Multistatus, PropstatRules) {
  // Only successful propstats count; the first successful one wins; a
  // propstat without status is successful; a 404-only response still counts.
  const std::string text = multistatus(
      "<d:response><d:href>/f</d:href>"
      "<d:propstat><d:prop><d:getetag>\"bad\"</d:getetag><d:resourcetype><d:collection/></d:resourcetype></d:prop>"
      "<d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>"
      "<d:propstat><d:prop><d:getetag>\"first\"</d:getetag></d:prop></d:propstat>"
      "<d:propstat><d:prop><d:getetag>\"second\"</d:getetag><d:displayname>n</d:displayname></d:prop>"
      "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>" +
      response("/only404", "<d:getcontentlength>5</d:getcontentlength>", "HTTP/1.1 404 Not Found") +
      "<d:response><d:propstat><d:prop/></d:propstat></d:response>" +  // no href: dropped
      response("/bad-status", "<d:getetag>\"x\"</d:getetag>", "200"));
  auto r = webdav_parse_multistatus(text);
  ASSERT_TRUE(r.has_value()) << r.error().message;
  // Four responses are sent; the one without an href is dropped.
  ASSERT_EQ(r->size(), 3u);
  // The 404 propstat is discarded with its etag "bad" and its folder mark. The next has no status
  // and supplies the etag, so the third can only add the display name.
  EXPECT_EQ((*r)[0].etag, "\"first\"");
  EXPECT_EQ((*r)[0].display_name, "n");
  EXPECT_FALSE((*r)[0].collection);
  EXPECT_EQ((*r)[1].href, "/only404");
  EXPECT_EQ((*r)[1].size, std::nullopt);
  // The status "200" is a single token, so no code is found in second place and the etag is
  // discarded.
  EXPECT_EQ((*r)[2].etag, std::nullopt);
  const auto entries = webdav_entries_from_responses(*r, "", std::nullopt);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(write_connector_entry_json(entries[1]),
            R"({"name":"only404","path":"/only404","kind":"file","size":null,"modified":null,"etag":null})");
}

TEST(Multistatus, ContentLength) {
  const std::pair<std::string, std::optional<double>> cases[] = {
      {" 12 ", 12.0}, {"1e3", 1000.0}, {"-1", -1.0}, {"+7.5", 7.5}, {"", std::nullopt}, {"12 bytes", std::nullopt},
      {"0x10", std::nullopt}, {"Infinity", INFINITY}, {"1e400", INFINITY},
  };
  // The parser trims the text before the number is read, so " 12 " passes. "12 bytes" and "0x10"
  // leave characters over and give none; "1e400" overflows to infinity.
  for (const auto& [value, expected] : cases) {
    auto r = webdav_parse_multistatus(
        multistatus(response("/f", "<d:getcontentlength>" + value + "</d:getcontentlength>")));
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0].size, expected) << value;
  }
  // NaN is unequal to itself, so it cannot sit in the table above and needs isnan.
  auto nan = webdav_parse_multistatus(multistatus(response("/f", "<d:getcontentlength>NaN</d:getcontentlength>")));
  ASSERT_TRUE(nan.has_value());
  ASSERT_TRUE((*nan)[0].size.has_value());
  EXPECT_TRUE(std::isnan(*(*nan)[0].size));
  const auto entries = webdav_entries_from_responses(*nan, "", std::nullopt);
  EXPECT_EQ(write_connector_entry_json(entries[0]),
            R"({"name":"f","path":"/f","kind":"file","size":null,"modified":null,"etag":null})");
  // A folder has no size, whatever the server says.
  auto folder = webdav_parse_multistatus(multistatus(
      response("/d/", "<d:getcontentlength>4096</d:getcontentlength><d:resourcetype><d:collection/></d:resourcetype>")));
  ASSERT_TRUE(folder.has_value());
  // The parsed response does carry 4096; it is the entry step that leaves it out.
  EXPECT_EQ(webdav_entries_from_responses(*folder, "", std::nullopt)[0].size, std::nullopt);
}

TEST(Multistatus, SyntaxErrorsAreInvalid) {
  // In turn: an end tag that does not match the open d:response, an attribute value whose quote is
  // never closed, and bytes that are not UTF-8.
  for (const std::string& text : {std::string("<d:multistatus><d:response></d:href></d:multistatus>"),
                                 std::string("<d:multistatus><d:response attr=\"x></d:multistatus>"),
                                 std::string("\xFF\xFE<x/>")}) {
    auto r = webdav_parse_multistatus(text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid);
    EXPECT_TRUE(r.error().message.starts_with("bad PROPFIND reply: ")) << r.error().message;
  }
  // A document type is not processed: its entities are never expanded.
  auto r = webdav_parse_multistatus(
      "<!DOCTYPE m [<!ENTITY big \"BIG\">]><m><response><href>/a&big;</href></response></m>");
  // The root is named m and nothing has a prefix, yet the response is read: the root's name is not
  // checked, and &big; adds nothing to the href.
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ((*r)[0].href, "/a");
}

TEST(RelativePath, Cases) {
  const std::tuple<std::string, std::string, std::optional<std::string>> cases[] = {
      {"/dav/Decks/", "/dav/Decks", "/"},
      {"/dav/Decks", "/dav/Decks", "/"},
      {"/dav/Decks/x.pptx", "/dav/Decks/", "/x.pptx"},
      {"/dav/DecksOld/x.pptx", "/dav/Decks", std::nullopt},
      {"/dav/DecksOld", "/dav/Decks", std::nullopt},
      {"/dav/Decks/%C3%A4.pptx", "/dav/Decks", "/\xC3\xA4.pptx"},
      {"https://other.example:99/dav/Decks/a", "/dav/Decks", "/a"},
      {"/dav/Team%20Decks/a", "/dav/Team%20Decks", "/a"},
      {"/dav/Decks/a/../../b", "/dav/Decks", std::nullopt},
      {"/elsewhere", "/dav", std::nullopt},
      {"/x", "", "/x"},
  };
  // The bases "/dav/Decks" and "/dav/Decks/" act alike because trailing slashes are stripped. The
  // case with ".." is refused although it starts inside the base, as normalize_path rejects such
  // segments instead of resolving them.
  for (const auto& [href, base, expected] : cases) EXPECT_EQ(webdav_relative_path(href, base), expected) << href;
}

TEST(Entries, ListingLeavesOutItsFolder) {
  std::vector<MultistatusResponse> rs(3);
  rs[0].href = "/dav/";
  rs[0].collection = true;
  rs[0].display_name = "Root";
  rs[1].href = "/dav/a";
  rs[2].href = "/other/b";
  // Two of the three fall away: "/dav/" is the self path and "/other/b" lies outside the base.
  auto listing = webdav_entries_from_responses(rs, "/dav", std::string("/"));
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].path, "/a");
  auto all = webdav_entries_from_responses(rs, "/dav", std::nullopt);
  ASSERT_EQ(all.size(), 2u);
  // The path "/" has no last segment, so the name comes from the display name.
  EXPECT_EQ(all[0].name, "Root");
  EXPECT_EQ(all[0].path, "/");
  // With no display name either, the name ends up empty.
  rs[0].display_name.reset();
  EXPECT_EQ(webdav_entries_from_responses(rs, "/dav", std::nullopt)[0].name, "");
}

TEST(HttpDate, Cases) {
  const std::pair<std::string, std::optional<double>> cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777000.0},
      {"06 Nov 1994 08:49:37 GMT", 784111777000.0},
      {"Sun, 06 nOV 1994 08:49:37 UTC", 784111777000.0},
      {"Sun, 06 Nov 1994 08:49:37 +0000", 784111777000.0},
      {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
      {"1994-11-06T08:49:37Z", std::nullopt},
      {"Sun, 06 November 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 CET", std::nullopt},
      {"Sun, 32 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 0 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37:1 GMT", std::nullopt},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0.0},
      {"31 Feb 2024 00:00:00 GMT", 1709337600000.0},  // counts on into March
      {"01 Jan 1970 25:61:61 GMT", (25.0 * 3600 + 61 * 60 + 61) * 1000},
      {"31 Dec 1969 23:59:59 GMT", -1000.0},
      {"", std::nullopt},
  };
  // Exact comparison works because the results are whole numbers that a double holds exactly. 31
  // February 2024 is 1 February plus 30 days, which is 2 March; 25:61:61 is 90000 + 3660 + 61 =
  // 93721 seconds.
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_http_date(text), expected) << text;
}

}  // namespace
}  // namespace dravo::connectors
