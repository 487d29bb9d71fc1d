// Text bodies, tables, table styles and the master pieces over the real
// packages of the shared corpus: everything reads without a crash, and
// writing is a fixpoint after one pass (written, read and written again
// gives the same bytes). Written tables and table-style parts validate
// against the DrawingML schema.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/testing/run_command.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/table/table_styles_xml.hpp"
#include "pptx/table/table_xml.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;
using ooxml::XmlElement;
using testing::written;

const fs::path kShared = fs::path(DRAVO_SHARED_DIR);

Bytes load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps the file name beside the package, for failure messages and for finding one corpus file by
// name.
struct NamedPackage {
  std::string file;
  ooxml::Package pkg;
};

const std::vector<NamedPackage>& packages() {
  static const std::vector<NamedPackage> all = [] {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kShared / "corpus" / "pptx"))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<NamedPackage> out;
    // As with the sorted list, the order is stable from run to run; a file that does not read as a
    // package is passed over.
    for (const auto& f : files)
      if (auto pkg = ooxml::read_package(load(f))) out.push_back({f.filename().string(), std::move(*pkg)});
    return out;
  }();
  return all;
}

// Gives the def attribute of the first table-styles part that parses and has one, or nothing. The
// value is copied into a string because the parsed tree ends with the loop pass.
std::optional<std::string> default_style_of(const ooxml::Package& pkg) {
  for (const auto& part : pkg.parts) {
    if (!part.content_type.ends_with("tableStyles+xml")) continue;
    auto root = ooxml::xml_parse_document(part.data, part.name.str());
    if (root)
      if (auto def = ooxml::xml_attr(*root, "def")) return std::string(*def);
  }
  return std::nullopt;
}

// Links are written with the relationship id they were read with, so that
// the second reading sees the same links as the first.
std::optional<HlinkAttrs> keep_rid(const Hyperlink& link) {
  // A link that carries no relationship id falls back to rId0.
  auto rid = pending_link_rest(link, kRidLinkMarker);
  return HlinkAttrs{std::string(rid.value_or("rId0")), std::nullopt, link.tooltip};
}

// What one kind of element reads as and writes back to.
struct Pieces {
  // One Pieces serves one package, so its warnings, tables and counts start empty for each.
  WarningSink sink;
  // Must be set before the first element is read, since both readings of a table use it.
  std::optional<std::string> default_style;
  std::vector<std::string> tables;  // written tables, for the schema check
  std::map<std::string, int> seen;

  // Reads, writes, reads the result and writes again, then compares the two writings. The read
  // callback must return something that can be empty and dereferenced, so readers that always give
  // a value are wrapped in an optional. An empty first reading is no failure and is not counted;
  // an empty second one is, because our own writing must be readable.
  template <class Read, class Write>
  void fixpoint(const std::string& kind, const XmlElement& el, Read&& read, Write&& write, const std::string& where) {
    DrawingReadContext ctx{sink};
    auto value = read(el, ctx);
    if (!value) return;
    std::string once = written([&](DrawingWriteContext& w) { write(w, *value); });
    auto again = read(testing::parse_xml(once), ctx);
    ASSERT_TRUE(again) << where << "\n" << once;
    std::string twice = written([&](DrawingWriteContext& w) { write(w, *again); });
    EXPECT_EQ(twice, once) << kind << " in " << where;
    // The first writing is kept as text here, and the test later turns it into a file for the
    // schema check.
    if (kind == "tbl") tables.push_back(once);
    ++seen[kind];
  }

  void element(const XmlElement& el, const std::string& where) {
    // A text body appears under different prefixes, p:txBody in a shape and a:txBody in a table
    // cell, so it is written back under the name it was found with.
    const std::string qname = ooxml::xml_qualified_name(el);
    if (el.name == "txBody") {
      fixpoint(
          "txBody", el,
          [](const XmlElement& e, DrawingReadContext& ctx) {
            // Both readings start from default body properties, so nothing from a surrounding
            // layout or master enters the comparison.
            return std::optional<TextBody>(read_text_body(e, BodyProps{}, ctx));
          },
          [&](DrawingWriteContext& w, const TextBody& b) { write_text_body(w, qname, b, keep_rid); }, where);
    } else if (el.name == "tbl" && el.prefix == "a") {
      // The default style goes into the first and the second reading alike; a difference there
      // could show up as a false mismatch.
      fixpoint(
          "tbl", el, [&](const XmlElement& e, DrawingReadContext& ctx) { return read_table(e, default_style, ctx); },
          [](DrawingWriteContext& w, const Table& t) { write_table(w, t, keep_rid); }, where);
    } else if (el.name == "txStyles") {
      fixpoint(
          "txStyles", el,
          [](const XmlElement& e, DrawingReadContext& ctx) { return std::optional(read_text_styles(&e, ctx)); },
          [](DrawingWriteContext& w, const TextStyles& s) { write_text_styles(w, s); }, where);
    } else if (el.name == "clrMap") {
      fixpoint(
          "clrMap", el, [](const XmlElement& e, DrawingReadContext&) { return std::optional(read_color_map(&e)); },
          [](DrawingWriteContext& w, const ColorMap& m) { write_color_map(w, m); }, where);
    } else if (el.name == "bg" && el.prefix == "p") {
      // This reader is not wrapped in an optional, as it can come back empty itself; such a
      // background is skipped.
      fixpoint(
          "bg", el, [](const XmlElement& e, DrawingReadContext& ctx) { return read_background_props(e, ctx); },
          [](DrawingWriteContext& w, const Background& b) { write_background(w, b); }, where);
    }
  }
};

