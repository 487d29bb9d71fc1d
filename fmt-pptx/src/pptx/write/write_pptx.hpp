#pragma once
// The PPTX writer's entry: the whole document as the bytes of one package.
// The package plan lives here: which parts exist, their names and numbers,
// content types, every relationship and the order the parts are stored in.
// The output follows from the document alone: the same document gives the
// same bytes.

#include <expected>
#include <optional>
#include <string>

#include "base/bytes.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "zip/zip_writer.hpp"

namespace dravo {
struct Presentation;
struct Theme;
}

namespace dravo::pptx {

struct SaveOptions {
  // The theme part of the package the document was read from, as kept by
  // the reader; stored again unchanged while it still reads as the
  // document's theme.
  std::optional<Bytes> source_theme;
  // The texts date fields show, by format number.
  DateTexts date_texts;
  // What `source_theme` reads as, when the caller has it from the reader
  // (it must outlive the save); otherwise the writer reads the part again.
  const Theme* source_theme_read = nullptr;
};

std::expected<Bytes, PptxError> write_pptx(const Presentation& doc, const SaveOptions& options);
// The same bytes appended to `out`, which first gets the capacity `room`
// asks for (a caller can then turn them into base64 where they stand); on
// failure `out` keeps what it held.
std::expected<void, PptxError> write_pptx_into(const Presentation& doc, const SaveOptions& options, std::string& out,
                                               zip::OutputRoom room = {});

}  // namespace dravo::pptx
