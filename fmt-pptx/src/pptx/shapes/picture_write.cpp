// Pictures, audio and video clips with their posters, and backgrounds: the
// content that refers to media entries of the document.

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "coremodel/color/rgb.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/drawing/routines.hpp"
#include "pptx/shapes/shape_writers.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;
using Attrs = std::vector<std::pair<std::string, std::string>>;

namespace {

// std::clamp hands NaN straight back because its comparisons are false, so NaN is turned into 0
// first; -2 becomes 0 and 1.5 becomes 1.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Scales a ratio to units of 1/100000, so 0.25 gives "25000". Nothing is clamped here; callers
// that need a bound apply it beforehand.
std::string ratio_text(double v) { return round_text(v * 100000.0); }

void write_pic_locks(PartWriter& w, const Shape& shape) {
  if (shape.lock_aspect) {
    xml_write_start(w.xml(), "p:cNvPicPr");
    xml_write_empty(w.xml(), "a:picLocks", {{"noChangeAspect", "1"}});
    xml_write_end(w.xml(), "p:cNvPicPr");
  } else {
    xml_write_empty(w.xml(), "p:cNvPicPr");
  }
}

// The a:blip children of a picture's settings, in writing order.
void write_blip(PartWriter& w, std::string_view rid, const PictureProps& p) {
  auto& xml = w.xml();
  const Recolor::variant& recolor = p.recolor;
  const bool lum = p.brightness != 0 || p.contrast != 0;
  // With nothing to adjust, the blip closes itself; a single setting is enough to switch to the
  // long form with children.
  if (p.transparency == 0 && std::holds_alternative<RecolorNone>(recolor) && !lum) {
    xml_write_empty(xml, "a:blip", {{"r:embed", rid}});
    return;
  }
  xml_write_start(xml, "a:blip", {{"r:embed", rid}});
  // The raw value is compared with 0 but clamped before it becomes an opacity: 0.25 gives 75000,
  // while -2 still writes the element, with 100000.
  if (p.transparency != 0) xml_write_empty(xml, "a:alphaModFix", {{"amt", ratio_text(1.0 - clamp01(p.transparency))}});
  // The variant holds one recolour at a time, so at most one of these elements appears;
  // RecolorNone matches no branch and falls through to the luminance step.
  if (std::holds_alternative<RecolorGrayscale>(recolor)) {
    xml_write_empty(xml, "a:grayscl");
  } else if (std::holds_alternative<RecolorSepia>(recolor)) {
    write_duotone(xml, Rgb{0, 0, 0}, Rgb{0xD9, 0xC3, 0xA5});
  } else if (const auto* bw = std::get_if<RecolorBlackWhite>(&recolor)) {
    xml_write_empty(xml, "a:biLevel", {{"thresh", ratio_text(clamp01(bw->threshold))}});
  } else if (const auto* duo = std::get_if<RecolorDuotone>(&recolor)) {
    write_duotone(xml, duo->dark, duo->light);
  }
  if (lum) {
    Attrs attrs;
    if (p.brightness != 0) attrs.emplace_back("bright", ratio_text(p.brightness));
    if (p.contrast != 0) attrs.emplace_back("contrast", ratio_text(p.contrast));
    xml_write_empty(xml, "a:lum", attrs);
  }
  xml_write_end(xml, "a:blip");
}

// l, t, r, b of a crop, leaving out those that round to 0.
Attrs crop_attributes(const Crop& crop) {
  Attrs attrs{{"l", ratio_text(crop.left)}, {"t", ratio_text(crop.top)}, {"r", ratio_text(crop.right)},
              {"b", ratio_text(crop.bottom)}};
  // Filtering on the text rather than the number also drops sides too small to show: 0.000001
  // scales to 0.1 and rounds to "0". The list may therefore end up empty.
  std::erase_if(attrs, [](const auto& a) { return a.second == "0"; });
  return attrs;
}

// Turns degrees into units of 1/60000 degree within one turn, which is 360 * 60000 = 21600000. 450
// degrees gives 27000000 and wraps to 5400000; infinities and NaN give 0.
std::string shadow_direction(double deg) {
  if (!std::isfinite(deg)) return "0";
  std::int64_t v = round_i64(deg * 60000.0) % 21600000;
  // The remainder keeps the sign of its dividend in C++, so -90 degrees leaves -5400000 and needs
  // one full turn added to reach 16200000.
  if (v < 0) v += 21600000;
  return format_i64(v);
}

// Used for a picture that has no geometry of its own, and for each audio or video clip.
void write_rect_geometry(PartWriter& w) {
  xml_write_start(w.xml(), "a:prstGeom", {{"prst", "rect"}});
  xml_write_empty(w.xml(), "a:avLst");
  xml_write_end(w.xml(), "a:prstGeom");
}

}  // namespace

