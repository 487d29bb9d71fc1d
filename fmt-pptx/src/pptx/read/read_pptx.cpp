#include "pptx/read/read_pptx.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

#include "base/ascii.hpp"
#include "model/design/default_theme.hpp"
#include "model/design/design_ops.hpp"
#include "model/design/standard_records.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/masters/master_read.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/presentation/pres_view_props.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/read/sections.hpp"
#include "pptx/read/slide_read.hpp"
#include "pptx/table/table_styles_xml.hpp"
#include "pptx/theme/theme_xml.hpp"
#include "pptx/drawing/ext_list.hpp"
#include "pptx/drawing/element_lists.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

namespace {

// The slide sizes a file may state (EMU): 1 to 56 inches a side.
constexpr std::int64_t kMinSlideSide = 914400;
constexpr std::int64_t kMaxSlideSide = 51206400;

// Group nesting is bounded when shapes are read, so this walk is bounded.
void ensure_cells(std::vector<Shape>& shapes) {
  for (Shape& s : shapes) {
    if (auto* t = std::get_if<Table>(&s.kind)) {
      for (auto& row : t->cells)
        for (TableCell& c : row)
          if (c.text.paragraphs.empty()) c.text.paragraphs.emplace_back();
    } else if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      ensure_cells(g->children);
    }
  }
}

// A further master's design, swapped into the current slot for its read and
// swapped back, with the context's layout state, on every exit.
class FurtherMasterScope {
 public:
  FurtherMasterScope(ReadContext& ctx, std::uint32_t id)
      : ctx_(ctx), id_(id), saved_kinds_(std::exchange(ctx.added_layout_kinds, {})) {
    activate_design(ctx_.presentation, id_);
    ctx_.design_id = id_;
  }
  ~FurtherMasterScope() {
    ctx_.design_id.reset();
    ctx_.added_layout_kinds = std::move(saved_kinds_);
    activate_design(ctx_.presentation, id_);
  }
  FurtherMasterScope(const FurtherMasterScope&) = delete;
  FurtherMasterScope& operator=(const FurtherMasterScope&) = delete;

 private:
  ReadContext& ctx_;
  std::uint32_t id_;
  decltype(ReadContext::added_layout_kinds) saved_kinds_;
};

std::expected<std::optional<Theme>, PptxError> read_theme_part(const ooxml::Package& pkg, std::string_view part) {
  auto bytes = ooxml::package_get_part(pkg, part);
  if (!bytes) return std::optional<Theme>{};
  auto theme = read_theme(bytes->data, part, bytes->xml_tree_limit);
  if (!theme) return std::unexpected(std::move(theme.error()));
  return std::optional<Theme>(std::move(*theme));
}

}  // namespace

void ensure_table_paragraphs(Presentation& p) {
  for (Slide& s : p.slides) ensure_cells(s.shapes);
  ensure_cells(p.master.shapes);
  for (Layout& l : p.layouts) ensure_cells(l.shapes);
}

