// The embedded chart workbook: the sheet's cells and their types, the fixed
// workbook and styles parts, the package's entry order, identical bytes for
// identical data, and what outside readers (unzip, openpyxl) make of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/testing/run_command.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/chart/workbook.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

// A nullopt in values stands for a gap, a point without a number. The last member stays empty in
// all of these tests, so nothing here depends on it.
ChartSeriesData series(std::string name, std::vector<std::optional<double>> values) {
  return ChartSeriesData{std::move(name), std::move(values), std::nullopt};
}

// The failure is recorded with the package layer's message, but a value still has to be returned.
// Empty bytes let the caller run on to its own checks instead of dereferencing an error.
Bytes build(const ChartData& data) {
  auto bytes = write_chart_workbook(data);
  EXPECT_TRUE(bytes) << (bytes ? "" : ooxml::package_error_message(bytes.error()));
  return bytes ? std::move(*bytes) : Bytes{};
}

// Returns its own copy of the text, because the package it is read from lives only until this
// function returns. A missing part records a failure with the part's name and reads as an empty
// string.
std::string part_text(const Bytes& package, std::string_view name) {
  auto pkg = ooxml::read_package(package);
  EXPECT_TRUE(pkg);
  if (!pkg) return "";
  auto part = ooxml::package_get_part(*pkg, name);
  EXPECT_TRUE(part) << name;
  return part ? std::string(as_text(part->data)) : "";
}

// The sheet's sheetData element.
std::string sheet_data(const ChartData& data) {
  const std::string sheet = part_text(build(data), "/xl/worksheets/sheet1.xml");
  const auto from = sheet.find("<sheetData");
  const auto to = sheet.find("</worksheet>");
  // The cut ends before the worksheet's end tag, so it still holds the end tag of sheetData. If
  // either mark is missing, the whole sheet is returned and shows up in the failed comparison.
  return from == std::string::npos || to == std::string::npos ? sheet : sheet.substr(from, to - from);
}

// The text goes in as it stands, so a caller passes it already escaped: the markup test below
// looks for a\&lt;b\&gt; rather than for the raw name.
std::string str_cell(std::string_view ref, std::string_view text) {
  return "<c r=\"" + std::string(ref) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + std::string(text) +
         "</t></is></c>";
}
// A number cell carries no t attribute. The value is a string, not a double, so that a test fixes
// the exact spelling of the number, such as 1000 for 1e3.
std::string num_cell(std::string_view ref, std::string_view v) {
  return "<c r=\"" + std::string(ref) + "\"><v>" + std::string(v) + "</v></c>";
}

