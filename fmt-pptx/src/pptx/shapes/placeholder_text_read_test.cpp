/*
 * Runs the placeholder readers over small XML strings parsed in memory and compares the types,
 * prompts, sizes, text and fields they return. A helper wraps a ph element and an optional text
 * body into a whole p:sp, so a case spells out just the parts it varies. The tables stream their
 * input into the assertion, which tells which row failed.
 */
#include "pptx/shapes/placeholder_text_read.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;

std::string ph_sp(std::string_view ph, std::string_view body = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"\"/><p:cNvSpPr/><p:nvPr>" + std::string(ph) +
         "</p:nvPr></p:nvSpPr><p:spPr/>" + std::string(body) + "</p:sp>";
}

TEST(PlaceholderText, TypesOfTheTreeInDocumentOrder) {
  // The chart in the Choice branch is missing from the expected list because the Fallback branch
  // is taken when both exist. The last shape has its nvPr beside nvSpPr rather than inside it, so
  // its body type is not collected either. The ph with just an idx counts as "obj".
  ooxml::XmlElement tree = parse_xml(
      "<p:spTree>" + ph_sp("<p:ph type=\"title\"/>") + "<p:grpSp>" + ph_sp("<p:ph idx=\"1\"/>") +
      "</p:grpSp><mc:AlternateContent><mc:Choice>" + ph_sp("<p:ph type=\"chart\"/>") + "</mc:Choice><mc:Fallback>" +
      "<p:pic><p:nvPicPr><p:cNvPr id=\"3\"/><p:nvPr><p:ph type=\"pic\"/></p:nvPr></p:nvPicPr></p:pic>" +
      "</mc:Fallback></mc:AlternateContent>" +
      "<p:sp><p:nvSpPr><p:cNvPr id=\"4\"/></p:nvSpPr><p:nvPr><p:ph type=\"body\"/></p:nvPr></p:sp></p:spTree>");
  std::vector<std::string> types;
  collect_placeholder_types(tree, types);
  EXPECT_EQ(types, (std::vector<std::string>{"title", "obj", "pic"}));
}

TEST(PlaceholderText, ContentTypes) {
  for (std::string_view t : {"obj", "pic", "tbl", "dgm", "chart", "media", "body", "clipArt"})
    EXPECT_TRUE(is_content_placeholder_type(t)) << t;
  for (std::string_view t : {"Body", "title", "ctrTitle", "subTitle", "dt", "ftr", "sldNum", "hdr", ""})
    EXPECT_FALSE(is_content_placeholder_type(t)) << t;
}

const std::string kTwoLines =
    "<p:txBody><a:bodyPr/><a:p><a:r><a:t>Click to add</a:t></a:r></a:p><a:p><a:r><a:t>text</a:t></a:r></a:p>"
    "</p:txBody>";

TEST(PlaceholderText, CustomPrompt) {
  struct Case {
    std::string ph, body;
    std::optional<std::string> prompt;
  };
  // The flag must parse as a boolean: "yes" does not, so it gives no prompt even though the text
  // is there. A set flag without a text body gives none as well, not an empty string.
  const Case cases[] = {
      {"<p:ph hasCustomPrompt=\"1\"/>", kTwoLines, "Click to add\ntext"},
      {"<p:ph/>", kTwoLines, std::nullopt},
      {"<p:ph hasCustomPrompt=\"yes\"/>", kTwoLines, std::nullopt},
      {"<p:ph hasCustomPrompt=\"true\"/>", "", std::nullopt},
  };
  for (const Case& c : cases) {
    ooxml::XmlElement shape = parse_xml(ph_sp(c.ph, c.body));
    ooxml::XmlElement ph = parse_xml(c.ph);
    EXPECT_EQ(read_placeholder_prompt(shape, ph), c.prompt) << c.ph << c.body;
  }
}

TEST(PlaceholderText, FirstRunSize) {
  struct Case {
    std::string body;
    std::optional<std::uint32_t> size;
  };
  // A run without rPr is passed over, so the second row finds 1800 on the second run. The first
  // rPr found then decides: in the fourth row it has no sz, and the 1200 of endParaRPr is not used
  // in its place.
  const Case cases[] = {
      {"<p:txBody><a:p><a:endParaRPr sz=\"1200\"/></a:p></p:txBody>", 1200u},
      {"<p:txBody><a:p><a:r><a:t>a</a:t></a:r><a:r><a:rPr sz=\"1800\"/><a:t>b</a:t></a:r></a:p></p:txBody>", 1800u},
      {"<p:txBody><a:p><a:fld><a:rPr sz=\"900\"/></a:fld><a:endParaRPr sz=\"1200\"/></a:p></p:txBody>", 900u},
      {"<p:txBody><a:p><a:r><a:rPr/></a:r><a:endParaRPr sz=\"1200\"/></a:p></p:txBody>", std::nullopt},
      {"<p:txBody><a:bodyPr/></p:txBody>", std::nullopt},
  };
  for (const Case& c : cases) {
    ooxml::XmlElement body = parse_xml(c.body);
    EXPECT_EQ(first_run_size(&body), c.size) << c.body;
  }
  EXPECT_EQ(first_run_size(nullptr), std::nullopt);
}

TEST(PlaceholderText, TextWithoutFieldsAndTheFirstField) {
  WarningSink sink;
  ooxml::XmlElement shape = parse_xml(ph_sp(
      "<p:ph type=\"ftr\"/>",
      "<p:txBody><a:bodyPr/><a:p><a:r><a:t>Page </a:t></a:r><a:fld id=\"{1}\" type=\"slidenum\"><a:t>‹#›</a:t>"
      "</a:fld></a:p><a:p><a:r><a:t>end</a:t></a:r></a:p></p:txBody>"));
  auto [text, field] = read_placeholder_text(shape, sink);
  // "Page " and "end" come from two paragraphs and are joined with no separator; the field's own
  // text is left out.
  EXPECT_EQ(text, "Page end");
  ASSERT_TRUE(field.has_value());
  EXPECT_TRUE(std::holds_alternative<FieldSlideNumber>(*field));
  EXPECT_EQ(read_placeholder_text(parse_xml(ph_sp("<p:ph/>")), sink).first, "");
}

}  // namespace
}  // namespace dravo::pptx
