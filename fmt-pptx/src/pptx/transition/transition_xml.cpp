/*
 * Turns a slide's transition into p:transition XML and back. On the way out, write_transition
 * writes the same transition twice through write_p_transition: a Choice with the exact kind and
 * duration, and a Fallback with a plain kind. On the way in, find_transition picks the element to
 * trust, map_kind turns its child into kind, direction and option, and timing and sound are read
 * separately, with the Fallback filling in a missing kind or sound. Both ways share the compass
 * and preset tables, so a changed code changes reading and writing together. The order of the
 * TransitionKind enumerators matters as well, because kinds are grouped by comparing them.
 */
#include "pptx/transition/transition_xml.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "ooxml/xml/values.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::XmlWriteAttr;
using D = EffectDirection;
using K = TransitionKind;
using O = TransitionOption;

// The eight compass directions and their "dir" codes.
constexpr std::array<std::pair<D, std::string_view>, 8> kCompass = {{{D::left, "l"},
                                                                     {D::up, "u"},
                                                                     {D::right, "r"},
                                                                     {D::down, "d"},
                                                                     {D::leftUp, "lu"},
                                                                     {D::rightUp, "ru"},
                                                                     {D::leftDown, "ld"},
                                                                     {D::rightDown, "rd"}}};

// Gives none for an empty direction and also for one outside the table, such as center or
// horizontalIn, so callers can treat both as "no attribute".
std::optional<std::string_view> compass_code(std::optional<D> d) {
  if (!d) return std::nullopt;
  for (auto [dir, code] : kCompass)
    if (dir == *d) return code;
  return std::nullopt;
}

// The presets of p15:prstTrans, in kind order from fallOver.
struct Preset {
  // The prst value, matched when reading and written when writing.
  std::string_view name;
  // Not unique: pageCurl has two rows, so a search by kind alone cannot tell double from single.
  K kind;
  // Used by the reader alone: when false, invX is ignored. The writer writes invX for all presets.
  bool takes_direction;
};
constexpr std::array<Preset, 12> kPresets = {{{"fallOver", K::fallOver, true},
                                              {"drape", K::drape, true},
                                              {"curtains", K::curtains, false},
                                              {"wind", K::wind, true},
                                              {"prestige", K::prestige, false},
                                              {"fracture", K::fracture, false},
                                              {"crush", K::crush, false},
                                              {"peelOff", K::peelOff, true},
                                              {"pageCurlDouble", K::pageCurl, true},
                                              {"pageCurlSingle", K::pageCurl, true},
                                              {"airplane", K::airplane, true},
                                              {"origami", K::origami, true}}};

// Relies on the enumerators from fallOver to origami standing together. A kind of another
// namespace placed between them would be written with Requires="p15".
bool is_preset_kind(K k) { return k >= K::fallOver && k <= K::origami; }

// ---- writing ----------------------------------------------------------

struct KindElement {
  std::string_view name;
  std::vector<XmlWriteAttr> attrs;
};

// Leaves the attribute out when the direction has no compass code, rather than writing an empty
// dir.
void push_compass(KindElement& e, std::optional<D> d) {
  if (auto c = compass_code(d)) e.attrs.push_back({"dir", *c});
}

