/*
 * Turns slide timing into JSON text and back. Reading parses one slide's XML, hands the tree to
 * the transition, media and animation readers, and prints what they return together with the
 * warnings left in one shared sink. Writing goes the other way: the JSON is checked member by
 * member into a transition, animations, a shape table and media clips, the first fault ending the
 * work, and these are then written as XML fragments. The fragments come before the slide because
 * the slide embeds them.
 */
#include "pptx/timing/timing_json.hpp"

#include <charconv>
#include <vector>

#include "base/try.hpp"
#include "pptx/timing/media_timing.hpp"
#include "pptx/timing/timing_read.hpp"
#include "pptx/timing/timing_write.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/write_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/transition/transition_xml.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;

// Every p:cNvPr id of the slide, as its own shape id.
SpidTable spids_as_ids(const XmlElement& sld) {
  // The walk keeps its own stack instead of recursing, so deep nesting does not use up the call
  // stack. Ids that are absent or not unsigned 32-bit numbers are passed over, and a repeated id
  // changes nothing, as its entry would be the same pair.
  SpidTable table;
  std::vector<const XmlElement*> stack{&sld};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    if (el->name == "cNvPr")
      if (auto id = ooxml::xml_attr(*el, "id"))
        if (auto v = ooxml::xml_parse_u32(*id)) table.emplace(*v, *v);
    for (const ooxml::XmlNode& n : el->children)
      if (const XmlElement* c = n.element()) stack.push_back(c);
  }
  return table;
}

// The pair starts with a comma, so another member must already stand before it in the object.
void append_bool(std::string& out, std::string_view key, bool v) {
  out += ",\"";
  out += key;
  out += v ? "\":true" : "\":false";
}

// Volume and start are optional and carry their comma behind them, while the flags from
// append_bool carry it in front. The muted member joins the two halves: it is written in every
// case, so no comma is doubled or left over.
void append_media_timing(std::string& out, const MediaTiming& m) {
  out += '{';
  if (m.volume) {
    out += "\"volume\":";
    json::append_u64(out, *m.volume);
    out += ',';
  }
  if (m.start) out += m.start == MediaStart::automatically ? "\"start\":\"automatically\"," : "\"start\":\"inClickSequence\",";
  out += "\"muted\":";
  out += m.muted ? "true" : "false";
  append_bool(out, "hideWhenNotPlaying", m.hide_when_not_playing);
  append_bool(out, "loop", m.loop);
  append_bool(out, "playAcrossSlides", m.play_across_slides);
  append_bool(out, "rewind", m.rewind);
  out += '}';
}

// A fresh writer's buffer begins with the XML declaration, which may stand only at the head of a
// document. Cutting it off lets the text be placed inside a slide.
std::string fragment(ooxml::XmlWriter&& w) {
  std::string text = w.buffer().substr(ooxml::kXmlDeclaration.size());
  return text;
}

// Leaves missing_shape false, which tells a fault in the JSON from an animation without its shape.
TimingWriteFault json_fault(std::string message) { return TimingWriteFault{std::move(message)}; }

// The member is required: an absent one and one of another kind give the same fault. `where` names
// the enclosing object at the head of the message, as in: shape: "id" must be an unsigned integer.
std::expected<std::uint64_t, TimingWriteFault> uint_member(const json::JsonValue& obj, std::string_view key,
                                                           std::string_view where) {
  const json::JsonValue* v = obj.find(key);
  if (!v || v->kind() != json::JsonValue::Kind::UInt)
    return std::unexpected(json_fault(std::string(where) + ": \"" + std::string(key) + "\" must be an unsigned integer"));
  return v->as_uint();
}

// Unlike in uint_member, an absent member is no fault and reads as false; a present one of another
// kind, null included, is a fault.
std::expected<bool, TimingWriteFault> bool_member(const json::JsonValue& obj, std::string_view key,
                                                  std::string_view where) {
  const json::JsonValue* v = obj.find(key);
  if (!v) return false;
  if (v->kind() != json::JsonValue::Kind::Bool)
    return std::unexpected(json_fault(std::string(where) + ": \"" + std::string(key) + "\" must be a boolean"));
  return v->as_bool();
}