// The stream closes at the end of the statement, so the file is complete before xmllint opens it.
void write_file(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

TEST(CorpusTextAndTables, EveryPieceReadsAndWritesAFixpoint) {
  ASSERT_FALSE(packages().empty());
  fs::path dir = fs::temp_directory_path() / ("dravo-corpus-tables-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<fs::path> to_validate;
  std::map<std::string, int> seen;
  for (const auto& [file, pkg] : packages()) {
    // Made anew for each package because the default table style belongs to the package; the
    // counts are added to the totals at the end of the loop.
    Pieces pieces;
    pieces.default_style = default_style_of(pkg);
    for (const auto& part : pkg.parts) {
      // Lets through both the "+xml" types and plain "application/xml", and passes over images and
      // other binary parts.
      if (!part.content_type.ends_with("xml")) continue;
      auto root = ooxml::xml_parse_document(part.data, part.name.str());
      if (!root) continue;
      // Part names begin with a slash, so the two join into one path, such as
      // tbl-cell.pptx/ppt/slides/slide2.xml.
      std::string where = file + part.name.str();
      if (root->name == "tblStyleLst") {
        pieces.fixpoint(
            "tblStyleLst", *root,
            [](const XmlElement& e, DrawingReadContext& ctx) { return std::optional(read_table_styles(e, ctx)); },
            [](DrawingWriteContext& w, const std::vector<TableStyleDef>& styles) {
              // The writer takes pointers, which point into the vector given to this callback and
              // are used only during the call.
              std::vector<const TableStyleDef*> list;
              for (const auto& s : styles) list.push_back(&s);
              write_table_style_list(w, list);
            },
            where);
        // Read once more because fixpoint keeps only the text of tables. This list is written as a
        // whole part, with the XML declaration in front, and goes to the schema check.
        DrawingReadContext ctx{pieces.sink};
        auto styles = read_table_styles(*root, ctx);
        std::vector<const TableStyleDef*> list;
        for (const auto& s : styles) list.push_back(&s);
        fs::path f = dir / ("styles" + std::to_string(to_validate.size()) + ".xml");
        write_file(f, std::string(ooxml::kXmlDeclaration) +
                          written([&](DrawingWriteContext& w) { write_table_style_list(w, list); }));
        to_validate.push_back(f);
      }
      testing::walk_elements(*root, [&](const XmlElement& el) { pieces.element(el, where); });
    }
    for (const std::string& t : pieces.tables) {
      // Style and table files share one counter, the length of the list, so no two files get the
      // same number.
      fs::path f = dir / ("tbl" + std::to_string(to_validate.size()) + ".xml");
      write_file(f, "<a:tbl xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"" +
                        t.substr(6));
      // The first six characters of a written table, the opening bracket and a:tbl, are cut off
      // and put back with the namespace declarations, which a file standing alone needs. What
      // follows them in the start tag is kept.
      to_validate.push_back(f);
    }
    for (const auto& [k, n] : pieces.seen) seen[k] += n;
  }
  // The corpus holds every kind of piece.
  for (const char* kind : {"txBody", "tbl", "tblStyleLst", "txStyles", "clrMap", "bg"}) EXPECT_GT(seen[kind], 0) << kind;
  ASSERT_FALSE(to_validate.empty());
  std::string cmd = "xmllint --noout --schema '" + (kShared / "ooxml-schemas" / "dml-main.xsd").string() + "'";
  // All files go to a single xmllint run, whose exit code is nonzero as soon as one of them is
  // invalid.
  for (const auto& f : to_validate) cmd += " '" + f.string() + "'";
  auto [status, out] = dravo::testing::run_command(cmd + " 2>&1");
  EXPECT_EQ(status, 0) << out;
  fs::remove_all(dir);
}

TEST(CorpusTextAndTables, MergedCellsOfTblCell) {
  const ooxml::Package* pkg = nullptr;
  // The pointer stays valid after the loop, as it points into the static list. If the file is
  // missing from the corpus, the assertion below fails the test.
  for (const auto& p : packages())
    if (p.file == "tbl-cell.pptx") pkg = &p.pkg;
  ASSERT_TRUE(pkg);
  std::vector<std::vector<std::string>> maps;
  for (const char* name : {"/ppt/slides/slide2.xml", "/ppt/slides/slide3.xml"}) {
    auto part = ooxml::package_get_part(*pkg, name);
    ASSERT_TRUE(part) << name;
    auto root = ooxml::xml_parse_document(part->data, name);
    ASSERT_TRUE(root);
    testing::walk_elements(*root, [&](const XmlElement& el) {
      if (el.name != "tbl") return;
      WarningSink sink;
      DrawingReadContext ctx{sink};
      // The maps are collected in slide order and, within a slide, in the order the tables are
      // met, and the expected list follows the same order.
      auto t = read_table(el, default_style_of(*pkg), ctx);
      ASSERT_TRUE(t);
      // Merged cells in this file are well formed, so reading them must not give a single warning.
      EXPECT_TRUE(sink.warnings.empty());
      maps.push_back(testing::merge_map(*t));
    });
  }
  // One string per table row. A cell that spans others shows rows x columns, a dash marks a cell
  // it covers and a dot an unmerged one. So "2x3 - - . ." over "- - - . ." is one cell across two
  // rows and three columns, with five covered cells. The last table has no merges.
  EXPECT_EQ(maps, (std::vector<std::vector<std::string>>{
                      {"2x2 - .", "- - .", ". . ."},
                      {"2x3 - - . .", "- - - . .", ". . . . .", ". . . . ."},
                      {". . .", ". . .", ". . ."},
                  }));
}

}  // namespace
}  // namespace dravo::pptx
