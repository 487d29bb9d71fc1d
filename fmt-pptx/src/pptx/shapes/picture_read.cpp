/*
 * Turns a p:pic element into a picture or a media clip shape, and a p:bg element into a
 * background. An image or clip is reached by one path: a relationship id is resolved to a part
 * name, the part's bytes move from the package into the presentation's media store, and the
 * resulting id goes into the shape or fill. The read context carries the shared state:
 * `media_by_part` must be asked before the package, because a part that was stored has no bytes
 * left there, and `visited` collects the names of the parts dealt with. An empty result means the
 * element is dropped; the reason usually goes to the warnings.
 */
#include "pptx/shapes/picture_read.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "model/fill/gradient_stops.hpp"
#include "model/media_type/media_types.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/media/placeholder_poster.hpp"
#include "pptx/shapes/auto_shape_read.hpp"
#include "pptx/shapes/shape_frame_read.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

// Passing null through lets lookups be chained, as in blipFill, then blip, with one test at the
// end instead of one per level.
const XmlElement* child_of(const XmlElement* el, std::string_view name) {
  return el ? ooxml::xml_child(*el, name) : nullptr;
}

// Gives a mutable part, which `store` needs in order to move the data out; the pointer goes into
// `pkg.parts`, so it must not be kept across a change to that list.
ooxml::Part* find_part(ooxml::Package& pkg, std::string_view name) {
  for (ooxml::Part& p : pkg.parts)
    if (p.name == name) return &p;
  return nullptr;
}

// The resolved internal target of a relationship id of the source part.
struct RelTarget {
  const ooxml::Relationship* rel = nullptr;  // null: no such relationship
  std::optional<ooxml::PartName> part;       // none: external or unresolvable
};

// There are three outcomes to tell apart: `rel` null when the id is unknown, `rel` set without
// `part` when the target is external or cannot be resolved, and both set for an internal target.
// Relative targets are resolved against the name of the source part, so "../media/image1.png"
// means something only together with `source`.
RelTarget rel_target(const ooxml::Package& pkg, std::string_view source, std::string_view rid) {
  RelTarget out;
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, source);
  if (!rels) return out;
  out.rel = ooxml::find_relationship_by_id(*rels, rid);
  // `rel` is already set here, so a caller can still see that the target was external.
  if (!out.rel || out.rel->target_mode == ooxml::TargetMode::External) return out;
  auto src = ooxml::part_name_from_str(source);
  if (!src) return out;
  if (auto r = ooxml::resolve_relative_target(*src, out.rel->target)) out.part = *std::move(r);
  return out;
}

// A hundred-thousandth ratio ("25000" is 0.25), 0 when absent or unreadable.
double ratio_attr(const XmlElement* el, std::string_view name, double absent = 0) {
  // `absent` stands in for a missing element, a missing attribute and text that is not a finite
  // number alike. Callers pass 1.0 where leaving the attribute out means full size or full
  // opacity.
  if (!el) return absent;
  auto v = ooxml::xml_attr(*el, name);
  if (!v) return absent;
  auto d = parse_decimal_number(ooxml::xml_trim_white_space(*v));
  if (!d || !std::isfinite(*d)) return absent;
  return *d / 100000.0;
}

std::int64_t i64_attr(const XmlElement& el, std::string_view name) { return ooxml::xml_attr_i64_or_zero(el, name); }

// Milliseconds: rounded, clamped to 32 bits; negative, infinite or
// unreadable values and absent attributes give 0.
std::uint32_t ms_attr(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  if (!v) return 0;
  auto d = parse_decimal_number(ooxml::xml_trim_white_space(*v));
  if (!d || !std::isfinite(*d) || *d < 0) return 0;
  // Halves round away from zero, so 1500.6 gives 1501. The upper bound is tested before the cast
  // because converting a double outside the target range is undefined; 1e20 therefore ends as
  // 4294967295.
  double r = std::round(*d);
  return r >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(r);
}

