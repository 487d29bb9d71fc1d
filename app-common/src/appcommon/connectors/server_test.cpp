// The connector commands against a real WebDAV server (Apache httpd with
// mod_dav over TLS on the loopback addresses), started by the test fixture.
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "appcommon/connectors/command_table.hpp"
#include "appcommon/connectors/commands.hpp"
#include "appcommon/connectors/connector_json.hpp"
#include "appcommon/connectors/multistatus.hpp"
#include "appcommon/connectors/server_fixture.hpp"
#include "appcommon/connectors/validator.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::connectors {
namespace {

using testing::curl_command;
using testing::read_text;
using testing::run_command;
using testing::server_origin;
using testing::server_work;

// The entity tag a version names, weak or strong, without its weak prefix.
std::string tag_of(const std::optional<std::string>& version) {
  if (!version) return {};
  const auto v = parse_validator(*version);
  if (!v) return {};
  return std::string(opaque_tag(v->strong_tag ? *v->strong_tag : v->weak_tag.value_or("")));
}

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_work().empty()) << "DRAVO_WEBDAV_WORK is not set: run through ctest";
    state_ = std::make_unique<ConnectorState>(server_work() / "data", nullptr, (server_work() / "ca.pem").string());
    folder_ = std::string("t-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder of this test's own, left from no earlier run.
    run_command(curl_command() + "-X DELETE '" + server_origin() + "/dav/" + folder_ + "/' -o /dev/null");
    ConnectorTarget root = dav();
    ASSERT_TRUE(connector_mkdir(*state_, "main", root, folder_).has_value());
  }

  ConnectorTarget dav(ConnectorAuth auth = AuthNone{}) const {
    ConnectorTarget t;
    t.base_url = server_origin() + "/dav/";
    t.auth = std::move(auth);
    return t;
  }
  // The target whose root is this test's folder.
  ConnectorTarget mine() const {
    ConnectorTarget t = dav();
    t.root_path = folder_;
    return t;
  }
  std::optional<std::string> write(const ConnectorTarget& t, std::string_view path, std::string_view bytes,
                                   std::optional<std::string> if_match = std::nullopt, bool if_none_match = false) {
    auto r = connector_write(*state_, "main", t, path, base64_encode(bytes), if_match, if_none_match);
    EXPECT_TRUE(r.has_value()) << r.error().message;
    return r ? *r : std::nullopt;
  }
  std::string url_of(std::string_view encoded_path) const {
    return server_origin() + "/dav/" + folder_ + std::string(encoded_path);
  }

  std::unique_ptr<ConnectorState> state_;
  std::string folder_;
};

