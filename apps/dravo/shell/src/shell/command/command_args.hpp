#pragma once
// The page's arguments of each application command, one declared record per
// form. A command's row names its record; the members are read in
// declaration order, and the first one missing or of the wrong type ends the
// call before its body runs (args.hpp).

#include <optional>
#include <string>

#include "appcommon/session/records.hpp"
#include "json/declare.hpp"
#include "shell/command/file_records.hpp"
#include "shell/command/menu_texts.hpp"
#include "shell/print/paper.hpp"
#include "shell/smoke/smoke_texts.hpp"

namespace dravo::shell {

// No arguments: whatever the page sends is not read.
struct NoArgs {};

// Read by the connector commands themselves, from the arguments' text.
struct ConnectorArgs {};

struct DispatchArgs {
  std::string request;
};
struct CloseGuardArgs {
  bool on = false;
};
struct MenuTextsArgs {
  MenuTexts texts;
};
struct SmokeReportArgs {
  SmokeReport report;
};
struct IdArgs {
  std::string id;
};
struct LookArgs {
  std::string look;
};
struct EntryArgs {
  session::RecoveryEntry entry;
};
struct PathArgs {
  std::string path;
};
struct DialogArgs {
  std::optional<DialogText> dialog;
};
struct SaveFileArgs {
  std::string suggested_name;
  std::string bytes_base64;
  bool save_as = false;
  std::optional<DialogText> dialog;
};
struct ExportFileArgs {
  std::string suggested_name;
  std::string bytes_base64;
  std::string filter_name;
  std::string extension;
};
struct LaunchDocumentsArgs {
  bool open = false;
};
struct ExportPdfArgs {
  std::string suggested_name;
  Paper paper;
  std::optional<DialogText> dialog;
};
struct PdfArgs {
  std::string suggested_name;
  Paper paper;
};
struct SaveDocumentArgs {
  std::string suggested_name;
  std::string bytes_base64;
  bool save_as = false;
};
struct DocumentArgs {
  std::string suggested_name;
  std::string bytes_base64;
};

template <class = void>
constexpr auto json_declaration(json::For<NoArgs>) {
  return json::record<NoArgs>("NoArgs");
}
template <class = void>
constexpr auto json_declaration(json::For<ConnectorArgs>) {
  return json::record<ConnectorArgs>("ConnectorArgs");
}
template <class = void>
constexpr auto json_declaration(json::For<DispatchArgs>) {
  return json::record<DispatchArgs>("DispatchArgs", json::field("request", &DispatchArgs::request));
}
template <class = void>
constexpr auto json_declaration(json::For<CloseGuardArgs>) {
  return json::record<CloseGuardArgs>("CloseGuardArgs", json::field("on", &CloseGuardArgs::on));
}
template <class = void>
constexpr auto json_declaration(json::For<MenuTextsArgs>) {
  return json::record<MenuTextsArgs>("MenuTextsArgs", json::field("texts", &MenuTextsArgs::texts));
}
template <class = void>
constexpr auto json_declaration(json::For<SmokeReportArgs>) {
  return json::record<SmokeReportArgs>("SmokeReportArgs", json::field("report", &SmokeReportArgs::report));
}
template <class = void>
constexpr auto json_declaration(json::For<IdArgs>) {
  return json::record<IdArgs>("IdArgs", json::field("id", &IdArgs::id));
}
template <class = void>
constexpr auto json_declaration(json::For<LookArgs>) {
  return json::record<LookArgs>("LookArgs", json::field("look", &LookArgs::look));
}
template <class = void>
constexpr auto json_declaration(json::For<EntryArgs>) {
  return json::record<EntryArgs>("EntryArgs", json::field("entry", &EntryArgs::entry));
}
template <class = void>
constexpr auto json_declaration(json::For<PathArgs>) {
  return json::record<PathArgs>("PathArgs", json::field("path", &PathArgs::path));
}
template <class = void>
constexpr auto json_declaration(json::For<DialogArgs>) {
  return json::record<DialogArgs>("DialogArgs", json::field("dialog", &DialogArgs::dialog).optional());
}
template <class = void>
constexpr auto json_declaration(json::For<SaveFileArgs>) {
  using json::field;
  return json::record<SaveFileArgs>("SaveFileArgs", field("suggestedName", &SaveFileArgs::suggested_name),
                                    field("bytesBase64", &SaveFileArgs::bytes_base64),
                                    field("saveAs", &SaveFileArgs::save_as),
                                    field("dialog", &SaveFileArgs::dialog).optional());
}
template <class = void>
constexpr auto json_declaration(json::For<ExportFileArgs>) {
  using json::field;
  return json::record<ExportFileArgs>("ExportFileArgs", field("suggestedName", &ExportFileArgs::suggested_name),
                                      field("bytesBase64", &ExportFileArgs::bytes_base64),
                                      field("filterName", &ExportFileArgs::filter_name),
                                      field("extension", &ExportFileArgs::extension));
}
template <class = void>
constexpr auto json_declaration(json::For<LaunchDocumentsArgs>) {
  return json::record<LaunchDocumentsArgs>("LaunchDocumentsArgs", json::field("open", &LaunchDocumentsArgs::open));
}
template <class = void>
constexpr auto json_declaration(json::For<ExportPdfArgs>) {
  using json::field;
  return json::record<ExportPdfArgs>("ExportPdfArgs", field("suggestedName", &ExportPdfArgs::suggested_name),
                                     field("paper", &ExportPdfArgs::paper),
                                     field("dialog", &ExportPdfArgs::dialog).optional());
}
template <class = void>
constexpr auto json_declaration(json::For<PdfArgs>) {
  using json::field;
  return json::record<PdfArgs>("PdfArgs", field("suggestedName", &PdfArgs::suggested_name),
                               field("paper", &PdfArgs::paper));
}
template <class = void>
constexpr auto json_declaration(json::For<SaveDocumentArgs>) {
  using json::field;
  return json::record<SaveDocumentArgs>("SaveDocumentArgs",
                                        field("suggestedName", &SaveDocumentArgs::suggested_name),
                                        field("bytesBase64", &SaveDocumentArgs::bytes_base64),
                                        field("saveAs", &SaveDocumentArgs::save_as));
}
template <class = void>
constexpr auto json_declaration(json::For<DocumentArgs>) {
  using json::field;
  return json::record<DocumentArgs>("DocumentArgs", field("suggestedName", &DocumentArgs::suggested_name),
                                    field("bytesBase64", &DocumentArgs::bytes_base64));
}

}  // namespace dravo::shell
