#pragma once
// The core's replies as records: {"ok": reply} with the reply tagged by
// "type", the edit envelope and the patch as the page reads them. The core
// writes its replies straight into one buffer (document_core.cpp, patch.cpp),
// so that a document or package is never held twice; these declarations
// read that text back exactly and write it again byte for byte (the core's
// tests hold them to it), and the page's reply types are generated from them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/design/builtin_designs.hpp"
#include "model/design/design.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "core/doc/history.hpp"
#include "json/declare.hpp"
#include "json/describe_fwd.hpp"
#include "json/value.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/presentation_data.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "model/theme/theme.hpp"

namespace dravo::core::reply {

// One warning of the PPTX reader, as an opened or peeked document carries it.
struct ReaderWarning {
  std::string code;
  std::map<std::string, std::string> params;
  std::string text;
  std::uint64_t count = 1;
  friend bool operator==(const ReaderWarning&, const ReaderWarning&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<ReaderWarning>) {
  using json::field;
  using W = ReaderWarning;
  return json::compiled_apart(json::record<W>("ReaderWarning", field("code", &W::code), field("params", &W::params),
                                              field("text", &W::text), field("count", &W::count)));
}

// What one edit changed: the whole slide order when it changed, the new and
// changed slides, the deleted ones, the real ids of temporary ones, and each
// part only when it changed.
struct PatchForm {
  std::optional<std::vector<std::uint64_t>> slides_order;
  std::vector<Slide> slides;
  std::vector<std::uint64_t> deleted_slides;
  std::vector<std::pair<std::int64_t, std::uint64_t>> id_map;
  std::optional<SlideSize> slide_size;
  std::optional<Theme> theme;
  std::optional<SlideMaster> master;
  std::optional<std::vector<Layout>> layouts;
  std::optional<std::vector<Design>> designs;
  std::optional<std::vector<Section>> sections;
  std::optional<ViewProps> view;
  std::optional<ShowSettings> show_settings;
  std::optional<std::vector<CustomShow>> custom_shows;
  std::optional<std::string> info;
  friend bool operator==(const PatchForm&, const PatchForm&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<PatchForm>) {
  using json::field;
  using P = PatchForm;
  return json::compiled_apart(json::record<P>(
      "Patch", field("slidesOrder", &P::slides_order), field("slides", &P::slides),
      field("deletedSlides", &P::deleted_slides), field("idMap", &P::id_map),
      field("slideSize", &P::slide_size), field("theme", &P::theme).optional().omit_if_default(),
      field("master", &P::master).optional().omit_if_default(),
      field("layouts", &P::layouts).optional().omit_if_default(),
      field("designs", &P::designs).optional().omit_if_default(),
      field("sections", &P::sections).optional().omit_if_default(),
      field("view", &P::view).optional().omit_if_default(),
      field("showSettings", &P::show_settings).optional().omit_if_default(),
      field("customShows", &P::custom_shows).optional().omit_if_default(), field("info", &P::info)));
}

// The patch with the history's state after the request.
struct EnvelopeForm {
  std::uint64_t revision = 0;
  PatchForm patch;
  bool can_undo = false;
  bool can_redo = false;
  bool dirty = false;
  friend bool operator==(const EnvelopeForm&, const EnvelopeForm&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<EnvelopeForm>) {
  using json::field;
  using E = EnvelopeForm;
  return json::compiled_apart(json::record<E>("Envelope", field("revision", &E::revision), field("patch", &E::patch),
                                              field("canUndo", &E::can_undo), field("canRedo", &E::can_redo),
                                              field("dirty", &E::dirty)));
}

// The replies, by the "type" each is tagged with.
struct PatchReply {
  EnvelopeForm envelope;
  friend bool operator==(const PatchReply&, const PatchReply&) = default;
};
struct PresentationReply {
  PresentationData presentation;
  EnvelopeForm envelope;
  friend bool operator==(const PresentationReply&, const PresentationReply&) = default;
};
struct OpenedReply {
  PresentationData presentation;
  std::vector<ReaderWarning> warnings;
  EnvelopeForm envelope;
  friend bool operator==(const OpenedReply&, const OpenedReply&) = default;
};
struct MediaReply {
  std::string content_type;
  std::string bytes_base64;
  friend bool operator==(const MediaReply&, const MediaReply&) = default;
};
struct SavedReply {
  std::string bytes_base64;
  std::string suggested_name;
  friend bool operator==(const SavedReply&, const SavedReply&) = default;
};
struct RecoverySnapshotReply {
  std::string json;
  std::uint64_t revision = 0;
  bool dirty = false;
  std::optional<std::string> name;
  friend bool operator==(const RecoverySnapshotReply&, const RecoverySnapshotReply&) = default;
};
// The history's own answer (doc/history.hpp).
using DocumentStateReply = core::DocumentStateReply;
// One answer per query, in the order asked: the outline's paths, sites,
// text rectangle and handles as the geometry writers give them.
struct ShapePathsReply {
  std::vector<json::JsonValue> shapes;
  friend bool operator==(const ShapePathsReply&, const ShapePathsReply&) = default;
};
struct ThemesReply {
  std::vector<BuiltinDesign> themes;
  friend bool operator==(const ThemesReply&, const ThemesReply&) = default;
};
struct PeekedReply {
  PresentationData presentation;
  std::vector<ReaderWarning> warnings;
  friend bool operator==(const PeekedReply&, const PeekedReply&) = default;
};

struct Reply : std::variant<PatchReply, PresentationReply, OpenedReply, MediaReply, SavedReply, RecoverySnapshotReply,
                            DocumentStateReply, ShapePathsReply, ThemesReply, PeekedReply> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<Reply>) {
  using json::body;
  using json::field;
  return json::compiled_apart(json::tagged<Reply>(
      "Reply", "type", body("patch", field("envelope", &PatchReply::envelope)),
      body("presentation", field("presentation", &PresentationReply::presentation),
           field("envelope", &PresentationReply::envelope)),
      body("opened", field("presentation", &OpenedReply::presentation), field("warnings", &OpenedReply::warnings),
           field("envelope", &OpenedReply::envelope)),
      body("media", field("contentType", &MediaReply::content_type), field("bytesBase64", &MediaReply::bytes_base64)),
      body("saved", field("bytesBase64", &SavedReply::bytes_base64),
           field("suggestedName", &SavedReply::suggested_name)),
      body("recoverySnapshot", field("json", &RecoverySnapshotReply::json),
           field("revision", &RecoverySnapshotReply::revision), field("dirty", &RecoverySnapshotReply::dirty),
           field("name", &RecoverySnapshotReply::name)),
      body("documentState", field("dirty", &DocumentStateReply::dirty),
           field("revision", &DocumentStateReply::revision), field("name", &DocumentStateReply::name)),
      body("shapePaths", field("shapes", &ShapePathsReply::shapes)),
      body("themes", field("themes", &ThemesReply::themes)),
      body("peeked", field("presentation", &PeekedReply::presentation), field("warnings", &PeekedReply::warnings))));
}

// A successful answer as it is sent: {"ok": reply}.
struct OkReply {
  Reply ok;
  friend bool operator==(const OkReply&, const OkReply&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<OkReply>) {
  using json::field;
  return json::compiled_apart(json::record<OkReply>("OkReply", field("ok", &OkReply::ok)));
}

}  // namespace dravo::core::reply

DRAVO_JSON_EXTERN(dravo::core::reply::ReaderWarning);
DRAVO_JSON_EXTERN(dravo::core::reply::PatchForm);
DRAVO_JSON_EXTERN(dravo::core::reply::EnvelopeForm);
DRAVO_JSON_EXTERN(dravo::core::reply::Reply);
DRAVO_JSON_EXTERN(dravo::core::reply::OkReply);

namespace dravo::core {

// The TypeScript form of the replies ("Reply", "Envelope", "Patch", ...),
// for the page's generated types (reply_forms_ts.cpp).
std::string describe_replies(json::TsTypes& ts);

}  // namespace dravo::core