// An absent member gives a shared empty array, so callers simply loop zero times. A null pointer
// marks a member of another kind, and callers must test for it before looping. The empty array is
// static because its address outlives the call.
const json::JsonValue::Array* array_member(const json::JsonValue& obj, std::string_view key) {
  static const json::JsonValue::Array kEmpty;
  const json::JsonValue* v = obj.find(key);
  if (!v) return &kEmpty;
  return v->is_array() ? &v->as_array() : nullptr;
}

// The shape id goes out through `id`, as it is the key under which write_timing_from_json stores
// the returned info.
std::expected<TimingShapeInfo, TimingWriteFault> read_shape(const json::JsonValue& v, NodeId& id) {
  if (!v.is_object()) return std::unexpected(json_fault("shape: expected an object"));
  auto shape_id = TRY(uint_member(v, "id", "shape"));
  auto spid = TRY(uint_member(v, "spid", "shape"));
  // Has to come before the cast below, which would turn 4294967296 into 0.
  if (spid > 0xFFFFFFFFu) return std::unexpected(json_fault("shape: \"spid\" must fit 32 bits"));
  id = shape_id;
  TimingShapeInfo info;
  info.spid = static_cast<std::uint32_t>(spid);
  info.has_text_body = TRY(bool_member(v, "hasTextBody", "shape"));
  info.is_placeholder = TRY(bool_member(v, "isPlaceholder", "shape"));
  const auto* paras = array_member(v, "paragraphs");
  if (!paras) return std::unexpected(json_fault("shape: \"paragraphs\" must be an array"));
  for (const json::JsonValue& p : *paras) {
    if (!p.is_object()) return std::unexpected(json_fault("paragraph: expected an object"));
    auto content = TRY(bool_member(p, "hasContent", "paragraph"));
    // An absent level stands for 0; a present one must lie in 0 to 255 so that the narrowing cast
    // below keeps its value.
    std::uint64_t level = 0;
    if (p.find("level")) {
      auto l = TRY(uint_member(p, "level", "paragraph"));
      if (l > 255) return std::unexpected(json_fault("paragraph: \"level\" must fit 8 bits"));
      level = l;
    }
    info.paragraphs.push_back({content, static_cast<std::uint8_t>(level)});
  }
  return info;
}

std::string u32_text(std::uint64_t v) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room and its error code
  // need not be looked at.
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Binds the a, r and p prefixes for everything nested inside, so fragments inserted as text can
// use them.
constexpr std::string_view kSlideOpen =
    "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">";

}  // namespace

// Both fragments go in verbatim, so they must be well-formed and free of an XML declaration. An
// empty one adds nothing.
std::string one_slide_xml(const TimingShapeTable& shapes, std::string_view transition, std::string_view timing) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  // The writer serves only for the declaration at the start of its buffer; the rest is appended as
  // plain text.
  std::string out = w.buffer();
  out += kSlideOpen;
  out += "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
         "<p:grpSpPr/>";
  for (const auto& [id, s] : shapes) {
    const std::string spid = u32_text(s.spid);
    out += "<p:sp><p:nvSpPr><p:cNvPr id=\"" + spid + "\" name=\"Shape " + spid + "\"/><p:cNvSpPr/><p:nvPr>";
    // With the spid as idx, placeholders of different spids get different indexes.
    if (s.is_placeholder) out += "<p:ph type=\"body\" idx=\"" + spid + "\"/>";
    out += "</p:nvPr></p:nvSpPr><p:spPr/>";
    if (s.has_text_body) {
      out += "<p:txBody><a:bodyPr/><a:lstStyle/>";
      for (const ParagraphSummary& p : s.paragraphs) {
        out += "<a:p>";
        // Level 0 is the default of lvl, so no property element is needed for it.
        if (p.level) out += "<a:pPr lvl=\"" + u32_text(p.level) + "\"/>";
        if (p.has_content) out += "<a:r><a:t>Text</a:t></a:r>";
        out += "</a:p>";
      }
      // The schema asks for at least one paragraph in a text body.
      if (s.paragraphs.empty()) out += "<a:p/>";
      out += "</p:txBody>";
    }
    out += "</p:sp>";
  }
  // The slide schema fixes this order: common slide data, colour map override, transition, timing.
  out += "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>";
  out += transition;
  out += timing;
  out += "</p:sld>";
  return out;
}

