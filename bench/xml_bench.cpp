// Parsing every XML part of the shared corpus into an element tree, side by
// side with libxml2 building its DOM from the same bytes; the tokenizer
// alone against libxml2's SAX parser without callbacks; and writing the
// parsed trees back against libxml2 serialising its DOM.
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
#include "ooxml/xml/writer.hpp"
#include "support/compare.hpp"
#include "xml/tokenizer.hpp"
#include "zip/zip_reader.hpp"
#include "base/allocator.hpp"

namespace {

namespace fs = std::filesystem;
using namespace dravo::ooxml;

// Holds the decompressed text of the XML parts, with bytes as the sum of their sizes; the parsing
// benchmarks derive their throughput from that sum, so the two must grow together.
struct Corpus {
  std::vector<std::string> parts;
  std::size_t bytes = 0;
};

// Loads the parts on the first call and hands out the same object afterwards. The benchmarks call
// it before their timed loops, which keeps file reading and inflating out of the measurements.
const Corpus& corpus() {
  static const Corpus all = [] {
    Corpus c;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx"))
      if (e.is_regular_file()) files.push_back(e.path());
    // A directory iterator gives no particular order; sorting makes the parts come in the same
    // order on each run over the same files.
    std::sort(files.begin(), files.end());
    dravo::zip::Inflater inflater;
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      dravo::Bytes archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto z = dravo::zip::ZipReader::open(archive);
      // Testing z in the loop condition skips an archive that does not open, so it adds no parts
      // and stops nothing.
      for (std::size_t i = 0; z && i < z->entries().size(); ++i) {
        const std::string& n = z->entries()[i].name;
        if (!n.ends_with(".xml") && !n.ends_with(".rels")) continue;
        auto data = z->read(i, inflater);
        // An entry that cannot be read is left out before its size is added, so bytes counts just
        // the parts that are kept.
        if (!data) continue;
        c.bytes += data->size();
        c.parts.emplace_back(data->begin(), data->end());
      }
    }
    return c;
  }();
  return all;
}

// The tree is destroyed at the end of each inner pass, so the time covers building and freeing, as
// it does in the libxml2 counterpart with xmlFreeDoc.
void BM_ours_tree(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const std::string& p : c.parts) {
      auto tree = xml_parse_document(std::string_view(p), "/p.xml");
      benchmark::DoNotOptimize(tree);
    }
  }
  // One iteration parses the whole corpus, hence iterations times bytes: 10 iterations over
  // 2,000,000 bytes report 20,000,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}

void BM_libxml2_tree(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const std::string& p : c.parts) {
      // XML_PARSE_NONET keeps the parser from fetching anything over the network. A failed parse
      // gives null, which xmlFreeDoc accepts.
      xmlDocPtr doc = xmlReadMemory(p.data(), static_cast<int>(p.size()), "p.xml", nullptr, XML_PARSE_NONET);
      benchmark::DoNotOptimize(doc);
      xmlFreeDoc(doc);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}

void BM_ours_tokens(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const std::string& p : c.parts) {
      dravo::xml::Tokenizer tok(p);
      std::size_t n = 0;
      // Stops at the end of input or at the first failed token. The count leaves out the end token
      // and gives DoNotOptimize a result that depends on the whole walk.
      for (auto t = tok.next(); t && t->kind != dravo::xml::TokenKind::EndOfInput; t = tok.next()) ++n;
      benchmark::DoNotOptimize(n);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}

void BM_libxml2_sax(benchmark::State& state) {
  const Corpus& c = corpus();
  // Zeroing the handler leaves every callback null, so the parser's own work is what gets timed;
  // the magic number marks the structure as a SAX2 handler.
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  for (auto _ : state) {
    for (const std::string& p : c.parts) {
      int rc = xmlSAXUserParseMemory(&sax, nullptr, p.data(), static_cast<int>(p.size()));
      benchmark::DoNotOptimize(rc);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}

// Writes an element and its subtree depth first. The name and attribute buffers are shared by the
// whole recursion to reuse their storage, so their contents hold only until the first child
// element is written.
void write_tree(XmlWriter& w, const XmlElement& el, std::string& qname, std::vector<XmlWriteAttr>& attrs) {
  attrs.clear();
  for (const XmlAttribute& a : el.attrs) attrs.push_back({a.name, a.value});
  qname = xml_qualified_name(el);
  if (el.children.empty()) {
    xml_write_empty(w, qname, attrs);
    return;
  }
  xml_write_start(w, qname, attrs);
  for (const XmlNode& n : el.children) {
    if (const XmlElement* c = n.element())
      write_tree(w, *c, qname, attrs);
    else
      xml_write_text(w, *n.text());
  }
  // The name is computed again because a child element may have overwritten qname.
  xml_write_end(w, xml_qualified_name(el));
}

// Parsing happens before the timed loop, and parts that fail to parse are left out. Each pass
// times a new writer, the walk over the tree and the extraction of the bytes.
void BM_ours_write(benchmark::State& state) {
  std::vector<XmlElement> trees;
  for (const std::string& p : corpus().parts)
    if (auto t = xml_parse_document(std::string_view(p), "/p.xml")) trees.push_back(std::move(*t));
  std::string qname;
  std::vector<XmlWriteAttr> attrs;
  for (auto _ : state) {
    for (const XmlElement& t : trees) {
      XmlWriter w = xml_writer_new();
      write_tree(w, t, qname, attrs);
      dravo::Bytes out = xml_writer_into_bytes(std::move(w));
      benchmark::DoNotOptimize(out);
    }
  }
}

void BM_libxml2_write(benchmark::State& state) {
  std::vector<xmlDocPtr> docs;
  for (const std::string& p : corpus().parts)
    if (xmlDocPtr d = xmlReadMemory(p.data(), static_cast<int>(p.size()), "p.xml", nullptr, XML_PARSE_NONET))
      docs.push_back(d);
  for (auto _ : state) {
    for (xmlDocPtr d : docs) {
      xmlChar* out = nullptr;
      int size = 0;
      // libxml2 allocates the output buffer, so it is released with xmlFree in each pass, while
      // the documents live until after the loop.
      xmlDocDumpMemoryEnc(d, &out, &size, "UTF-8");
      benchmark::DoNotOptimize(out);
      xmlFree(out);
    }
  }
  for (xmlDocPtr d : docs) xmlFreeDoc(d);
}

// Each benchmark is registered under its function name, and the table in main refers to these
// names as strings; a rename has to be made in both places.
BENCHMARK(BM_ours_tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libxml2_tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ours_tokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libxml2_sax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ours_write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libxml2_write)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  return dravo::bench::run_and_compare(argc, argv,
                                       {
                                           {"XML part to element tree vs libxml2 DOM", "BM_ours_tree", "BM_libxml2_tree", 3.0},
                                           {"XML tokens vs libxml2 SAX", "BM_ours_tokens", "BM_libxml2_sax", 0},
                                           {"element tree to XML vs libxml2 dump", "BM_ours_write", "BM_libxml2_write", 0},
                                       });
}