void write_duotone(ooxml::XmlWriter& xml, Rgb dark, Rgb light) {
  xml_write_start(xml, "a:duotone");
  xml_write_empty(xml, "a:srgbClr", {{"val", format_hex_color(dark)}});
  xml_write_empty(xml, "a:srgbClr", {{"val", format_hex_color(light)}});
  xml_write_end(xml, "a:duotone");
}

// Looks the image up among those this part already refers to, so a picture and a background
// showing the same image share one id. A failed name lookup returns before a relationship or map
// entry is added.
std::expected<std::string, PptxError> image_relationship(PartWriter& w, MediaId media) {
  if (auto it = w.image_relationships.find(media); it != w.image_relationships.end()) return it->second;
  auto name = media_part_name(w.package, w.doc, media, false);
  if (!name) return std::unexpected(std::move(name.error()));
  // Part names look like media/image1.png; the prefix climbs out of the folder of the part that
  // refers to them.
  std::string rid =
      ooxml::push_relationship_owned(w.relationships, kImageRelType, "../" + *name, ooxml::TargetMode::Internal).id;
  w.image_relationships.emplace(media, rid);
  return rid;
}

std::expected<void, PptxError> write_picture(PartWriter& w, const Shape& shape) {
  const ShapePicture& pic = std::get<ShapePicture>(shape.kind);
  const PictureProps& p = pic.props;
  // Resolved before the first tag, so a missing image fails without leaving a half-written p:pic
  // in the XML.
  auto rid = image_relationship(w, pic.media);
  if (!rid) return std::unexpected(std::move(rid.error()));
  auto& xml = w.xml();
  xml_write_start(xml, "p:pic");
  xml_write_start(xml, "p:nvPicPr");
  write_cnvpr(w, shape);
  write_pic_locks(w, shape);
  write_nvpr(w, shape);
  xml_write_end(xml, "p:nvPicPr");

  xml_write_start(xml, "p:blipFill");
  write_blip(w, *rid, p);
  // Has to sit between the blip and the stretch. A crop that is set but rounds to 0 on all sides
  // still gets an empty srcRect.
  if (!p.crop.is_none()) xml_write_empty(xml, "a:srcRect", crop_attributes(p.crop));
  xml_write_start(xml, "a:stretch");
  xml_write_empty(xml, "a:fillRect");
  xml_write_end(xml, "a:stretch");
  xml_write_end(xml, "p:blipFill");

  xml_write_start(xml, "p:spPr");
  write_xfrm(w.draw, shape.transform, false);
  if (p.geometry)
    write_geometry(w.draw, *p.geometry, p.adjust);
  else
    write_rect_geometry(w);
  write_line(w.draw, "a:ln", shape.line);
  if (p.shadow) {
    const Shadow& s = *p.shadow;
    xml_write_start(xml, "a:effectLst");
    // Negative blur and distance are raised to 0, so a blur of -5 is written as blurRad 0.
    xml_write_start(xml, "a:outerShdw",
                    {{"blurRad", format_i64(std::max<std::int64_t>(s.blur, 0))},
                     {"dist", format_i64(std::max<std::int64_t>(s.distance, 0))},
                     {"dir", shadow_direction(s.direction_deg)},
                     {"algn", "tl"},
                     {"rotWithShape", "0"}});
    write_color(w.draw, s.color, s.alpha);
    xml_write_end(xml, "a:outerShdw");
    xml_write_end(xml, "a:effectLst");
  }
  xml_write_end(xml, "p:spPr");
  xml_write_end(xml, "p:pic");
  return {};
}

