#include "pptx/table/table_xml.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ooxml/xml/values.hpp"
#include "model/patch/text_upkeep.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/table/cell_style.hpp"
#include "model/table/empty_cell.hpp"
#include "model/table/table_check.hpp"
#include "model/table/table_ops.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;
using ooxml::xml_child_elements;
using Attrs = std::vector<std::pair<std::string, std::string>>;

constexpr Insets kDefaultMargins{91440, 45720, 91440, 45720};

void warn(DrawingReadContext& ctx, std::string_view code) { warnings_push(ctx.sink, NewWarning(code)); }

bool flag(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  auto b = v ? ooxml::xml_parse_bool(*v) : std::nullopt;
  return b && *b;
}

std::optional<std::int64_t> i64_attr(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_i64(*v) : std::nullopt;
}

std::int64_t positive_or_zero(const XmlElement& el, std::string_view name) {
  auto v = i64_attr(el, name);
  return v && *v > 0 ? *v : 0;
}

std::uint32_t span(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  auto n = v ? ooxml::xml_parse_u32(*v) : std::nullopt;
  return n && *n > 0 ? *n : 1;
}

BodyProps cell_start_props() { return BodyProps{}; }

struct ReadCell {
  TableCell cell;
  bool continuation = false;
};

ReadCell read_cell(const XmlElement& tc, DrawingReadContext& ctx) {
  ReadCell out{empty_table_cell(), false};
  TableCell& cell = out.cell;
  if (const XmlElement* tx = xml_child(tc, "txBody")) {
    cell.text.paragraphs = read_text_body(*tx, cell_start_props(), ctx).paragraphs;
  } else {
    cell.text.paragraphs.clear();
  }
  ensure_one_paragraph(cell.text.paragraphs);

  BodyProps props = cell_start_props();
  props.insets = kDefaultMargins;
  if (const XmlElement* pr = xml_child(tc, "tcPr")) {
    props.insets.left = i64_attr(*pr, "marL").value_or(kDefaultMargins.left);
    props.insets.right = i64_attr(*pr, "marR").value_or(kDefaultMargins.right);
    props.insets.top = i64_attr(*pr, "marT").value_or(kDefaultMargins.top);
    props.insets.bottom = i64_attr(*pr, "marB").value_or(kDefaultMargins.bottom);
    if (auto a = xml_attr(*pr, "anchor")) {
      if (*a == "ctr") props.anchor = TextAnchor::middle;
      else if (*a == "b") props.anchor = TextAnchor::bottom;
      else if (*a == "just" || *a == "dist") warn(ctx, "pptx.table.justifiedAlign");
    }
    if (auto v = xml_attr(*pr, "vert")) {
      if (*v == "horz") props.vert = TextVert::horizontal;
      else if (*v == "vert" || *v == "eaVert") props.vert = TextVert::rotate90;
      else if (*v == "vert270" || *v == "mongolianVert") props.vert = TextVert::rotate270;
      else if (*v == "wordArtVert" || *v == "wordArtVertRtl") props.vert = TextVert::stacked;
      else warnings_push(ctx.sink, NewWarning("pptx.table.cellDirection").with_param("value", *v));
    }
    const std::pair<std::string_view, std::optional<Line> CellBorders::*> sides[] = {
        {"lnL", &CellBorders::left},       {"lnR", &CellBorders::right},     {"lnT", &CellBorders::top},
        {"lnB", &CellBorders::bottom},     {"lnTlToBr", &CellBorders::diag_down}, {"lnBlToTr", &CellBorders::diag_up},
    };
    for (const auto& [name, member] : sides)
      if (const XmlElement* ln = xml_child(*pr, name)) cell.borders.*member = read_line(ln, std::nullopt, ctx);
    if (xml_child(*pr, "cell3D")) warn(ctx, "pptx.table.threeD");
    cell.fill = read_fill(*pr, ctx);
  }
  cell.text.props = props;
  cell.row_span = span(tc, "rowSpan");
  cell.col_span = span(tc, "gridSpan");
  out.continuation = flag(tc, "hMerge") || flag(tc, "vMerge");
  return out;
}

