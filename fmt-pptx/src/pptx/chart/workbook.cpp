#include "pptx/chart/workbook.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/try.hpp"
#include "model/chart/chart_defaults.hpp"
#include "ooxml/chart/number_text.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/write_package.hpp"
#include "ooxml/xml/values.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/chart/sheet_cells.hpp"
#include "zip/format.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlWriter;

constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kWorksheetRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr std::string_view kStylesRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr std::string_view kWorkbookPart = "/xl/workbook.xml";
constexpr std::string_view kSheetPart = "/xl/worksheets/sheet1.xml";
constexpr std::string_view kStylesPart = "/xl/styles.xml";
constexpr std::string_view kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kSheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr std::string_view kStylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// One cell of the grid: a number (its text by the chart number rule) or an
// inline string.
struct Cell {
  std::size_t column = 0;
  bool number = false;
  std::string text;
};

Bytes sheet_xml(const ChartData& data) {
  std::size_t n = data.categories.size();
  for (const ChartSeriesData& s : data.series) n = std::max(n, s.values.size());
  std::vector<std::vector<Cell>> rows(n + 1);
  for (std::size_t i = 0; i < data.categories.size(); ++i) {
    const std::string& c = data.categories[i];
    if (auto v = sheet_number(c))
      rows[i + 1].push_back(Cell{0, true, ooxml::chart_number_text(*v)});
    else
      rows[i + 1].push_back(Cell{0, false, c});
  }
  for (std::size_t j = 0; j < data.series.size(); ++j) {
    const ChartSeriesData& s = data.series[j];
    rows[0].push_back(Cell{j + 1, false, s.name});
    for (std::size_t k = 0; k < s.values.size(); ++k)
      if (const auto& v = s.values[k]; v && std::isfinite(*v))
        rows[k + 1].push_back(Cell{j + 1, true, ooxml::chart_number_text(*v)});
  }
  XmlWriter w = ooxml::xml_writer_new();
  ooxml::xml_write_start(w, "worksheet", {{"xmlns", kMainNs}});
  ooxml::xml_write_start(w, "sheetData");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<Cell>& cells = rows[r];
    if (cells.empty()) continue;
    std::ranges::stable_sort(cells, {}, &Cell::column);
    const std::string row_number = std::to_string(r + 1);
    ooxml::xml_write_start(w, "row", {{"r", row_number}});
    for (const Cell& c : cells) {
      const std::string ref = sheet_column_letters(c.column) + row_number;
      if (c.number) {
        ooxml::xml_write_start(w, "c", {{"r", ref}});
        ooxml::xml_write_text_element(w, "v", {}, c.text);
      } else {
        ooxml::xml_write_start(w, "c", {{"r", ref}, {"t", "inlineStr"}});
        ooxml::xml_write_start(w, "is");
        ooxml::xml_write_text_element(w, "t", {{"xml:space", "preserve"}}, c.text);
        ooxml::xml_write_end(w, "is");
      }
      ooxml::xml_write_end(w, "c");
    }
    ooxml::xml_write_end(w, "row");
  }
  ooxml::xml_write_end(w, "sheetData");
  ooxml::xml_write_end(w, "worksheet");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