// 1 - amt / 100000 clamped to [0, 1].
double transparency_of(double amt_ratio) { return std::clamp(1.0 - amt_ratio, 0.0, 1.0); }

// The only place where bytes leave the package. Callers look in `media_by_part` first, since a
// second call for the same part would find the buffer already moved out. The part is recorded as
// visited and mapped only once the media store has given an id.
std::optional<MediaId> store(ReadContext& ctx, std::string_view name, std::string content_type) {
  ooxml::Part* part = find_part(ctx.package, name);
  if (!part) return std::nullopt;
  auto id = ctx.presentation.media.insert(std::move(content_type), std::move(part->data).take());
  if (!id) return std::nullopt;
  part_set_insert(ctx.visited, std::string(name));
  ctx.media_by_part.emplace(std::string(name), *id);
  return *id;
}

// Children are applied in document order to single slots, so a later recolouring replaces an
// earlier one, and a brightnessContrast inside extLst replaces the values of a lum before it. An
// element without a branch here draws a warning that carries its name.
void apply_blip_children(const XmlElement& blip, PictureProps& props, DrawingReadContext& dctx,
                         const SchemeColors& theme) {
  for (const XmlElement& c : ooxml::xml_child_elements(blip)) {
    const std::string& n = c.name;
    if (n == "lum") {
      props.brightness = ratio_attr(&c, "bright");
      props.contrast = ratio_attr(&c, "contrast");
    } else if (n == "extLst") {
      // An extLst without brightnessContrast is passed over without a warning, and the values read
      // so far stay.
      if (const XmlElement* bc = ooxml::xml_find_descendant(c, "brightnessContrast")) {
        props.brightness = ratio_attr(bc, "bright");
        props.contrast = ratio_attr(bc, "contrast");
      }
    } else if (n == "grayscl") {
      props.recolor = RecolorGrayscale{};
    } else if (n == "biLevel") {
      props.recolor = RecolorBlackWhite{ratio_attr(&c, "thresh")};
    } else if (n == "duotone") {
      std::vector<Rgb> colors = collect_colors(c, dctx, theme);
      // Exactly two resolved colours are needed; with one or three the recolouring is left as it
      // was and a warning is drawn. Black with D9C3A5 is the pair that is read as sepia, and any
      // other pair stays a plain duotone.
      if (colors.size() == 2) {
        if (colors[0] == Rgb{0, 0, 0} && colors[1] == Rgb{0xD9, 0xC3, 0xA5})
          props.recolor = RecolorSepia{};
        else
          props.recolor = RecolorDuotone{colors[0], colors[1]};
      } else {
        warnings_push(dctx.sink, NewWarning("pptx.picture.duotone"));
      }
    } else if (n == "alphaModFix") {
      // A missing amt counts as 1.0, which gives transparency 0; amt 60000 gives 0.4, and 150000
      // gives -0.5, clamped to 0.
      props.transparency = transparency_of(ratio_attr(&c, "amt", 1.0));
    } else {
      warnings_push(dctx.sink, NewWarning("pptx.picture.effect").with_param("effect", n));
    }
  }
}