namespace {

// The main part's content types that make a package a presentation: a
// presentation, a slide show or a template, each also macro-enabled.
constexpr std::string_view kPresentationMainTypes[] = {
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml",
    "application/vnd.openxmlformats-officedocument.presentationml.slideshow.main+xml",
    "application/vnd.openxmlformats-officedocument.presentationml.template.main+xml",
    "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml",
    "application/vnd.ms-powerpoint.slideshow.macroEnabled.main+xml",
    "application/vnd.ms-powerpoint.template.macroEnabled.main+xml",
};

// What the main part of a package that is no presentation is, in the
// reader's words.
std::string main_part_kind(std::string_view content_type) {
  const std::string type = ascii_lower(content_type);
  if (type.find("wordprocessingml") != std::string::npos || type.starts_with("application/vnd.ms-word."))
    return "a word-processing document";
  if (type.find("spreadsheetml") != std::string::npos || type.starts_with("application/vnd.ms-excel."))
    return "a spreadsheet";
  if (type.ends_with("theme+xml")) return "a theme";
  if (type.empty()) return "of no stated type";
  return "of the type \"" + std::string(content_type) + "\"";
}

std::optional<PptxError> refuse_main_part(const ooxml::Package& pkg, std::string_view main_part) {
  const std::string_view type = ooxml::package_content_type_of(pkg, main_part).value_or(std::string_view());
  for (std::string_view ok : kPresentationMainTypes)
    if (ascii_iequals(type, ok)) return std::nullopt;
  return PptxError{PptxError::NotPresentation{"not a presentation: the package's main part is " +
                                              main_part_kind(type)}};
}

std::expected<PptxReadResult, PptxError> read_presentation_package(ooxml::Package& pkg) {
  WarningSink sink;

  auto main_part = ooxml::package_main_document_part(pkg);
  if (!main_part)
    return std::unexpected(PptxError{PptxError::MissingPart{"officeDocument relationship (ppt/presentation.xml)"}});
  // Refused for what it is before a byte of it is read.
  if (ooxml::package_content_type_of(pkg, main_part->view()))
    if (auto refused = refuse_main_part(pkg, main_part->view())) return std::unexpected(std::move(*refused));
  auto main_bytes = ooxml::package_get_part(pkg, main_part->view());
  if (!main_bytes) return std::unexpected(PptxError{PptxError::MissingPart{main_part->str()}});
  auto parsed = ooxml::xml_parse_document(main_bytes->data, main_part->view(), main_bytes->xml_tree_limit);
  if (!parsed) return std::unexpected(pptx_error_from_package(std::move(parsed.error())));
  const XmlElement main_root = std::move(*parsed);
  VisitedParts visited;
  part_set_insert(visited, main_part->str());

  std::int64_t width = kDefaultSlideWidth, height = kDefaultSlideHeight;
  if (const XmlElement* size = xml_child(main_root, "sldSz")) {
    auto cx = xml_attr(*size, "cx");
    auto cy = xml_attr(*size, "cy");
    // A number past 64 bits is far out of range, not missing.
    auto w = cx ? ooxml::xml_parse_i64_saturated(*cx) : std::nullopt;
    auto h = cy ? ooxml::xml_parse_i64_saturated(*cy) : std::nullopt;
    if (w && h) {
      // Outside what a file may state, the layouts would be laid out for a
      // size that no save can write back: the size is clamped first.
      width = std::clamp(*w, kMinSlideSide, kMaxSlideSide);
      height = std::clamp(*h, kMinSlideSide, kMaxSlideSide);
      if (width != *w || height != *h) {
        // The file's own number where it did not fit in 64 bits.
        auto stated = [](std::string_view text, std::int64_t v, NewWarning& warning, std::string_view name) {
          if (ooxml::xml_parse_i64(text))
            warning.with_param(name, v);
          else
            warning.with_param(name, ooxml::xml_trim_white_space(text));
        };
        NewWarning clamped("pptx.slide.sizeClamped");
        stated(*cx, *w, clamped, "cx");
        stated(*cy, *h, clamped, "cy");
        clamped.with_param("width", width).with_param("height", height);
        warnings_push(sink, std::move(clamped));
      }
    }
  }
  PptxReadResult result{presentation_with_size(width, height), {}, std::nullopt, {}};
  Presentation& p = result.presentation;

  std::vector<ooxml::PartName> masters;
  if (const XmlElement* list = xml_child(main_root, "sldMasterIdLst"))
    masters = collect_master_parts(pkg, main_part->view(), *list);
  if (masters.empty())
    if (auto first = find_related_part(pkg, main_part->view(), "slideMaster")) masters.push_back(std::move(*first));

  // The current design's theme: the first master's, else the main part's.
  std::optional<ooxml::PartName> theme_part;
  if (!masters.empty()) theme_part = find_related_part(pkg, masters.front().view(), "theme");
  if (!theme_part) theme_part = find_related_part(pkg, main_part->view(), "theme");
  if (theme_part) {
    if (auto theme_bytes = ooxml::package_get_part(pkg, theme_part->view())) {
      auto theme = read_theme(theme_bytes->data, theme_part->view(), theme_bytes->xml_tree_limit);
      if (!theme) return std::unexpected(std::move(theme.error()));
      p.theme = std::move(*theme);
      const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, theme_part->view());
      if (rels && !rels->empty()) {
        warnings_push(sink, NewWarning("pptx.theme.relationships").with_param("part", theme_part->view()));
      } else {
        result.theme_xml = Bytes(theme_bytes->data.begin(), theme_bytes->data.end());
        result.theme_read = p.theme;
      }
    }
  }

  std::optional<std::string> default_table_style;
  if (auto styles_part = find_related_part(pkg, main_part->view(), "tableStyles")) {
    if (auto styles_bytes = ooxml::package_get_part(pkg, styles_part->view())) {
      if (auto root = ooxml::xml_parse_document(styles_bytes->data, "tableStyles", styles_bytes->xml_tree_limit)) {
        if (auto def = xml_attr(*root, "def")) default_table_style = std::string(*def);
        DrawingReadContext dctx{sink};
        p.table_styles = read_table_styles(*root, dctx);
      }
    }
  }

  ReadContext ctx{default_table_style, std::nullopt, pkg, p, sink, {}, {}, {}, visited};

  if (!masters.empty()) {
    auto first = read_master(ctx, masters.front().view());
    if (!first) return std::unexpected(std::move(first.error()));
  }

  for (std::size_t n = 1; n < masters.size(); ++n) {
    const auto id = static_cast<std::uint32_t>(n);
    Theme theme = default_theme_with_fonts();
    if (auto part = find_related_part(pkg, masters[n].view(), "theme")) {
      auto read_t = read_theme_part(pkg, part->view());
      if (!read_t) return std::unexpected(std::move(read_t.error()));
      if (*read_t) {
        part_set_insert(visited, part->str());
        theme = std::move(**read_t);
      }
    }
    p.designs.push_back(Design{id, default_master(p.slide_size.width, p.slide_size.height), {}, std::move(theme)});
    std::expected<void, PptxError> further;
    {
      FurtherMasterScope scope(ctx, id);
      further = read_master(ctx, masters[n].view());
    }
    if (!further) return std::unexpected(std::move(further.error()));
  }