Bytes workbook_xml() {
  XmlWriter w = ooxml::xml_writer_new();
  ooxml::xml_write_start(w, "workbook", {{"xmlns", kMainNs}, {"xmlns:r", kRelNs}});
  ooxml::xml_write_start(w, "sheets");
  ooxml::xml_write_empty(w, "sheet", {{"name", "Sheet1"}, {"sheetId", "1"}, {"r:id", "rId1"}});
  ooxml::xml_write_end(w, "sheets");
  ooxml::xml_write_end(w, "workbook");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

Bytes styles_xml() {
  XmlWriter w = ooxml::xml_writer_new();
  ooxml::xml_write_start(w, "styleSheet", {{"xmlns", kMainNs}});
  ooxml::xml_write_start(w, "fonts", {{"count", "1"}});
  ooxml::xml_write_start(w, "font");
  ooxml::xml_write_empty(w, "sz", {{"val", "11"}});
  ooxml::xml_write_empty(w, "name", {{"val", "Calibri"}});
  ooxml::xml_write_end(w, "font");
  ooxml::xml_write_end(w, "fonts");
  ooxml::xml_write_start(w, "fills", {{"count", "2"}});
  for (std::string_view pattern : {"none", "gray125"}) {
    ooxml::xml_write_start(w, "fill");
    ooxml::xml_write_empty(w, "patternFill", {{"patternType", pattern}});
    ooxml::xml_write_end(w, "fill");
  }
  ooxml::xml_write_end(w, "fills");
  ooxml::xml_write_start(w, "borders", {{"count", "1"}});
  ooxml::xml_write_empty(w, "border");
  ooxml::xml_write_end(w, "borders");
  ooxml::xml_write_start(w, "cellStyleXfs", {{"count", "1"}});
  ooxml::xml_write_empty(w, "xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
  ooxml::xml_write_end(w, "cellStyleXfs");
  ooxml::xml_write_start(w, "cellXfs", {{"count", "1"}});
  ooxml::xml_write_empty(w, "xf",
                         {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}, {"xfId", "0"}});
  ooxml::xml_write_end(w, "cellXfs");
  ooxml::xml_write_end(w, "styleSheet");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

std::expected<ooxml::Package, ooxml::PackageError> workbook_package(const ChartData& data) {
  ooxml::Package pkg;
  for (auto [name, type, bytes] : {std::tuple{kWorkbookPart, kWorkbookType, workbook_xml()},
                                   std::tuple{kSheetPart, kSheetType, sheet_xml(data)},
                                   std::tuple{kStylesPart, kStylesType, styles_xml()}}) {
    auto part = TRY(ooxml::part_name_from_str(name));
    ooxml::package_put_part(pkg, std::move(part), type, std::move(bytes));
  }
  ooxml::Relationships workbook_rels;
  ooxml::push_relationship(workbook_rels, kWorksheetRel, "worksheets/sheet1.xml", ooxml::TargetMode::Internal);
  ooxml::push_relationship(workbook_rels, kStylesRel, "styles.xml", ooxml::TargetMode::Internal);
  ooxml::package_rels_for_part_mut(pkg, kWorkbookPart, std::move(workbook_rels));
  ooxml::push_relationship(ooxml::package_root_rels_mut(pkg), ooxml::kOfficeDocumentRelType, "xl/workbook.xml",
                           ooxml::TargetMode::Internal);
  return pkg;
}

std::uint32_t le(ByteView b, std::size_t at, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | b[at + i];
  return v;
}

// Whether `stored` can be the archive of `pkg` at all, judged from its end
// alone: the package writer ends every archive with an end record, without
// a comment, counting one entry per part, per relationship list and for the
// content-type table. Workbooks written by other programs fail this at once,
// which spares deflating ours just to find the bytes differ.
bool could_be_archive_of(const ooxml::Package& pkg, ByteView stored) {
  using namespace zip::format;
  if (stored.size() < kEndSize) return false;
  const std::size_t end = stored.size() - kEndSize;
  const std::size_t entries = 1 + (pkg.root_rels ? 1 : 0) + pkg.parts.size() + pkg.part_rels.size();
  return le(stored, end, 4) == kEndSig && le(stored, end + 8, 2) == entries && le(stored, end + 10, 2) == entries &&
         le(stored, end + 20, 2) == 0;
}

}  // namespace

std::expected<Bytes, ooxml::PackageError> write_chart_workbook(const ChartData& data) {
  auto pkg = TRY(workbook_package(data));
  return ooxml::write_package(pkg);
}

bool chart_workbook_differs(const ChartData& data, ByteView embedded) {
  auto pkg = workbook_package(data);
  if (!pkg || !could_be_archive_of(*pkg, embedded)) return true;
  auto ours = ooxml::write_package(*pkg);
  return !ours || !std::ranges::equal(*ours, embedded);
}

}  // namespace dravo::pptx