// Adds three relationships per clip in a fixed order: media, then audio or video, then poster.
// They bypass image_relationships, so two clips with the same poster each get their own entry.
std::expected<void, PptxError> write_media(PartWriter& w, const Shape& shape) {
  const MediaClip& clip = std::get<MediaClip>(shape.kind);
  auto clip_name = media_part_name(w.package, w.doc, clip.media, true);
  if (!clip_name) return std::unexpected(std::move(clip_name.error()));
  const std::string target = "../" + *clip_name;
  // The same target is referenced twice under different types: this id goes into p14:media as
  // r:embed, the next one into audioFile or videoFile as r:link.
  std::string rid_media =
      ooxml::push_relationship(w.relationships, kMediaRelType, target, ooxml::TargetMode::Internal).id;
  std::string rid_file = ooxml::push_relationship(w.relationships,
                                                  clip.kind == MediaKind::audio ? kAudioRelType : kVideoRelType,
                                                  target, ooxml::TargetMode::Internal)
                             .id;
  std::string poster;
  if (clip.poster) {
    auto name = media_part_name(w.package, w.doc, *clip.poster, false);
    if (!name) return std::unexpected(std::move(name.error()));
    poster = *std::move(name);
  } else {
    // The default poster belongs to the package, not to this part, so clips on different slides
    // can point at the same one.
    poster = default_poster_part_name(w.package);
  }
  std::string rid_poster =
      ooxml::push_relationship_owned(w.relationships, kImageRelType, "../" + poster, ooxml::TargetMode::Internal).id;

  auto& xml = w.xml();
  xml_write_start(xml, "p:pic");
  xml_write_start(xml, "p:nvPicPr");
  write_cnvpr(w, shape);
  // Records which shape carries which clip, in writing order; write_picture adds nothing here.
  w.media_shapes.push_back(ShapeMediaClip{.shape = shape.id, .clip = clip});
  write_pic_locks(w, shape);

  xml_write_start(xml, "p:nvPr");
  xml_write_empty(xml, clip.kind == MediaKind::audio ? "a:audioFile" : "a:videoFile", {{"r:link", rid_file}});
  xml_write_start(xml, "p:extLst");
  xml_write_start(xml, "p:ext", {{"uri", kMediaExtUri}});
  // Declares the p14 prefix on the element itself, so no enclosing element has to.
  Attrs media_attrs{{"xmlns:p14", std::string(kPowerPoint2010MainNs)}, {"r:embed", rid_media}};
  // A time of zero counts as unset: a clip with only trim_end_ms = 5000 gets a trim with end 5000
  // and no st.
  const bool trim = clip.trim_start_ms != 0 || clip.trim_end_ms != 0;
  const bool fade = clip.fade_in_ms != 0 || clip.fade_out_ms != 0;
  if (!trim && !fade && clip.bookmarks.empty()) {
    xml_write_empty(xml, "p14:media", media_attrs);
  } else {
    xml_write_start(xml, "p14:media", media_attrs);
    if (trim) {
      Attrs a;
      if (clip.trim_start_ms != 0) a.emplace_back("st", format_i64(clip.trim_start_ms));
      if (clip.trim_end_ms != 0) a.emplace_back("end", format_i64(clip.trim_end_ms));
      xml_write_empty(xml, "p14:trim", a);
    }
    if (fade) {
      Attrs a;
      if (clip.fade_in_ms != 0) a.emplace_back("in", format_i64(clip.fade_in_ms));
      if (clip.fade_out_ms != 0) a.emplace_back("out", format_i64(clip.fade_out_ms));
      xml_write_empty(xml, "p14:fade", a);
    }
    if (!clip.bookmarks.empty()) {
      xml_write_start(xml, "p14:bmkLst");
      for (const Bookmark& b : clip.bookmarks)
        xml_write_empty(xml, "p14:bmk", {{"name", b.name}, {"time", format_i64(b.time_ms)}});
      xml_write_end(xml, "p14:bmkLst");
    }
    xml_write_end(xml, "p14:media");
  }
  xml_write_end(xml, "p:ext");
  xml_write_end(xml, "p:extLst");
  xml_write_end(xml, "p:nvPr");
  xml_write_end(xml, "p:nvPicPr");

  xml_write_start(xml, "p:blipFill");
  xml_write_empty(xml, "a:blip", {{"r:embed", rid_poster}});
  xml_write_start(xml, "a:stretch");
  xml_write_empty(xml, "a:fillRect");
  xml_write_end(xml, "a:stretch");
  xml_write_end(xml, "p:blipFill");

  xml_write_start(xml, "p:spPr");
  write_xfrm(w.draw, shape.transform, false);
  write_rect_geometry(w);
  write_line(w.draw, "a:ln", shape.line);
  xml_write_end(xml, "p:spPr");
  xml_write_end(xml, "p:pic");
  return {};
}

