// The edit-command envelope: the two forms, the tag as text or index, the
// table of kinds, and the messages of a failed reading; commands as the
// front end's JSON.stringify writes them.
#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/request/request_json.hpp"

namespace dravo::core {
namespace {

std::string all_tags() {
  std::string s;
  for (const auto& k : kCommandKinds) s += (s.empty() ? "`" : ", `") + std::string(k.tag) + "`";
  return s;
}

TEST(DravoCommand, KindTable) {
  EXPECT_EQ(kCommandKinds[0].tag, "addSlide");
  EXPECT_EQ(kCommandKinds[89].tag, "compound");
  EXPECT_EQ(kCommandKinds[96].tag, "restoreMedia");
  const std::string tags = all_tags();
  EXPECT_TRUE(tags.starts_with("`addSlide`, `deleteSlides`, `duplicateSlide`, ")) << tags;
  EXPECT_TRUE(tags.ends_with("`removeMedia`, `restoreMedia`")) << tags;
  struct {
    CommandKind kind;
    std::string_view want;
  } cases[] = {
      {CommandKind::AddSlide, "struct variant DravoCommand::AddSlide with 3 elements"},
      {CommandKind::MoveSlide, "struct variant DravoCommand::MoveSlide with 2 elements"},
      {CommandKind::ZOrder, "struct variant DravoCommand::ZOrder with 2 elements"},
      {CommandKind::Compound, "struct variant DravoCommand::Compound with 1 element"},
      {CommandKind::SetTableCellProps, "struct variant DravoCommand::SetTableCellProps with 6 elements"},
      {CommandKind::InsertSlides, "struct variant DravoCommand::InsertSlides with 6 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(dravo_command_struct_with(static_cast<std::size_t>(c.kind)), c.want);
  EXPECT_EQ(dravo_command_variant_from_str("zOrder"), 13u);
  EXPECT_EQ(dravo_command_variant_from_str("ZOrder").error(), "unknown variant `ZOrder`, expected one of " + tags);
  EXPECT_EQ(dravo_command_variant_from_index(96), 96u);
  EXPECT_EQ(dravo_command_variant_from_index(97).error(),
            "invalid value: integer `97`, expected variant index 0 <= i < 97");
}

TEST(DravoCommand, Envelope) {
  struct Case {
    std::string_view text;
    std::string want;
  } cases[] = {
      {R"({"type":"moveSlide","id":1,"toIndex":0})", R"(ok {"type":"moveSlide","id":1,"toIndex":0})"},
      {R"({"id":1,"toIndex":0,"type":"moveSlide"})", R"(ok {"type":"moveSlide","id":1,"toIndex":0})"},
      {R"({"type":3,"id":1,"toIndex":2})", R"(ok {"type":"moveSlide","id":1,"toIndex":2})"},
      {R"({"type":0,"layout":"blank"})", R"(ok {"type":"addSlide","after":null,"layout":"blank","newIds":[]})"},
      {R"({"typ\u0065":"ungroup","gr\u006fup":7})", R"(ok {"type":"ungroup","group":7})"},
      {R"(["setMasterTextStyle","body",2])",
       R"(ok {"type":"setMasterTextStyle","which":"body","level":2,"run":null,"paragraph":null,"marginLeft":null,"indent":null})"},
      {R"([58,"title",4,{}])",
       R"(ok {"type":"setMasterTextStyle","which":"title","level":4,"run":{},"paragraph":null,"marginLeft":null,"indent":null})"},
      {R"(["moveSlide",1,2,3])", "err invalid length 3, expected 2 elements in sequence"},
      {R"(["compound",[],[]])", "err invalid length 2, expected 1 element in sequence"},
      {R"([])", "err missing field `type`"},
      {R"({})", "err missing field `type`"},
      {R"({"Type":"addSlide"})", "err missing field `type`"},
      {R"({"type":"addSlide","type":"addSlide"})", "err duplicate field `type`"},
      {R"({"type":"AddSlide"})", "err unknown variant `AddSlide`, expected one of " + all_tags()},
      {R"({"type":"bogus","type":1})", "err unknown variant `bogus`, expected one of " + all_tags()},
      {R"({"type":97})", "err invalid value: integer `97`, expected variant index 0 <= i < 97"},
      {R"({"type":18446744073709551615})",
       "err invalid value: integer `18446744073709551615`, expected variant index 0 <= i < 97"},
      {R"({"type":-1})", "err invalid type: integer `-1`, expected variant identifier"},
      {R"({"type":-0})", "err invalid type: floating point `-0.0`, expected variant identifier"},
      {R"({"type":1.0})", "err invalid type: floating point `1.0`, expected variant identifier"},
      {R"({"type":null})", "err invalid type: null, expected variant identifier"},
      {R"({"type":true})", "err invalid type: boolean `true`, expected variant identifier"},
      {R"({"type":["addSlide"]})", "err invalid type: sequence, expected variant identifier"},
      {R"([{}])", "err invalid type: map, expected variant identifier"},
      {R"("addSlide")", "err invalid type: string \"addSlide\", expected internally tagged enum DravoCommand"},
      {R"(null)", "err invalid type: null, expected internally tagged enum DravoCommand"},
      {R"({"type":"undo"} [)", "err trailing characters at line 1 column 17"},
      {R"({"type":"undo",})", "err trailing comma at line 1 column 16"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

// As the front end sends them: built by Node 20's JSON.stringify, with
// exponents written "1e+21", integers past 2^53 rounded, astral characters
// unescaped and lone surrogates escaped.
TEST(DravoCommand, TheFrontEndsJsonReads) {
  struct Case {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {R"({"type":"apply","command":{"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","transparency":1e+21}})",
       R"(ok {"type":"apply","command":{"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","tile":false,"transparency":1e+21}})"},
      {R"({"type":"apply","command":{"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","transparency":18446744073709552000}})",
       R"(ok {"type":"apply","command":{"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","tile":false,"transparency":1.8446744073709552e+19}})"},
      {"{\"type\":\"apply\",\"command\":{\"type\":\"setNotes\",\"slide\":5,\"notes\":\"note \xf0\x9f\x98\x80 "
       "\xf4\x8f\xbf\xbf \xe2\x80\xa8 \\u0007 \\\"q\\\" \\\\\"}}",
       "ok {\"type\":\"apply\",\"command\":{\"type\":\"setNotes\",\"slide\":5,\"notes\":\"note \xf0\x9f\x98\x80 "
       "\xf4\x8f\xbf\xbf \xe2\x80\xa8 \\u0007 \\\"q\\\" \\\\\"}}"},
      {"{\"type\":\"apply\",\"command\":{\"type\":\"compound\",\"commands\":[{\"type\":\"setName\",\"shape\":0,"
       "\"name\":\"\xc3\xa9\"},{\"type\":\"setBackgroundPicture\",\"target\":{\"kind\":\"master\"},\"contentType\":\"a\",\"bytesBase64\":\"\",\"transparency\":123456789012345680000},"
       "[\"setBackgroundPicture\",{\"kind\":\"master\"},\"a\",\"\",false,1.5e-7]]}}",
       "ok {\"type\":\"apply\",\"command\":{\"type\":\"compound\",\"commands\":[{\"type\":\"setName\",\"shape\":0,"
       "\"name\":\"\xc3\xa9\"},{\"type\":\"setBackgroundPicture\",\"target\":{\"kind\":\"master\"},\"contentType\":\"a\",\"bytesBase64\":\"\",\"tile\":false,\"transparency\":1.2345678901234568e+20},"
       "{\"type\":\"setBackgroundPicture\",\"target\":{\"kind\":\"master\"},\"contentType\":\"a\",\"bytesBase64\":\"\",\"tile\":false,\"transparency\":1.5e-7}]}}"},
      {R"({"type":"apply","command":{"type":"setNotes","slide":5,"notes":"\ud800 x"}})",
       "err lone leading surrogate in hex escape at line 1 column 71"},
      {R"({"type":"apply","command":{"type":"setNotes","slide":5,"notes":"\ud83d\ude00"}})",
       "ok {\"type\":\"apply\",\"command\":{\"type\":\"setNotes\",\"slide\":5,\"notes\":\"\xf0\x9f\x98\x80\"}}"},
  };
  for (const auto& c : cases) {
    auto r = read_request(c.text);
    EXPECT_EQ(r ? "ok " + request_to_json(*r) : "err " + r.error().text(), c.want) << c.text;
  }
}

TEST(DravoCommand, ReadingFromATreeCopiesOrTakes) {
  auto tree = json::JsonValue::object();
  tree.as_object().push_back({"name", json::JsonValue::string(std::string(64, 'n'))});
  tree.as_object().push_back({"type", json::JsonValue::string("setName")});
  tree.as_object().push_back({"shape", json::JsonValue::uinteger(1)});
  auto copied = read_dravo_command(tree);
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(dravo_command_to_json(*copied), R"({"type":"setName","shape":1,"name":")" + std::string(64, 'n') + "\"}");
  EXPECT_EQ(tree.find("name")->as_string(), std::string(64, 'n'));
  auto taken = read_dravo_command_taking(std::move(tree));
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(*taken, *copied);
  EXPECT_EQ(taken->kind(), CommandKind::SetName);
}

}  // namespace
}  // namespace dravo::core
