#pragma once
// Test helpers of the document core: an edit dispatcher that knows a few
// commands (renaming a shape, deleting and putting back slides, and the
// inverses of the repairs), a package reader and writer that take and give
// a presentation's JSON text instead of a package, and a short summary of a
// reply.

#include <string>
#include <string_view>
#include <vector>

#include "core/doc/document_core.hpp"

namespace dravo::core::testing {

// "setName" (a name beginning with "!" is refused: "invalid command:
// refused"; renaming a shape whose name begins with "!" therefore gives an
// inverse that fails), "deleteSlides", "restoreSlides", "setCustomShows",
// "setShowSettings", "restoreSections" and "compound".
std::expected<DravoCommand, CoreError> test_dispatch(Presentation& p, const DravoCommand& command,
                                                     ChangeRecorder& recorder);

// Reads the package bytes as a PresentationData JSON text (one warning
// "pptx.test" when the text holds "warn"); writes "PPTX" or "THMX"
// followed by nothing; remembers what the last write was given.
class JsonPackageIo final : public PackageIo {
 public:
  std::expected<ReadPackage, std::string> read_pptx(ByteView bytes) const override;
  std::expected<Bytes, std::string> write_pptx(const Presentation& presentation,
                                               const PackageSource& source) const override;
  std::expected<Bytes, std::string> write_theme_package(const Presentation& presentation) const override;

  bool fail_writes = false;
  mutable std::optional<PackageSource> last_source;
  mutable std::optional<ViewProps> last_view;
};

// The "apply" request of a command's JSON text, and the reply to a request.
std::string apply_request(std::string_view command);
std::string reply_to(DocumentCore& core, std::string_view request);

// "err CODE: MESSAGE"; for an envelope "rev=N undo=0|1 redo=0|1 dirty=0|1";
// for a document state "rev=N dirty=0|1 name=NAME|null"; otherwise the reply.
std::string summary(std::string_view reply);

// The member at the dotted path of the reply's "ok" object (a number steps into an array), as compact JSON
// ("" when missing): "envelope.patch.deletedSlides".
std::string member(std::string_view reply, std::string_view path);

// The elements of a JSON array text, each as compact JSON.
std::vector<std::string> array_items(std::string_view array_json);

}  // namespace dravo::core::testing