  SlideIdsByPart slide_ids_by_part;
  SlideNumbers slide_numbers;
  if (const XmlElement* list = xml_child(main_root, "sldIdLst")) {
    for (const XmlElement& entry : ooxml::xml_child_elements(*list)) {
      if (entry.name != "sldId") continue;
      auto part = rid_target_part(pkg, main_part->view(), entry.attrs);
      if (!part) {
        warnings_push(sink, NewWarning("pptx.slide.dangling"));
        continue;
      }
      auto id = read_slide(ctx, part->view());
      if (!id) return std::unexpected(std::move(id.error()));
      slide_ids_by_part.insert_or_assign(part->str(), *id);
      for (const ooxml::XmlAttribute& a : entry.attrs) {
        if (a.name != "id") continue;
        if (auto number = ooxml::xml_parse_u32(a.value)) {
          slide_numbers.emplace_back(*number, *id);
          break;
        }
      }
    }
  }

  // Second link stage: slide links pending on a slide part become jumps, on
  // the slides and on every design's master and layouts (slide ids are
  // global), so that no pending marker is left anywhere.
  auto resolve = [&](std::optional<Hyperlink>& slot) { resolve_part_link(slide_ids_by_part, sink, slot); };
  for (Slide& s : p.slides) for_each_hyperlink(s.shapes, resolve);
  for_each_hyperlink(p.master.shapes, resolve);
  for (Layout& l : p.layouts) for_each_hyperlink(l.shapes, resolve);
  for (Design& d : p.designs) {
    for_each_hyperlink(d.master.shapes, resolve);
    for (Layout& l : d.layouts) for_each_hyperlink(l.shapes, resolve);
  }

  read_sections(p, main_root, slide_numbers, sink);
  read_custom_shows(p, main_root, pkg, *main_part, slide_ids_by_part, sink);

  if (auto view = read_related_xml(pkg, main_part->view(), "viewProps")) p.view = read_view_props(*view);
  p.view.notes_guides = collect_ext_guides(ext_list_children(main_root, "notesGuideLst"));
  if (auto props = read_related_xml(pkg, main_part->view(), "presProps")) p.show_settings = read_pres_props(*props);

  ensure_table_paragraphs(p);
  report_unread_parts(pkg, visited, sink);
  result.warnings = finish_warnings(std::move(sink));
  return result;
}

}  // namespace

PptxError file_too_large() { return PptxError{PptxError::Io{"file too large"}}; }

std::optional<PptxError> refuse_compound_file(ByteView bytes) {
  constexpr unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return std::nullopt;
  // An encrypted package is the stream "EncryptedPackage" of the compound
  // file; its directory holds the name in UTF-16.
  constexpr std::string_view kName = "EncryptedPackage";
  std::string wide;
  for (char c : kName) {
    wide += c;
    wide += '\0';
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.find(wide) != std::string_view::npos)
    return PptxError{PptxError::NotPresentation{"the file is password-protected (encrypted) and cannot be opened"}};
  return PptxError{PptxError::NotPresentation{
      "not a presentation in the PPTX format: the file is in an older binary format (such as .ppt)"}};
}

std::optional<PptxError> refuse_non_presentation(ByteView bytes) {
  if (auto refused = refuse_compound_file(bytes)) return refused;
  try {
    auto pkg = ooxml::read_package_deferred(bytes);
    if (!pkg) return std::nullopt;
    auto main_part = ooxml::package_main_document_part(*pkg);
    if (!main_part || !ooxml::package_content_type_of(*pkg, main_part->view())) return std::nullopt;
    return refuse_main_part(*pkg, main_part->view());
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // the read itself says so
  }
}

std::expected<PptxReadResult, PptxError> read_pptx(ByteView bytes) {
  if (auto refused = refuse_compound_file(bytes)) return std::unexpected(std::move(*refused));
  return read_bounded([&]() -> std::expected<PptxReadResult, PptxError> {
    auto read = ooxml::read_package_deferred(bytes);
    if (!read) return std::unexpected(PptxError{PptxError::Package{std::move(read.error())}});
    auto result = read_presentation_package(*read);
    // A part that could not be inflated read as absent; its error is the
    // read's, whatever the readers made of the gap.
    if (const auto& failed = ooxml::package_inflation_error(*read))
      return std::unexpected(PptxError{PptxError::Package{*failed}});
    return result;
  });
}

std::string pptx_read_result_json(const PptxReadResult& r) {
  std::string out = "{\"presentation\":";
  json::Codec<Presentation>::write(out, r.presentation);
  out += ",\"warnings\":[";
  bool first = true;
  for (const Warning& w : r.warnings.warnings) {
    if (!first) out += ',';
    append_warning_json(out, w);
    first = false;
  }
  out += "],\"themeXml\":";
  out += r.theme_xml ? "true" : "false";
  out += '}';
  return out;
}

}  // namespace dravo::pptx
