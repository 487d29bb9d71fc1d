#pragma once
// The mobile platform's document picker, share sheet and print service.
// A mobile build hands these requests to its operating system; the desktop
// has none of them, and every request answers NotSupported.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "shell/print/paper.hpp"
#include "appcommon/session/records.hpp"

namespace dravo::shell {

// The documents the picker and the share sheet offer: one media type and
// one uniform type identifier.
struct DocumentFilter {
  std::string_view media_type;
  std::string_view type_identifier;
};
inline constexpr DocumentFilter kPresentationFilter{
    "application/vnd.openxmlformats-officedocument.presentationml.presentation",
    "org.openxmlformats.presentationml.presentation"};

class MobileBridge {
 public:
  // The document the platform handed to the program at its start, none when
  // it handed none.
  std::expected<std::optional<session::FileData>, PdfError> launch_document() const {
    return refused<std::optional<session::FileData>>();
  }
  // A chosen document, none when the user cancelled.
  std::expected<std::optional<session::FileData>, PdfError> open_document(const DocumentFilter&) const {
    return refused<std::optional<session::FileData>>();
  }
  // Saved under the name, at `current` when the document has a place.
  std::expected<std::optional<session::SavedFile>, PdfError> save_document(
      const DocumentFilter&, std::string_view /*name*/, std::string_view /*bytes_base64*/,
      const std::optional<std::string>& /*current*/) const {
    return refused<std::optional<session::SavedFile>>();
  }
  std::expected<std::optional<std::string>, PdfError> export_document(const DocumentFilter&, std::string_view,
                                                                      std::string_view) const {
    return refused<std::optional<std::string>>();
  }
  std::expected<void, PdfError> share_document(const DocumentFilter&, std::string_view, std::string_view) const {
    return refused<void>();
  }
  std::expected<void, PdfError> print_pdf(std::string_view /*file_name*/, const Paper&) const {
    return refused<void>();
  }
  std::expected<void, PdfError> share_pdf(std::string_view /*file_name*/, const Paper&) const {
    return refused<void>();
  }

 private:
  template <class T>
  static std::expected<T, PdfError> refused() {
    return std::unexpected(PdfError{PdfError::Kind::not_supported, {}});
  }
};

}  // namespace dravo::shell