// The clip of a p:pic whose nvPr names an audio or video file; none when it
// is to be read as a picture.
std::optional<MediaClip> read_clip(ReadContext& ctx, const XmlElement& nv_pr, const ShapeTreeContext& tree_ctx) {
  MediaKind kind = MediaKind::video;
  // A videoFile wins when both elements are present; audioFile is looked up only without it.
  const XmlElement* file = ooxml::xml_child(nv_pr, "videoFile");
  if (!file) {
    file = ooxml::xml_child(nv_pr, "audioFile");
    kind = MediaKind::audio;
  }
  if (!file) return std::nullopt;
  const XmlElement* media = ooxml::xml_find_descendant(nv_pr, "media");
  // The embed id of the media element is preferred, and the link of the file element is the
  // fallback when there is no media element or it has no embed.
  std::optional<std::string_view> rid = media ? ooxml::xml_attr(*media, "embed") : std::nullopt;
  if (!rid) rid = ooxml::xml_attr(*file, "link");
  RelTarget target = rid ? rel_target(ctx.package, tree_ctx.part, *rid) : RelTarget{};
  // An id that is absent or unknown is treated like an external target: the clip's bytes are not
  // in the package, so the caller goes on to read the element as a picture.
  if (!target.rel || target.rel->target_mode == ooxml::TargetMode::External) {
    warnings_push(ctx.warnings, NewWarning("pptx.media.linked"));
    return std::nullopt;
  }
  if (!target.part) return std::nullopt;
  auto ext = ooxml::part_name_extension(*target.part);
  std::optional<std::string_view> type = ext ? media_type_from_extension(*ext) : std::nullopt;
  // The extension of the part name decides first, and the kind of the file element only when the
  // extension is unknown. The result is just a default: `load_media_part` keeps a stored type that
  // already starts with video/ or audio/.
  std::string_view default_type = type ? *type : kind == MediaKind::video ? "video/mp4" : "audio/mpeg";
  std::optional<MediaId> id = load_media_part(ctx, target.part->view(), default_type);
  if (!id) {
    warnings_push(ctx.warnings, NewWarning("pptx.media.missing"));
    return std::nullopt;
  }
  // The link may name another part than the embed that was loaded. That part is marked as visited
  // too, though its bytes are not read.
  if (auto link = ooxml::xml_attr(*file, "link")) {
    RelTarget linked = rel_target(ctx.package, tree_ctx.part, *link);
    if (linked.part) part_set_insert(ctx.visited, linked.part->str());
  }
  MediaClip clip;
  clip.kind = kind;
  clip.media = *id;
  // The test is on the literal prefix. A media element with another prefix still supplies the
  // embed id above, but its trim, fade and bookmarks are not read.
  if (media && media->prefix == "p14") {
    if (const XmlElement* trim = ooxml::xml_child(*media, "trim")) {
      clip.trim_start_ms = ms_attr(*trim, "st");
      clip.trim_end_ms = ms_attr(*trim, "end");
    }
    if (const XmlElement* fade = ooxml::xml_child(*media, "fade")) {
      clip.fade_in_ms = ms_attr(*fade, "in");
      clip.fade_out_ms = ms_attr(*fade, "out");
    }
    if (const XmlElement* list = ooxml::xml_child(*media, "bmkLst")) {
      std::set<std::string> taken;
      for (const XmlElement& b : ooxml::xml_child_elements(*list)) {
        if (b.name != "bmk") continue;
        std::string name(ooxml::xml_attr(b, "name").value_or(""));
        // Bookmark names stay unique and non-empty: the first of two equal names wins. The set
        // keeps its own copy of the name, so the string can be moved into the bookmark below.
        if (name.empty() || !taken.insert(name).second) continue;
        clip.bookmarks.push_back(Bookmark{std::move(name), ms_attr(b, "time")});
      }
    }
  }
  return clip;
}

}  // namespace

std::optional<ByteView> read_part_bytes(const ReadContext& ctx, std::string_view part) {
  // The store has to be asked first, because the package still lists a stored part but with empty
  // data.
  if (auto it = ctx.media_by_part.find(std::string(part)); it != ctx.media_by_part.end())
    if (const Media* m = ctx.presentation.media.get(it->second)) return ByteView(m->data);
  auto view = ooxml::package_get_part(ctx.package, part);
  if (!view) return std::nullopt;
  return view->data;
}

