#include "shell/command/file_records.hpp"

#include "json/compile.hpp"
#include "json/declare.hpp"
#include "json/json.hpp"

namespace dravo::shell {

constexpr auto json_declaration(json::For<DialogText>) {
  using json::field;
  return json::record<DialogText>("DialogText", field("title", &DialogText::title).optional(),
                                  field("filterName", &DialogText::filter_name).optional());
}

constexpr auto json_declaration(json::For<LaunchDocuments>) {
  using json::field;
  return json::record<LaunchDocuments>("LaunchDocuments", field("file", &LaunchDocuments::file).optional(),
                                       field("notOpened", &LaunchDocuments::not_opened),
                                       field("unsupported", &LaunchDocuments::unsupported));
}

std::expected<std::optional<DialogText>, std::string> read_dialog_text(const json::JsonValue* value) {
  if (!value || value->is_null()) return std::optional<DialogText>{};
  auto read = json::read_json_tree<DialogText>(*value);
  if (!read) return std::unexpected(read.error().text());
  return std::optional<DialogText>(std::move(*read));
}

std::string write_launch_documents_json(const LaunchDocuments& answer) { return json::to_json(answer); }

std::string write_launch_documents_json(const LaunchDocuments& answer, std::string_view opened_file) {
  LaunchDocuments rest = answer;
  rest.file.reset();
  // The record writes its members in order, the file first: null here.
  constexpr std::string_view no_file = R"({"file":null)";
  std::string out = json::to_json(rest);
  out.replace(0, no_file.size(), R"({"file":)" + std::string(opened_file));
  return out;
}

}  // namespace dravo::shell
