#include "appcommon/connectors/connector_json.hpp"

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace dravo::connectors {
namespace {

TEST(ConnectorTargetJson, Reads) {
  struct Case {
    std::string text;
    ConnectorTarget expected;
  };
  const Case cases[] = {
      {R"({"baseUrl":"https://h/dav","auth":{"kind":"none"}})", {"https://h/dav", "", AuthNone{}, false}},
      {R"({"baseUrl":" x ","rootPath":"/a","auth":{"kind":"none","username":"left over"},"allowHttp":true,"extra":1})",
       {" x ", "/a", AuthNone{}, true}},
      {R"({"auth":{"password":"","username":"ann","kind":"basic"},"baseUrl":"u"})",
       {"u", "", AuthBasic{"ann", ""}, false}},
      {R"({"baseUrl":"u","auth":{"kind":"bearer","token":"t0k"}})", {"u", "", AuthBearer{"t0k"}, false}},
      {R"(["u","r",{"kind":"basic","username":"a","password":"p"},true])", {"u", "r", AuthBasic{"a", "p"}, true}},
      {R"(["u","r",["bearer","t"]])", {"u", "r", AuthBearer{"t"}, false}},
      {R"(["u","r",["basic","a","p"]])", {"u", "r", AuthBasic{"a", "p"}, false}},
  };
  for (const auto& c : cases) {
    auto r = read_connector_target_json(c.text);
    ASSERT_TRUE(r.has_value()) << c.text << ": " << r.error().text();
    EXPECT_EQ(*r, c.expected) << c.text;
  }
}

TEST(ConnectorTargetJson, Refuses) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"auth":{"kind":"none"}})", "missing field `baseUrl`"},
      {R"({"baseUrl":"u"})", "missing field `auth`"},
      {R"({"baseUrl":"u","auth":{"kind":"basic","username":"a"}})", "missing field `password`"},
      {R"({"baseUrl":"u","auth":{"kind":"Basic","username":"a","password":"p"}})",
       "unknown variant `Basic`, expected one of `basic`, `bearer`, `none`"},
      {R"({"baseUrl":"u","auth":{"username":"a"}})", "missing field `kind`"},
      {R"({"baseUrl":"u","auth":{"kind":1}})", "invalid type"},
      {R"({"baseUrl":"u","baseUrl":"v","auth":{"kind":"none"}})", "duplicate field `baseUrl`"},
      {R"({"baseUrl":5,"auth":{"kind":"none"}})", "invalid type: integer `5`, expected a string"},
      {R"({"baseUrl":"u","auth":{"kind":"none"},"allowHttp":"yes"})", "expected a boolean"},
      {R"(["u","r"])", "struct ConnectorTarget with 4 elements"},
      // Too long: the engine's own wording ("trailing characters" from text).
      {R"(["u","r",{"kind":"none"},false,1])", ""},
      {R"(["u","r",["basic","a"]])", "struct variant ConnectorAuth::Basic with 2 elements"},
      {R"(["u","r",["bearer"]])", "struct variant ConnectorAuth::Bearer with 1 element"},
      {R"("u")", "invalid type"},
  };
  for (const auto& [text, needle] : cases) {
    auto r = read_connector_target_json(text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_NE(r.error().message.find(needle), std::string::npos) << text << " gave: " << r.error().message;
  }
}

TEST(ConnectorTargetJson, CommandArgument) {
  auto args = json::parse_json(
      R"({"path":"/","target":{"baseUrl":"u","auth":{"kind":"basic","username":"a","password":""},"connectionId":"c-1"}})");
  ASSERT_TRUE(args.has_value());
  auto t = read_connector_target_arg("connector_list", *args);
  ASSERT_TRUE(t.has_value()) << t.error();
  EXPECT_EQ(t->connection_id, "c-1");

  auto missing = json::parse_json(R"({"path":"/"})");
  auto m = read_connector_target_arg("connector_list", *missing);
  ASSERT_FALSE(m.has_value());
  EXPECT_TRUE(m.error().starts_with("invalid args `target` for command `connector_list`: ")) << m.error();

  auto bad = json::parse_json(R"({"target":{"auth":{"kind":"none"}}})");
  auto b = read_connector_target_arg("connector_stat", *bad);
  ASSERT_FALSE(b.has_value());
  EXPECT_EQ(b.error(), "invalid args `target` for command `connector_stat`: missing field `baseUrl`");

  auto bad_id = json::parse_json(R"({"target":{"baseUrl":"u","auth":{"kind":"none"},"connectionId":7}})");
  EXPECT_FALSE(read_connector_target_arg("connector_stat", *bad_id).has_value());
}

TEST(ConnectorRecordsJson, Writes) {
  ConnectorEntry e{"a.pptx", "/a.pptx", EntryKind::File, 1024.0, 784111777000.0, "\"e\""};
  EXPECT_EQ(write_connector_entry_json(e),
            R"({"name":"a.pptx","path":"/a.pptx","kind":"file","size":1024.0,"modified":784111777000.0,"etag":"\"e\""})");
  ConnectorEntry f{"d", "/d", EntryKind::Folder, std::nullopt, std::nullopt, std::nullopt};
  const std::vector<ConnectorEntry> list{e, f};
  EXPECT_EQ(write_connector_entries_json(list),
            "[" + write_connector_entry_json(e) +
                R"(,{"name":"d","path":"/d","kind":"folder","size":null,"modified":null,"etag":null}])");
  EXPECT_EQ(write_connector_entries_json({}), "[]");
  EXPECT_EQ(write_connector_read_result_json({"AAEC", std::nullopt}), R"({"bytesBase64":"AAEC","etag":null})");
  EXPECT_EQ(write_connector_error_json(make_error(ConnectorErrorKind::Conflict, "PUT failed: HTTP 412", 412)),
            R"({"kind":"conflict","status":412,"message":"PUT failed: HTTP 412"})");
  const std::pair<ConnectorErrorKind, std::string> kinds[] = {
      {ConnectorErrorKind::NotFound, "notFound"}, {ConnectorErrorKind::Auth, "auth"},
      {ConnectorErrorKind::Forbidden, "forbidden"}, {ConnectorErrorKind::Insecure, "insecure"},
      {ConnectorErrorKind::Network, "network"},   {ConnectorErrorKind::Http, "http"},
      {ConnectorErrorKind::Invalid, "invalid"},   {ConnectorErrorKind::Storage, "storage"},
  };
  for (const auto& [kind, name] : kinds)
    EXPECT_EQ(write_connector_error_json(make_error(kind, "m")), R"({"kind":")" + name + R"(","status":null,"message":"m"})");
}

}  // namespace
}  // namespace dravo::connectors
