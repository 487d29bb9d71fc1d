/*
 * Table tests for the PDF printing helpers: the file name rule, the paper size check, and reading
 * and writing paper as JSON. Most tests walk a local array of cases and print the failing input,
 * so one bad row does not hide which text caused it. The JSON reading tests go through a shared
 * helper that parses text before handing the tree to the reader.
 */
#include "shell/print/paper.hpp"

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace dravo::shell {
namespace {

// Uses EXPECT because ASSERT needs a void function. A text that fails to parse records a failure
// and still returns an error, so the missing tree is never dereferenced.
std::expected<Paper, std::string> read(std::string_view text) {
  auto tree = json::parse_json(text);
  EXPECT_TRUE(tree.has_value()) << text;
  if (!tree) return std::unexpected(std::string("not JSON"));
  return read_paper(*tree);
}

TEST(PdfFileName, Cases) {
  struct Case {
    const char* given;
    const char* name;
  };
  // Only the very end of the name counts: "a.pdf.txt" gains a second ending, "pdf" has no dot and
  // becomes "pdf.pdf", while ".pdf" already ends correctly and stays.
  const Case cases[] = {
      {" a/b ", "a_b.pdf"},
      {"X.PDF", "X.PDF"},
      {"report.Pdf", "report.Pdf"},
      {"   ", "document.pdf"},
      {"", "document.pdf"},
      {"a.pdf.txt", "a.pdf.txt.pdf"},
      {"a\\b", "a_b.pdf"},
      {"pdf", "pdf.pdf"},
      {".pdf", ".pdf"},
      // Unicode white space at both ends: no-break space, ideographic
      // space, line separator; inner spaces stay.
      {"\u00a0\u3000Deck one\u2028", "Deck one.pdf"},
      {"\t\n\v\f\r\u0085\u1680\u2000\u200a\u2029\u202f\u205f", "document.pdf"},
      // A zero-width space is not white space.
      {"\u200b", "\u200b.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdf_file_name(c.given), c.name) << c.given;
}

TEST(CheckPaper, RangeAndMessage) {
  struct Case {
    Paper paper;
    const char* refusal;  // null: taken
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The lower bound is exclusive and the upper inclusive: 1 is refused and 1.0001 taken, 5000
  // taken and 5000.5 refused. Sides are printed without an exponent, so 1e22 appears as all 23
  // digits.
  const Case cases[] = {
      {{210, 297}, nullptr},
      {{5000, 5000}, nullptr},
      {{1.0001, 2, true}, nullptr},
      {{1, 297}, "invalid paper size 1 \u00d7 297 mm"},
      {{5000.5, 297}, "invalid paper size 5000.5 \u00d7 297 mm"},
      {{210, 0.5}, "invalid paper size 210 \u00d7 0.5 mm"},
      {{6000, 297}, "invalid paper size 6000 \u00d7 297 mm"},
      {{-3, 297}, "invalid paper size -3 \u00d7 297 mm"},
      {{210, inf}, "invalid paper size 210 \u00d7 inf mm"},
      {{1e22, 297}, "invalid paper size 10000000000000000000000 \u00d7 297 mm"},
      {{0.1, 297}, "invalid paper size 0.1 \u00d7 297 mm"},
  };
  for (const auto& c : cases) {
    auto checked = check_paper(c.paper);
    if (!c.refusal) {
      EXPECT_EQ(checked, c.paper) << c.paper.width_mm;
    } else {
      ASSERT_FALSE(checked) << c.refusal;
      EXPECT_EQ(checked.error(), (PdfError{PdfError::Kind::invalid_paper, c.refusal}));
      EXPECT_EQ(checked.error().text(), c.refusal);
    }
  }
  EXPECT_EQ(PdfError{PdfError::Kind::not_supported}.text(), "not supported on this platform");
}

TEST(PaperJson, ReadsObjectsAndArrays) {
  struct Case {
    const char* text;
    Paper paper;
  };
  const Case cases[] = {
      {"[210, 297]", {210, 297, false}},
      {"[297, 210, true]", {297, 210, true}},
      {R"({"widthMm": 210, "heightMm": 297})", {210, 297, false}},
      {R"({"widthMm": 210.5, "heightMm": 297, "landscape": true, "name": "A4"})", {210.5, 297, true}},
      {R"({"heightMm": 1, "widthMm": 2e1})", {20, 1, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.paper) << c.text;
}

TEST(PaperJson, RefusesWithTheReadersTexts) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // With both sides missing, the width is the one reported.
  const Case cases[] = {
      {R"({"widthMm": 210})", "missing field `heightMm`"},
      {R"({"heightMm": 297})", "missing field `widthMm`"},
      {"{}", "missing field `widthMm`"},
      {R"({"widthMm": 1, "widthMm": 2, "heightMm": 3})", "duplicate field `widthMm`"},
      {"[210, 297, false, 1]", "invalid length 4"},
      {"[210]", "invalid length 1, expected struct Paper with 3 elements"},
      {R"({"widthMm": "210", "heightMm": 297})", "invalid type"},
      {R"({"widthMm": 210, "heightMm": 297, "landscape": null})", "invalid type"},
      {"5", "struct Paper"},
  };
  for (const auto& c : cases) {
    auto paper = read(c.text);
    ASSERT_FALSE(paper) << c.text;
    // Looks for a fragment, so the reader may word the rest of its message freely.
    EXPECT_NE(paper.error().find(c.fragment), std::string::npos) << c.text << ": " << paper.error();
  }
}

TEST(PaperJson, WritesItsKeys) {
  // Whole numbers keep a ".0" when written, so 210 becomes 210.0.
  EXPECT_EQ(write_paper_json(kA4Portrait), R"({"widthMm":210.0,"heightMm":297.0,"landscape":false})");
}

}  // namespace
}  // namespace dravo::shell