// The kind element as written inside mc:Choice, or none for kind none.
std::optional<KindElement> choice_element(const Transition& t) {
  KindElement e;
  const auto d = t.direction;
  const auto o = t.option;
  switch (t.kind) {
    case K::none:
      return std::nullopt;
    case K::fade:
      e.name = "p:fade";
      break;
    case K::push:
    case K::wipe:
    case K::cover:
      // The direction is not checked against what the reader accepts: push with leftUp is written
      // as dir="lu" and reads back with no direction.
      e.name = t.kind == K::push ? "p:push" : t.kind == K::wipe ? "p:wipe" : "p:cover";
      push_compass(e, d);
      break;
    case K::split:
      e.name = "p:split";
      // At most one of the four tests matches. Any other direction, such as left, leaves a bare
      // p:split, which reads back as a split without direction.
      if (d == D::horizontalOut) e.attrs = {{"orient", "horz"}, {"dir", "out"}};
      if (d == D::horizontalIn) e.attrs = {{"orient", "horz"}, {"dir", "in"}};
      if (d == D::verticalOut) e.attrs = {{"orient", "vert"}, {"dir", "out"}};
      if (d == D::verticalIn) e.attrs = {{"orient", "vert"}, {"dir", "in"}};
      break;
    case K::cut:
      e.name = "p:cut";
      break;
    case K::zoom:
      e.name = "p:zoom";
      if (d == D::in) e.attrs.push_back({"dir", "in"});
      if (d == D::out) e.attrs.push_back({"dir", "out"});
      break;
    case K::vortex:
      e.name = "p14:vortex";
      push_compass(e, d);
      break;
    case K::ripple:
      e.name = "p14:ripple";
      // center is not in the compass table, so push_compass would silently drop it.
      if (d == D::center)
        e.attrs.push_back({"dir", "center"});
      else
        push_compass(e, d);
      break;
    case K::honeycomb:
      e.name = "p14:honeycomb";
      break;
    case K::glitter:
      e.name = "p14:glitter";
      push_compass(e, d);
      // The pattern is written even without an option, so a glitter with none reads back as
      // diamonds.
      e.attrs.push_back({"pattern", o == O::hexagons ? "hexagon" : "diamond"});
      break;
    case K::shred:
      e.name = "p14:shred";
      // As with glitter, a missing option becomes an explicit value and reads back as strips.
      e.attrs.push_back({"pattern", o == O::particles ? "rectangle" : "strip"});
      if (d == D::in) e.attrs.push_back({"dir", "in"});
      if (d == D::out) e.attrs.push_back({"dir", "out"});
      break;
    case K::switch_:
    case K::flip:
    case K::gallery:
      e.name = t.kind == K::switch_ ? "p14:switch" : t.kind == K::flip ? "p14:flip" : "p14:gallery";
      push_compass(e, d);
      break;
    case K::cube:
      // cube and box share p14:prism. Without isInverted the reader takes it for a cube.
      e.name = "p14:prism";
      push_compass(e, d);
      break;
    case K::doors:
      e.name = "p14:doors";
      if (d == D::horizontal) e.attrs.push_back({"dir", "horz"});
      if (d == D::vertical) e.attrs.push_back({"dir", "vert"});
      break;
    case K::box:
      e.name = "p14:prism";
      push_compass(e, d);
      e.attrs.push_back({"isInverted", "1"});
      break;
    case K::reveal:
      e.name = "p14:reveal";
      // Written as "0" for a missing option too, which reads back as smoothly.
      e.attrs.push_back({"thruBlk", o == O::throughBlack ? "1" : "0"});
      push_compass(e, d);
      break;
    case K::fallOver:
    case K::drape:
    case K::curtains:
    case K::wind:
    case K::prestige:
    case K::fracture:
    case K::crush:
    case K::peelOff:
    case K::pageCurl:
    case K::airplane:
    case K::origami: {
      e.name = "p15:prstTrans";
      std::string_view prst;
      // pageCurl must be chosen by option: the loop below has no break, so the last of its two
      // rows, pageCurlSingle, would win for both forms.
      if (t.kind == K::pageCurl)
        prst = o == O::single ? "pageCurlSingle" : "pageCurlDouble";
      else
        for (const Preset& p : kPresets)
          if (p.kind == t.kind) prst = p.name;
      e.attrs.push_back({"prst", prst});
      // Also written when there is no direction. A fallOver without one gets invX="0" and reads
      // back as left, while crush ignores the attribute on reading.
      e.attrs.push_back({"invX", d == D::right ? "1" : "0"});
      break;
    }
    case K::morph:
      e.name = "p159:morph";
      // No option is written as byObject, the same as O::objects.
      e.attrs.push_back({"option", o == O::words ? "byWord" : o == O::characters ? "byChar" : "byObject"});
      break;
  }
  return e;
}

// The kind element of the Fallback: the same plain element for the kinds
// of PresentationML itself, p:fade for every extension kind.
std::optional<KindElement> fallback_element(const Transition& t) {
  // Compares enumerator order: kinds from vortex on need an extension namespace, and those before
  // it can be written unchanged. A new plain kind therefore has to be placed before vortex.
  if (t.kind >= K::vortex) return KindElement{"p:fade", {}};
  return choice_element(t);
}

// Rounds the duration to one of three speeds: 500 gives fast, 501 and 750 give med, 751 gives
// slow. In the Fallback this is all that remains of the duration, so 700 ms would read back from
// there as 750.
std::string_view spd_text(std::uint32_t ms) {
  if (ms <= 500) return "fast";
  if (ms <= 750) return "med";
  return "slow";
}

