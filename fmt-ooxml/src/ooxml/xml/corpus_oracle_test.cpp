// The element tree of every XML part of the real presentations in the shared
// corpus equals the tree libxml2 builds from the same bytes, compared in the
// tree's own terms: local names, prefixes dropped from attributes (namespace
// declarations included), comments and processing instructions left out,
// adjacent text and CDATA merged.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ooxml/xml/element.hpp"
#include "ooxml/xml/parse.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::ooxml {
namespace {

namespace fs = std::filesystem;

std::string local_of(const xmlChar* name) {
  std::string s(reinterpret_cast<const char*>(name));
  auto c = s.rfind(':');
  return c == std::string::npos ? s : s.substr(c + 1);
}

// libxml2's tree in the form of ours. Attributes are sorted by the caller
// before comparing, since libxml2 keeps namespace declarations apart from
// the other attributes and so loses their relative order.
XmlElement from_libxml(xmlNodePtr node) {
  XmlElement el;
  el.name = local_of(node->name);
  if (node->ns && node->ns->prefix) el.prefix = reinterpret_cast<const char*>(node->ns->prefix);
  for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
    el.attrs.push_back({ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "xmlns",
                        reinterpret_cast<const char*>(ns->href)});
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
    el.attrs.push_back({local_of(a->name), v ? reinterpret_cast<const char*>(v) : ""});
    xmlFree(v);
  }
  for (xmlNodePtr c = node->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) {
      el.children.push_back(XmlNode{from_libxml(c)});
    } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      std::string t = c->content ? reinterpret_cast<const char*>(c->content) : "";
      if (t.empty()) continue;
      if (!el.children.empty() && el.children.back().text())
        *el.children.back().text() += t;
      else
        el.children.push_back(XmlNode{t});
    }
  }
  return el;
}

void sort_attrs(XmlElement& el) {
  std::vector<XmlElement*> stack{&el};
  while (!stack.empty()) {
    XmlElement* e = stack.back();
    stack.pop_back();
    std::stable_sort(e->attrs.begin(), e->attrs.end(),
                     [](const XmlAttribute& a, const XmlAttribute& b) { return a.name < b.name; });
    for (XmlNode& n : e->children)
      if (XmlElement* c = n.element()) stack.push_back(c);
  }
}

// Path of the first difference, or empty when the trees are equal.
std::string first_difference(const XmlElement& a, const XmlElement& b, const std::string& path) {
  std::string here = path + "/" + a.name;
  if (a.name != b.name || a.prefix != b.prefix) return here + ": name " + xml_qualified_name(b);
  if (a.attrs != b.attrs) return here + ": attributes";
  if (a.children.size() != b.children.size()) return here + ": child count";
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    const XmlNode& x = a.children[i];
    const XmlNode& y = b.children[i];
    if (x.element() && y.element()) {
      std::string d = first_difference(*x.element(), *y.element(), here);
      if (!d.empty()) return d;
    } else if (!(x == y)) {
      return here + ": child " + std::to_string(i);
    }
  }
  return {};
}

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XmlCorpusOracle, TreesEqualLibxml2) {
  const fs::path dir = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  std::size_t parts = 0;
  zip::Inflater inflater;
  for (const fs::path& file : files) {
    Bytes archive = read_file(file);
    auto zip = zip::ZipReader::open(archive);
    ASSERT_TRUE(zip) << file;
    for (std::size_t i = 0; i < zip->entries().size(); ++i) {
      const std::string& name = zip->entries()[i].name;
      if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
      auto data = zip->read(i, inflater);
      ASSERT_TRUE(data) << file << " " << name;
      SCOPED_TRACE(file.filename().string() + " " + name);

      auto ours = xml_parse_document(*data, "/" + name);
      xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(data->data()), static_cast<int>(data->size()),
                                    name.c_str(), nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
      ASSERT_EQ(ours.has_value(), doc != nullptr)
          << (ours ? std::string("libxml2 rejects it") : package_error_message(ours.error()));
      if (!doc) continue;
      XmlElement theirs = from_libxml(xmlDocGetRootElement(doc));
      xmlFreeDoc(doc);
      XmlElement mine = *ours;
      sort_attrs(mine);
      sort_attrs(theirs);
      EXPECT_EQ(first_difference(mine, theirs, ""), "");
      ++parts;
    }
  }
  EXPECT_GT(parts, 500u);
}

}  // namespace
}  // namespace dravo::ooxml
