#pragma once
// Whole documents in and out of the core: the checks a document passes
// before it is installed, reading a package into a document, the values the
// save request writes into the view, the date texts it hands the writer and
// the file names it suggests.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/doc/core_error.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/package_io.hpp"
#include "model/presentation/presentation_data.hpp"
#include "core/request/request.hpp"

namespace dravo::core {

// The presentation as a document (no name, no package source) once its node
// ids are unique, its groups within the depth limit and the presentation
// check passes ("invalid presentation: …"); every table cell without a
// paragraph is then given an empty one.
std::expected<OpenDocument, CoreError> document_from_presentation(PresentationData data);
// The same for a presentation already built (as the PPTX reader gives it).
std::expected<OpenDocument, CoreError> document_from_presentation(Presentation p);

struct OpenedPackage {
  OpenDocument document;
  std::vector<pptx::Warning> warnings;
};

// Reads the package ("cannot read .pptx: …") and prepares it as
// document_from_presentation does; the document takes the name and the
// reader's package source.
std::expected<OpenedPackage, CoreError> open_package_document(const PackageIo& io, ByteView bytes,
                                                              std::string name);

// "Untitled.pptx" for none or an empty name; a name ending in ".pptx" (any
// case) as it is; otherwise the part before the last "." (the whole name
// without one) followed by ".pptx".
std::string suggested_pptx_name(const std::optional<std::string>& name);

// The theme's name without surrounding white space, or "Theme" when nothing
// remains, followed by ".thmx".
std::string suggested_theme_name(std::string_view theme_name);

// The entries whose key is a number from 0 to 255 (an optional "+", then
// digits; leading zeros allowed); the others are dropped. Keys are taken in
// byte order, so of two keys naming one number the later in that order wins.
std::map<std::uint8_t, std::string> date_texts_by_number(const std::map<std::string, std::string>& texts);

// The save request's view values: lastView when given; with a view state,
// zoom (none when not given) and sorterZoom clamped to 10…400, restoredLeft
// and restoredTop capped at 100000, each of the last three only when given.
void apply_save_view(ViewProps& view, const std::optional<ViewKind>& last_view,
                     const std::optional<ViewState>& state);

}  // namespace dravo::core