// A 32-bit value has at most ten digits, so the buffer is large enough and the error code needs no
// check. to_chars writes no terminator, hence the end taken from r.ptr.
std::string decimal(std::uint32_t v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Duration, direction and option do not count, since they mean nothing without a kind. An advance
// time of 0 does count, because the test is whether one is set. Keep this in step with the last
// check in read_transition.
bool changes_nothing(const Transition& t) {
  return t.kind == K::none && t.advance_on_click && !t.advance_after_ms && !t.sound;
}

// Writes one p:transition, either for the Choice (exact kind element and p14:dur) or for the
// Fallback. The sound goes into both.
void write_p_transition(ooxml::XmlWriter& w, const Transition& t, std::optional<std::string_view> sound_rel_id,
                        bool choice) {
  // Named locals keep the digits alive until the attributes have been written.
  const std::string adv_tm = t.advance_after_ms ? decimal(*t.advance_after_ms) : std::string();
  const std::string dur = decimal(t.duration_ms);
  std::vector<XmlWriteAttr> attrs{{"spd", spd_text(t.duration_ms)}};
  if (!t.advance_on_click) attrs.push_back({"advClick", "0"});
  if (t.advance_after_ms) attrs.push_back({"advTm", adv_tm});
  // The p14 prefix is declared on mc:Choice, so in the Fallback this attribute would use an
  // undeclared prefix.
  if (choice) attrs.push_back({"p14:dur", dur});

  const auto kind = choice ? choice_element(t) : fallback_element(t);
  const bool stop = t.sound && std::holds_alternative<SoundStopPrevious>(*t.sound);
  const SoundPlay* play = t.sound ? std::get_if<SoundPlay>(&*t.sound) : nullptr;
  // A play sound without a relationship counts as no sound, so no empty p:sndAc is written for it.
  const bool sound = stop || (play && sound_rel_id);
  if (!kind && !sound) {
    ooxml::xml_write_empty(w, "p:transition", attrs);
    return;
  }
  ooxml::xml_write_start(w, "p:transition", attrs);
  // PresentationML fixes the order of the children: the kind element comes before p:sndAc.
  if (kind) ooxml::xml_write_empty(w, kind->name, kind->attrs);
  if (stop) {
    ooxml::xml_write_start(w, "p:sndAc");
    ooxml::xml_write_empty(w, "p:endSnd");
    ooxml::xml_write_end(w, "p:sndAc");
  } else if (sound) {
    ooxml::xml_write_start(w, "p:sndAc");
    // play is not null here: sound without stop means there is a SoundPlay and a relationship id,
    // which is dereferenced below.
    if (play->loop)
      ooxml::xml_write_start(w, "p:stSnd", {{"loop", "1"}});
    else
      ooxml::xml_write_start(w, "p:stSnd");
    // The name is a fixed text that read_sound does not look at.
    ooxml::xml_write_empty(w, "p:snd", {{"r:embed", *sound_rel_id}, {"name", "sound.wav"}});
    ooxml::xml_write_end(w, "p:stSnd");
    ooxml::xml_write_end(w, "p:sndAc");
  }
  ooxml::xml_write_end(w, "p:transition");
}

// ---- reading ----------------------------------------------------------

const XmlElement* first_child_named(const XmlElement& el, std::string_view name) { return ooxml::xml_child(el, name); }

// The main and fallback p:transition elements of a slide.
struct Found {
  // Points into the slide's tree and does not own it, so the tree must outlive this.
  const XmlElement* main = nullptr;
  // Set only when main comes from a Choice; a Fallback standing in as main has no second form
  // behind it.
  const XmlElement* fallback = nullptr;
};

// Takes the first transition in document order, bare or wrapped. Names are compared without their
// prefix.
Found find_transition(const XmlElement& sld) {
  for (const XmlElement& c : ooxml::xml_child_elements(sld)) {
    if (c.name == "transition") return {&c, nullptr};
    if (c.name != "AlternateContent") continue;
    const XmlElement* choice_tr = nullptr;
    const XmlElement* fallback_tr = nullptr;
    for (const XmlElement& part : ooxml::xml_child_elements(c)) {
      // With several Choices the first that holds a transition wins. Requires is not consulted,
      // since map_kind decides later whether the kind is known.
      if (part.name == "Choice" && !choice_tr) choice_tr = first_child_named(part, "transition");
      if (part.name == "Fallback" && !fallback_tr) fallback_tr = first_child_named(part, "transition");
    }
    if (choice_tr) return {choice_tr, fallback_tr};
    // An AlternateContent with no transition in either part falls through, and the search goes on
    // with the next child.
    if (fallback_tr) return {fallback_tr, nullptr};
  }
  return {};
}

// Any child other than the sound and the extension list counts as the kind, even an unknown one,
// so that map_kind can reject it and it can be reported by name.
const XmlElement* kind_element_of(const XmlElement& tr) {
  for (const XmlElement& c : ooxml::xml_child_elements(tr))
    if (c.name != "sndAc" && c.name != "extLst") return &c;
  return nullptr;
}

// An absent attribute and one that is no boolean both count as false.
bool attr_true(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  return v && ooxml::xml_parse_bool(*v) == true;
}

// The code must be in the table and also in `allowed`. For push, dir="lu" is a compass code but
// not one of its four, so it gives no direction, without a warning.
std::optional<D> read_compass(const XmlElement& el, std::initializer_list<D> allowed) {
  auto v = ooxml::xml_attr(el, "dir");
  if (!v) return std::nullopt;
  for (auto [dir, code] : kCompass)
    if (code == *v)
      for (D a : allowed)
        if (a == dir) return dir;
  return std::nullopt;
}

std::optional<D> read_in_out(const XmlElement& el) {
  auto v = ooxml::xml_attr(el, "dir");
  if (v == "in") return D::in;
  if (v == "out") return D::out;
  return std::nullopt;
}

struct Mapped {
  K kind = K::none;
  std::optional<D> direction;
  std::optional<O> option;
};

// Direction sets for read_compass, shared by the kinds that accept the same ones.
constexpr std::initializer_list<D> kFour = {D::left, D::up, D::right, D::down};
constexpr std::initializer_list<D> kLeftRight = {D::left, D::right};

// The kind element by the kind table; none when the table has no row for it
// (and, for a preset outside the list, that preset's name in `bad_preset`).
std::optional<Mapped> map_kind(const XmlElement& e, WarningSink& sink, std::optional<std::string>& bad_preset) {
  const std::string_view n = e.name;
  // The prefix is checked just for push, wipe, cover, split, cut and zoom. fade and the extension
  // names match under any prefix, so x:fade is a fade but q:push is dropped.
  const bool p = e.prefix == "p";
  Mapped m;
  if (n == "fade") {
    m.kind = K::fade;
    // The result has no place for the black step on a fade, so the loss is reported here.
    if (attr_true(e, "thruBlk")) warnings_push(sink, NewWarning("pptx.transition.fadeThroughBlack"));
    return m;
  }
  if (p && (n == "push" || n == "wipe")) {
    m.kind = n == "push" ? K::push : K::wipe;
    m.direction = read_compass(e, kFour);
    return m;
  }
  if (p && n == "cover") {
    m.kind = K::cover;
    m.direction = read_compass(e, {D::left, D::up, D::right, D::down, D::leftUp, D::rightUp, D::leftDown,
                                   D::rightDown});
    return m;
  }
  if (p && n == "split") {
    m.kind = K::split;
    auto orient = ooxml::xml_attr(e, "orient");
    auto dir = ooxml::xml_attr(e, "dir");
    // One attribute is enough to give a direction: a missing orient means horizontal and a missing
    // dir means out, so orient="vert" alone is verticalOut. With neither, the direction stays
    // empty.
    if (orient || dir) {
      const bool vert = orient == "vert";
      const bool in = dir == "in";
      m.direction = vert ? (in ? D::verticalIn : D::verticalOut) : (in ? D::horizontalIn : D::horizontalOut);
    }
    return m;
  }
  if (p && n == "cut") {
    m.kind = K::cut;
    return m;
  }
  if (p && n == "zoom") {
    m.kind = K::zoom;
    m.direction = read_in_out(e);
    return m;
  }
  if (n == "vortex") {
    m.kind = K::vortex;
    m.direction = read_compass(e, kFour);
    return m;
  }
  if (n == "ripple") {
    m.kind = K::ripple;
    // center or a diagonal; a side such as dir="l" is left out.
    if (ooxml::xml_attr(e, "dir") == "center")
      m.direction = D::center;
    else
      m.direction = read_compass(e, {D::leftUp, D::rightUp, D::leftDown, D::rightDown});
    return m;
  }
  if (n == "honeycomb") {
    m.kind = K::honeycomb;
    return m;
  }
  if (n == "glitter") {
    m.kind = K::glitter;
    m.direction = read_compass(e, kFour);
    auto pattern = ooxml::xml_attr(e, "pattern");
    if (pattern == "hexagon") m.option = O::hexagons;
    if (pattern == "diamond") m.option = O::diamonds;
    return m;
  }
  if (n == "shred") {
    m.kind = K::shred;
    m.direction = read_in_out(e);
    auto pattern = ooxml::xml_attr(e, "pattern");
    if (pattern == "strip") m.option = O::strips;
    if (pattern == "rectangle") m.option = O::particles;
    return m;
  }
  if (n == "switch" || n == "flip" || n == "gallery") {
    m.kind = n == "switch" ? K::switch_ : n == "flip" ? K::flip : K::gallery;
    m.direction = read_compass(e, kLeftRight);
    return m;
  }
  if (n == "prism") {
    // A content prism is neither cube nor box, so it is refused and the caller turns to the
    // Fallback.
    if (attr_true(e, "isContent")) return std::nullopt;
    m.kind = attr_true(e, "isInverted") ? K::box : K::cube;
    m.direction = read_compass(e, kFour);
    return m;
  }
  if (n == "doors") {
    m.kind = K::doors;
    auto dir = ooxml::xml_attr(e, "dir");
    if (dir == "horz") m.direction = D::horizontal;
    if (dir == "vert") m.direction = D::vertical;
    return m;
  }
  if (n == "reveal") {
    m.kind = K::reveal;
    m.direction = read_compass(e, kLeftRight);
    // An absent or unreadable value leaves the option empty, which differs from an explicit "0",
    // read as smoothly.
    if (auto v = ooxml::xml_attr(e, "thruBlk"))
      if (auto b = ooxml::xml_parse_bool(*v)) m.option = *b ? O::throughBlack : O::smoothly;
    return m;
  }
  if (n == "prstTrans") {
    // An absent prst is read as fallOver.
    const std::string_view prst = ooxml::xml_attr(e, "prst").value_or("fallOver");
    const Preset* preset = nullptr;
    for (const Preset& pr : kPresets)
      if (pr.name == prst) preset = &pr;
    if (!preset) {
      // Hands the name to the caller, because the element name alone would not say which preset
      // was dropped.
      bad_preset = std::string(prst);
      return std::nullopt;
    }
    m.kind = preset->kind;
    // The double form leaves the option empty, and the writer turns an empty option back into
    // pageCurlDouble.
    if (prst == "pageCurlSingle") m.option = O::single;
    if (preset->takes_direction)
      if (auto v = ooxml::xml_attr(e, "invX"))
        if (auto b = ooxml::xml_parse_bool(*v)) m.direction = *b ? D::right : D::left;
    return m;
  }
  if (n == "morph") {
    m.kind = K::morph;
    auto option = ooxml::xml_attr(e, "option");
    if (option == "byObject") m.option = O::objects;
    if (option == "byWord") m.option = O::words;
    if (option == "byChar") m.option = O::characters;
    return m;
  }
  return std::nullopt;
}

// Goes down sndAc, stSnd, snd to the embed attribute. A gap on the way gives Kind::none rather
// than an error, and endSnd wins over a stSnd beside it. The id is kept as text, not resolved.
TransitionSoundRef read_sound(const XmlElement& tr) {
  TransitionSoundRef s;
  const XmlElement* snd_ac = ooxml::xml_child(tr, "sndAc");
  if (!snd_ac) return s;
  if (ooxml::xml_child(*snd_ac, "endSnd")) {
    s.kind = TransitionSoundRef::Kind::stopPrevious;
    return s;
  }
  const XmlElement* st = ooxml::xml_child(*snd_ac, "stSnd");
  if (!st) return s;
  const XmlElement* snd = ooxml::xml_child(*st, "snd");
  if (!snd) return s;
  auto embed = ooxml::xml_attr(*snd, "embed");
  if (!embed) return s;
  s.kind = TransitionSoundRef::Kind::play;
  s.rel_id = std::string(*embed);
  s.loop = attr_true(*st, "loop");
  return s;
}

}  // namespace