TEST_F(Server, FilesAndFoldersRoundTrip) {
  const ConnectorTarget t = mine();
  ASSERT_TRUE(connector_mkdir(*state_, "main", t, "/Team Decks").has_value());
  const std::string deck = std::string("PK\x03\x04 deck \0\xFF bytes", 18);
  const auto etag = write(t, "/Team Decks/Q1 (draft).pptx", deck);
  write(t, "/\xC3\xA4.pptx", "umlaut");
  ASSERT_TRUE(etag.has_value()) << "the PUT answer or the PROPFIND after it names the entity tag";

  // The name on the server is the percent-encoded one.
  EXPECT_EQ(run_command(curl_command() + "'" + url_of("/Team%20Decks/Q1%20%28draft%29.pptx") + "'"), deck);

  auto root = connector_list(*state_, "main", t, "/");
  ASSERT_TRUE(root.has_value()) << root.error().message;
  ASSERT_EQ(root->size(), 2u) << write_connector_entries_json(*root);
  std::map<std::string, ConnectorEntry> by_name;
  for (const auto& e : *root) by_name[e.name] = e;
  ASSERT_TRUE(by_name.count("Team Decks"));
  EXPECT_EQ(by_name["Team Decks"].kind, EntryKind::Folder);
  EXPECT_EQ(by_name["Team Decks"].path, "/Team Decks");
  EXPECT_EQ(by_name["Team Decks"].size, std::nullopt);
  ASSERT_TRUE(by_name.count("\xC3\xA4.pptx"));
  EXPECT_EQ(by_name["\xC3\xA4.pptx"].size, 6.0);
  EXPECT_EQ(by_name["\xC3\xA4.pptx"].path, "/\xC3\xA4.pptx");
  EXPECT_TRUE(by_name["\xC3\xA4.pptx"].modified.has_value());

  auto inner = connector_list(*state_, "main", t, "Team Decks/");
  ASSERT_TRUE(inner.has_value()) << inner.error().message;
  ASSERT_EQ(inner->size(), 1u);
  EXPECT_EQ((*inner)[0].path, "/Team Decks/Q1 (draft).pptx");
  EXPECT_EQ((*inner)[0].size, static_cast<double>(deck.size()));
  EXPECT_EQ(tag_of((*inner)[0].etag), tag_of(etag));

  auto stat = connector_stat(*state_, "main", t, "/Team Decks/Q1 (draft).pptx");
  ASSERT_TRUE(stat.has_value()) << stat.error().message;
  EXPECT_EQ(stat->name, "Q1 (draft).pptx");
  EXPECT_EQ(tag_of(stat->etag), tag_of(etag));

  // The ETag of a GET is the getetag of a PROPFIND: guarded saves rely on it.
  auto read = connector_read(*state_, "main", t, "/Team Decks/Q1 (draft).pptx");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_EQ(tag_of(read->etag), tag_of(etag));
  EXPECT_NE(tag_of(etag), "");
  EXPECT_EQ(base64_decode_strict(read->bytes_base64).value(), Bytes(deck.begin(), deck.end()));

  auto self = connector_stat(*state_, "main", t, "/");
  ASSERT_TRUE(self.has_value()) << self.error().message;
  EXPECT_EQ(self->path, "/");
  EXPECT_EQ(self->kind, EntryKind::Folder);

  ASSERT_TRUE(connector_rename(*state_, "main", t, "/Team Decks/Q1 (draft).pptx", "/Q1 final.pptx", false));
  auto moved = connector_read(*state_, "main", t, "/Q1 final.pptx");
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->bytes_base64, read->bytes_base64);
  auto gone = connector_stat(*state_, "main", t, "/Team Decks/Q1 (draft).pptx");
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error(), make_error(ConnectorErrorKind::NotFound, "PROPFIND failed: HTTP 404", 404));
  auto gone_read = connector_read(*state_, "main", t, "/nothing.pptx");
  ASSERT_FALSE(gone_read.has_value());
  EXPECT_EQ(gone_read.error(), make_error(ConnectorErrorKind::NotFound, "GET failed: HTTP 404", 404));

  ASSERT_TRUE(connector_delete(*state_, "main", t, "/Team Decks").has_value());
  ASSERT_TRUE(connector_delete(*state_, "main", t, "/Q1 final.pptx").has_value());
  auto after = connector_list(*state_, "main", t, "");
  ASSERT_TRUE(after.has_value());
  ASSERT_EQ(after->size(), 1u);
  EXPECT_EQ((*after)[0].name, "\xC3\xA4.pptx");
  auto again = connector_delete(*state_, "main", t, "/Q1 final.pptx");
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().kind, ConnectorErrorKind::NotFound);
}