// A picture fill needs a relationship in the part, so it is handled here; other backgrounds go to
// the overload that takes the drawing context.
std::expected<void, PptxError> write_background(PartWriter& w, const Background& background) {
  const auto* pf = std::get_if<PictureFill>(&background);
  if (!pf) {
    write_background(w.draw, background);
    return {};
  }
  auto rid = image_relationship(w, pf->media);
  if (!rid) return std::unexpected(std::move(rid.error()));
  auto& xml = w.xml();
  xml_write_start(xml, "p:bg");
  xml_write_start(xml, "p:bgPr");
  xml_write_start(xml, "a:blipFill", {{"dpi", "0"}, {"rotWithShape", "1"}});
  // Unlike in write_blip, a negative or NaN transparency counts as none and leaves a plain blip;
  // values above 1 are capped, giving amt 0.
  if (pf->transparency > 0) {
    xml_write_start(xml, "a:blip", {{"r:embed", *rid}});
    xml_write_empty(xml, "a:alphaModFix", {{"amt", ratio_text(1.0 - std::min(pf->transparency, 1.0))}});
    xml_write_end(xml, "a:blip");
  } else {
    xml_write_empty(xml, "a:blip", {{"r:embed", *rid}});
  }
  xml_write_empty(xml, "a:srcRect");
  if (pf->tile) {
    // Offsets are only rounded, while scales are ratios: 0.5 becomes 50000.
    xml_write_empty(xml, "a:tile",
                    {{"tx", round_text(pf->tile_offset[0])},
                     {"ty", round_text(pf->tile_offset[1])},
                     {"sx", ratio_text(pf->tile_scale[0])},
                     {"sy", ratio_text(pf->tile_scale[1])},
                     {"flip", "none"},
                     {"algn", "tl"}});
  } else {
    xml_write_start(xml, "a:stretch");
    const auto& o = pf->offsets;
    // One nonzero side is enough for all four to be written, zeros included.
    if (o[0] != 0 || o[1] != 0 || o[2] != 0 || o[3] != 0)
      xml_write_empty(xml, "a:fillRect",
                      {{"l", ratio_text(o[0])}, {"t", ratio_text(o[1])}, {"r", ratio_text(o[2])}, {"b", ratio_text(o[3])}});
    else
      xml_write_empty(xml, "a:fillRect");
    xml_write_end(xml, "a:stretch");
  }
  xml_write_end(xml, "a:blipFill");
  xml_write_empty(xml, "a:effectLst");
  xml_write_end(xml, "p:bgPr");
  xml_write_end(xml, "p:bg");
  return {};
}

}  // namespace dravo::pptx
