#pragma once
// The PPTX reader's entry: the bytes of a .pptx file as the presentation
// model with the import warnings. Only structural damage fails the read;
// whatever the model cannot hold is dropped or simplified with a warning.
//
// Reading order: the main part and its slide size, the first master with
// its theme (the current design), every further master into a design of
// its own, the table styles, the slides in list order, slide links, sections
// and custom shows, view and show settings, the report of parts nothing
// read. Ids are given in that order; the same bytes give the same result.

#include <expected>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "base/bytes.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo::pptx {

struct PptxReadResult {
  Presentation presentation;
  FinishedWarnings warnings;
  // The current design's theme part as read, kept only when that part has
  // no relationships of its own (for a theme package: always).
  std::optional<Bytes> theme_xml;
  // What `theme_xml` reads as, when the reader kept it: the writer then
  // need not read the part again to learn whether it still holds.
  std::optional<Theme> theme_read;
  std::set<std::string> strings;  // left empty by the reader
};

// Refuses, before anything else is read, a file that is no package but an
// OLE compound file (an encrypted file, an older binary format), and a
// package whose main part is not a presentation (a word-processing
// document, a spreadsheet): either would open as an empty presentation that
// a save would write over the user's file.
std::expected<PptxReadResult, PptxError> read_pptx(ByteView bytes);

// The refusal of a file that is an OLE compound file rather than a ZIP
// package: password-protected (an encrypted package inside) or in an older
// binary format. None for any other file.
std::optional<PptxError> refuse_compound_file(ByteView bytes);
// What read_pptx refuses a file for before it reads any part but the
// package's content types and relationships: a compound file, or a package
// whose main part is not a presentation. None for any other file, whether
// it reads or not.
std::optional<PptxError> refuse_non_presentation(ByteView bytes);

// The error of a read that ran out of memory: "i/o error: file too large".
PptxError file_too_large();

// Runs a read; memory running out on the way is the error "file too large"
// rather than an exception (the caps of the package reader make this rare:
// an element tree many times its part's size, a tight memory limit).
template <class Read>
auto read_bounded(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return std::unexpected(file_too_large());
  }
}

// Every table cell without a paragraph gets one empty paragraph: on the
// slides, the master and the presentation's layouts, into groups.
void ensure_table_paragraphs(Presentation& p);

// The JSON the tool prints for a read:
// {"presentation":…,"warnings":[…],"themeXml":true|false}.
std::string pptx_read_result_json(const PptxReadResult& r);

}  // namespace dravo::pptx
