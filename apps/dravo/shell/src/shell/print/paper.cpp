#include "shell/print/paper.hpp"

#include <charconv>
#include <cmath>

#include "base/ascii.hpp"
#include "appcommon/connectors/paths.hpp"
#include "json/compile.hpp"
#include "json/declare.hpp"
#include "json/json.hpp"

namespace dravo::shell {

constexpr auto json_declaration(json::For<Paper>) {
  using json::field;
  return json::record<Paper>("Paper", field("widthMm", &Paper::width_mm), field("heightMm", &Paper::height_mm),
                             field("landscape", &Paper::landscape).defaulted());
}

std::expected<Paper, std::string> read_paper(const json::JsonValue& value) {
  auto read = json::read_json_tree<Paper>(value);
  if (!read) return std::unexpected(read.error().text());
  return *read;
}

std::string write_paper_json(const Paper& paper) { return json::to_json(paper); }

std::string PdfError::text() const {
  switch (kind) {
    case Kind::framework: return detail;
    case Kind::not_supported: return "not supported on this platform";
    case Kind::invalid_paper: return detail;
  }
  return detail;
}

namespace {

// The shortest decimal that reads back as the same value, never with an
// exponent ("6000", "0.5").
std::string millimetres(double v) {
  char digits[400];
  auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed).ptr;
  return std::string(digits, end);
}

bool side_ok(double v) { return std::isfinite(v) && v > 1 && v <= 5000; }

}  // namespace

std::expected<Paper, PdfError> check_paper(const Paper& paper) {
  if (side_ok(paper.width_mm) && side_ok(paper.height_mm)) return paper;
  return std::unexpected(PdfError{PdfError::Kind::invalid_paper, "invalid paper size " + millimetres(paper.width_mm) +
                                                                     " \u00d7 " + millimetres(paper.height_mm) + " mm"});
}

std::string pdf_file_name(std::string_view suggested) {
  std::string name(connectors::trim_unicode(suggested));
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  if (name.empty()) name = "document";
  if (name.size() < 4 || !ascii_iequals(std::string_view(name).substr(name.size() - 4), ".pdf")) name += ".pdf";
  return name;
}

}  // namespace dravo::shell
