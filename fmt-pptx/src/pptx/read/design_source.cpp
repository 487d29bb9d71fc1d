#include "pptx/read/design_source.hpp"

#include <utility>

#include "base/try.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/masters/master_read.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/theme/theme_xml.hpp"

namespace dravo::pptx {
namespace {

std::expected<PptxReadResult, PptxError> read_theme_parts(ooxml::Package& pkg, std::string_view theme_part,
                                                          std::int64_t width, std::int64_t height);

}  // namespace

std::expected<PptxReadResult, PptxError> read_design_source(ByteView bytes, std::int64_t width, std::int64_t height) {
  if (auto refused = refuse_compound_file(bytes)) return std::unexpected(std::move(*refused));
  auto read = TRY(read_bounded([&]() -> std::expected<std::optional<PptxReadResult>, PptxError> {
    auto pkg = ooxml::read_package_deferred(bytes);
    if (!pkg) return std::unexpected(PptxError{PptxError::Package{std::move(pkg.error())}});
    auto main_part = ooxml::package_main_document_part(*pkg);
    if (!main_part) return std::unexpected(PptxError{PptxError::MissingPart{"officeDocument relationship"}});
    auto type = ooxml::package_content_type_of(*pkg, main_part->view());
    if (!type || type->size() < 9 || !type->ends_with("theme+xml")) return std::optional<PptxReadResult>();
    return std::optional<PptxReadResult>(TRY(read_theme_package(std::move(*pkg), main_part->view(), width, height)));
  }));
  if (read) return std::move(*read);
  return read_pptx(bytes);
}

std::expected<PptxReadResult, PptxError> read_theme_package(ooxml::Package pkg, std::string_view theme_part,
                                                            std::int64_t width, std::int64_t height) {
  auto result = read_theme_parts(pkg, theme_part, width, height);
  if (const auto& failed = ooxml::package_inflation_error(pkg))
    return std::unexpected(PptxError{PptxError::Package{*failed}});
  return result;
}

namespace {

std::expected<PptxReadResult, PptxError> read_theme_parts(ooxml::Package& pkg, std::string_view theme_part,
                                                          std::int64_t width, std::int64_t height) {
  WarningSink sink;
  PptxReadResult result{presentation_with_size(width, height), {}, std::nullopt, {}};
  Presentation& p = result.presentation;
  auto theme_bytes = ooxml::package_get_part(pkg, theme_part);
  if (!theme_bytes) return std::unexpected(PptxError{PptxError::MissingPart{std::string(theme_part)}});
  auto theme = read_theme(theme_bytes->data, theme_part, theme_bytes->xml_tree_limit);
  if (!theme) return std::unexpected(std::move(theme.error()));
  p.theme = std::move(*theme);
  result.theme_xml = Bytes(theme_bytes->data.begin(), theme_bytes->data.end());
  VisitedParts visited;
  part_set_insert(visited, std::string(theme_part));

  std::optional<std::string> master;
  if (auto related = find_related_part(pkg, theme_part, "slideMaster")) master = related->str();
  if (!master)
    for (const ooxml::Part& part : pkg.parts)
      if (part.content_type.size() >= 15 && part.content_type.ends_with("slideMaster+xml")) {
        master = part.name.str();
        break;
      }

  ReadContext ctx{std::nullopt, std::nullopt, pkg, p, sink, {}, {}, {}, visited};
  if (!master) {
    warnings_push(sink, NewWarning("pptx.theme.noMaster"));
  } else {
    auto read = read_master(ctx, *master);
    if (!read) return std::unexpected(std::move(read.error()));
  }
  ensure_table_paragraphs(p);
  result.warnings = finish_warnings(std::move(sink));
  return result;
}

}  // namespace

}  // namespace dravo::pptx