std::optional<MediaId> load_image_rel(ReadContext& ctx, std::string_view source, std::string_view rid,
                                      std::string_view dangling_code, std::string_view missing_code) {
  // Both an unknown id and an external target leave `part` empty, so they share `dangling_code`;
  // `missing_code` is kept for a resolved name that the package does not hold.
  RelTarget target = rel_target(ctx.package, source, rid);
  if (!target.part) {
    warnings_push(ctx.warnings, NewWarning(dangling_code).with_param("rid", rid));
    return std::nullopt;
  }
  std::string name = target.part->str();
  // A part used by several pictures returns here from the second use on. Without this the emptied
  // package part would be stored as a new medium.
  if (auto it = ctx.media_by_part.find(name); it != ctx.media_by_part.end()) return it->second;
  auto view = ooxml::package_get_part(ctx.package, name);
  if (!view) {
    warnings_push(ctx.warnings, NewWarning(missing_code).with_param("part", name));
    return std::nullopt;
  }
  // Images keep the content type the package declares; no default is applied as for clips.
  return store(ctx, name, std::string(view->content_type));
}

std::optional<MediaId> load_media_part(ReadContext& ctx, std::string_view part,
                                       std::optional<std::string_view> default_type) {
  // For a part that is already stored `default_type` has no effect: the type was settled by the
  // first load.
  if (auto it = ctx.media_by_part.find(std::string(part)); it != ctx.media_by_part.end()) return it->second;
  auto view = ooxml::package_get_part(ctx.package, part);
  if (!view) return std::nullopt;
  std::string type(view->content_type);
  // With the default video/mp4, a stored application/octet-stream becomes video/mp4, while
  // video/quicktime stays as it is.
  if (default_type && !type.starts_with("video/") && !type.starts_with("audio/") && type != *default_type)
    type = std::string(*default_type);
  return store(ctx, part, std::move(type));
}

std::vector<Rgb> collect_colors(const XmlElement& parent, DrawingReadContext& dctx, const SchemeColors& theme) {
  std::vector<Rgb> out;
  // Children that are not readable as a colour are skipped, so the result may be shorter than the
  // list of elements; callers that need a fixed number check the size.
  for (const XmlElement& c : ooxml::xml_child_elements(parent))
    if (auto color = read_color(c, dctx)) out.push_back(resolve_color(*color, theme, Rgb{0, 0, 0}));
  return out;
}