// Regions from the anchors' spans; a conflict or a table the check refuses
// splits every region.
void resolve_merges(Table& table, const std::vector<std::vector<bool>>& continuation, DrawingReadContext& ctx) {
  const std::size_t rows = table.cells.size();
  const std::size_t cols = table.cols.size();
  std::vector<std::vector<bool>> taken(rows, std::vector<bool>(cols, false));
  // A conflict splits every region, so the visit stops at the first one:
  // until then each position scanned becomes taken, which bounds the work
  // by the grid's size.
  bool conflict = false;
  for (std::size_t r = 0; r < rows && !conflict; ++r) {
    for (std::size_t c = 0; c < cols && !conflict; ++c) {
      TableCell& cell = table.cells[r][c];
      if (taken[r][c] || continuation[r][c] || (cell.row_span == 1 && cell.col_span == 1)) continue;
      std::size_t n = std::min<std::size_t>(cell.row_span, rows - r);
      std::size_t m = std::min<std::size_t>(cell.col_span, cols - c);
      bool clash = false;
      for (std::size_t i = r; i < r + n && !clash; ++i)
        for (std::size_t j = c; j < c + m; ++j)
          if (taken[i][j]) clash = true;
      if (clash) {
        conflict = true;
        break;
      }
      for (std::size_t i = r; i < r + n; ++i)
        for (std::size_t j = c; j < c + m; ++j) {
          taken[i][j] = true;
          if (i == r && j == c) continue;
          TableCell& covered = table.cells[i][j];
          covered.covered = true;
          covered.row_span = covered.col_span = 1;  // a covered cell's own spans mean nothing
        }
      cell.row_span = static_cast<std::uint32_t>(n);
      cell.col_span = static_cast<std::uint32_t>(m);
    }
  }
  // A cell outside every region (a continuation without an anchor among
  // them) is an ordinary cell.
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      if (!taken[r][c]) table.cells[r][c].row_span = table.cells[r][c].col_span = 1;
  if (conflict || !check_table(table)) {
    warn(ctx, "pptx.table.mergesSplit");
    for (auto& row : table.cells)
      for (TableCell& cell : row) {
        cell.row_span = 1;
        cell.col_span = 1;
        cell.covered = false;
      }
  }
}

// Cells under the default style lose the fill and borders that merely
// repeat the style's.
void drop_style_repeats(Table& table) {
  if (table.style_id != kDefaultTableStyleId) return;
  for (std::size_t r = 0; r < table.cells.size(); ++r)
    for (std::size_t c = 0; c < table.cells[r].size(); ++c) {
      CellStyle style = builtin_cell_style(table, r, c);
      TableCell& cell = table.cells[r][c];
      if (cell.fill && style.fill && *cell.fill == *style.fill) cell.fill.reset();
      for (auto member : {&CellBorders::left, &CellBorders::right, &CellBorders::top, &CellBorders::bottom}) {
        auto& mine = cell.borders.*member;
        const auto& theirs = style.borders.*member;
        if (mine && theirs && *mine == *theirs) mine.reset();
      }
    }
}

}  // namespace