TEST(ChartWorkbook, EmptyDataGivesAnEmptySheet) {
  const Bytes bytes = build(ChartData{});
  EXPECT_EQ(part_text(bytes, "/xl/worksheets/sheet1.xml"),
            std::string(ooxml::kXmlDeclaration) +
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                "</sheetData></worksheet>");
  EXPECT_EQ(part_text(bytes, "/xl/workbook.xml"),
            std::string(ooxml::kXmlDeclaration) +
                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  EXPECT_EQ(part_text(bytes, "/xl/styles.xml"),
            std::string(ooxml::kXmlDeclaration) +
                "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill>"
                "<patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border/></borders>"
                "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                "</cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                "xfId=\"0\"/></cellXfs></styleSheet>");
  auto pkg = ooxml::read_package(bytes);
  ASSERT_TRUE(pkg);
  // The main part is found through the package's own relationships, not by a fixed path, so this
  // also checks the root relationships.
  EXPECT_EQ(ooxml::package_main_document_part(*pkg)->view(), "/xl/workbook.xml");
  const ooxml::Relationships* rels = ooxml::package_part_rels(*pkg, "/xl/workbook.xml");
  ASSERT_NE(rels, nullptr);
  // Asserts rather than expects, since the next lines index both entries.
  ASSERT_EQ(rels->size(), 2u);
  EXPECT_EQ((*rels)[0].id, "rId1");
  EXPECT_EQ((*rels)[0].target, "worksheets/sheet1.xml");
  EXPECT_EQ((*rels)[1].id, "rId2");
  EXPECT_EQ((*rels)[1].type, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
}

TEST(ChartWorkbook, CategoriesAreNumbersWhenTheyReadAsNumbers) {
  // Category i (from 0) lands in row i + 2, so the eight categories fill A2 to A9. Spaces around a
  // number and leading zeros are lost (" 1 " gives 1, "007" gives 7), while "inf" and "NaN" stay
  // text. An empty category is still written, as an empty string cell. With no series there is no
  // row 1.
  const ChartData data{{" 1 ", "2", "x", "inf", "NaN", "", "007", "1e3"}, {}};
  EXPECT_EQ(sheet_data(data), "<sheetData><row r=\"2\">" + num_cell("A2", "1") + "</row><row r=\"3\">" +
                                  num_cell("A3", "2") + "</row><row r=\"4\">" + str_cell("A4", "x") +
                                  "</row><row r=\"5\">" + str_cell("A5", "inf") + "</row><row r=\"6\">" +
                                  str_cell("A6", "NaN") + "</row><row r=\"7\">" + str_cell("A7", "") +
                                  "</row><row r=\"8\">" + num_cell("A8", "7") + "</row><row r=\"9\">" +
                                  num_cell("A9", "1000") + "</row></sheetData>");
}

TEST(ChartWorkbook, ValuesInTheirColumnsAndGapsLeftOut) {
  // The first series sits in column B and the second in C. The nullopt leaves B3 out altogether,
  // yet the unnamed series still gets its header cell C1. Negative zero is written as 0, and 1e15
  // in full digits without an exponent.
  const ChartData data{{"a", "b", "c"}, {series("S1", {1, std::nullopt, 3}), series("", {0.1, -0.0, 1e15})}};
  EXPECT_EQ(sheet_data(data), "<sheetData><row r=\"1\">" + str_cell("B1", "S1") + str_cell("C1", "") +
                                  "</row><row r=\"2\">" + str_cell("A2", "a") + num_cell("B2", "1") +
                                  num_cell("C2", "0.1") + "</row><row r=\"3\">" + str_cell("A3", "b") +
                                  num_cell("C3", "0") + "</row><row r=\"4\">" + str_cell("A4", "c") +
                                  num_cell("B4", "3") + num_cell("C4", "1000000000000000") +
                                  "</row></sheetData>");
  // Rows below the categories still count, and a row without cells is left out.
  const ChartData longer{{}, {series("S", {std::nullopt, 5})}};
  // Value index 1 goes to row 3. Row 2 would hold only the gap, so no row element appears for it,
  // and the row number on the next one keeps the 5 in its place.
  EXPECT_EQ(sheet_data(longer), "<sheetData><row r=\"1\">" + str_cell("B1", "S") + "</row><row r=\"3\">" +
                                    num_cell("B3", "5") + "</row></sheetData>");
  // Characters XML cannot carry are dropped, markup is escaped.
  EXPECT_NE(sheet_data(ChartData{{std::string("a\x01<b>")}, {}}).find(str_cell("A2", "a&lt;b&gt;")),
            std::string::npos);
}

TEST(ChartWorkbook, TheTwentySeventhSeriesSitsInColumnAB) {
  ChartData data{{"c"}, {}};
  // Series i sits in column i + 1, counting A as 1: S25 is column 26 (Z), S26 is 27 (AA) and S27
  // is 28 (AB). This covers the step from one letter to two.
  for (int i = 1; i <= 27; ++i) data.series.push_back(series("S" + std::to_string(i), {i}));
  const std::string cells = sheet_data(data);
  // The row's end tag is part of the searched text, so the match also shows that no cell follows
  // AB1.
  EXPECT_NE(cells.find(str_cell("Z1", "S25") + str_cell("AA1", "S26") + str_cell("AB1", "S27") + "</row>"),
            std::string::npos);
  EXPECT_NE(cells.find(num_cell("AB2", "27") + "</row>"), std::string::npos);
}

// Gives a test a directory of its own for files that outside programs read. The process id in the
// name keeps test processes running at the same time apart, and TearDown removes the directory
// with all it holds.
class ChartWorkbookFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dravo-workbook-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string save(const Bytes& b) {
    const fs::path p = dir_ / "book.xlsx";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a command gets the path. The file name is fixed, so a second save in one test would replace
    // the first.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    return p.string();
  }
  fs::path dir_;
};

// Two hand-written series and S3 to S27 make 27, so the last one reaches column AB. Those 25 have
// one value each and fill only row 2. The categories mix numbers, text, a padded number and one
// with leading zeros.
ChartData sample() {
  ChartData data{{"2020", "Q1", " 7 ", "007"},
                 {series("North", {1.5, std::nullopt, -2, 4}), series("", {10, 20, 30, 40})}};
  for (int i = 3; i <= 27; ++i) data.series.push_back(series("S" + std::to_string(i), {i}));
  return data;
}

TEST_F(ChartWorkbookFile, SameDataSameBytesInTheFixedEntryOrder) {
  const Bytes first = build(sample());
  // Builds from a second, separately made copy of the data, so equality cannot come from shared
  // objects.
  EXPECT_EQ(build(sample()), first);
  const std::string path = save(first);
  // Unpacks each entry in memory and compares its checksum; a damaged entry gives a nonzero exit
  // code.
  auto [rc, report] = testing::run_command("unzip -t '" + path + "' 2>&1");
  EXPECT_EQ(rc, 0) << report;
  // Lists bare names, one per line, in the order of the archive's directory, so the comparison
  // below checks the order as well as the set of entries.
  auto [lrc, listing] = testing::run_command("unzip -Z1 '" + path + "' 2>&1");
  EXPECT_EQ(lrc, 0);
  EXPECT_EQ(listing,
            "[Content_Types].xml\n_rels/.rels\nxl/workbook.xml\nxl/_rels/workbook.xml.rels\n"
            "xl/worksheets/sheet1.xml\nxl/styles.xml\n");
}

TEST_F(ChartWorkbookFile, OpenpyxlReadsTheGrid) {
  const std::string path = save(build(sample()));
  // Printing with repr keeps types visible: a category stored as text would show as '2020' with
  // quotes, and one stored as a number shows as 2020. Five rows cover the header and the four
  // categories.
  const std::string script =
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "ws = wb['Sheet1']\n"
      "print(wb.sheetnames)\n"
      "for row in ws.iter_rows(min_row=1, max_row=5, max_col=3, values_only=True): print(repr(row))\n"
      "print(repr(ws['AB1'].value), repr(ws['AB2'].value), repr(ws['AC1'].value))\n";
  std::ofstream(dir_ / "read.py") << script;
  // The system interpreter, which the Debian package serves.
  // (openpyxl warns of the missing cell styles, which the workbook never has.)
  auto [rc, out] = testing::run_command("/usr/bin/python3 -W ignore::UserWarning '" + (dir_ / "read.py").string() +
                                        "' '" + path + "' 2>&1");
  ASSERT_EQ(rc, 0) << out;
  // A1 is never written and reads as None, as does the gap in North's second value, while the
  // unnamed series reads as an empty string. Both " 7 " and "007" arrive as the number 7. AC1 is
  // None because AB is the last column.
  EXPECT_EQ(out,
            "['Sheet1']\n"
            "(None, 'North', '')\n"
            "(2020, 1.5, 10)\n"
            "('Q1', None, 20)\n"
            "(7, -2, 30)\n"
            "(7, 4, 40)\n"
            "'S27' 27 None\n");
}

}  // namespace
}  // namespace dravo::pptx