std::optional<Shape> read_picture(ReadContext& ctx, const XmlElement& pic, const GroupSpace& space,
                                  const ShapeTreeContext& tree_ctx) {
  DrawingReadContext dctx = drawing_context(ctx, tree_ctx);
  Shape shape = start_shape(pic, "nvPicPr");
  const XmlElement* blip_fill = ooxml::xml_child(pic, "blipFill");
  const XmlElement* blip = child_of(blip_fill, "blip");
  const XmlElement* sp_pr = ooxml::xml_child(pic, "spPr");
  const XmlElement* xfrm = child_of(sp_pr, "xfrm");
  const XmlElement* ln = child_of(sp_pr, "ln");

  if (const XmlElement* nv_pr = child_of(ooxml::xml_child(pic, "nvPicPr"), "nvPr")) {
    // Without a clip, control falls through to the picture path, so a linked or missing clip
    // survives as a picture of its poster.
    if (std::optional<MediaClip> clip = read_clip(ctx, *nv_pr, tree_ctx)) {
      // A clip needs its own xfrm; unlike a picture below, it does not inherit the frame of a
      // placeholder.
      if (!xfrm) {
        warnings_push(ctx.warnings, NewWarning("pptx.shape.noPosition"));
        return std::nullopt;
      }
      shape.transform = map_frame(read_xfrm(*xfrm, &ctx.warnings), space);
      if (auto embed = blip ? ooxml::xml_attr(*blip, "embed") : std::nullopt) {
        RelTarget poster = rel_target(ctx.package, tree_ctx.part, *embed);
        // Read through `read_part_bytes`, since an earlier shape may already have moved this image
        // into the store.
        std::optional<ByteView> bytes = poster.part ? read_part_bytes(ctx, poster.part->view()) : std::nullopt;
        if (bytes) {
          ByteView standin = placeholder_poster_png();
          // A poster equal byte for byte to the placeholder image counts as no poster: the part is
          // marked as visited but not loaded, and `poster` stays empty. The comparison comes
          // before loading, which would empty the part.
          if (std::ranges::equal(*bytes, standin))
            part_set_insert(ctx.visited, poster.part->str());
          else
            clip->poster = load_media_part(ctx, poster.part->view());
        }
      }
      ShapeStyleRefs style = read_shape_style(ooxml::xml_child(pic, "style"), dctx);
      shape.line = read_line(ln, style.line, dctx);
      shape.kind = std::move(*clip);
      return shape;
    }
  }

  if (!blip) {
    warnings_push(ctx.warnings, NewWarning("pptx.picture.noImage"));
    return std::nullopt;
  }
  auto embed = ooxml::xml_attr(*blip, "embed");
  if (!embed) {
    // A blip with only a link refers to an image that is not embedded, which gets a code of its
    // own.
    warnings_push(ctx.warnings,
                  NewWarning(ooxml::xml_attr(*blip, "link") ? "pptx.picture.linked" : "pptx.picture.noImage"));
    return std::nullopt;
  }
  std::optional<MediaId> media =
      load_image_rel(ctx, tree_ctx.part, *embed, "pptx.picture.danglingImage", "pptx.picture.imageMissing");
  if (!media) return std::nullopt;

  const XmlElement* ph = shape_placeholder_element(pic);
  std::optional<PlaceholderKind> kind;
  if (ph) kind = placeholder_kind_from_type(placeholder_type_text(*ph), layout_is_title(tree_ctx));

  std::optional<Transform> frame;
  // The picture's own xfrm wins; the placeholder's frame is asked for only without one. A picture
  // that ends with neither is dropped, although its image is in the store by then.
  if (xfrm) frame = map_frame(read_xfrm(*xfrm, &ctx.warnings), space);
  if (!frame && ph) frame = inherit_placeholder_frame(ctx.presentation, *ph, kind, tree_ctx);
  if (!frame) {
    warnings_push(ctx.warnings, NewWarning("pptx.shape.noPosition"));
    return std::nullopt;
  }
  shape.transform = *frame;

  PictureProps props;
  // Negative edges are kept: t="-1000" gives -0.01.
  if (const XmlElement* src = child_of(blip_fill, "srcRect")) {
    props.crop = Crop{ratio_attr(src, "l"), ratio_attr(src, "t"), ratio_attr(src, "r"), ratio_attr(src, "b")};
  }
  // Tiling is only reported; the picture is still read, without it.
  if (child_of(blip_fill, "tile")) warnings_push(ctx.warnings, NewWarning("pptx.picture.tiled"));
  apply_blip_children(*blip, props, dctx, ctx.presentation.theme.colors.colors);

  const XmlElement* prst = child_of(sp_pr, "prstGeom");
  std::optional<std::string_view> prst_name = prst ? ooxml::xml_attr(*prst, "prst") : std::nullopt;
  // Geometry is read for a preset other than "rect", for a prstGeom without a prst attribute, and
  // for a custGeom. A plain rectangle leaves `props.geometry` empty, and so does a result that
  // comes out as rect.
  if ((prst && prst_name != std::optional<std::string_view>("rect")) || child_of(sp_pr, "custGeom")) {
    auto [geometry, adjust] =
        read_geometry(sp_pr, static_cast<double>(frame->w), static_cast<double>(frame->h), ctx.warnings);
    if (geometry.kind != PresetKind::rect) {
      props.geometry = std::move(geometry);
      props.adjust = std::move(adjust);
    }
  }
  if (const XmlElement* effects = child_of(sp_pr, "effectLst")) {
    // Only outerShdw is kept, and the last one wins. Each other effect draws its own warning.
    for (const XmlElement& e : ooxml::xml_child_elements(*effects)) {
      if (e.name != "outerShdw") {
        warnings_push(ctx.warnings, NewWarning("pptx.picture.effects"));
        continue;
      }
      Shadow shadow;
      // A shadow without a readable colour becomes opaque black.
      if (auto ca = read_color_with_alpha(e, dctx)) {
        shadow.color = ca->first;
        shadow.alpha = ca->second;
      } else {
        shadow.color = Color{Rgb{0, 0, 0}};
        shadow.alpha = 1;
      }
      shadow.blur = i64_attr(e, "blurRad");
      shadow.distance = i64_attr(e, "dist");
      // The angle is stored in sixty-thousandths of a degree: 2700000 gives 45.
      shadow.direction_deg = static_cast<double>(i64_attr(e, "dir")) / 60000.0;
      props.shadow = std::move(shadow);
    }
  }

  ShapeStyleRefs style = read_shape_style(ooxml::xml_child(pic, "style"), dctx);
  shape.line = read_line(ln, style.line, dctx);
  shape.kind = ShapePicture{*media, std::move(props)};
  shape.placeholder = kind;
  // An idx is kept only for a placeholder with a kind, and an absent, unreadable or zero idx
  // leaves `placeholder_idx` unset.
  if (kind && ph)
    if (auto idx = ooxml::xml_attr(*ph, "idx"))
      if (auto v = ooxml::xml_parse_u32(*idx); v && *v != 0) shape.placeholder_idx = *v;
  return shape;
}