std::optional<ReadTransition> read_transition(const XmlElement& sld, WarningSink& sink) {
  const Found found = find_transition(sld);
  if (!found.main) return std::nullopt;
  const XmlElement& tr = *found.main;

  ReadTransition out;
  Transition& t = out.transition;
  // Without a kind element the kind stays none, but the timing and sound below are still read.
  if (const XmlElement* ke = kind_element_of(tr)) {
    std::optional<std::string> bad_preset;
    auto m = map_kind(*ke, sink, bad_preset);
    // The Fallback supplies kind, direction and option together; the duration and advance settings
    // still come from the main element.
    if (!m && found.fallback)
      if (const XmlElement* fe = kind_element_of(*found.fallback)) {
        // Kept apart so that a warning names the main element's preset, not the Fallback's.
        std::optional<std::string> ignored;
        m = map_kind(*fe, sink, ignored);
      }
    if (!m) {
      std::string name = bad_preset ? "p15:prstTrans prst=\"" + *bad_preset + "\"" : ooxml::xml_qualified_name(*ke);
      warnings_push(sink, NewWarning("pptx.transition.dropped").with_param("name", name));
      return std::nullopt;
    }
    t.kind = m->kind;
    t.direction = m->direction;
    t.option = m->option;
  }

  // The exact duration wins over spd. A dur that is no number is treated as absent.
  if (auto dur = ooxml::xml_attr(tr, "dur"); dur && ooxml::xml_parse_u32(*dur)) {
    t.duration_ms = *ooxml::xml_parse_u32(*dur);
  } else {
    auto spd = ooxml::xml_attr(tr, "spd");
    // A missing or unknown spd counts as fast, 500 ms.
    t.duration_ms = spd == "slow" ? 1000 : spd == "med" ? 750 : 500;
  }
  // Comparing the optional with false keeps the click on for unreadable text: "no" parses to
  // nothing, which is not equal to false.
  if (auto adv = ooxml::xml_attr(tr, "advClick")) t.advance_on_click = ooxml::xml_parse_bool(*adv) != false;
  // Text that does not parse, such as "-1", leaves the advance time unset.
  if (auto tm = ooxml::xml_attr(tr, "advTm")) t.advance_after_ms = ooxml::xml_parse_u32(*tm);

  out.sound = read_sound(tr);
  // Looked up separately from the kind, so a sound found in the Fallback alone is used even when
  // the Choice gave the kind.
  if (out.sound.kind == TransitionSoundRef::Kind::none && found.fallback) out.sound = read_sound(*found.fallback);

  // The same rule as changes_nothing, but tested on out.sound, because t.sound is not filled in
  // here.
  if (t.kind == K::none && t.advance_on_click && !t.advance_after_ms && out.sound.kind == TransitionSoundRef::Kind::none)
    return std::nullopt;
  return out;
}