std::optional<Table> read_table(const XmlElement& tbl, const std::optional<std::string>& default_style_id,
                                DrawingReadContext& ctx) {
  Table table;
  std::optional<std::string> style_text;
  if (const XmlElement* pr = xml_child(tbl, "tblPr")) {
    table.look.first_row = flag(*pr, "firstRow");
    table.look.first_col = flag(*pr, "firstCol");
    table.look.last_row = flag(*pr, "lastRow");
    table.look.last_col = flag(*pr, "lastCol");
    table.look.band_rows = flag(*pr, "bandRow");
    table.look.band_cols = flag(*pr, "bandCol");
    if (flag(*pr, "rtl")) warn(ctx, "pptx.table.rtl");
    if (const XmlElement* id = xml_child(*pr, "tableStyleId")) {
      style_text = std::string(ooxml::xml_trim_white_space(ooxml::xml_text(*id)));
    } else {
      if (xml_child(*pr, "tableStyle")) warn(ctx, "pptx.table.inlineStyle");
      style_text = default_style_id;
    }
    if (xml_child(*pr, "solidFill") || xml_child(*pr, "gradFill") || xml_child(*pr, "pattFill") ||
        xml_child(*pr, "blipFill"))
      warn(ctx, "pptx.table.background");
  } else {
    style_text = default_style_id;
  }
  if (style_text && !style_text->empty() && *style_text != kNoTableStyleId) table.style_id = std::move(style_text);

  if (const XmlElement* grid = xml_child(tbl, "tblGrid"))
    for (const XmlElement& col : xml_child_elements(*grid))
      if (col.name == "gridCol") table.cols.push_back(ColSpec{positive_or_zero(col, "w")});

  std::vector<const XmlElement*> rows;
  for (const XmlElement& tr : xml_child_elements(tbl))
    if (tr.name == "tr") rows.push_back(&tr);
  if (table.cols.empty() || rows.empty()) {
    warn(ctx, "pptx.table.empty");
    return std::nullopt;
  }
  const std::size_t grid_positions = table.cols.size() * rows.size();  // both below the input's size

  // Positions the file leaves out are filled with empty cells, so a table
  // of many rows and many columns costs far more than its bytes; beyond
  // kMaxTablePositions grid positions the surplus rows and columns go.
  if (table.cols.size() > kMaxTablePositions) table.cols.resize(kMaxTablePositions);
  if (rows.size() > kMaxTablePositions / table.cols.size()) rows.resize(kMaxTablePositions / table.cols.size());
  bool cut = table.cols.size() * rows.size() < grid_positions;
  if (cut) warn(ctx, "pptx.table.beyondGrid");

  std::vector<std::vector<bool>> continuation;
  for (const XmlElement* tr : rows) {
    table.rows.push_back(RowSpec{positive_or_zero(*tr, "h")});
    std::vector<const XmlElement*> tcs;
    for (const XmlElement& tc : xml_child_elements(*tr))
      if (tc.name == "tc") tcs.push_back(&tc);
    if (tcs.size() > table.cols.size() && !cut) warn(ctx, "pptx.table.beyondGrid");
    std::vector<TableCell> cells;
    std::vector<bool> cont;
    for (std::size_t c = 0; c < table.cols.size(); ++c) {
      if (c < tcs.size()) {
        ReadCell rc = read_cell(*tcs[c], ctx);
        cells.push_back(std::move(rc.cell));
        cont.push_back(rc.continuation);
      } else {
        cells.push_back(empty_table_cell());
        cont.push_back(false);
      }
    }
    table.cells.push_back(std::move(cells));
    continuation.push_back(std::move(cont));
  }
  resolve_merges(table, continuation, ctx);
  drop_style_repeats(table);
  return table;
}