std::optional<Background> read_background(ReadContext& ctx, const XmlElement& bg, std::string_view source,
                                          const ColorMap& color_map) {
  DrawingReadContext dctx{ctx.warnings, color_map};
  const XmlElement* blip_fill = child_of(ooxml::xml_child(bg, "bgPr"), "blipFill");
  // Backgrounds without a blipFill, such as a solid fill, are left to the general reader.
  if (!blip_fill) return read_background_props(bg, dctx);
  const XmlElement* blip = ooxml::xml_child(*blip_fill, "blip");
  auto embed = blip ? ooxml::xml_attr(*blip, "embed") : std::nullopt;
  if (!embed) {
    warnings_push(ctx.warnings, NewWarning("pptx.background.noImage"));
    return std::nullopt;
  }
  std::optional<MediaId> media =
      load_image_rel(ctx, source, *embed, "pptx.background.danglingImage", "pptx.background.imageMissing");
  if (!media) return std::nullopt;
  PictureFill fill;
  fill.media = *media;
  // A missing or unreadable amt leaves the fill's default transparency untouched; amt 25000 gives
  // 0.75.
  if (const XmlElement* amf = ooxml::xml_child(*blip, "alphaModFix"); amf && ooxml::xml_attr(*amf, "amt")) {
    auto v = parse_decimal_number(ooxml::xml_trim_white_space(*ooxml::xml_attr(*amf, "amt")));
    if (v && std::isfinite(*v)) fill.transparency = transparency_of(*v / 100000.0);
  }
  if (const XmlElement* rect = child_of(ooxml::xml_child(*blip_fill, "stretch"), "fillRect")) {
    fill.offsets = {ratio_attr(rect, "l"), ratio_attr(rect, "t"), ratio_attr(rect, "r"), ratio_attr(rect, "b")};
  }
  if (const XmlElement* tile = ooxml::xml_child(*blip_fill, "tile")) {
    fill.tile = true;
    fill.tile_offset = {static_cast<double>(i64_attr(*tile, "tx")), static_cast<double>(i64_attr(*tile, "ty"))};
    // Scales are held between 0.01 and 100, so a zero cannot collapse the tile: sx="0" gives 0.01,
    // sy="20000000" is 200 and gives 100, and a missing scale gives 1.
    fill.tile_scale = {std::clamp(ratio_attr(tile, "sx", 1.0), 0.01, 100.0),
                       std::clamp(ratio_attr(tile, "sy", 1.0), 0.01, 100.0)};
  }
  return Background{std::move(fill)};
}

}  // namespace dravo::pptx