void write_transition(ooxml::XmlWriter& w, const Transition& t, std::optional<std::string_view> sound_rel_id) {
  if (changes_nothing(t)) return;
  // Declares mc itself, but the p and r prefixes used inside must already be declared by the
  // surrounding element.
  ooxml::xml_write_start(w, "mc:AlternateContent", {{"xmlns:mc", kMarkupCompatibilityNs}});
  // p14 is declared even when Requires names p15 or p159, since p14:dur is written in the Choice
  // for all kinds.
  std::vector<XmlWriteAttr> choice{{"xmlns:p14", kPowerPoint2010Ns}};
  std::string_view requires_ns = "p14";
  if (is_preset_kind(t.kind)) {
    choice.push_back({"xmlns:p15", kPowerPoint2012Ns});
    requires_ns = "p15";
  } else if (t.kind == K::morph) {
    choice.push_back({"xmlns:p159", kPowerPoint2015Ns});
    requires_ns = "p159";
  }
  choice.push_back({"Requires", requires_ns});
  ooxml::xml_write_start(w, "mc:Choice", choice);
  write_p_transition(w, t, sound_rel_id, true);
  ooxml::xml_write_end(w, "mc:Choice");
  ooxml::xml_write_start(w, "mc:Fallback");
  write_p_transition(w, t, sound_rel_id, false);
  ooxml::xml_write_end(w, "mc:Fallback");
  ooxml::xml_write_end(w, "mc:AlternateContent");
}

}  // namespace dravo::pptx