void write_table(DrawingWriteContext& ctx, const Table& table, const LinkResolver& links) {
  auto& w = ctx.xml;
  ooxml::xml_write_start(w, "a:tbl");
  Attrs look;
  const std::pair<const char*, bool> flags[] = {
      {"firstRow", table.look.first_row}, {"firstCol", table.look.first_col}, {"lastRow", table.look.last_row},
      {"lastCol", table.look.last_col},   {"bandRow", table.look.band_rows},  {"bandCol", table.look.band_cols},
  };
  for (const auto& [name, on] : flags)
    if (on) look.emplace_back(name, "1");
  ooxml::xml_write_start(w, "a:tblPr", look);
  ooxml::xml_write_text_element(w, "a:tableStyleId", {}, table.style_id ? *table.style_id : kNoTableStyleId);
  ooxml::xml_write_end(w, "a:tblPr");

  ooxml::xml_write_start(w, "a:tblGrid");
  for (const ColSpec& col : table.cols)
    ooxml::xml_write_empty(w, "a:gridCol", {{"w", format_i64(std::max<std::int64_t>(col.width, 0))}});
  ooxml::xml_write_end(w, "a:tblGrid");

  static const TableCell kBlank = empty_table_cell();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    ooxml::xml_write_start(w, "a:tr", {{"h", format_i64(std::max<std::int64_t>(table.rows[r].height, 0))}});
    for (std::size_t c = 0; c < table.cols.size(); ++c) {
      const TableCell& cell = r < table.cells.size() && c < table.cells[r].size() ? table.cells[r][c] : kBlank;
      Attrs attrs;
      if (cell.covered) {
        auto [ar, ac] = merge_anchor(table, r, c);
        bool same_row = ar == r && ac != c;
        bool same_col = ac == c && ar != r;
        if (!same_col) attrs.emplace_back("hMerge", "1");
        if (!same_row) attrs.emplace_back("vMerge", "1");
      } else {
        if (cell.row_span >= 2) attrs.emplace_back("rowSpan", format_i64(cell.row_span));
        if (cell.col_span >= 2) attrs.emplace_back("gridSpan", format_i64(cell.col_span));
      }
      ooxml::xml_write_start(w, "a:tc", attrs);
      ooxml::xml_write_start(w, "a:txBody");
      ooxml::xml_write_empty(w, "a:bodyPr");
      ooxml::xml_write_empty(w, "a:lstStyle");
      for (const TextParagraph& p : cell.text.paragraphs) write_paragraph(ctx, p, links);
      if (cell.text.paragraphs.empty()) ooxml::xml_write_empty(w, "a:p");
      ooxml::xml_write_end(w, "a:txBody");

      const BodyProps& bp = cell.text.props;
      Attrs pr;
      if (bp.insets.left != kDefaultMargins.left) pr.emplace_back("marL", format_i64(bp.insets.left));
      if (bp.insets.right != kDefaultMargins.right) pr.emplace_back("marR", format_i64(bp.insets.right));
      if (bp.insets.top != kDefaultMargins.top) pr.emplace_back("marT", format_i64(bp.insets.top));
      if (bp.insets.bottom != kDefaultMargins.bottom) pr.emplace_back("marB", format_i64(bp.insets.bottom));
      switch (bp.vert) {
        case TextVert::rotate90: pr.emplace_back("vert", "vert"); break;
        case TextVert::rotate270: pr.emplace_back("vert", "vert270"); break;
        case TextVert::stacked: pr.emplace_back("vert", "wordArtVert"); break;
        case TextVert::horizontal: break;
      }
      if (bp.anchor == TextAnchor::middle) pr.emplace_back("anchor", "ctr");
      else if (bp.anchor == TextAnchor::bottom) pr.emplace_back("anchor", "b");
      ooxml::xml_write_start(w, "a:tcPr", pr);
      const std::pair<const char*, const std::optional<Line>*> sides[] = {
          {"a:lnL", &cell.borders.left},           {"a:lnR", &cell.borders.right},
          {"a:lnT", &cell.borders.top},            {"a:lnB", &cell.borders.bottom},
          {"a:lnTlToBr", &cell.borders.diag_down}, {"a:lnBlToTr", &cell.borders.diag_up},
      };
      for (const auto& [name, line] : sides)
        if (*line) write_line(ctx, name, **line);
      if (cell.fill) write_fill(ctx, *cell.fill);
      ooxml::xml_write_end(w, "a:tcPr");
      ooxml::xml_write_end(w, "a:tc");
    }
    ooxml::xml_write_end(w, "a:tr");
  }
  ooxml::xml_write_end(w, "a:tbl");
}

}  // namespace dravo::pptx
