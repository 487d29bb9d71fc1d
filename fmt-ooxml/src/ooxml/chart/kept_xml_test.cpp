// The kept text of charts the model cannot hold: byte for byte the part's
// own text minus the cut elements, which libxml2 confirms is the same tree
// without them; cuts follow the part's own namespace declarations.
#include "ooxml/chart/kept_xml.hpp"

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ooxml/chart/chart_test_support.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/package/read_package.hpp"

namespace dravo::ooxml {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kR = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

TEST(KeptChartXml, Cuts) {
  const std::string r(kR);
  struct Case {
    std::string in;
    std::string want;
    bool user, links;
  } cases[] = {
      {"<c:cs><c:chart/><!-- c --><?pi x?></c:cs>", "<c:cs><c:chart/><!-- c --><?pi x?></c:cs>", false, false},
      {"<c:cs " + r + "><c:a/><c:userShapes r:id=\"rId1\"/>\n<c:b/></c:cs>", "<c:cs " + r + "><c:a/>\n<c:b/></c:cs>",
       true, false},
      {"<c:cs><c:x><c:externalData><c:autoUpdate val=\"0\"/></c:externalData ></c:x><c:externalData/></c:cs>",
       "<c:cs><c:x></c:x></c:cs>", true, false},
      {"<cs><a:blipFill " + r + "><a:blip r:embed=\"rId2\"><a:ext/></a:blip><a:stretch/></a:blipFill></cs>",
       "<cs><a:blipFill " + r + "><a:stretch/></a:blipFill></cs>", false, true},
      // The prefix is whatever the part declares, wherever it declares it.
      {"<cs><p xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><h q:id=\"rId1\"/>"
       "<h r:id=\"rId1\"/></p><h q:id=\"rId1\"/></cs>",
       "<cs><p xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><h r:id=\"rId1\"/>"
       "</p><h q:id=\"rId1\"/></cs>",
       false, true},
      {"<cs " + r + "><p xmlns:r=\"urn:other\"><h r:id=\"1\"/></p><h r:id=\"2\"></h></cs>",
       "<cs " + r + "><p xmlns:r=\"urn:other\"><h r:id=\"1\"/></p></cs>", false, true},
      {"<cs xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"><h r:id=\"x\"/><h id=\"y\"/></cs>",
       "<cs xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"><h id=\"y\"/></cs>", false, true},
      // The element declaring the prefix may carry the reference itself; a
      // reference inside a cut element is cut with it.
      {"<cs><h xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"x\">t</h>"
       "<c:userShapes><h " + r + " r:id=\"y\"/></c:userShapes></cs>",
       "<cs></cs>", true, true},
      // The root stays, whatever it carries.
      {"<cs " + r + " r:id=\"x\"><userShapes/></cs>", "<cs " + r + " r:id=\"x\"></cs>", true, false},
      {"\xEF\xBB\xBF<cs>&amp;<externalData>&lt;</externalData>&#65;</cs>", "\xEF\xBB\xBF<cs>&amp;&#65;</cs>", true, false},
  };
  for (const auto& c : cases) {
    auto kept = keep_chart_xml(c.in);
    ASSERT_TRUE(kept) << c.in;
    EXPECT_EQ(kept->text, c.want) << c.in;
    EXPECT_EQ(kept->dropped_user_shapes, c.user) << c.in;
    EXPECT_EQ(kept->dropped_links, c.links) << c.in;
  }
  EXPECT_FALSE(keep_chart_xml("<cs><a></b></cs>"));
}

// libxml2's canonical form of a document, after removing every element
// whose local name is userShapes or externalData.
std::string canonical(std::string_view text, bool strip) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "chart.xml", nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr);
  if (!doc) return {};
  if (strip) {
    std::vector<xmlNodePtr> todo{xmlDocGetRootElement(doc)};
    std::vector<xmlNodePtr> cut;
    while (!todo.empty()) {
      xmlNodePtr n = todo.back();
      todo.pop_back();
      for (xmlNodePtr c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        std::string_view name(reinterpret_cast<const char*>(c->name));
        if (name == "userShapes" || name == "externalData")
          cut.push_back(c);
        else
          todo.push_back(c);
      }
    }
    for (xmlNodePtr c : cut) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    }
  }
  xmlChar* out = nullptr;
  int n = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 1, &out);
  std::string s = n >= 0 ? std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n)) : "";
  xmlFree(out);
  xmlFreeDoc(doc);
  return s;
}

TEST(KeptChartXml, CorpusUnsupportedChartsKeepTheirTreeMinusExternalData) {
  const fs::path corpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
  std::vector<std::string> kinds;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto pkg = read_package(bytes);
    if (!pkg) continue;
    for (const Part& p : pkg->parts) {
      if (p.content_type != "application/vnd.openxmlformats-officedocument.drawingml.chart+xml") continue;
      auto r = read_chart(p.data, p.name.view());
      ASSERT_TRUE(r) << entry.path() << p.name.view();
      const auto* kept = std::get_if<UnsupportedChart>(&r->chart.kind);
      if (!kept) continue;
      const std::string where = entry.path().filename().string() + std::string(p.name.view());
      kinds.push_back(kept->kind);
      const std::string_view original = as_text(p.data);
      EXPECT_EQ(r->notes, (std::vector<std::string>{kept->kind + " chart is not supported; kept unchanged (read-only)",
                                                    "chart user shapes / external data dropped"}))
          << where;
      EXPECT_EQ(canonical(kept->xml, false), canonical(original, true)) << where;
      // Byte for byte: the original with the one external-data element cut.
      auto from = original.find("<c:externalData");
      auto to = original.find("</c:externalData>");
      ASSERT_NE(from, std::string_view::npos) << where;
      ASSERT_NE(to, std::string_view::npos) << where;
      std::string want(original.substr(0, from));
      want += original.substr(to + std::string_view("</c:externalData>").size());
      EXPECT_EQ(kept->xml, want) << where;
    }
  }
  std::sort(kinds.begin(), kinds.end());
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"area3DChart", "bubbleChart", "radarChart"}));
}

}  // namespace
}  // namespace dravo::ooxml
