#include "ooxml/xml/writer.hpp"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "ooxml/xml/parse.hpp"

namespace dravo::ooxml {
namespace {

std::string text_of(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string body(XmlWriter&& w) {
  std::string all = text_of(xml_writer_into_bytes(std::move(w)));
  EXPECT_TRUE(all.starts_with(kXmlDeclaration));
  return all.substr(kXmlDeclaration.size());
}

TEST(XmlWriter, NewWriterHoldsTheDeclaration) {
  Bytes b = xml_writer_into_bytes(xml_writer_new());
  EXPECT_EQ(b.size(), 57u);
  EXPECT_EQ(text_of(b), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

TEST(XmlWriter, TagsAndEscaping) {
  XmlWriter w = xml_writer_new();
  xml_write_start(w, "p:sld", {{"xmlns:a", "u"}, {"v", "\t\n\r\"'<>&x"}});
  xml_write_empty(w, "a:off");
  xml_write_text_element(w, "a:t", {}, "<&> '\" \t\n\r");
  xml_write_text_element(w, "a:t", {{"x", ""}}, "");
  std::vector<std::pair<std::string, std::string>> owned = {{"n", "1"}, {"m", "2"}};
  xml_write_empty(w, "o", owned);
  std::vector<XmlWriteAttr> views = {{"k", "3"}};
  xml_write_empty(w, "q", views);
  xml_write_end(w, "p:sld");
  EXPECT_EQ(body(std::move(w)),
            "<p:sld xmlns:a=\"u\" v=\"&#9;&#10;&#13;&quot;&apos;&lt;&gt;&amp;x\">"
            "<a:off/>"
            "<a:t>&lt;&amp;&gt; '\" \t\n&#13;</a:t>"
            "<a:t x=\"\"></a:t>"
            "<o n=\"1\" m=\"2\"/><q k=\"3\"/></p:sld>");
}

TEST(XmlWriter, StartTagEvents) {
  XmlStartTag tag = xml_start_tag("c:chart", {{"r:id", "rId1&"}});
  XmlWriter w = xml_writer_new();
  w.emit_start(tag);
  w.emit_empty(tag);
  w.emit_text("a\x01" "b");
  w.emit_end("c:chart");
  EXPECT_EQ(body(std::move(w)), "<c:chart r:id=\"rId1&amp;\"><c:chart r:id=\"rId1&amp;\"/>ab</c:chart>");
}

TEST(XmlWriter, CleansForbiddenCharacters) {
  struct Case {
    std::string_view in;
    std::string_view want;
  } cases[] = {
      {"plain", "plain"},
      {"a\x01" "b\x1F" "c\x7F" "d", "abc\x7F" "d"},
      {"\t\n\r", "\t\n\r"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz\xEF\xBF\xBD", "xyz\xEF\xBF\xBD"},  // U+FFFE, U+FFFF go; U+FFFD stays
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                          // emoji kept
      {"\xC2\x80\xC2\x9F", "\xC2\x80\xC2\x9F"},                          // C1 controls are allowed
      {std::string_view("a\0b", 3), "ab"},
      {"bad\xFF\xC3(\xED\xA0\x80tail", "bad(tail"},  // invalid UTF-8 never reaches a part
  };
  for (const auto& c : cases) EXPECT_EQ(xml_clean_chars(c.in), c.want) << c.in;
}

// Every byte value and the two non-characters in text and in attribute
// values: the output is well-formed for libxml2, and both libxml2 and our
// reader read back the cleaned value.
TEST(XmlWriter, OutputWithControlCharactersStaysWellFormed) {
  std::string nasty;
  for (int c = 0; c < 0x80; ++c) nasty += static_cast<char>(c);
  nasty += "\xEF\xBF\xBE\xEF\xBF\xBF\xC2\x85\xE2\x80\xA8\xF0\x9F\x98\x80 \xFF\xFE end";
  const std::string clean = xml_clean_chars(nasty);

  XmlWriter w = xml_writer_new();
  xml_write_start(w, "a:root", {{"xmlns:a", "urn:a"}, {"v", nasty}});
  xml_write_text_element(w, "a:t", {{"w", nasty}}, nasty);
  xml_write_end(w, "a:root");
  Bytes out = xml_writer_into_bytes(std::move(w));

  xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(out.data()), static_cast<int>(out.size()),
                                "out.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  ASSERT_NE(doc, nullptr) << "libxml2 rejects the writer's output";
  xmlNodePtr root = xmlDocGetRootElement(doc);
  xmlChar* v = xmlGetProp(root, BAD_CAST "v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(v)), clean);
  xmlFree(v);
  xmlNodePtr t = root->children;
  ASSERT_NE(t, nullptr);
  xmlChar* content = xmlNodeGetContent(t);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(content)), clean);
  xmlFree(content);
  xmlFreeDoc(doc);

  auto tree = xml_parse_document(out, "/out.xml");
  ASSERT_TRUE(tree);
  EXPECT_EQ(xml_attr(*tree, "v"), clean);
  const XmlElement* te = xml_child(*tree, "t");
  ASSERT_NE(te, nullptr);
  EXPECT_EQ(xml_attr(*te, "w"), clean);
  EXPECT_EQ(xml_text(*te), clean);
}

}  // namespace
}  // namespace dravo::ooxml
