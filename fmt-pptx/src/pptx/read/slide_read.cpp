#include "pptx/read/slide_read.hpp"

#include <optional>
#include <utility>
#include <variant>

#include "model/design/default_master.hpp"
#include "model/design/layouts.hpp"
#include "model/media_type/media_types.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "model/design/design_ops.hpp"
#include "pptx/timing/media_timing.hpp"
#include "pptx/timing/timing_read.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/masters/layout_read.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/masters/placeholder_ph.hpp"
#include "pptx/shapes/placeholder_text_read.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "pptx/transition/transition_xml.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

namespace {

std::optional<bool> attr_bool(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_bool(*v) : std::nullopt;
}

bool layout_serves(const Layout& layout, const std::vector<std::string>& types) {
  auto has = [&](std::initializer_list<PlaceholderKind> kinds) {
    for (const PlaceholderDef& p : layout.placeholders)
      for (PlaceholderKind k : kinds)
        if (p.kind == k) return true;
    return false;
  };
  if (types.empty()) {
    for (const PlaceholderDef& p : layout.placeholders)
      if (p.kind != PlaceholderKind::dateTime && p.kind != PlaceholderKind::footer &&
          p.kind != PlaceholderKind::slideNumber)
        return false;
    return true;
  }
  for (const std::string& t : types) {
    if (t == "ctrTitle" || t == "title") {
      if (!has({PlaceholderKind::title, PlaceholderKind::centeredTitle})) return false;
    } else if (t == "subTitle") {
      if (!has({PlaceholderKind::subtitle})) return false;
    } else if (is_content_placeholder_type(t)) {
      if (!has({PlaceholderKind::body, PlaceholderKind::picture})) return false;
    }
  }
  return true;
}

// Puts the previous design back in the current slot when the read ends.
class DesignSwap {
 public:
  explicit DesignSwap(Presentation& p) : p_(p) {}
  void activate(std::uint32_t id) {
    if (activate_design(p_, id)) {
      id_ = id;
      active_ = true;
    }
  }
  ~DesignSwap() {
    if (active_) activate_design(p_, id_);
  }
  DesignSwap(const DesignSwap&) = delete;
  DesignSwap& operator=(const DesignSwap&) = delete;

