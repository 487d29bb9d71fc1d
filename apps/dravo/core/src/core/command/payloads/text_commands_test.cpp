// Text and link payloads, and the paragraph and placeholder patches with
// the three states of their paragraph members.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"
#include "core/command/payloads/text_patch_json.hpp"

namespace dravo::core {
namespace {

struct Case {
  std::string_view text;
  std::string_view want;
};

TEST(TextCommands, Payloads) {
  const Case cases[] = {
      {R"({"type":"setRunProps","shape":1,"paragraph":0,"from":0,"to":4294967295,"patch":{}})",
       R"(ok {"type":"setRunProps","shape":1,"paragraph":0,"from":0,"to":4294967295,"patch":{}})"},
      {R"({"type":"setRunProps","shape":1,"paragraph":0,"from":0,"to":3,"patch":null})",
       "err invalid type: null, expected struct RunProperties"},
      {R"({"type":"setRunProps","shape":1,"paragraph":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"setRunProps","shape":1,"from":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"setRunProps","shape":12.0})", "err invalid type: floating point `12.0`, expected u64"},
      {R"({"type":"setRunProps","shape":"12"})", "err invalid type: string \"12\", expected u64"},
      {R"({"type":"setRunProps","shape":1,"paragraph":0,"from":0,"patch":{}})", "err missing field `to`"},
      {R"(["setRunProps",1,0,0,3])", "err invalid length 4, expected struct variant DravoCommand::SetRunProps with 5 elements"},
      {R"(["setTextBody",1])", "err invalid length 1, expected struct variant DravoCommand::SetTextBody with 2 elements"},
      {R"({"type":"setTextBody","body":{}})", "err missing field `shape`"},
      {R"({"type":"setParagraphProps","shape":1,"paragraphs":[3,1,3],"patch":{"level":2}})",
       R"(ok {"type":"setParagraphProps","shape":1,"paragraphs":[3,1,3],"patch":{"level":2}})"},
      {R"({"type":"setParagraphProps","shape":1,"paragraphs":[],"patch":{"alignment":null}})",
       R"(ok {"type":"setParagraphProps","shape":1,"paragraphs":[],"patch":{"alignment":null}})"},
      {R"(["setParagraphProps",1,[]])",
       "err invalid length 2, expected struct variant DravoCommand::SetParagraphProps with 3 elements"},
      {R"(["setBodyProps",[1]])", "err invalid length 1, expected struct variant DravoCommand::SetBodyProps with 2 elements"},
      {R"({"type":"setHyperlink","shape":1,"paragraph":0,"from":0,"to":2})",
       R"(ok {"type":"setHyperlink","shape":1,"paragraph":0,"from":0,"to":2,"link":null})"},
      {R"({"type":"setHyperlink","shape":1,"paragraph":0,"from":0,"to":2,"link":null,"x":[{}]})",
       R"(ok {"type":"setHyperlink","shape":1,"paragraph":0,"from":0,"to":2,"link":null})"},
      {R"(["setHyperlink",1,0,0,2])", R"(ok {"type":"setHyperlink","shape":1,"paragraph":0,"from":0,"to":2,"link":null})"},
      {R"(["setHyperlink",1,0,0])", "err invalid length 3, expected struct variant DravoCommand::SetHyperlink with 5 elements"},
      {R"({"type":"setHyperlink","shape":1,"link":null,"link":null})", "err duplicate field `link`"},
      {R"(["setHyperlink",1,0,5,2,{"target":{"kind":"url","value":"https://a.example"}}])",
       R"(ok {"type":"setHyperlink","shape":1,"paragraph":0,"from":5,"to":2,"link":{"target":{"kind":"url","value":"https://a.example"}}})"},
      {R"({"type":"setClickAction","shapes":[]})", R"(ok {"type":"setClickAction","shapes":[],"action":null})"},
      {R"({"type":"setClickAction","shapes":[4],"action":{"target":{"kind":"endShow"}}})",
       R"(ok {"type":"setClickAction","shapes":[4],"action":{"target":{"kind":"endShow"}}})"},
      {R"(["setClickAction"])", "err invalid length 0, expected struct variant DravoCommand::SetClickAction with 2 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

std::string paragraph(std::string_view text) {
  auto p = text_paragraph_patch_from_text(text);
  return p ? "ok " + text_paragraph_patch_to_json(*p) : "err " + p.error();
}
std::string placeholder(std::string_view text) {
  auto p = placeholder_patch_from_text(text);
  return p ? "ok " + placeholder_patch_to_json(*p) : "err " + p.error();
}

TEST(TextParagraphPatch, ThreeStates) {
  const Case cases[] = {
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"level":null})", "ok {}"},
      {R"({"alignment":null})", R"(ok {"alignment":null})"},
      {R"({"alignment":{"center":{}}})", R"(ok {"alignment":"center"})"},
      {R"({"alignment":"Center"})", "err unknown variant `Center`, expected one of `left`, `center`, `right`, `justify`"},
      {R"({"bullet":null})", R"(ok {"bullet":null})"},
      {R"({"bullet":{"kind":"none"}})", R"(ok {"bullet":{"kind":"none"}})"},
      {R"({"spacingBefore":{"kind":"points","value":-1}})", "err invalid value: integer `-1`, expected u32"},
      {R"({"level":9})", R"(ok {"level":9})"},
      {R"({"level":300})", "err invalid value: integer `300`, expected u8"},
      {R"([null,null,null,null,null,null,null])", "err invalid length 7, expected 6 elements in sequence"},
      {R"({"lineSpacing":null,"lineSpacing":null})", "err duplicate field `lineSpacing`"},
      {"null", "err invalid type: null, expected struct TextParagraphPatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(paragraph(c.text), c.want) << c.text;
  EXPECT_NE(*text_paragraph_patch_from_text(R"({"bullet":null})"),
            *text_paragraph_patch_from_text(R"({"bullet":{"kind":"none"}})"));
  EXPECT_NE(*text_paragraph_patch_from_text(R"({"bullet":null})"), *text_paragraph_patch_from_text("{}"));
}

TEST(PlaceholderPatch, NullIsAbsence) {
  const Case cases[] = {
      {R"({"paragraph":null,"level":null,"indent":null})", "ok {}"},
      {R"({"paragraph":{"alignment":null}})", R"(ok {"paragraph":{"alignment":null}})"},
      {R"([null,null,null,{"alignment":"center"}])", R"(ok {"paragraph":{"alignment":"center"}})"},
      {R"({"run":{},"run":{}})", "err duplicate field `run`"},
      {R"({"marginLeft":-9223372036854775808})", R"(ok {"marginLeft":-9223372036854775808})"},
      {R"([null,null,null,null,null,null,null,null])", "err invalid length 8, expected 7 elements in sequence"},
      {"true", "err invalid type: boolean `true`, expected struct PlaceholderPatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(placeholder(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace dravo::core