TEST_F(Server, EmptyFileAndBinaryBytes) {
  const ConnectorTarget t = mine();
  write(t, "/empty.pptx", "");
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
  write(t, "/bytes.bin", all);
  EXPECT_EQ(connector_read(*state_, "main", t, "/empty.pptx").value().bytes_base64, "");
  EXPECT_EQ(connector_read(*state_, "main", t, "/bytes.bin").value().bytes_base64, base64_encode(all));
  EXPECT_EQ(connector_stat(*state_, "main", t, "/empty.pptx").value().size, 0.0);
  // Large enough to arrive in many chunks, none a multiple of three long.
  std::string big(1'000'001, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  write(t, "/big.bin", big);
  EXPECT_EQ(connector_read(*state_, "main", t, "/big.bin").value().bytes_base64, base64_encode(big));
}

// The page's road: the arguments' text in, the answer's text out. The save's
// base64 is read where it stands in the text, or decoded from its escapes
// when a writer escaped its slashes; the open's answer is the record's JSON.
TEST_F(Server, SavesAndOpensThroughTheCommandText) {
  std::string bytes(300'001, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 11);
  const std::string text = base64_encode(bytes);
  ASSERT_NE(text.find('/'), std::string::npos);
  std::string escaped;
  for (const char c : text) escaped += c == '/' ? std::string("\\/") : std::string(1, c);
  const std::string target = R"({"baseUrl":")" + server_origin() + R"(/dav/","rootPath":")" + folder_ +
                             R"(","auth":{"kind":"none"}})";
  for (const auto& [name, written] : {std::pair{"/plain.bin", text}, {"/escaped.bin", escaped}}) {
    const std::string args = R"({"target":)" + target + R"(,"path":")" + name + R"(","bytesBase64":")" + written +
                             R"(","ifMatch":null,"ifNoneMatch":true})";
    auto saved = invoke_connector_command(*state_, "main", "connector_write", args);
    ASSERT_TRUE(saved.has_value()) << saved.error().json;
    EXPECT_TRUE(saved->starts_with("\"")) << *saved;
    auto opened = invoke_connector_command(*state_, "main", "connector_read",
                                           R"({"target":)" + target + R"(,"path":")" + name + R"("})");
    ASSERT_TRUE(opened.has_value()) << opened.error().json;
    const auto read = connector_read(*state_, "main", mine(), name);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->bytes_base64, text) << name;
    EXPECT_EQ(*opened, write_connector_read_result_json(*read)) << name;
  }
  const std::string missing = R"({"target":)" + target + R"(,"path":"/nothing.bin"})";
  auto gone = invoke_connector_command(*state_, "main", "connector_read", missing);
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error().json, R"({"kind":"notFound","status":404,"message":"GET failed: HTTP 404"})");
}

// Apache marks an entity tag weak while its file is less than a second old,
// and a weak tag never satisfies If-Match: the guarded writes here use tags
// read a second after the change, as a page's later save would.
TEST_F(Server, GuardedWrites) {
  const ConnectorTarget t = mine();
  write(t, "/deck.pptx", "version 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto first = connector_read(*state_, "main", t, "/deck.pptx");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(first->etag.has_value());
  ASSERT_FALSE(first->etag->starts_with("W/")) << *first->etag;
  // With the current tag the write goes through and the tag changes.
  const auto second = write(t, "/deck.pptx", "version 2 longer", first->etag);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second, first->etag);

  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto current = connector_stat(*state_, "main", t, "/deck.pptx");
  ASSERT_TRUE(current.has_value());
  // Someone else changes the file.
  run_command("printf 'changed by another program\\n' | " + curl_command() + "-T - '" + url_of("/deck.pptx") +
              "' -o /dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto stale = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("mine"), current->etag, false);
  ASSERT_FALSE(stale.has_value());
  EXPECT_EQ(stale.error(), make_error(ConnectorErrorKind::Conflict, "PUT failed: HTTP 412", 412));
  const std::string_view theirs = "changed by another program\n";
  EXPECT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode(theirs));

  // Creating only when absent.
  auto exists = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("new"), std::nullopt, true);
  ASSERT_FALSE(exists.has_value());
  EXPECT_EQ(exists.error(), make_error(ConnectorErrorKind::Conflict, "PUT failed: HTTP 412", 412));
  EXPECT_TRUE(write(t, "/fresh.pptx", "new", std::nullopt, true).has_value());
  // Unconditional: overwrites whatever is there.
  write(t, "/deck.pptx", "mine after all");
  EXPECT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode("mine after all"));
}

