/*
 * Builds a complete package from a presentation and serializes it to new bytes or into a caller's
 * string. package_of first renders masters, layouts and slides with one shared context, then lays
 * out the presentation part's relationships, and then puts the parts into the package. The media
 * and chart parts held by the context go in after that rendering. Part names and the relationship
 * targets that point to them are built in separate places from the same positions, so the
 * numbering must change in both together. The first error ends the save.
 */
#include "pptx/write/write_pptx.hpp"

#include <string>
#include <utility>
#include <vector>

#include "base/try.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/write_package.hpp"
#include "pptx/presentation/pres_view_props.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/table/table_styles_xml.hpp"
#include "pptx/theme/theme_xml.hpp"
#include "pptx/transition/transition_xml.hpp"
#include "pptx/masters/design_list.hpp"
#include "pptx/masters/master_write.hpp"
#include "pptx/write/notes_write.hpp"
#include "pptx/package/package_names.hpp"
#include "pptx/shapes/part_shapes_write.hpp"
#include "pptx/write/presentation_write.hpp"
#include "pptx/drawing/routines.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::pptx {
namespace {

using ooxml::TargetMode;
using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

std::string number(std::size_t n) { return format_i64(static_cast<std::int64_t>(n)); }

PptxError invalid(std::string message) { return PptxError{PptxError::InvalidPresentation{std::move(message)}}; }

// Renders one slide and its relationships. n is the slide's number counted from 1, used for the
// notes part's name and in the error message, and entry must be the design that the slide belongs
// to.
std::expected<PartOutput, PptxError> write_slide(const Presentation& doc, const Slide& slide, std::size_t n,
                                                 const DesignEntry& entry, PackageWriteContext& ctx) {
  ooxml::Relationships rels;
  std::size_t k = 0;
  // A layout that is not in the entry's list falls back to the first one.
  if (auto found = find_layout_index(entry.layouts, slide.layout)) k = *found;
  // Layout parts are numbered through all designs, so the offset must equal the number of layouts
  // in the designs before this one. With offset 2 and k = 0 the target is slideLayout3.xml.
  ooxml::push_relationship_owned(rels, names::kRelSlideLayout,
                                 "../slideLayouts/slideLayout" + number(entry.layout_offset + k + 1) + ".xml",
                                 TargetMode::Internal);
  if (slide.notes)
    ooxml::push_relationship_owned(rels, names::kRelNotesSlide, "../notesSlides/notesSlide" + number(n) + ".xml",
                                   TargetMode::Internal);
  // Every slide's layout is in its entry's list (the design list adds the
  // missing ones); the list is empty only for an entry without slides.
  const Layout layout = entry.layouts.empty() ? slide_layout(doc, slide) : entry.layouts[k];
  // The slide's colours are written through the map it is read under: its
  // layout's, else its master's.
  ColorMapScope scope(ctx, layout.color_map.value_or(entry.master->color_map));

  PartWriter pw = new_part_writer(doc, std::move(rels), ctx, slide.shapes);
  pw.layout_placeholders = layout.placeholders;
  {
    // The indices are completed on a copy because the document is const. Only the collected
    // indexes go on to the part writer, and the loop below still writes slide.shapes.
    std::vector<Shape> resolved = slide.shapes;
    complete_placeholder_indices(resolved, layout.placeholders);
    collect_placeholder_indexes(resolved, pw.placeholder_indexes);
  }
  auto& w = pw.xml();
  std::vector<ooxml::XmlWriteAttr> attrs{{"xmlns:a", names::kNsA}, {"xmlns:r", names::kNsR}, {"xmlns:p", names::kNsP}};
  // Both attributes default to true in the schema, so they are written only to turn something off.
  if (!slide.show_master_shapes) attrs.push_back({"showMasterSp", "0"});
  if (slide.hidden) attrs.push_back({"show", "0"});
  xml_write_start(w, "p:sld", attrs);
  xml_write_start(w, "p:cSld");
  // The schema wants the background before the shape tree.
  if (slide.background)
    TRY(write_background(pw, *slide.background));
  // Opens p:spTree, which is closed by hand after the shapes.
  write_group_tree_start(w);
  for (const Shape& s : slide.shapes)
    TRY(write_shape(pw, s));
  xml_write_end(w, "p:spTree");
  xml_write_end(w, "p:cSld");
  xml_write_start(w, "p:clrMapOvr");
  xml_write_empty(w, "a:masterClrMapping");
  xml_write_end(w, "p:clrMapOvr");
  if (slide.transition) {
    std::optional<std::string> sound_rel;
    // Only a sound that plays media needs a part and a relationship. The relationship is pushed
    // before the transition is written because its id goes into that XML.
    if (slide.transition->sound)
      if (const auto* play = std::get_if<SoundPlay>(&*slide.transition->sound)) {
        auto name = TRY(media_part_name(ctx, doc, play->media, true));
        sound_rel = ooxml::push_relationship_owned(pw.relationships, names::kRelAudio, "../" + name,
                                                   TargetMode::Internal)
                        .id;
      }
    write_transition(w, *slide.transition,
                     sound_rel ? std::optional<std::string_view>(*sound_rel) : std::nullopt);
  }
  // Media shapes call for a timing tree even on a slide without animations. A failure here fails
  // the whole save, with the number from the error put in the message.
  if (!slide.animations.empty() || !pw.media_shapes.empty()) {
    auto r = write_timing(w, slide.animations, pw.shape_info, pw.media_shapes);
    if (!r)
      return std::unexpected(invalid("animation " + format_i64(static_cast<std::int64_t>(r.error())) +
                                     " targets a shape that is not on slide " + number(n)));
  }
  xml_write_end(w, "p:sld");
  return finish_part(std::move(pw));
}

// The theme part of the first master: the kept bytes while they still read
// as the document's theme, else the theme written anew.
ooxml::PartBytes first_theme(const Presentation& doc, const SaveOptions& options) {
  if (options.source_theme) {
    // An already parsed theme is compared directly, which spares a second parse. If it differs
    // from the document's theme, the kept bytes are not looked at again.
    if (options.source_theme_read) {
      if (*options.source_theme_read == doc.theme) return ooxml::PartBytes::borrow(*options.source_theme);
    } else {
      // Kept bytes that fail to parse are not an error: the theme is then written anew.
      auto kept = read_theme(*options.source_theme, "theme");
      if (kept && *kept == doc.theme) return ooxml::PartBytes::borrow(*options.source_theme);
    }
  }
  return write_theme_xml(doc.theme);
}

// Collects the parts of the package and turns a bad part name into a PptxError.
class PackagePlan {
 public:
  std::expected<void, PptxError> put(std::string name, std::string_view type, ooxml::PartBytes data,
                                     ooxml::Relationships rels = {}) {
    auto pn = ooxml::part_name_from_str(name);
    if (!pn) return std::unexpected(PptxError{PptxError::Package{std::move(pn).error()}});
    // Must come before the part is put, as that call moves the name out of pn. Parts without
    // relationships skip it.
    if (!rels.empty()) ooxml::package_rels_for_part_mut(pkg_, pn->view(), std::move(rels));
    ooxml::package_put_part(pkg_, std::move(*pn), type, std::move(data));
    return {};
  }
  ooxml::Package& package() { return pkg_; }

