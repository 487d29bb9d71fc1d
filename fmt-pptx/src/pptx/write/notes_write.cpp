#include "pptx/write/notes_write.hpp"

#include <string>

#include "pptx/drawing/xfrm.hpp"
#include "pptx/package/package_names.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {
namespace {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

constexpr std::uint32_t kSlideImageId = 2;
constexpr std::uint32_t kBodyId = 3;

Transform frame(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  Transform t;
  t.x = x;
  t.y = y;
  t.w = w;
  t.h = h;
  return t;
}

void start_page(ooxml::XmlWriter& w, std::string_view root) {
  xml_write_start(w, root, {{"xmlns:a", names::kNsA}, {"xmlns:r", names::kNsR}, {"xmlns:p", names::kNsP}});
  xml_write_start(w, "p:cSld");
  write_group_tree_start(w);
}

void end_tree(ooxml::XmlWriter& w) {
  xml_write_end(w, "p:spTree");
  xml_write_end(w, "p:cSld");
}

}  // namespace

void write_notes_placeholder(ooxml::XmlWriter& w, std::uint32_t id, std::string_view type,
                             const std::optional<Transform>& frame, std::optional<std::string_view> text) {
  const bool body = type == "body";
  const std::string number = format_i64(std::int64_t{id} - 1);
  const std::string name = (body ? "Notes Placeholder " : "Slide Image Placeholder ") + number;
  xml_write_start(w, "p:sp");
  xml_write_start(w, "p:nvSpPr");
  xml_write_empty(w, "p:cNvPr", {{"id", format_i64(id)}, {"name", name}});
  xml_write_start(w, "p:cNvSpPr");
  if (body)
    xml_write_empty(w, "a:spLocks", {{"noGrp", "1"}});
  else
    xml_write_empty(w, "a:spLocks", {{"noGrp", "1"}, {"noRot", "1"}, {"noChangeAspect", "1"}});
  xml_write_end(w, "p:cNvSpPr");
  xml_write_start(w, "p:nvPr");
  if (body)
    xml_write_empty(w, "p:ph", {{"type", type}, {"idx", "1"}});
  else
    xml_write_empty(w, "p:ph", {{"type", type}});
  xml_write_end(w, "p:nvPr");
  xml_write_end(w, "p:nvSpPr");
  if (frame) {
    xml_write_start(w, "p:spPr");
    xml_write_start(w, "a:xfrm");
    xml_write_empty(w, "a:off", {{"x", format_i64(clamp_coordinate(frame->x))}, {"y", format_i64(clamp_coordinate(frame->y))}});
    xml_write_empty(w, "a:ext", {{"cx", format_i64(clamp_extent(frame->w))}, {"cy", format_i64(clamp_extent(frame->h))}});
    xml_write_end(w, "a:xfrm");
    xml_write_start(w, "a:prstGeom", {{"prst", "rect"}});
    xml_write_empty(w, "a:avLst");
    xml_write_end(w, "a:prstGeom");
    xml_write_end(w, "p:spPr");
  } else {
    xml_write_empty(w, "p:spPr");
  }
  if (body) {
    xml_write_start(w, "p:txBody");
    xml_write_empty(w, "a:bodyPr");
    xml_write_empty(w, "a:lstStyle");
    std::string_view rest = text.value_or(std::string_view());
    while (true) {
      const std::size_t lf = rest.find('\n');
      const std::string_view line = rest.substr(0, lf);
      if (line.empty()) {
        xml_write_empty(w, "a:p");
      } else {
        xml_write_start(w, "a:p");
        xml_write_start(w, "a:r");
        xml_write_empty(w, "a:rPr", {{"lang", "en-US"}, {"dirty", "0"}});
        ooxml::xml_write_text_element(w, "a:t", {}, line);
        xml_write_end(w, "a:r");
        xml_write_end(w, "a:p");
      }
      if (lf == std::string_view::npos) break;
      rest.remove_prefix(lf + 1);
    }
    xml_write_end(w, "p:txBody");
  }
  xml_write_end(w, "p:sp");
}

Bytes write_notes_slide(std::string_view notes) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  start_page(w, "p:notes");
  write_notes_placeholder(w, kSlideImageId, "sldImg", std::nullopt, std::nullopt);
  write_notes_placeholder(w, kBodyId, "body", std::nullopt, notes);
  end_tree(w);
  xml_write_start(w, "p:clrMapOvr");
  xml_write_empty(w, "a:masterClrMapping");
  xml_write_end(w, "p:clrMapOvr");
  xml_write_end(w, "p:notes");
  return std::move(w).into_bytes();
}

Bytes write_notes_master() {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  start_page(w, "p:notesMaster");
  write_notes_placeholder(w, kSlideImageId, "sldImg", frame(685800, 1143000, 5486400, 3086100), std::nullopt);
  write_notes_placeholder(w, kBodyId, "body", frame(685800, 4400550, 5486400, 3600450), std::nullopt);
  end_tree(w);
  xml_write_empty(w, "p:clrMap", {{"bg1", "lt1"},
                                  {"tx1", "dk1"},
                                  {"bg2", "lt2"},
                                  {"tx2", "dk2"},
                                  {"accent1", "accent1"},
                                  {"accent2", "accent2"},
                                  {"accent3", "accent3"},
                                  {"accent4", "accent4"},
                                  {"accent5", "accent5"},
                                  {"accent6", "accent6"},
                                  {"hlink", "hlink"},
                                  {"folHlink", "folHlink"}});
  xml_write_end(w, "p:notesMaster");
  return std::move(w).into_bytes();
}

}  // namespace dravo::pptx