// A page opens a file and saves it again and again, as fast as it likes:
// each save is guarded by the version the one before left, and none is
// refused; a write by anyone else in between is. Apache gives only a weak
// tag for a file less than a second old, and none at all where entity tags
// are off: both are guarded by what the server does give.
TEST_F(Server, RepeatedSavesAreGuardedByTheVersionLastWritten) {
  for (const std::string base : {"", "noetag/"}) {
    SCOPED_TRACE(base.empty() ? "with entity tags" : "without entity tags");
    ConnectorTarget t = dav();
    t.root_path = base + folder_;
    const std::string url = server_origin() + "/dav/" + base + folder_ + "/deck.pptx";
    if (!base.empty()) {
      run_command(curl_command() + "-X DELETE '" + server_origin() + "/dav/" + base + folder_ + "/' -o /dev/null");
      ASSERT_TRUE(connector_mkdir(*state_, "main", dav(), base + folder_).has_value());
    }
    write(t, "/deck.pptx", "the deck as it was");
    auto opened = connector_read(*state_, "main", t, "/deck.pptx");
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    std::optional<std::string> version = opened->etag;
    ASSERT_TRUE(version.has_value()) << "a read names the version it read";

    for (int i = 1; i <= 3; ++i) {
      const std::string mine = "my edit number " + std::to_string(i) + std::string(static_cast<std::size_t>(i), '!');
      auto saved = connector_write(*state_, "main", t, "/deck.pptx", base64_encode(mine), version, false);
      ASSERT_TRUE(saved.has_value()) << "save " << i << ": " << saved.error().message;
      ASSERT_TRUE(saved->has_value()) << "save " << i << " names the version it left";
      EXPECT_FALSE((*saved)->starts_with("W/")) << **saved;
      version = *saved;
      EXPECT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode(mine));
    }

    // Someone else saves; the page's next save must not replace it.
    const std::string theirs = "their version, longer than any of mine\n";
    run_command("printf '" + theirs.substr(0, theirs.size() - 1) + "\\n' | " + curl_command() + "-T - '" + url +
                "' -o /dev/null");
    ASSERT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode(theirs));
    auto refused = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("my edit number 4"), version, false);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, ConnectorErrorKind::Conflict) << refused.error().message;
    EXPECT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode(theirs));

    // A change of the same size, a second later, is seen by its time.
    auto mine_again = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("0123456789"), std::nullopt, false);
    ASSERT_TRUE(mine_again.has_value() && mine_again->has_value());
    const auto written = connector_stat(*state_, "main", t, "/deck.pptx").value().modified.value();
    for (int i = 0; i < 100; ++i) {  // until the server's clock has moved on
      const std::string head = run_command(curl_command() + "-I '" + url + "'");
      const auto at = head.find("Date: ");
      if (at != std::string::npos && parse_http_date(head.substr(at + 6, head.find('\r', at) - at - 6)) > written) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run_command("printf 'abcdefghij' | " + curl_command() + "-T - '" + url + "' -o /dev/null");
    auto same_size = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("mine again"), *mine_again, false);
    ASSERT_FALSE(same_size.has_value());
    EXPECT_EQ(same_size.error().kind, ConnectorErrorKind::Conflict) << same_size.error().message;
    EXPECT_EQ(connector_read(*state_, "main", t, "/deck.pptx").value().bytes_base64, base64_encode("abcdefghij"));

    // A file someone removed is a conflict too, not a new file.
    run_command(curl_command() + "-X DELETE '" + url + "' -o /dev/null");
    auto removed = connector_write(*state_, "main", t, "/deck.pptx", base64_encode("mine"), *mine_again, false);
    ASSERT_FALSE(removed.has_value());
    EXPECT_EQ(removed.error().kind, ConnectorErrorKind::Conflict);
    EXPECT_EQ(connector_stat(*state_, "main", t, "/deck.pptx").error().kind, ConnectorErrorKind::NotFound);
  }
}