 private:
  Presentation& p_;
  std::uint32_t id_ = 0;
  bool active_ = false;
};

Shape* find_shape_mut(std::vector<Shape>& shapes, NodeId id) {
  std::vector<std::vector<Shape>*> stack{&shapes};
  while (!stack.empty()) {
    std::vector<Shape>* list = stack.back();
    stack.pop_back();
    for (Shape& s : *list) {
      if (s.id == id) return &s;
      if (auto* g = std::get_if<ShapeGroup>(&s.kind)) stack.push_back(&g->children);
    }
  }
  return nullptr;
}

// The media type a sound part is stored with when its own type is no audio
// or video type: the one its extension names, else WAV.
std::string_view sound_default_type(std::string_view part) {
  auto dot = part.rfind('.');
  auto slash = part.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "audio/wav";
  return media_type_from_extension(part.substr(dot + 1)).value_or("audio/wav");
}

std::optional<TransitionSound> resolve_sound(ReadContext& ctx, const ooxml::PartName& slide_part,
                                             const TransitionSoundRef& ref) {
  const ooxml::Relationships* rels = ooxml::package_part_rels(ctx.package, slide_part.view());
  const ooxml::Relationship* rel = rels ? ooxml::find_relationship_by_id(*rels, ref.rel_id) : nullptr;
  if (!rel || rel->target_mode != ooxml::TargetMode::Internal) return std::nullopt;
  auto target = ooxml::resolve_relative_target(slide_part, rel->target);
  if (!target) return std::nullopt;
  auto media = load_media_part(ctx, target->view(), sound_default_type(target->view()));
  if (!media) return std::nullopt;
  return TransitionSound(SoundPlay{*media, ref.loop});
}

std::optional<std::string> read_notes(ReadContext& ctx, std::string_view slide_part) {
  auto notes_part = find_related_part(ctx.package, slide_part, "notesSlide");
  if (!notes_part) return std::nullopt;
  auto bytes = ooxml::package_get_part(ctx.package, notes_part->view());
  if (!bytes) return std::nullopt;
  part_set_insert(ctx.visited, notes_part->str());
  auto root = ooxml::xml_parse_document(bytes->data, notes_part->view(), bytes->xml_tree_limit);
  if (!root) return std::nullopt;
  const XmlElement* c_sld = xml_child(*root, "cSld");
  const XmlElement* tree = c_sld ? xml_child(*c_sld, "spTree") : nullptr;
  if (!tree) return std::nullopt;
  for (const XmlElement& sp : ooxml::xml_child_elements(*tree)) {
    if (sp.name != "sp") continue;
    const XmlElement* ph = placeholder_ph(sp);
    if (!ph || xml_attr(*ph, "type") != "body") continue;
    const XmlElement* tx_body = xml_child(sp, "txBody");
    if (!tx_body) return std::nullopt;
    WarningSink discarded;
    DrawingReadContext dctx{discarded};
    TextBody body = read_text_body(*tx_body, default_body_props(), dctx);
    std::string text;
    bool first = true;
    for (const std::string& t : model_paragraph_texts(body.paragraphs)) {
      if (!first) text += '\n';
      text += t;
      first = false;
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

const XmlElement* slide_timing(const XmlElement& root) {
  if (const XmlElement* t = xml_child(root, "timing")) return t;
  for (const XmlElement& c : ooxml::xml_child_elements(root)) {
    if (c.name != "AlternateContent") continue;
    const XmlElement* branch = xml_child(c, "Fallback");
    if (!branch) branch = xml_child(c, "Choice");
    if (!branch) continue;
    if (const XmlElement* t = xml_child(*branch, "timing")) return t;
  }
  return nullptr;
}

}  // namespace

LayoutKind decide_slide_layout(const std::vector<std::string>& types, const std::optional<LayoutKind>& known_kind,
                               const Layout* own, WarningSink& sink) {
  if (own && layout_serves(*own, types)) return own->kind;
  auto contains = [&](std::string_view t) {
    for (const std::string& s : types)
      if (s == t) return true;
    return false;
  };
  if (contains("ctrTitle") || contains("subTitle")) return BuiltinLayout::title;
  for (const std::string& t : types)
    if (is_content_placeholder_type(t)) return BuiltinLayout::titleContent;
  if (contains("title")) {
    std::string_view name = known_kind ? layout_pptx_type(*known_kind) : "cust";
    if (name == "title") return BuiltinLayout::title;
    if (name != "obj" && name != "blank")
      warnings_push(sink, NewWarning("pptx.layout.typeMapped").with_param("layoutType", name));
    return BuiltinLayout::titleContent;
  }
  return BuiltinLayout::blank;
}

std::expected<NodeId, PptxError> read_slide(ReadContext& ctx, std::string_view part) {
  auto bytes = ooxml::package_get_part(ctx.package, part);
  if (!bytes) return std::unexpected(PptxError{PptxError::MissingPart{std::string(part)}});
  part_set_insert(ctx.visited, std::string(part));
  auto parsed = ooxml::xml_parse_document(bytes->data, part, bytes->xml_tree_limit);
  if (!parsed) return std::unexpected(part_parse_error(std::move(parsed.error())));
  const XmlElement& root = *parsed;
  const XmlElement* c_sld = xml_child(root, "cSld");
  if (!c_sld) return std::unexpected(PptxError{PptxError::Malformed{std::string(part), "no p:cSld"}});
  auto slide_part = ooxml::part_name_from_str(part);
  if (!slide_part) return std::unexpected(PptxError{PptxError::MissingPart{std::string(part)}});
  Presentation& p = ctx.presentation;

  // The layout part, read now when no master listed it.
  auto layout_part = find_related_part(ctx.package, part, "slideLayout");
  if (layout_part && !ctx.layout_part_map.contains(layout_part->str())) {
    std::vector<Layout> existing;
    for (const Layout& l : p.layouts)
      if (!ctx.added_layout_kinds.contains(l.kind)) existing.push_back(l);
    SlideMaster master = p.master;
    auto read = read_layout(ctx, layout_part->view(), master, existing, master.color_map);
    if (!read) return std::unexpected(std::move(read.error()));
    if (*read) {
      Layout& layout = (*read)->layout;
      LayoutKind kind = layout.kind;
      bool replaced = false;
      for (Layout& l : p.layouts)
        if (l.kind == kind) {
          l = std::move(layout);
          replaced = true;
          break;
        }
      if (!replaced) p.layouts.push_back(std::move(layout));
      ctx.added_layout_kinds.insert(kind);
      ctx.layout_part_map.insert_or_assign(layout_part->str(), ReadLayout{std::nullopt, kind});
    }
  }
  std::optional<ReadLayout> known;
  if (layout_part)
    if (auto it = ctx.layout_part_map.find(layout_part->str()); it != ctx.layout_part_map.end()) known = it->second;

  DesignSwap swap(p);
  std::optional<std::uint32_t> design;
  if (known && known->design_id) {
    swap.activate(*known->design_id);
    design = known->design_id;
  }

  std::optional<Layout> own;
  if (known)
    if (const Layout* l = find_layout(p, known->kind)) own = *l;

  // The slide's own map, else its layout's, else the master's.
  ColorMap color_map = own && own->color_map ? *own->color_map : p.master.color_map;
  if (const XmlElement* ovr = xml_child(root, "clrMapOvr"))
    if (const XmlElement* mapping = xml_child(*ovr, "overrideClrMapping")) color_map = read_color_map(mapping);

  const XmlElement* sp_tree = xml_child(*c_sld, "spTree");
  std::vector<std::string> types;
  if (sp_tree) collect_placeholder_types(*sp_tree, types);
  types = slide_placeholder_types(std::move(types));
  std::optional<LayoutKind> known_kind;
  if (known) known_kind = known->kind;

  Slide slide;
  slide.layout = decide_slide_layout(types, known_kind, own ? &*own : nullptr, ctx.warnings);
  slide.design = design;
  ShapeTreeContext tree_ctx{clone_layout(p, slide.layout), std::nullopt, std::string(part), color_map};
  slide.id = p.next_id++;
  slide.hidden = attr_bool(root, "show") == false;
  slide.show_master_shapes = attr_bool(root, "showMasterSp").value_or(true);
  slide.notes = read_notes(ctx, part);

  if (auto bg = read_part_background(ctx, c_sld, part, color_map)) slide.background = SlideBackground(std::move(*bg));

  if (own && !(own->kind == slide.layout)) tree_ctx.slide_layout = own;

  ShapeIdMap ids;
  if (sp_tree) {
    slide.shapes = read_shape_tree(ctx, *sp_tree, GroupSpace{}, tree_ctx);
    RidLinkResolver resolver = rid_link_resolver(ctx.package, std::string(part));
    for_each_hyperlink(slide.shapes,
                       [&](std::optional<Hyperlink>& slot) { resolve_rid_link(resolver, ctx.warnings, slot); });
    complete_placeholder_indices(slide.shapes, tree_ctx.layout.placeholders);
    for (Shape& s : slide.shapes) renumber_shape(p, s, ids);
    if (remap_connector_attachments(slide.shapes, ids))
      warnings_push(ctx.warnings, NewWarning("pptx.connector.missingShapes"));
    if (!detach_invalid_connector_ends(slide.shapes).empty())
      warnings_push(ctx.warnings, NewWarning("pptx.connector.groups"));
  }

  if (auto t = read_transition(root, ctx.warnings)) {
    slide.transition = std::move(t->transition);
    switch (t->sound.kind) {
      case TransitionSoundRef::Kind::none: break;
      case TransitionSoundRef::Kind::stopPrevious: slide.transition->sound = TransitionSound(SoundStopPrevious{}); break;
      case TransitionSoundRef::Kind::play:
        if (auto sound = resolve_sound(ctx, *slide_part, t->sound)) slide.transition->sound = std::move(*sound);
        else warnings_push(ctx.warnings, NewWarning("pptx.transition.soundMissing"));
        break;
    }
  }

  if (const XmlElement* timing = slide_timing(root)) {
    for (const auto& [file_id, settings] : read_media_timing(*timing)) {
      auto it = ids.find(file_id);
      if (it == ids.end()) continue;
      Shape* s = find_shape_mut(slide.shapes, it->second);
      if (!s) continue;
      if (auto* clip = std::get_if<MediaClip>(&s->kind)) apply_media_timing(*clip, settings);
    }
    slide.animations = read_timing(*timing, ids, ctx.warnings);
  }
  for (Animation& a : slide.animations) a.id = p.next_id++;

  // The design swapped in goes back out when `swap` ends.
  NodeId id = slide.id;
  p.slides.push_back(std::move(slide));
  return id;
}

}  // namespace dravo::pptx