std::expected<Bytes, std::string> one_slide_package(std::string_view slide) {
  // The slide is referred to as rId1, which must match the id of the one relationship pushed into
  // `rels` below. Slide ids start at 256 in this format. Sizes are in EMU, 914400 to the inch, so
  // 12192000 by 6858000 is about 13.33 by 7.5 inches.
  constexpr std::string_view kPresentation =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<p:presentation xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
      "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/></p:sldIdLst>"
      "<p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>";
  ooxml::Package pkg;
  auto pres = ooxml::part_name_from_str("/ppt/presentation.xml");
  auto sld = ooxml::part_name_from_str("/ppt/slides/slide1.xml");
  if (!pres || !sld) return std::unexpected(std::string("bad part name"));
  ooxml::package_put_part(pkg, *pres,
                          "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml",
                          Bytes(kPresentation.begin(), kPresentation.end()));
  ooxml::package_put_part(pkg, *sld, "application/vnd.openxmlformats-officedocument.presentationml.slide+xml",
                          Bytes(slide.begin(), slide.end()));
  // A consumer enters by the root relationships and goes on from the presentation to the slide by
  // the presentation's own, so both links are needed for the slide to be found.
  ooxml::push_relationship(ooxml::package_root_rels_mut(pkg), ooxml::kOfficeDocumentRelType, "ppt/presentation.xml",
                           ooxml::TargetMode::Internal);
  ooxml::Relationships rels;
  ooxml::push_relationship(rels, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide",
                           "slides/slide1.xml", ooxml::TargetMode::Internal);
  ooxml::package_rels_for_part_mut(pkg, "/ppt/presentation.xml", std::move(rels));
  auto bytes = ooxml::write_package(pkg);
  if (!bytes) return std::unexpected(ooxml::package_error_message(bytes.error()));
  return std::move(*bytes);
}

std::expected<std::string, std::string> read_slide_timing_json(std::string_view slide_xml) {
  auto sld = ooxml::xml_parse_document(slide_xml, "/slide.xml");
  if (!sld) return std::unexpected(ooxml::package_error_message(sld.error()));
  WarningSink sink;
  auto transition = read_transition(*sld, sink);
  // Both stay empty for a slide without timing, which then prints as an empty array and an empty
  // object.
  std::vector<Animation> animations;
  std::map<std::uint32_t, MediaTiming> media;
  if (const XmlElement* timing = find_slide_timing(*sld)) {
    media = read_media_timing(*timing);
    animations = read_timing(*timing, spids_as_ids(*sld), sink);
  }

  std::string out = "{\"transition\":";
  if (transition)
    write_transition_json(transition->transition, out);
  else
    out += "null";
  // Without a sound the key is left out rather than set to null. A played sound is given by its
  // relationship id, not by the part it leads to.
  if (transition && transition->sound.kind != TransitionSoundRef::Kind::none) {
    if (transition->sound.kind == TransitionSoundRef::Kind::stopPrevious) {
      out += ",\"transitionSound\":{\"kind\":\"stopPrevious\"}";
    } else {
      out += ",\"transitionSound\":{\"kind\":\"play\",\"relId\":";
      json::append_string(out, transition->sound.rel_id);
      out += transition->sound.loop ? ",\"loop\":true}" : ",\"loop\":false}";
    }
  }
  out += ",\"animations\":[";
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (i) out += ',';
    write_animation_json(animations[i], out);
  }
  out += "],\"media\":{";
  // The map has no index to test as the vectors do, so a flag tells whether a comma is due. JSON
  // keys must be strings, hence the quotes around the spid.
  bool first = true;
  for (const auto& [spid, m] : media) {
    if (!first) out += ',';
    first = false;
    out += '"';
    json::append_u64(out, spid);
    out += "\":";
    append_media_timing(out, m);
  }
  out += "},\"warnings\":[";
  // Takes over the sink, so it has to come after the last reader that can add a warning.
  auto finished = finish_warnings(std::move(sink));
  for (std::size_t i = 0; i < finished.warnings.size(); ++i) {
    if (i) out += ',';
    append_warning_json(out, finished.warnings[i]);
  }
  out += "]}";
  return out;
}