TEST_F(Server, NameClashes) {
  const ConnectorTarget t = mine();
  ASSERT_TRUE(connector_mkdir(*state_, "main", t, "/Decks").has_value());
  auto twice = connector_mkdir(*state_, "main", t, "/Decks");
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error(),
            make_error(ConnectorErrorKind::Conflict, "a file or folder with this name already exists", 405));

  write(t, "/a.pptx", "a");
  write(t, "/b.pptx", "b");
  auto clash = connector_rename(*state_, "main", t, "/a.pptx", "/b.pptx", false);
  ASSERT_FALSE(clash.has_value());
  EXPECT_EQ(clash.error(), make_error(ConnectorErrorKind::Conflict, "MOVE failed: HTTP 412", 412));
  ASSERT_TRUE(connector_rename(*state_, "main", t, "/a.pptx", "/b.pptx", true).has_value());
  EXPECT_EQ(connector_read(*state_, "main", t, "/b.pptx").value().bytes_base64, base64_encode("a"));

  auto missing_parent = connector_mkdir(*state_, "main", t, "/no/such/parent");
  ASSERT_FALSE(missing_parent.has_value());
  EXPECT_EQ(missing_parent.error().kind, ConnectorErrorKind::Conflict);
  EXPECT_EQ(missing_parent.error().status, 409);
}

TEST_F(Server, FolderWithoutSlashFollowsTheServersRedirect) {
  const ConnectorTarget t = mine();
  ASSERT_TRUE(connector_mkdir(*state_, "main", t, "/Decks").has_value());
  const std::string before = read_text(server_work() / "logs" / "access-1.log");
  auto e = connector_stat(*state_, "main", t, "/Decks");
  ASSERT_TRUE(e.has_value()) << e.error().message;
  EXPECT_EQ(e->kind, EntryKind::Folder);
  EXPECT_EQ(e->path, "/Decks");
  // The redirect was followed with the same method.
  // httpd logs a request after answering it: wait for the line (bounded).
  const std::string followed = "PROPFIND /dav/" + folder_ + "/Decks/ 207";
  std::string log;
  for (int i = 0; i < 50; ++i) {
    log = read_text(server_work() / "logs" / "access-1.log").substr(before.size());
    if (log.find(followed) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(log.find("PROPFIND /dav/" + folder_ + "/Decks 301"), std::string::npos) << log;
  EXPECT_NE(log.find(followed), std::string::npos) << log;
}

TEST_F(Server, RedirectsLeavingTheServerAreNotFollowed) {
  const std::string before = read_text(server_work() / "logs" / "access-2.log");
  ConnectorTarget away = dav();
  away.base_url = server_origin() + "/away";
  auto r = connector_list(*state_, "main", away, "/");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), make_error(ConnectorErrorKind::Insecure,
                                  "PROPFIND: the server redirected to another host or to plain HTTP (HTTP 301)"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(read_text(server_work() / "logs" / "access-2.log"), before) << "127.0.0.2 received a request";

  ConnectorTarget plain = dav();
  plain.base_url = server_origin() + "/gone-http";
  plain.allow_http = true;
  auto p = connector_read(*state_, "main", plain, "/x.pptx");
  ASSERT_FALSE(p.has_value());
  EXPECT_EQ(p.error().kind, ConnectorErrorKind::Insecure);
  EXPECT_EQ(p.error().message, "GET: the server redirected to another host or to plain HTTP (HTTP 301)");
}

TEST_F(Server, AtMostFiveUrlsAChain) {
  ConnectorTarget five = dav();
  five.base_url = server_origin() + "/hop1";
  auto r = connector_stat(*state_, "main", five, "/");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), make_error(ConnectorErrorKind::Insecure,
                                  "PROPFIND: the server redirected to another host or to plain HTTP (HTTP 302)"));
  // Four redirects on the same server are followed, with the method kept.
  write(mine(), "/deck.pptx", "deck");
  ConnectorTarget four = mine();
  four.base_url = server_origin() + "/hop2";
  auto ok = connector_read(*state_, "main", four, "/deck.pptx");
  ASSERT_TRUE(ok.has_value()) << ok.error().message;
  EXPECT_EQ(ok->bytes_base64, base64_encode("deck"));
  // A listing answered for another path than asked names nothing inside it.
  auto listed = connector_list(*state_, "main", four, "/");
  ASSERT_TRUE(listed.has_value()) << listed.error().message;
  EXPECT_TRUE(listed->empty());
}

