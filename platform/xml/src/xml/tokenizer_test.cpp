#include "xml/tokenizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravo::xml {
namespace {

// One line per token: kind letter, name and text, attributes in brackets
// (a '!' marks a malformed one). Stops at the end of input or an error.
std::string dump(std::string_view in, Limits limits = {}) {
  Tokenizer t(in, limits);
  std::string out;
  for (;;) {
    auto tok = t.next();
    if (!tok) return out + "ERROR " + tok.error().text();
    static constexpr const char* kKinds[] = {"S", "E", "M", "T", "C", "!", "D", "P", "Y", "R", "$"};
    out += kKinds[static_cast<int>(tok->kind)];
    if (tok->kind == TokenKind::EndOfInput) return out;
    out += "(" + std::string(tok->name) + "|" + std::string(tok->text) + ")";
    for (const auto& a : t.attributes())
      out += "[" + std::string(a.malformed ? "!" : "") + std::string(a.name) + "=" + std::string(a.raw_value) + "]";
    out += " ";
  }
}

TEST(XmlTokenizer, ReportsEveryKindOfToken) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"", "$"},
      {"\xEF\xBB\xBF<a/>", "M(a|) $"},
      {"<?xml version=\"1.0\"?>\r\n<p:a x='1' r:id=\"r&amp;2\">t&lt;u</p:a>",
       "D(xml|version=\"1.0\") T(|\r\n) S(p:a|)[x=1][r:id=r&amp;2] T(|t) R(lt|) T(|u) E(p:a|) $"},
      {"<a><![CDATA[<x>&]]><!-- c -- > --><?pi  body?></a >", "S(a|) C(|<x>&) !(| c -- > ) P(pi|body) E(a|) $"},
      {"<!DOCTYPE r [<!ENTITY e \"a>b\"><!-- ] > -->]><r/>", "Y(|r [<!ENTITY e \"a>b\"><!-- ] > -->]) M(r|) $"},
      {"<a>&#x41;&weird name;</a>", "S(a|) R(#x41|) R(weird name|) E(a|) $"},
      // Text is reported raw: no trimming, no line-end normalisation.
      {"<a> x\r\ny </a>", "S(a|) T(| x\r\ny ) E(a|) $"},
      // Two top-level elements and an unclosed one are the caller's business.
      {"<a/><b/><c>", "M(a|) M(b|) S(c|) $"},
  };
  for (const auto& c : cases) EXPECT_EQ(dump(c.in), c.want) << c.in;
}

TEST(XmlTokenizer, MarksBadAttributesAndGoesOn) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"<a b c=\"1\"/>", "M(a|)[!b=][c=1] $"},
      {"<a b=1 c='2'>", "S(a|)[!b=1][c=2] $"},
      {"<a b=\"x<y\" c='2'/>", "M(a|)[!b=x<y][c=2] $"},
      {"<a =\"v\" \"w\" / d='3'/>", "M(a|)[!=v][!=w][!/=][d=3] $"},
      {"<a b='1'c='2'/>", "M(a|)[b=1][c=2] $"},
      {"<a b = '1' />", "M(a|)[b=1] $"},
  };
  for (const auto& c : cases) EXPECT_EQ(dump(c.in), c.want) << c.in;
}

TEST(XmlTokenizer, RejectsWhatCannotBeRecovered) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"<a></b>", "S(a|) ERROR line 1, column 4: end tag </b> does not match the open element <a>"},
      {"</a>", "ERROR line 1, column 1: end tag </a> without an open element"},
      {"<a>\n x & y</a>", "S(a|) T(|\n x ) ERROR line 2, column 4: '&' without a closing ';' (write a literal ampersand as &amp;)"},
      {"<a>&amp</a>", "S(a|) ERROR line 1, column 4: '&' without a closing ';' (write a literal ampersand as &amp;)"},
      {"<a b='1", "ERROR line 1, column 6: unterminated value of attribute b"},
      {"<a b='1'", "ERROR line 1, column 1: unexpected end of input inside tag <a>"},
      {"<a <b/>", "ERROR line 1, column 4: '<' inside tag <a> (is the tag missing its '>'?)"},
      {"< a/>", "ERROR line 1, column 1: '<' not followed by a name (write a literal '<' as &lt;)"},
      {"<!-- x", "ERROR line 1, column 1: unterminated comment"},
      {"<a><![CDATA[x", "S(a|) ERROR line 1, column 4: unterminated CDATA section"},
      {"<!ELEMENT a>", "ERROR line 1, column 1: unknown markup declaration after '<!'"},
      {"<? x?>", "ERROR line 1, column 1: processing instruction without a target"},
      {"<a>\xC3\x28</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xED\xA0\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xC0\xAF</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xF4\x90\x80\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xE2\x82</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xE0\x80\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xF0\x8F\xBF\xBF</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xF5\x80\x80\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xF8\x88\x80\x80\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xFC\x84\x80\x80\x80\x80</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>\xF0\x9F\x98" "A</a>", "ERROR line 1, column 4: invalid UTF-8"},
      {"<a>x\n\xC3\xA9y\xE2\x82", "ERROR line 2, column 4: invalid UTF-8"},
      {"<a b='\xC3\xA9\xBF'/>", "ERROR line 1, column 9: invalid UTF-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(dump(c.in), c.want) << c.in;
}

TEST(XmlTokenizer, AcceptsValidMultiByteText) {
  EXPECT_EQ(dump("<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>"), "S(a|) T(|\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80) E(a|) $");
}

TEST(XmlTokenizer, BoundsInputSize) {
  EXPECT_EQ(dump("<a>12</a>", Limits{.max_input_size = 9}), "S(a|) T(|12) E(a|) $");
  EXPECT_EQ(dump("<a>123</a>", Limits{.max_input_size = 9}), "ERROR line 1, column 1: input larger than 9 bytes");
}

// Malformed pieces count too: a tag of stray slashes is no cheaper.
TEST(XmlTokenizer, BoundsAttributesOfOneTag) {
  EXPECT_EQ(dump("<a x='1' y='2'/><b/>", Limits{.max_attributes = 2}), "M(a|)[x=1][y=2] M(b|) $");
  EXPECT_EQ(dump("<r><a x='1' y='2' z='3'/></r>", Limits{.max_attributes = 2}),
            "S(r|) ERROR line 1, column 4: more than 2 attributes in tag <a>");
  EXPECT_EQ(dump("<a / / //>", Limits{.max_attributes = 2}),
            "ERROR line 1, column 1: more than 2 attributes in tag <a>");
}

TEST(XmlTokenizer, BoundsNesting) {
  EXPECT_EQ(dump("<a><b><c/></b></a>", Limits{2}), "S(a|) S(b|) M(c|) E(b|) E(a|) $");
  EXPECT_EQ(dump("<a><b><c>", Limits{2}), "S(a|) S(b|) ERROR line 1, column 7: elements nested deeper than 2 levels");

  // A million nested elements: a clear error at the limit, no crash.
  std::string deep;
  for (int i = 0; i < 1000000; ++i) deep += "<e>";
  Tokenizer t(deep);
  std::size_t starts = 0;
  for (;;) {
    auto tok = t.next();
    if (!tok) {
      EXPECT_EQ(tok.error().message, "elements nested deeper than 1024 levels");
      EXPECT_EQ(tok.error().offset, 1024u * 3);
      break;
    }
    ASSERT_EQ(tok->kind, TokenKind::StartTag);
    ++starts;
  }
  EXPECT_EQ(starts, 1024u);
  // The error sticks.
  EXPECT_FALSE(t.next().has_value());
}

}  // namespace
}  // namespace dravo::xml