std::expected<TimingXmlText, TimingWriteFault> write_timing_from_json(std::string_view text) {
  auto root = json::parse_json(text);
  if (!root) return std::unexpected(json_fault(root.error().text()));
  if (!root->is_object()) return std::unexpected(json_fault("expected an object"));

  // An absent transition and a null one are alike: this stays empty and no transition XML is
  // written.
  std::optional<Transition> transition;
  if (const json::JsonValue* t = root->find("transition"); t && !t->is_null()) {
    auto read = read_transition_json(*t);
    if (!read) return std::unexpected(json_fault("transition: " + read.error().text()));
    transition = std::move(*read);
  }
  // Its type is checked even when there is no transition, though the value is used only by
  // write_transition.
  std::optional<std::string> sound_rel;
  if (const json::JsonValue* s = root->find("soundRelId")) {
    if (!s->is_string()) return std::unexpected(json_fault("\"soundRelId\" must be a string"));
    sound_rel = s->as_string();
  }

  std::vector<Animation> animations;
  const auto* anims = array_member(*root, "animations");
  if (!anims) return std::unexpected(json_fault("\"animations\" must be an array"));
  for (const json::JsonValue& a : *anims) {
    auto read = read_animation_json(a);
    if (!read) return std::unexpected(json_fault("animation: " + read.error().text()));
    animations.push_back(std::move(*read));
  }

  TimingShapeTable shapes;
  const auto* shape_list = array_member(*root, "shapes");
  if (!shape_list) return std::unexpected(json_fault("\"shapes\" must be an array"));
  for (const json::JsonValue& s : *shape_list) {
    NodeId id = 0;
    auto info = TRY(read_shape(s, id));
    // A repeated shape id replaces the earlier entry, so the last one in the list counts.
    shapes.insert_or_assign(id, std::move(info));
  }

  std::vector<ShapeMediaClip> media;
  const auto* media_list = array_member(*root, "media");
  if (!media_list) return std::unexpected(json_fault("\"media\" must be an array"));
  for (const json::JsonValue& m : *media_list) {
    if (!m.is_object()) return std::unexpected(json_fault("media: expected an object"));
    auto shape = TRY(uint_member(m, "shape", "media"));
    const json::JsonValue* clip = m.find("clip");
    if (!clip) return std::unexpected(json_fault("media: \"clip\" is missing"));
    auto read = read_media_clip_json(*clip);
    if (!read) return std::unexpected(json_fault("media clip: " + read.error().text()));
    media.push_back({shape, std::move(*read)});
  }

  TimingXmlText out;
  if (transition) {
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    write_transition(w, *transition, sound_rel);
    out.transition = fragment(std::move(w));
  }
  // Clips call for timing XML even without any animation, so one filled list is enough.
  if (!animations.empty() || !media.empty()) {
    ooxml::XmlWriter w = ooxml::xml_writer_new();
    auto r = write_timing(w, animations, shapes, media);
    if (!r) {
      TimingWriteFault f;
      // The error of write_timing is the number of the animation at fault. It is handed on as a
      // number and in the message, and has meaning only while this flag is set.
      f.missing_shape = true;
      f.animation = r.error();
      char buf[24];
      f.message = "animation " + std::string(buf, std::to_chars(buf, buf + sizeof buf, r.error()).ptr) + ": its shape or trigger shape is not on the slide";
      return std::unexpected(std::move(f));
    }
    out.timing = fragment(std::move(w));
  }
  out.slide = one_slide_xml(shapes, out.transition, out.timing);
  return out;
}

}  // namespace dravo::pptx