TEST_F(Server, TransportFailuresAreNetwork) {
  ConnectorTarget closed = dav();
  closed.base_url = "https://127.0.0.1:1/dav";
  auto c = connector_list(*state_, "main", closed, "/");
  ASSERT_FALSE(c.has_value());
  EXPECT_EQ(c.error().kind, ConnectorErrorKind::Network);
  EXPECT_EQ(c.error().status, std::nullopt);

  // A server whose certificate no trusted authority signed.
  ConnectorState foreign(server_work() / "data", nullptr, (server_work() / "foreign-ca.pem").string());
  auto f = connector_list(foreign, "main", dav(), "/");
  ASSERT_FALSE(f.has_value());
  EXPECT_EQ(f.error().kind, ConnectorErrorKind::Network);
  EXPECT_NE(f.error().message.find("certificate"), std::string::npos) << f.error().message;
  // The system's authorities do not know the test authority either.
  ConnectorState system(server_work() / "data", nullptr);
  EXPECT_EQ(connector_stat(system, "main", dav(), "/").error().kind, ConnectorErrorKind::Network);
}

TEST_F(Server, BasicAuthAndRememberedSecrets) {
  ConnectorTarget anon = dav();
  anon.root_path = "protected";
  auto no = connector_list(*state_, "main", anon, "/");
  ASSERT_FALSE(no.has_value());
  EXPECT_EQ(no.error(), make_error(ConnectorErrorKind::Auth, "PROPFIND failed: HTTP 401", 401));

  ConnectorTarget right = dav(AuthBasic{"ann", "s3cret-pass"});
  right.root_path = "protected";
  right.connection_id = "c-team";
  ASSERT_TRUE(connector_list(*state_, "main", right, "/").has_value());

  // The same connection without its password: filled from this window.
  ConnectorTarget empty = right;
  std::get<AuthBasic>(empty.auth).password.clear();
  ASSERT_TRUE(connector_list(*state_, "main", empty, "/").has_value());
  EXPECT_EQ(connector_list(*state_, "other", empty, "/").error().kind, ConnectorErrorKind::Auth);

  // A wrong password answered 401 is not kept.
  ConnectorTarget wrong = right;
  std::get<AuthBasic>(wrong.auth).password = "wrong";
  EXPECT_EQ(connector_list(*state_, "main", wrong, "/").error().status, 401);
  auto after = connector_list(*state_, "main", empty, "/");
  ASSERT_FALSE(after.has_value());
  EXPECT_EQ(after.error().kind, ConnectorErrorKind::Auth);
  EXPECT_EQ(after.error().status, std::nullopt);
}

TEST_F(Server, BodiesOverTheLimitStopTheTransfer) {
  write(mine(), "/big.bin", std::string(200'000, 'b'));
  auto client = webdav_http_client((server_work() / "ca.pem").string());
  ASSERT_TRUE(client.has_value());
  for (const bool sink : {false, true}) {
    http::Request req;
    req.url = url_of("/big.bin");
    req.max_body = 100'000;
    std::size_t seen = 0;
    if (sink) req.body_chunk = [&](std::string_view c) { return (seen += c.size()), true; };
    auto r = client->send(req);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().message, "the response body is larger than 100000 bytes");
    EXPECT_LE(seen, 100'000u);
    EXPECT_EQ(connector_error_from_network(r.error()).kind, ConnectorErrorKind::Network);
  }
  http::Request fits;
  fits.url = url_of("/big.bin");
  fits.max_body = 200'000;
  auto ok = client->send(fits);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->body.size(), 200'000u);
  EXPECT_EQ(ok->status, 200);
}

TEST_F(Server, ConcurrentCommandsShareOneClient) {
  const ConnectorTarget t = mine();
  for (int i = 0; i < 4; ++i) write(t, "/f" + std::to_string(i), std::string(100'000 + i, 'x'));
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      for (int k = 0; k < 5; ++k) {
        auto r = connector_read(*state_, "main", t, "/f" + std::to_string(i));
        if (r && r->bytes_base64 == base64_encode(std::string(100'000 + i, 'x'))) ++good;
        auto l = connector_list(*state_, "main", t, "/");
        if (l && l->size() == 4) ++good;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(good.load(), 40);
}

}  // namespace
}  // namespace dravo::connectors
