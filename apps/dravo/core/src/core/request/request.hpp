#pragma once
// Request: one request to a window's document core, tagged by "type". The
// alternatives stand in the kinds' fixed order (the index is the kind's
// position); eight kinds carry nothing, nine a payload record whose keys
// are listed in declaration order (the order of the array form).
//
// JSON: {"type": tag, ...payload keys} or [tag, ...payload values], read
// only from request text by read_request (request_json.hpp).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/indirect.hpp"
#include "core/command/dravo_command.hpp"
#include "model/enums/show.hpp"
#include "json/declare.hpp"
#include "json/describe_fwd.hpp"
#include "model/presentation/presentation_data.hpp"
#include "core/request/path_query.hpp"

namespace dravo::core {

// The whole document of "load", in an allocation of its own; read and
// written exactly as a PresentationData (in load_json.cpp alone).
struct LoadedPresentation {
  Indirect<PresentationData> data;
  friend bool operator==(const LoadedPresentation&, const LoadedPresentation&) = default;
};

// The window layout stored with the document's view settings: zoom of the
// normal view (none: fit) and of the slide sorter in percent, and the slide
// pane's width and the slide area's height as shares of the window in
// units of 1/100000.
struct ViewState {
  std::optional<std::uint32_t> zoom;
  std::optional<std::uint32_t> sorter_zoom;
  std::optional<std::uint32_t> restored_left;
  std::optional<std::uint32_t> restored_top;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<ViewState>) {
  using json::field;
  using V = ViewState;
  return json::record<V>("ViewState", field("zoom", &V::zoom).optional().omit_if_default(),
                         field("sorterZoom", &V::sorter_zoom).optional().omit_if_default(),
                         field("restoredLeft", &V::restored_left).optional().omit_if_default(),
                         field("restoredTop", &V::restored_top).optional().omit_if_default());
}

namespace request {

struct Apply {
  DravoCommand command;
  friend bool operator==(const Apply&, const Apply&) = default;
};
struct Undo {
  friend bool operator==(Undo, Undo) = default;
};
struct Redo {
  friend bool operator==(Redo, Redo) = default;
};
struct Load {
  LoadedPresentation presentation;
  friend bool operator==(const Load&, const Load&) = default;
};
struct GetPresentation {
  friend bool operator==(GetPresentation, GetPresentation) = default;
};
struct NewPresentation {
  friend bool operator==(NewPresentation, NewPresentation) = default;
};
struct GetMedia {
  std::uint32_t id = 0;
  friend bool operator==(const GetMedia&, const GetMedia&) = default;
};
// The file's bytes in standard base64 (not decoded here) and its name.
struct OpenPptx {
  std::string bytes_base64;
  std::string name;
  friend bool operator==(const OpenPptx&, const OpenPptx&) = default;
};
struct SaveTheme {
  friend bool operator==(SaveTheme, SaveTheme) = default;
};
// "dateTexts": ready-made texts for date fields, keyed by the format's
// number in decimal (any key is kept; a repeated key keeps its later value).
struct SavePptx {
  std::optional<ViewKind> last_view;
  std::optional<ViewState> view_state;
  std::optional<std::map<std::string, std::string>> date_texts;
  friend bool operator==(const SavePptx&, const SavePptx&) = default;
};
struct RecoverySnapshot {
  friend bool operator==(RecoverySnapshot, RecoverySnapshot) = default;
};
// "json": the snapshot text, not looked into here.
struct RestoreRecovery {
  std::string json;
  std::optional<std::string> name;
  friend bool operator==(const RestoreRecovery&, const RestoreRecovery&) = default;
};
struct DocumentState {
  friend bool operator==(DocumentState, DocumentState) = default;
};
struct MarkSaved {
  std::optional<std::string> name;
  friend bool operator==(const MarkSaved&, const MarkSaved&) = default;
};
struct ShapePaths {
  std::vector<PathQuery> queries;
  friend bool operator==(const ShapePaths&, const ShapePaths&) = default;
};
struct GetThemes {
  friend bool operator==(GetThemes, GetThemes) = default;
};
struct PeekPresentation {
  std::string bytes_base64;
  friend bool operator==(const PeekPresentation&, const PeekPresentation&) = default;
};

}  // namespace request

struct Request
    : std::variant<request::Apply, request::Undo, request::Redo, request::Load, request::GetPresentation,
                   request::NewPresentation, request::GetMedia, request::OpenPptx, request::SaveTheme,
                   request::SavePptx, request::RecoverySnapshot, request::RestoreRecovery, request::DocumentState,
                   request::MarkSaved, request::ShapePaths, request::GetThemes, request::PeekPresentation> {
  using variant::variant;
};

inline constexpr std::size_t kRequestKindCount = 17;
static_assert(std::variant_size_v<Request::variant> == kRequestKindCount);

template <class = void>
constexpr auto json_declaration(json::For<Request>) {
  using json::body;
  using json::field;
  using json::unit;
  namespace q = request;
  return json::tagged<Request>(
             "Request", "type", body("apply", field("command", &q::Apply::command)), unit("undo"), unit("redo"),
             body("load", field("presentation", &q::Load::presentation)), unit("getPresentation"),
             unit("newPresentation"), body("getMedia", field("id", &q::GetMedia::id)),
             body("openPptx", field("bytesBase64", &q::OpenPptx::bytes_base64), field("name", &q::OpenPptx::name)),
             unit("saveTheme"),
             body("savePptx", field("lastView", &q::SavePptx::last_view).optional().omit_if_default(),
                  field("viewState", &q::SavePptx::view_state).optional().omit_if_default(),
                  field("dateTexts", &q::SavePptx::date_texts).optional().omit_if_default()),
             unit("recoverySnapshot"),
             body("restoreRecovery", field("json", &q::RestoreRecovery::json),
                  field("name", &q::RestoreRecovery::name).optional().omit_if_default()),
             unit("documentState"), body("markSaved", field("name", &q::MarkSaved::name).optional().omit_if_default()),
             body("shapePaths", field("queries", &q::ShapePaths::queries)), unit("getThemes"),
             body("peekPresentation", field("bytesBase64", &q::PeekPresentation::bytes_base64)))
      .request_form();
}

}  // namespace dravo::core

namespace dravo::json {

template <>
struct Codec<core::LoadedPresentation> {
  static void write(std::string& out, const core::LoadedPresentation& v);
  static bool read(TextReader& r, core::LoadedPresentation& out);
  static bool read(TreeReader& t, const JsonValue& j, core::LoadedPresentation& out);
};

// Described as the PresentationData it is read and written as (command_ts.cpp).
template <>
struct TsDescribe<core::LoadedPresentation> {
  static std::string type(TsTypes& ts);
};

}  // namespace dravo::json
