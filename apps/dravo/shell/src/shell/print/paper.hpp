#pragma once
// The sheet a page is printed on, the PDF file name rule, and the failures
// of the PDF steps shared by the desktop's export and the mobile commands.

#include <expected>
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace dravo::shell {

struct Paper {
  double width_mm = 0;
  double height_mm = 0;
  bool landscape = false;
  friend bool operator==(const Paper&, const Paper&) = default;
};

// Portrait A4.
inline constexpr Paper kA4Portrait{210, 297, false};

// An object with "widthMm" and "heightMm" (any number) and an optional
// boolean "landscape", other keys skipped; or an array of two or three
// elements in that order. Anything else is the reader's error text.
std::expected<Paper, std::string> read_paper(const json::JsonValue& value);
std::string write_paper_json(const Paper& paper);

struct PdfError {
  enum class Kind { framework, not_supported, invalid_paper };
  Kind kind = Kind::not_supported;
  std::string detail;
  std::string text() const;
  friend bool operator==(const PdfError&, const PdfError&) = default;
};

// Both sides finite, above 1 mm and at most 5000 mm; else InvalidPaper
// naming the two sides ("invalid paper size 6000 × 297 mm"). The
// orientation is not looked at.
std::expected<Paper, PdfError> check_paper(const Paper& paper);

// A suggested name as the file name of a PDF: trimmed of white space,
// slashes and backslashes as "_", "document" when nothing is left, ".pdf"
// appended unless it ends so in any ASCII letter case.
std::string pdf_file_name(std::string_view suggested);

}  // namespace dravo::shell