 private:
  ooxml::Package pkg_;
};

// The whole package plan; media parts borrow the document's store and a
// kept theme part borrows `options`, so both must outlive the package.
std::expected<ooxml::Package, PptxError> package_of(const Presentation& doc, const SaveOptions& options) {
  // The order of this list sets the numbers of masters, layouts and themes. It must hold at least
  // one entry, since front() is used below.
  const std::vector<DesignEntry> designs = build_design_list(doc);
  // One context serves all parts, so media and charts are gathered across the whole package.
  PackageWriteContext ctx;
  ctx.date_texts = options.date_texts;

  std::vector<PartOutput> masters, layouts, slides;
  // Layouts of all designs go into one flat list. With designs of 2 and 3 layouts, the second
  // design's are slideLayout3 to slideLayout5, which is the numbering write_slide counts on.
  for (const DesignEntry& entry : designs) {
    ColorMapScope scope(ctx, entry.master->color_map);
    auto master = TRY(write_slide_master(doc, entry, ctx));
    masters.push_back(std::move(master));
    for (const Layout& layout : entry.layouts) {
      auto part = TRY(write_slide_layout(doc, entry, layout, ctx));
      layouts.push_back(std::move(part));
    }
  }
  bool any_notes = false;
  for (std::size_t i = 0; i < doc.slides.size(); ++i) {
    const Slide& slide = doc.slides[i];
    // A single slide with notes is enough to bring in the notes master and its theme.
    any_notes = any_notes || slide.notes.has_value();
    auto part = TRY(write_slide(doc, slide, i + 1, slide_design_entry(designs, doc, slide), ctx));
    slides.push_back(std::move(part));
  }

  // The presentation part's relationships: their ids follow from their order.
  ooxml::Relationships pres_rels;
  auto push = [&](std::string_view type, std::string target) {
    return ooxml::push_relationship_owned(pres_rels, type, std::move(target), TargetMode::Internal).id;
  };
  MasterIdList master_ids;
  master_ids.emplace_back(std::to_string(designs.front().master_id),
                          push(names::kRelSlideMaster, "slideMasters/slideMaster1.xml"));
  // The slides must follow the first master directly, because slide_rel_id counts on rId2 for the
  // first slide.
  for (std::size_t i = 1; i <= doc.slides.size(); ++i) push(names::kRelSlide, "slides/slide" + number(i) + ".xml");
  push(names::kRelPresProps, "presProps.xml");
  push(names::kRelViewProps, "viewProps.xml");
  push(names::kRelTheme, "theme/theme1.xml");
  push(names::kRelTableStyles, "tableStyles.xml");
  std::optional<std::string> notes_master_rel;
  if (any_notes) notes_master_rel = push(names::kRelNotesMaster, "notesMasters/notesMaster1.xml");
  // Further masters come last so that they don't shift the slide ids. With two designs, three
  // slides and notes, the slides are rId2 to rId4, the notes master is rId9 and the second master
  // is rId10.
  for (std::size_t k = 1; k < designs.size(); ++k)
    master_ids.emplace_back(std::to_string(designs[k].master_id),
                            push(names::kRelSlideMaster, "slideMasters/slideMaster" + number(k + 1) + ".xml"));

  PackagePlan plan;
// Returns from package_of with the error as soon as a part can't be put.
#define DRAVO_PUT(...) TRY(plan.put(__VA_ARGS__))
  // pres_rels is moved away here, so the pushes above have to be complete by now.
  DRAVO_PUT("/ppt/presentation.xml", names::kTypePresentation, write_presentation_xml(doc, master_ids, notes_master_rel),
            std::move(pres_rels));
  for (std::size_t k = 0; k < masters.size(); ++k)
    DRAVO_PUT("/ppt/slideMasters/slideMaster" + number(k + 1) + ".xml", names::kTypeSlideMaster,
              std::move(masters[k].xml), std::move(masters[k].relationships));
  for (std::size_t j = 0; j < layouts.size(); ++j)
    DRAVO_PUT("/ppt/slideLayouts/slideLayout" + number(j + 1) + ".xml", names::kTypeSlideLayout,
              std::move(layouts[j].xml), std::move(layouts[j].relationships));
  for (std::size_t i = 0; i < slides.size(); ++i)
    DRAVO_PUT("/ppt/slides/slide" + number(i + 1) + ".xml", names::kTypeSlide, std::move(slides[i].xml),
              std::move(slides[i].relationships));
  // The designs take theme1 up to their count, and the notes master's theme gets the next number:
  // theme3.xml with two designs.
  const std::string notes_theme = "theme" + number(designs.size() + 1) + ".xml";
  if (any_notes) {
    ooxml::Relationships rels;
    ooxml::push_relationship_owned(rels, names::kRelTheme, "../theme/" + notes_theme, TargetMode::Internal);
    DRAVO_PUT("/ppt/notesMasters/notesMaster1.xml", names::kTypeNotesMaster, write_notes_master(), std::move(rels));
    for (std::size_t i = 0; i < doc.slides.size(); ++i) {
      const Slide& slide = doc.slides[i];
      // Notes parts carry their slide's number, so gaps are normal: notes on slides 1 and 3 give
      // notesSlide1 and notesSlide3. write_slide builds its target the same way.
      if (!slide.notes) continue;
      ooxml::Relationships nrels;
      ooxml::push_relationship(nrels, names::kRelNotesMaster, "../notesMasters/notesMaster1.xml",
                               TargetMode::Internal);
      ooxml::push_relationship_owned(nrels, names::kRelSlide, "../slides/slide" + number(i + 1) + ".xml",
                                     TargetMode::Internal);
      DRAVO_PUT("/ppt/notesSlides/notesSlide" + number(i + 1) + ".xml", names::kTypeNotesSlide,
                write_notes_slide(*slide.notes), std::move(nrels));
    }
    DRAVO_PUT("/ppt/theme/" + notes_theme, names::kTypeTheme, write_theme_xml(doc.theme));
  }
  DRAVO_PUT("/ppt/theme/theme1.xml", names::kTypeTheme, first_theme(doc, options));
  // Starts at 1 because the first design's theme is put above, where the kept bytes may be used.
  for (std::size_t k = 1; k < designs.size(); ++k)
    DRAVO_PUT("/ppt/theme/theme" + number(k + 1) + ".xml", names::kTypeTheme, write_theme_xml(*designs[k].theme));
  DRAVO_PUT("/ppt/presProps.xml", names::kTypePresProps, write_pres_props(doc.show_settings));
  DRAVO_PUT("/ppt/viewProps.xml", names::kTypeViewProps, write_view_props(doc.view));
  DRAVO_PUT("/ppt/tableStyles.xml", names::kTypeTableStyles, write_table_styles(doc));
  // The names are relative to /ppt/. The data is borrowed, so it must not live inside ctx, which
  // ends with this function while the package lives on.
  for (const MediaPartOut& m : ctx.media_parts)
    DRAVO_PUT("/ppt/" + m.name, m.content_type, ooxml::PartBytes::borrow(m.data));
  // Chart XML and workbooks belong to ctx, so they are moved into the package and not borrowed. A
  // chart may come without a workbook.
  for (ChartPartOut& c : ctx.chart_parts) {
    DRAVO_PUT("/ppt/" + c.name, kChartContentType, std::move(c.xml), std::move(c.relationships));
    if (c.workbook) DRAVO_PUT("/ppt/" + c.workbook->name, names::kTypeWorkbook, std::move(c.workbook->data));
  }
  DRAVO_PUT("/docProps/core.xml", names::kTypeCoreProps, write_core_props());
  DRAVO_PUT("/docProps/app.xml", names::kTypeAppProps, write_app_props(doc.slides.size()));
#undef DRAVO_PUT

  // Package-level relationships, with targets relative to the package root. A reader finds the
  // presentation part through the first one.
  ooxml::Relationships& root = ooxml::package_root_rels_mut(plan.package());
  ooxml::push_relationship(root, names::kRelOfficeDocument, "ppt/presentation.xml", TargetMode::Internal);
  ooxml::push_relationship(root, names::kRelCoreProperties, "docProps/core.xml", TargetMode::Internal);
  ooxml::push_relationship(root, names::kRelExtendedProperties, "docProps/app.xml", TargetMode::Internal);
  // package() returns a reference, so without the move the whole package would be copied.
  return std::move(plan.package());
}

}  // namespace

// The package may borrow from doc and options, and it is serialized before this returns, so the
// caller needs to keep them alive only for the call.
std::expected<Bytes, PptxError> write_pptx(const Presentation& doc, const SaveOptions& options) {
  auto pkg = TRY(package_of(doc, options));
  auto bytes = ooxml::write_package(pkg);
  if (!bytes) return std::unexpected(PptxError{PptxError::Package{std::move(bytes).error()}});
  return std::move(*bytes);
}

// Same package as write_pptx, written into out with room passed along. If building the package
// fails, out has not been touched.
std::expected<void, PptxError> write_pptx_into(const Presentation& doc, const SaveOptions& options, std::string& out,
                                               zip::OutputRoom room) {
  auto pkg = TRY(package_of(doc, options));
  if (auto r = ooxml::write_package_into(pkg, out, room); !r)
    return std::unexpected(PptxError{PptxError::Package{std::move(r).error()}});
  return {};
}

}  // namespace dravo::pptx
