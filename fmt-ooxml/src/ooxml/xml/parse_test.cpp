#include "ooxml/xml/parse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {
namespace {

// A compact picture of a tree: prefix:name[attr=value ...]{children}, text
// runs in double quotes with LF shown as \n.
void dump(const XmlElement& el, std::string& out) {
  if (!el.prefix.empty()) out += el.prefix + ":";
  out += el.name;
  if (!el.attrs.empty()) {
    out += "[";
    for (std::size_t i = 0; i < el.attrs.size(); ++i) {
      if (i) out += " ";
      out += el.attrs[i].name + "=";
      for (char c : el.attrs[i].value) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    out += "]";
  }
  if (el.children.empty()) return;
  out += "{";
  for (std::size_t i = 0; i < el.children.size(); ++i) {
    if (i) out += ",";
    const XmlNode& n = el.children[i];
    if (const XmlElement* c = n.element()) {
      dump(*c, out);
    } else {
      out += '"';
      for (char c : *n.text()) out += c == '\n' ? std::string("\\n") : std::string(1, c);
      out += '"';
    }
  }
  out += "}";
}

std::string parse(std::string_view xml) {
  auto r = xml_parse_document(xml, "/ppt/x.xml");
  if (!r) return "ERROR " + package_error_message(r.error());
  std::string out;
  dump(*r, out);
  return out;
}

TEST(XmlTree, EdgeCases) {
  struct Case {
    const char* name;
    std::string_view in;
    const char* want;
  } cases[] = {
      {"text around a comment is one run", "<a>x<!--c-->y</a>", "a{\"xy\"}"},
      {"text around a processing instruction is one run", "<a>x<?p q?>y</a>", "a{\"xy\"}"},
      {"text, CDATA and references merge", "<a>x<![CDATA[<y>&]]>&amp;z</a>", "a{\"x<y>&&z\"}"},
      {"whitespace between elements is kept", "<a> <b/> </a>", "a{\" \",b,\" \"}"},
      {"references: known, character, unknown, zero", "<a>&lt;&#65;&#x42;&nbsp;&#0;</a>", "a{\"<AB\"}"},
      {"bad character references insert nothing",
       "<a>&#X41;&#x;&#;&#xD800;&#1114112;&#x10FFFF;&#12a;</a>", "a{\"\xF4\x8F\xBF\xBF\"}"},
      {"only vanished references leave no text run", "<a>&nbsp;<b/></a>", "a{b}"},
      {"empty CDATA leaves no text run", "<a><![CDATA[]]></a>", "a"},
      {"line ends in text", "<a>1\r\n2\r3\n4</a>", "a{\"1\\n2\\n3\\n4\"}"},
      {"line ends in CDATA", "<a><![CDATA[1\r\n2\r]]></a>", "a{\"1\\n2\\n\"}"},
      {"a character reference to CR is kept", "<a>&#13;</a>", "a{\"\r\"}"},
      {"attribute whitespace normalisation", "<a v=\"x\ty\r\nz\rw\nq  r\"/>", "a[v=x y z w q  r]"},
      {"attribute character reference to LF", "<a v=\"1&#10;2&#x9;3&quot;&apos;&lt;&gt;&amp;\"/>",
       "a[v=1\\n2\t3\"'<>&]"},
      {"attribute with an unknown entity is dropped", "<a x=\"1\" v=\"&nbsp;\" w=\"2\"/>", "a[x=1 w=2]"},
      {"attribute with '&' and no ';' is dropped", "<a v=\"a&b\" w=\"2\"/>", "a[w=2]"},
      {"attribute with a bad character reference is dropped", "<a v=\"&#0;\" w=\"&#xD800;\" x=\"3\"/>",
       "a[x=3]"},
      {"malformed attributes are skipped", "<a b c=\"1\" d=2 e=\"<\" f='4'/>", "a[c=1 f=4]"},
      {"attributes that differ by prefix are both kept", "<p:sldId id=\"256\" r:id=\"rId2\"/>",
       "p:sldId[id=256 id=rId2]"},
      {"namespace declarations are attributes", "<p:a xmlns=\"u\" xmlns:r=\"v\"/>", "p:a[xmlns=u r=v]"},
      {"prefix is everything before the last colon", "<a:b:c/>", "a:b:c"},
      {"second top-level element is discarded", "<a/><b/>", "a"},
      {"second root after a closed one is discarded", "<a><x/></a><b><y/></b>", "a{x}"},
      {"text and markup outside the root leave no trace",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!DOCTYPE a [<!ENTITY e \"x\">]>\n hi <!--c--><a/>\n tail",
       "a"},
      {"an entity declared in a document type is not expanded", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
       "a"},
      {"elements still open at the end are discarded", "<r><a/><b>", "ERROR malformed /ppt/x.xml: no root element"},
      {"empty input", "", "ERROR malformed /ppt/x.xml: no root element"},
      {"declaration alone", "<?xml version=\"1.0\"?>", "ERROR malformed /ppt/x.xml: no root element"},
      {"wrong end tag",
       "<a>\n<b></a>", "ERROR xml error in /ppt/x.xml: line 2, column 4: end tag </a> does not match the open element <b>"},
      {"stray ampersand", "<a>x & y</a>",
       "ERROR xml error in /ppt/x.xml: line 1, column 6: '&' without a closing ';' (write a literal ampersand as &amp;)"},
      {"invalid UTF-8", "<a>\xFF</a>", "ERROR xml error in /ppt/x.xml: line 1, column 4: invalid UTF-8"},
      {"multi-byte text", "<a>\xC3\xA9\xE2\x82\xAC</a>", "a{\"\xC3\xA9\xE2\x82\xAC\"}"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.in), c.want) << c.name;
}

// Characters XML 1.0 does not allow read as the writer writes them: not at
// all. So what a save writes reads back as what it came from.
TEST(XmlTree, CharactersXmlDoesNotAllowAreDroppedAsTheWriterDropsThem) {
  using namespace std::string_view_literals;
  struct Case {
    const char* name;
    std::string_view in;
    const char* want;
  } cases[] = {
      {"a control character in text", "<a>d\x05t</a>", "a{\"dt\"}"},
      {"NUL, backspace, vertical tab, form feed, escape, unit separator in text",
       "<a>1\0\x08\x0B\x0C\x1B\x1F" "2</a>"sv, "a{\"12\"}"},
      {"U+FFFE and U+FFFF in text", "<a>x\xEF\xBF\xBEy\xEF\xBF\xBFz</a>", "a{\"xyz\"}"},
      {"other characters starting with the same byte stay", "<a>\xEF\xBC\x81\xEF\xBF\xBD</a>",
       "a{\"\xEF\xBC\x81\xEF\xBF\xBD\"}"},
      {"TAB, LF and CR stay in text", "<a>\t\n</a>", "a{\"\t\\n\"}"},
      {"a text of control characters only leaves no run", "<a>\x01\x02<b/></a>", "a{b}"},
      {"in CDATA", "<a><![CDATA[a\x07" "b]]></a>", "a{\"ab\"}"},
      {"character references to them insert nothing", "<a>a&#5;b&#x1F;c&#xFFFE;d&#65535;e</a>",
       "a{\"abcde\"}"},
      {"a character reference to TAB stays", "<a>&#9;</a>", "a{\"\t\"}"},
      {"in an attribute", "<fld type=\"d\x05" "atetime\"/>", "fld[type=datetime]"},
      {"U+FFFF in an attribute", "<a v=\"x\xEF\xBF\xBFy\"/>", "a[v=xy]"},
      {"referred to in an attribute", "<a v=\"d&#5;a&#xFFFF;t\" w=\"&#x1;\"/>", "a[v=dat w=]"},
      {"in an attribute with references", "<a v=\"&lt;\x02&gt;\"/>", "a[v=<>]"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.in), c.want) << c.name;
  EXPECT_EQ(xml_char_ref("#5"), "");
  EXPECT_EQ(xml_char_ref("#xFFFE"), "");
  EXPECT_EQ(xml_char_ref("#0"), std::nullopt);
  EXPECT_EQ(xml_char_ref("#9"), "\t");
}

// What a tree takes is counted as it is built: an element with each of its
// attributes, a text run once however many pieces it is made of; comments
// and processing instructions make no node and cost nothing.
TEST(XmlTree, ATreeLimitRefusesTreesThatWouldTakeMore) {
  constexpr std::size_t E = kXmlElementBytes, A = kXmlAttributeBytes, T = kXmlTextBytes;
  struct Case {
    std::string_view xml;
    std::size_t takes;
  } cases[] = {
      {"<a><b/>text<c/></a>", 3 * E + T},
      {R"(<a x="1" y="2"><b z=""/></a>)", 2 * E + 3 * A},
      {"<a>x&amp;y<![CDATA[z]]>&#65;</a>", E + T},
      {"<a><!-- c --><?pi x?></a>", E},
      {"<a>x<b/>y</a>", 2 * E + 2 * T},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(xml_parse_document(c.xml, "/ppt/x.xml", c.takes)) << c.xml;
    auto over = xml_parse_document(c.xml, "/ppt/x.xml", c.takes - 1);
    ASSERT_FALSE(over) << c.xml;
    EXPECT_EQ(package_error_message(over.error()), "xml error in /ppt/x.xml: more elements and attributes than a "
                                                   "tree of " + std::to_string(c.takes - 1) + " bytes may hold");
  }
  // A tag of more attributes than the whole tree may hold fails before its
  // list of them is built.
  std::string flood = "<a";
  for (int i = 0; i < 1000; ++i) flood += " x" + std::to_string(i) + "=\"\"";
  flood += "/>";
  auto refused = xml_parse_document(flood, "/ppt/x.xml", 100 * A);
  ASSERT_FALSE(refused);
  EXPECT_EQ(package_error_message(refused.error()),
            "xml error in /ppt/x.xml: line 1, column 1: more than 101 attributes in tag <a>");
  EXPECT_TRUE(xml_parse_document(flood, "/ppt/x.xml", E + 1000 * A));
}

TEST(XmlTree, Lookups) {
  auto r = xml_parse_document(
      "<p:sld xmlns:p=\"u\"><p:cSld> <p:spTree><p:sp><a:t>deep</a:t></p:sp></p:spTree>"
      "<a:t>second</a:t> x<b/>y</p:cSld><p:sldId id=\"256\" r:id=\"rId2\" val=\"v\"/></p:sld>",
      "/s.xml");
  ASSERT_TRUE(r);
  const XmlElement& root = *r;
  const XmlElement* csld = xml_child(root, "cSld");
  ASSERT_NE(csld, nullptr);
  EXPECT_EQ(xml_qualified_name(*csld), "p:cSld");
  EXPECT_EQ(xml_child(root, "spTree"), nullptr);  // not a direct child
  const XmlElement* t = xml_find_descendant(root, "t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(xml_text(*t), "deep");  // pre-order: the nested one comes first
  EXPECT_EQ(xml_find_descendant(*t, "t"), nullptr);  // never the element itself
  EXPECT_EQ(xml_text(*csld), "  xy");                // direct text only
  const XmlElement* id = xml_child(root, "sldId");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(xml_attr(*id, "id"), "256");
  EXPECT_EQ(xml_attr_val(*id), "v");
  EXPECT_EQ(xml_attr(*id, "ID"), std::nullopt);
  EXPECT_EQ(xml_qualified_name(*xml_child(*csld, "b")), "b");

  std::string names;
  for (const XmlElement& c : xml_child_elements(*csld)) names += c.name + ";";
  EXPECT_EQ(names, "spTree;t;b;");
}

TEST(XmlTree, MillionNestedElementsGiveAClearError) {
  std::string deep;
  deep.reserve(7'000'000);
  for (int i = 0; i < 1'000'000; ++i) deep += "<e>";
  for (int i = 0; i < 1'000'000; ++i) deep += "</e>";
  auto r = xml_parse_document(deep, "/ppt/deep.xml");
  ASSERT_FALSE(r);
  EXPECT_EQ(package_error_message(r.error()),
            "xml error in /ppt/deep.xml: line 1, column 3073: elements nested deeper than 1024 levels");

  // The deepest accepted tree can be searched, copied and destroyed.
  std::string ok;
  for (int i = 0; i < 1024; ++i) ok += "<e>";
  ok += "<z/>";
  for (int i = 0; i < 1024; ++i) ok += "</e>";
  auto tree = xml_parse_document(ok, "/ok.xml");
  ASSERT_TRUE(tree);
  XmlElement copy = *tree;
  EXPECT_TRUE(copy == *tree);
  EXPECT_NE(xml_find_descendant(copy, "z"), nullptr);
}

}  // namespace
}  // namespace dravo::ooxml
