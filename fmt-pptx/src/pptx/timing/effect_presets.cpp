/*
 * Translates animation effects to and from the timing markup of a presentation. Writing starts
 * from an Animation: preset_numbers gives the class, id and subtype, and write_effect_behaviours
 * emits the behaviours through Writer, drawing node ids from a counter the caller owns. Reading
 * takes two steps in order: read_preset_effect turns class and id into kind, effect and perhaps
 * direction, then read_effect_options fills in the rest from the node, relying on the kind and
 * effect already being set. Both sides share the effect and direction tables and the same
 * defaults: the reader leaves a default direction, amount or colour unset, and the writer supplies
 * it again.
 */
#include "pptx/timing/effect_presets.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "model/motion/motion_path.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::XmlWriter;
using D = EffectDirection;
using E = AnimationEffect;
using K = AnimationKind;

// Where the reader finds an effect: under entr/exit, emph, path or mediacall.
enum class Family : std::uint8_t { entrance, emphasis, path, media };

// An id is unique only within its family: 1 stands for appear, fillColor, pathShapes and
// mediaPlay. Lookups by id must therefore compare the family as well.
struct EffectRow {
  E effect;
  std::uint32_t written_id;
  Family family;
  std::uint32_t read_duration;
};

// One row per effect, in enumeration order.
constexpr std::array<EffectRow, 43> kEffects = {{
    {E::appear, 1, Family::entrance, 0},         {E::fade, 10, Family::entrance, 500},
    {E::flyIn, 2, Family::entrance, 500},        {E::float_, 42, Family::entrance, 1000},
    {E::split, 16, Family::entrance, 500},       {E::wipe, 22, Family::entrance, 500},
    {E::circle, 6, Family::entrance, 2000},      {E::box, 4, Family::entrance, 2000},
    {E::diamond, 8, Family::entrance, 2000},     {E::plus, 13, Family::entrance, 2000},
    {E::wheel, 21, Family::entrance, 2000},      {E::randomBars, 14, Family::entrance, 500},
    {E::growTurn, 31, Family::entrance, 500},    {E::zoom, 53, Family::entrance, 500},
    {E::swivel, 19, Family::entrance, 2000},     {E::bounce, 26, Family::entrance, 2000},
    {E::pulse, 26, Family::emphasis, 500},       {E::colorPulse, 27, Family::emphasis, 500},
    {E::teeter, 32, Family::emphasis, 500},      {E::spin, 8, Family::emphasis, 2000},
    {E::growShrink, 6, Family::emphasis, 2000},  {E::desaturate, 25, Family::emphasis, 500},
    {E::darken, 24, Family::emphasis, 500},      {E::lighten, 30, Family::emphasis, 500},
    {E::transparency, 9, Family::emphasis, 500}, {E::objectColor, 19, Family::emphasis, 2000},
    {E::lineColor, 7, Family::emphasis, 2000},   {E::fillColor, 1, Family::emphasis, 2000},
    {E::brushColor, 16, Family::emphasis, 500},  {E::fontColor, 3, Family::emphasis, 2000},
    {E::underline, 18, Family::emphasis, 500},   {E::boldFlash, 10, Family::emphasis, 500},
    {E::boldReveal, 15, Family::emphasis, 500},  {E::wave, 34, Family::emphasis, 500},
    {E::pathLines, 42, Family::path, 2000},      {E::pathArcs, 37, Family::path, 2000},
    {E::pathTurns, 50, Family::path, 2000},      {E::pathShapes, 1, Family::path, 2000},
    {E::pathLoops, 24, Family::path, 2000},      {E::pathCustom, 0, Family::path, 2000},
    {E::mediaPlay, 1, Family::media, 0},         {E::mediaPause, 2, Family::media, 0},
    {E::mediaStop, 3, Family::media, 0},
}};

// Indexes by the enumeration value with no search, so a row out of place would silently give an
// effect another effect's id, family and duration.
const EffectRow& row(E e) { return kEffects[static_cast<std::size_t>(e)]; }

// Path presets whose presetID carries the direction.
struct DirectedPreset {
  E effect;
  std::uint32_t id;
  D direction;
};
// Must stay the exact inverse of the id choices in preset_numbers. The id 42 appears twice, for
// float_ and for pathLines, and only the family of the effect tells them apart.
constexpr std::array<DirectedPreset, 14> kDirectedPresets = {{
    {E::float_, 42, D::up},        {E::float_, 47, D::down},
    {E::pathLines, 35, D::left},   {E::pathLines, 42, D::down},  {E::pathLines, 63, D::up},
    {E::pathLines, 64, D::right},  {E::pathArcs, 37, D::down},   {E::pathArcs, 44, D::up},
    {E::pathArcs, 51, D::left},    {E::pathArcs, 58, D::right},  {E::pathTurns, 36, D::rightDown},
    {E::pathTurns, 43, D::up},     {E::pathTurns, 50, D::down},  {E::pathTurns, 57, D::rightUp},
}};

// effect_directions hands out spans over these arrays, so they need static storage. Within one
// array the subtype numbers must differ, because the reader takes the first direction whose number
// matches.
constexpr std::array kFlyInDirs = {D::down, D::left, D::right, D::up, D::leftDown, D::rightDown, D::leftUp, D::rightUp};
constexpr std::array kFloatDirs = {D::up, D::down};
constexpr std::array kSplitDirs = {D::horizontalIn, D::horizontalOut, D::verticalIn, D::verticalOut};
constexpr std::array kFourDirs = {D::down, D::left, D::right, D::up};
constexpr std::array kInOutDirs = {D::in, D::out};
constexpr std::array kBarsDirs = {D::horizontal, D::vertical};
constexpr std::array kZoomDirs = {D::objectCenter, D::slideCenter};
constexpr std::array kTurnsDirs = {D::down, D::rightDown, D::up, D::rightUp};

// Effects that carry their direction in presetSubtype. float_ is absent because its id holds the
// direction, and wheel because its subtype holds the amount. Each effect listed needs a default
// direction, since preset_numbers dereferences it without a check.
bool subtype_effect(E e) {
  switch (e) {
    case E::flyIn:
    case E::split:
    case E::wipe:
    case E::circle:
    case E::box:
    case E::diamond:
    case E::plus:
    case E::randomBars:
    case E::zoom:
    case E::swivel:
      return true;
    default:
      return false;
  }
}

// The longest 64-bit value takes 20 characters including the sign, so the conversion fits the
// buffer and its error code needs no test.
std::string decimal(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// ---- behaviour writing ------------------------------------------------

struct Writer {
  // Holds only references, so the writer, animation and target must outlive it.
  // write_effect_behaviours builds one as a temporary for a single call.
  XmlWriter& w;
  const Animation& a;
  const StepTarget& target;
  // The caller's counter, advanced in place, so that ids stay unique across successive effects.
  std::uint32_t& next_id;

  std::uint32_t D_() const { return a.duration_ms; }
  // One leg of an effect that plays forward and then back. Never 0: durations 0 and 1 both give 1,
  // and 5 gives 2.
  std::uint32_t half() const { return a.duration_ms < 2 ? 1 : a.duration_ms / 2; }
  // One swing of teeter, again at least 1: a duration of 3 gives 1, and 1001 gives 250.
  std::uint32_t quarter() const { return a.duration_ms < 4 ? 1 : a.duration_ms / 4; }

  // Called just before each p:cTn is written, so ids rise in document order.
  std::string take_id() { return decimal(next_id++); }

  // A behaviour's own p:cTn.
  void node(std::uint32_t d, bool rev, bool hold, std::uint32_t t) {
    const std::string id = take_id();
    const std::string dur = decimal(d);
    std::vector<ooxml::XmlWriteAttr> attrs{{"id", id}, {"dur", dur}};
    // Auto-reverse plays the behaviour a second time backwards, doubling its length. Callers that
    // ask for it therefore pass half(): a 1000 ms pulse is written with dur 500.
    if (rev) attrs.push_back({"autoRev", "1"});
    if (hold) attrs.push_back({"fill", "hold"});
    // A zero delay is expressed by leaving out the condition list. Code that needs an explicit
    // delay of 0 uses cond_list_always instead.
    if (t == 0) {
      ooxml::xml_write_empty(w, "p:cTn", attrs);
      return;
    }
    ooxml::xml_write_start(w, "p:cTn", attrs);
    cond_list(t);
    ooxml::xml_write_end(w, "p:cTn");
  }
  void cond_list(std::uint32_t t) {
    const std::string delay = decimal(t);
    ooxml::xml_write_start(w, "p:stCondLst");
    ooxml::xml_write_empty(w, "p:cond", {{"delay", delay}});
    ooxml::xml_write_end(w, "p:stCondLst");
  }
  void attr_names(std::initializer_list<std::string_view> names) {
    ooxml::xml_write_start(w, "p:attrNameLst");
    for (std::string_view n : names) ooxml::xml_write_text_element(w, "p:attrName", {}, n);
    ooxml::xml_write_end(w, "p:attrNameLst");
  }
  void to_str(std::string_view v) {
    ooxml::xml_write_start(w, "p:to");
    ooxml::xml_write_empty(w, "p:strVal", {{"val", v}});
    ooxml::xml_write_end(w, "p:to");
  }

  // Switches visibility in a 1 ms step that is held, t milliseconds after the effect starts. It
  // bypasses node() because the start condition is written here even when the delay is 0.
  void visibility(std::string_view v, std::uint32_t t) {
    ooxml::xml_write_start(w, "p:set");
    // The schema fixes the order of children inside p:cBhvr: the time node, then the target, then
    // the attribute names. The other behaviours below keep the same order.
    ooxml::xml_write_start(w, "p:cBhvr");
    const std::string id = take_id();
    ooxml::xml_write_start(w, "p:cTn", {{"id", id}, {"dur", "1"}, {"fill", "hold"}});
    cond_list_always(t);
    ooxml::xml_write_end(w, "p:cTn");
    write_target_element(w, target);
    attr_names({"style.visibility"});
    ooxml::xml_write_end(w, "p:cBhvr");
    to_str(v);
    ooxml::xml_write_end(w, "p:set");
  }
  void cond_list_always(std::uint32_t t) { cond_list_text(decimal(t)); }
  void cond_list_text(const std::string& delay) {
    ooxml::xml_write_start(w, "p:stCondLst");
    ooxml::xml_write_empty(w, "p:cond", {{"delay", delay}});
    ooxml::xml_write_end(w, "p:stCondLst");
  }

  // Sets the value for the effect's whole duration. With hold the value stays afterwards; without
  // it the property returns to what it was.
  void property_set(std::string_view attr, std::string_view v, bool hold) {
    ooxml::xml_write_start(w, "p:set");
    ooxml::xml_write_start(w, "p:cBhvr");
    node(D_(), false, hold, 0);
    write_target_element(w, target);
    attr_names({attr});
    ooxml::xml_write_end(w, "p:cBhvr");
    to_str(v);
    ooxml::xml_write_end(w, "p:set");
  }

  // tm is a position in thousandths of a percent, so 100000 is the end. A plain zero is written as
  // a number, everything else as a string that may hold a formula. As a result collect_str_vals
  // never meets a zero written here.
  void tav(std::string_view tm, std::string_view v) {
    ooxml::xml_write_start(w, "p:tav", {{"tm", tm}});
    ooxml::xml_write_start(w, "p:val");
    if (v == "0")
      ooxml::xml_write_empty(w, "p:fltVal", {{"val", "0"}});
    else
      ooxml::xml_write_empty(w, "p:strVal", {{"val", v}});
    ooxml::xml_write_end(w, "p:val");
    ooxml::xml_write_end(w, "p:tav");
  }

  // Runs linearly between two key points and holds the last one. Only fly-in asks for the additive
  // attribute, and only wave asks for the reverse.
  void property_anim(std::string_view attr, std::string_view from, std::string_view to, std::uint32_t d,
                     bool additive, bool rev) {
    ooxml::xml_write_start(w, "p:anim", {{"calcmode", "lin"}, {"valueType", "num"}});
    if (additive)
      ooxml::xml_write_start(w, "p:cBhvr", {{"additive", "base"}});
    else
      ooxml::xml_write_start(w, "p:cBhvr");
    node(d, rev, true, 0);
    write_target_element(w, target);
    attr_names({attr});
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_start(w, "p:tavLst");
    tav("0", from);
    tav("100000", to);
    ooxml::xml_write_end(w, "p:tavLst");
    ooxml::xml_write_end(w, "p:anim");
  }
  // An entrance animates from `a` to `b`, an exit from `b` to `a`.
  void in_out_anim(std::string_view attr, std::string_view a_, std::string_view b, bool additive) {
    // Swapping the ends lets one pair of values serve both kinds. Flying from the left, x runs
    // from "0-#ppt_w/2" to "#ppt_x" on entrance and from "#ppt_x" to "0-#ppt_w/2" on exit.
    if (a.kind == K::exit)
      property_anim(attr, b, a_, D_(), additive, false);
    else
      property_anim(attr, a_, b, D_(), additive, false);
  }

  // Takes the transition explicitly for the transparency emphasis, which needs "out" although its
  // kind is not exit and filter() would choose "in".
  void filter_with(std::string_view transition, std::string_view filter) {
    ooxml::xml_write_start(w, "p:animEffect", {{"transition", transition}, {"filter", filter}});
    ooxml::xml_write_start(w, "p:cBhvr");
    const std::string id = take_id();
    const std::string dur = decimal(D_());
    ooxml::xml_write_empty(w, "p:cTn", {{"id", id}, {"dur", dur}});
    write_target_element(w, target);
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_end(w, "p:animEffect");
  }
  void filter(std::string_view f) { filter_with(a.kind == K::exit ? "out" : "in", f); }
  void fade() { filter("fade"); }

  // Scales both axes alike, in thousandths of a percent: 105000 is 105 percent of the current
  // size.
  void scale(std::int64_t v, std::uint32_t d, bool rev) {
    ooxml::xml_write_start(w, "p:animScale");
    ooxml::xml_write_start(w, "p:cBhvr");
    node(d, rev, true, 0);
    write_target_element(w, target);
    ooxml::xml_write_end(w, "p:cBhvr");
    const std::string s = decimal(v);
    ooxml::xml_write_empty(w, "p:by", {{"x", s}, {"y", s}});
    ooxml::xml_write_end(w, "p:animScale");
  }

  // Turns relative to the current angle, in units of 1/60000 degree: 240000 is 4 degrees
  // clockwise. The delay t lets several turns follow one another within one effect.
  void rotation(std::int64_t v, std::uint32_t d, std::uint32_t t) {
    const std::string by = decimal(v);
    ooxml::xml_write_start(w, "p:animRot", {{"by", by}});
    ooxml::xml_write_start(w, "p:cBhvr");
    node(d, false, true, t);
    write_target_element(w, target);
    attr_names({"r"});
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_end(w, "p:animRot");
  }

  // Shifts the fill colour by saturation and lightness offsets in thousandths of a percent, so
  // -25000 is 25 points darker. Hue is left alone.
  void hsl(std::string_view s, std::string_view l) {
    ooxml::xml_write_start(w, "p:animClr", {{"clrSpc", "hsl"}, {"dir", "cw"}});
    ooxml::xml_write_start(w, "p:cBhvr");
    node(D_(), false, true, 0);
    write_target_element(w, target);
    attr_names({"fillcolor"});
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_start(w, "p:by");
    ooxml::xml_write_empty(w, "p:hsl", {{"h", "0"}, {"s", s}, {"l", l}});
    ooxml::xml_write_end(w, "p:by");
    ooxml::xml_write_end(w, "p:animClr");
  }

  // The colour is written as given (the model keeps "RRGGBB").
  void rgb(std::string_view attr, std::uint32_t d, bool rev) {
    ooxml::xml_write_start(w, "p:animClr", {{"clrSpc", "rgb"}});
    ooxml::xml_write_start(w, "p:cBhvr");
    node(d, rev, true, 0);
    write_target_element(w, target);
    attr_names({attr});
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_start(w, "p:to");
    // The fallback must equal the colour that read_effect_options treats as default, or an
    // animation without a colour would change when written and read again.
    ooxml::xml_write_empty(w, "a:srgbClr", {{"val", a.color ? std::string_view(*a.color) : "FF0000"}});
    ooxml::xml_write_end(w, "p:to");
    ooxml::xml_write_end(w, "p:animClr");
  }

  void motion(std::string_view path) {
    ooxml::xml_write_start(w, "p:animMotion", {{"origin", "layout"},
                                               {"path", path},
                                               {"pathEditMode", "relative"},
                                               {"ptsTypes", ""}});
    ooxml::xml_write_start(w, "p:cBhvr");
    node(D_(), false, true, 0);
    write_target_element(w, target);
    attr_names({"ppt_x", "ppt_y"});
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_end(w, "p:animMotion");
  }

  // Media commands ignore the animation's duration: the call is an event with a nominal length of
  // 1 ms.
  void command(std::string_view cmd) {
    ooxml::xml_write_start(w, "p:cmd", {{"type", "call"}, {"cmd", cmd}});
    ooxml::xml_write_start(w, "p:cBhvr");
    const std::string id = take_id();
    ooxml::xml_write_empty(w, "p:cTn", {{"id", id}, {"dur", "1"}, {"fill", "hold"}});
    write_target_element(w, target);
    ooxml::xml_write_end(w, "p:cBhvr");
    ooxml::xml_write_end(w, "p:cmd");
  }

  // The final fallback applies to effects without directions, such as fade, whose branches do not
  // look at the result.
  D effective_direction() const {
    if (a.direction) return *a.direction;
    return effect_default_direction(a.effect).value_or(D::down);
  }

  // The behaviours of an entrance or exit effect between the visibility sets.
  void entrance_exit_body() {
    const D d = effective_direction();
    const bool exit = a.kind == K::exit;
    switch (a.effect) {
      case E::fade:
        fade();
        break;
      case E::flyIn: {
        // Positions are fractions of the slide measured at the shape's centre, so "0-#ppt_w/2"
        // puts the shape just past the left edge and "1+#ppt_w/2" just past the right. A diagonal
        // moves both axes: leftUp sets x0 and y0. For plain left, y0 stays "#ppt_y" and the
        // vertical animation stands still. fly_in_from_values searches for these exact strings, so
        // change both together.
        std::string_view x0 = "#ppt_x";
        std::string_view y0 = "#ppt_y";
        if (d == D::left || d == D::leftUp || d == D::leftDown) x0 = "0-#ppt_w/2";
        if (d == D::right || d == D::rightUp || d == D::rightDown) x0 = "1+#ppt_w/2";
        if (d == D::up || d == D::leftUp || d == D::rightUp) y0 = "0-#ppt_h/2";
        if (d == D::down || d == D::leftDown || d == D::rightDown) y0 = "1+#ppt_h/2";
        in_out_anim("ppt_x", x0, "#ppt_x", true);
        in_out_anim("ppt_y", y0, "#ppt_y", true);
        break;
      }
      case E::float_:
        fade();
        // Does not use in_out_anim, because swapping the ends would reverse the travel. Up means
        // upward for both kinds: the entrance rises from "#ppt_y+.1" to its place, and the exit
        // goes on to "#ppt_y-.1".
        if (exit)
          property_anim("ppt_y", "#ppt_y", d == D::up ? "#ppt_y-.1" : "#ppt_y+.1", D_(), false, false);
        else
          property_anim("ppt_y", d == D::up ? "#ppt_y+.1" : "#ppt_y-.1", "#ppt_y", D_(), false, false);
        break;
      case E::split:
        // The last branch covers verticalOut, the default for this effect.
        filter(d == D::horizontalOut  ? "barn(outHorizontal)"
               : d == D::horizontalIn ? "barn(inHorizontal)"
               : d == D::verticalIn   ? "barn(inVertical)"
                                      : "barn(outVertical)");
        break;
      case E::wipe:
        filter(d == D::left ? "wipe(left)" : d == D::up ? "wipe(up)" : d == D::right ? "wipe(right)" : "wipe(down)");
        break;
      case E::circle:
      case E::box:
      case E::diamond:
      case E::plus: {
        // The effect's name in the model doubles as the filter name, so renaming one of these four
        // effects there would alter the markup.
        std::string f(kAnimationEffectNames[static_cast<std::size_t>(a.effect)]);
        f += d == D::out ? "(out)" : "(in)";
        filter(f);
        break;
      }
      case E::wheel:
        // A missing amount means 1 here and in preset_numbers. The two must agree, or filter and
        // subtype would describe different wheels.
        filter("wheel(" + decimal(a.amount.value_or(1)) + ")");
        break;
      case E::randomBars:
        filter(d == D::vertical ? "randombar(vertical)" : "randombar(horizontal)");
        break;
      case E::growTurn:
        in_out_anim("ppt_w", "0", "#ppt_w", false);
        in_out_anim("ppt_h", "0", "#ppt_h", false);
        in_out_anim("style.rotation", "-90", "0", false);
        fade();
        break;
      case E::zoom:
        in_out_anim("ppt_w", "0", "#ppt_w", false);
        in_out_anim("ppt_h", "0", "#ppt_h", false);
        // For slideCenter the shape also travels from the middle of the slide, 0.5 on both axes.
        // For objectCenter the position is untouched and the shape grows in place.
        if (d == D::slideCenter) {
          in_out_anim("ppt_x", "0.5", "#ppt_x", false);
          in_out_anim("ppt_y", "0.5", "#ppt_y", false);
        }
        fade();
        break;
      case E::swivel:
        if (d == D::vertical)
          in_out_anim("ppt_h", "0", "#ppt_h", false);
        else
          in_out_anim("ppt_w", "0", "#ppt_w", false);
        fade();
        break;
      case E::bounce:
        in_out_anim("ppt_y", "#ppt_y-0.25", "#ppt_y", false);
        fade();
        break;
      default:
        break;
    }
  }

  void emphasis() {
    const std::uint32_t H = half();
    const std::uint32_t Q = quarter();
    switch (a.effect) {
      case E::pulse:
        scale(105000, H, true);
        break;
      case E::colorPulse:
        rgb("fillcolor", H, true);
        break;
      case E::teeter: {
        // The fourth swing takes what the first three leave, so rounding does not shorten the
        // whole: for 1001 ms the quarter is 250 and the last swing 251. Below 4 ms the quarters
        // are already rounded up to 1, the subtraction would reach zero or wrap, and 1 is used
        // instead.
        const std::uint32_t last = D_() > 3 * static_cast<std::uint64_t>(Q) ? D_() - 3 * Q : 1;
        // The turns are relative and must add up to zero so that the shape ends upright: 4, -8, 8
        // and -4 degrees. Each starts where the one before it ends.
        rotation(240000, Q, 0);
        rotation(-480000, Q, Q);
        rotation(480000, Q, 2 * Q);
        rotation(-240000, std::max<std::uint32_t>(last, 1), 3 * Q);
        break;
      }
      case E::spin:
        // The amount is in degrees and defaults to one full turn. It is widened first because
        // 40000 degrees times 60000 already exceeds 32 bits.
        rotation(a.amount ? static_cast<std::int64_t>(*a.amount) * 60000 : 21600000, D_(), 0);
        break;
      case E::growShrink:
        // The amount is a percentage, 150 when missing. read_amount drops 150 for the same reason.
        scale(a.amount ? static_cast<std::int64_t>(*a.amount) * 1000 : 150000, D_(), false);
        break;
      case E::desaturate:
        hsl("-100000", "0");
        break;
      case E::darken:
        hsl("0", "-25000");
        break;
      case E::lighten:
        hsl("0", "25000");
        break;
      case E::transparency: {
        std::string opacity = "0.5";
        if (a.amount) {
          // The amount is percent transparent while the markup wants opacity: 30 becomes "0.7",
          // and 100 or more becomes "0". to_chars ignores the locale, so the decimal separator is
          // always a point.
          const int pct = std::clamp<std::int32_t>(*a.amount, 0, 100);
          char buf[32];
          auto r = std::to_chars(buf, buf + sizeof buf, (100 - pct) / 100.0);
          opacity.assign(buf, r.ptr);
        }
        property_set("style.opacity", opacity, true);
        filter_with("out", "image");
        break;
      }
      // Both effects write the same behaviours. Only the preset id, 19 or 1, lets the reader tell
      // them apart; brushColor and fontColor below share their markup in the same way.
      case E::objectColor:
      case E::fillColor:
        rgb("fillcolor", D_(), false);
        property_set("fill.type", "solid", true);
        break;
      case E::lineColor:
        rgb("stroke.color", D_(), false);
        break;
      case E::brushColor:
      case E::fontColor:
        rgb("style.color", D_(), false);
        break;
      case E::underline:
        property_set("style.textDecorationUnderline", "true", true);
        break;
      // Differs from boldReveal only in hold: here the text goes back to its former weight when
      // the duration is over.
      case E::boldFlash:
        property_set("style.fontWeight", "bold", false);
        break;
      case E::boldReveal:
        property_set("style.fontWeight", "bold", true);
        break;
      case E::wave:
        property_anim("ppt_y", "#ppt_y", "#ppt_y-0.05", H, false, true);
        break;
      default:
        break;
    }
  }

  void write() {
    switch (a.kind) {
      case K::entrance:
        // Must come first and without delay, since the animation that follows would otherwise play
        // on a shape not yet shown.
        visibility("visible", 0);
        entrance_exit_body();
        break;
      case K::exit:
        if (a.effect != E::appear) entrance_exit_body();
        // Hides the shape in the last millisecond, so that the exit stays visible until then: 500
        // ms gives a delay of 499. The zero test keeps the unsigned subtraction from wrapping to a
        // huge delay.
        visibility("hidden", a.effect == E::appear || D_() == 0 ? 0 : D_() - 1);
        break;
      case K::emphasis:
        emphasis();
        break;
      case K::path: {
        auto path = effective_motion_path(a);
        // Without a path the shape stays where it is. The reader stores the same text for a custom
        // path that has none.
        motion(path ? std::string_view(*path) : "M 0 0 L 0 0 E");
        break;
      }
      case K::media:
        command(a.effect == E::mediaPause  ? "togglePause"
                : a.effect == E::mediaStop ? "stop"
                                           : "playFrom(0.0)");
        break;
    }
  }
};

// ---- reading back -----------------------------------------------------

std::optional<std::int64_t> attr_i64(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  if (!v) return std::nullopt;
  return ooxml::xml_parse_i64(*v);
}

// Every p:strVal val under the node, in document order (iteratively).
void collect_str_vals(const XmlElement& root, std::vector<std::string_view>& out) {
  // An explicit stack keeps deeply nested input from exhausting the call stack. Children are
  // pushed last to first so that the first is popped next, which gives document order. Element
  // names in the tree have no prefix, unlike those passed to the writer.
  std::vector<const XmlElement*> stack{&root};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    if (el != &root && el->name == "strVal")
      if (auto v = ooxml::xml_attr(*el, "val")) out.push_back(*v);
    for (auto it = el->children.rbegin(); it != el->children.rend(); ++it)
      if (const XmlElement* c = it->element()) stack.push_back(c);
  }
}

// Recovers the direction from the off-slide formulas that the fly-in branch writes. It tests only
// whether a formula is present, not at which end, so it serves entrance and exit alike.
// "0-#ppt_w/2" together with "1+#ppt_h/2" gives leftDown; no off-slide formula gives no direction.
std::optional<D> fly_in_from_values(const XmlElement& ctn) {
  std::vector<std::string_view> vals;
  collect_str_vals(ctn, vals);
  auto has = [&](std::string_view v) { return std::find(vals.begin(), vals.end(), v) != vals.end(); };
  const int h = has("0-#ppt_w/2") ? -1 : has("1+#ppt_w/2") ? 1 : 0;
  if (has("0-#ppt_h/2")) return h < 0 ? D::leftUp : h > 0 ? D::rightUp : D::up;
  if (has("1+#ppt_h/2")) return h < 0 ? D::leftDown : h > 0 ? D::rightDown : D::down;
  if (h < 0) return D::left;
  if (h > 0) return D::right;
  return std::nullopt;
}

// The first p:set under the node whose attribute name is `attr`.
const XmlElement* find_set_of(const XmlElement& root, std::string_view attr) {
  std::vector<const XmlElement*> stack{&root};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    if (el != &root && el->name == "set") {
      // Only the first attribute name of a set is compared, so a set that lists `attr` second is
      // passed over.
      if (const XmlElement* name = ooxml::xml_find_descendant(*el, "attrName"); name && ooxml::xml_text(*name) == attr)
        return el;
    }
    for (auto it = el->children.rbegin(); it != el->children.rend(); ++it)
      if (const XmlElement* c = it->element()) stack.push_back(c);
  }
  return nullptr;
}

// Returns nothing when the value is missing, unusable or the default, and the writer then falls
// back to that default.
std::optional<std::int32_t> read_amount(const XmlElement& ctn, E effect) {
  switch (effect) {
    case E::wheel: {
      auto sub = attr_i64(ctn, "presetSubtype");
      // Only these counts are kept. 1 is the default, and any other number is read as the default
      // too.
      if (sub == 2 || sub == 3 || sub == 4 || sub == 8) return static_cast<std::int32_t>(*sub);
      return std::nullopt;
    }
    case E::spin: {
      const XmlElement* rot = ooxml::xml_find_descendant(ctn, "animRot");
      if (!rot) return std::nullopt;
      auto by = attr_i64(*rot, "by");
      if (!by) return std::nullopt;
      // Drops fractions of a degree: 5400000 gives 90, while 30000 gives 0 and counts as missing.
      // Negative turns are kept. The range test comes before the cast because the quotient can
      // still exceed 32 bits.
      const std::int64_t deg = *by / 60000;
      if (deg == 0 || deg == 360 || deg > std::numeric_limits<std::int32_t>::max() ||
          deg < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
      return static_cast<std::int32_t>(deg);
    }
    case E::growShrink: {
      const XmlElement* sc = ooxml::xml_find_descendant(ctn, "animScale");
      if (!sc) return std::nullopt;
      const XmlElement* by = ooxml::xml_child(*sc, "by");
      if (!by) return std::nullopt;
      auto x = attr_i64(*by, "x");
      if (!x) return std::nullopt;
      // Reads x alone, as the writer gives both axes the same factor. 200000 becomes 200; values
      // outside 1 to 1000 percent are ignored.
      const std::int64_t pct = *x / 1000;
      if (pct < 1 || pct > 1000 || pct == 150) return std::nullopt;
      return static_cast<std::int32_t>(pct);
    }
    case E::transparency: {
      const XmlElement* set = find_set_of(ctn, "style.opacity");
      if (!set) return std::nullopt;
      const XmlElement* str = ooxml::xml_find_descendant(*set, "strVal");
      if (!str) return std::nullopt;
      auto val = ooxml::xml_attr(*str, "val");
      if (!val) return std::nullopt;
      const std::string_view text = ooxml::xml_trim_white_space(*val);
      double v = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      // The whole text must be a number, so "50%" is refused. from_chars also accepts "inf" and
      // "nan", and clamping would not remove a NaN, hence the finite test.
      if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
      v = std::clamp(v, 0.0, 1.0);
      // Turns opacity back into percent transparent: 0.7 gives 30. Rounding absorbs binary error
      // that truncation could turn into one percent less.
      const auto pct = static_cast<std::int32_t>(std::round((1 - v) * 100));
      if (pct == 50) return std::nullopt;
      return pct;
    }
    default:
      return std::nullopt;
  }
}

// Has to list the effects for which emphasis() calls rgb(); for one left out, the colour would be
// written but not read back.
bool takes_color(E e) {
  return e == E::colorPulse || e == E::objectColor || e == E::lineColor || e == E::fillColor ||
         e == E::brushColor || e == E::fontColor;
}

}  // namespace

void write_target_element(XmlWriter& w, const StepTarget& target) {
  const std::string spid = decimal(target.spid);
  ooxml::xml_write_start(w, "p:tgtEl");
  switch (target.kind) {
    case StepTarget::Kind::shape:
      ooxml::xml_write_empty(w, "p:spTgt", {{"spid", spid}});
      break;
    case StepTarget::Kind::paragraph: {
      const std::string index = decimal(target.paragraph);
      ooxml::xml_write_start(w, "p:spTgt", {{"spid", spid}});
      ooxml::xml_write_start(w, "p:txEl");
      // The range includes both ends, so equal indices select a single paragraph.
      ooxml::xml_write_empty(w, "p:pRg", {{"st", index}, {"end", index}});
      ooxml::xml_write_end(w, "p:txEl");
      ooxml::xml_write_end(w, "p:spTgt");
      break;
    }
    case StepTarget::Kind::background:
      ooxml::xml_write_start(w, "p:spTgt", {{"spid", spid}});
      ooxml::xml_write_empty(w, "p:bg");
      ooxml::xml_write_end(w, "p:spTgt");
      break;
  }
  ooxml::xml_write_end(w, "p:tgtEl");
}

std::string_view preset_class_name(AnimationKind kind) {
  switch (kind) {
    case K::entrance:
      return "entr";
    case K::emphasis:
      return "emph";
    case K::exit:
      return "exit";
    case K::path:
      return "path";
    case K::media:
      return "mediacall";
  }
  // Reached only if the value lies outside the enumeration.
  return "entr";
}

// Searches the names given by preset_class_name, so the two directions of the mapping cannot drift
// apart. The match is exact and case-sensitive.
std::optional<AnimationKind> kind_from_preset_class(std::string_view name) {
  for (K k : {K::entrance, K::emphasis, K::exit, K::path, K::media})
    if (preset_class_name(k) == name) return k;
  return std::nullopt;
}

// An empty span means the effect has no direction. wheel is in that group although it has a
// subtype.
std::span<const EffectDirection> effect_directions(AnimationEffect effect) {
  switch (effect) {
    case E::flyIn:
      return kFlyInDirs;
    case E::float_:
      return kFloatDirs;
    case E::split:
      return kSplitDirs;
    case E::wipe:
    case E::pathLines:
    case E::pathArcs:
      return kFourDirs;
    case E::circle:
    case E::box:
    case E::diamond:
    case E::plus:
      return kInOutDirs;
    case E::randomBars:
    case E::swivel:
      return kBarsDirs;
    case E::zoom:
      return kZoomDirs;
    case E::pathTurns:
      return kTurnsDirs;
    default:
      return {};
  }
}

std::optional<EffectDirection> effect_default_direction(AnimationEffect effect) {
  switch (effect) {
    case E::float_:
      return D::up;
    case E::split:
      return D::verticalOut;
    case E::circle:
    case E::box:
    case E::diamond:
    case E::plus:
      return D::in;
    case E::randomBars:
    case E::swivel:
      return D::horizontal;
    case E::zoom:
      return D::objectCenter;
    default:
      // Any remaining effect with directions defaults to down, so its list must contain down. One
      // that lacks it needs a case of its own above.
      if (!effect_directions(effect).empty()) return D::down;
      return std::nullopt;
  }
}

std::int64_t direction_subtype(EffectDirection d) {
  // Indexed by the enumeration value, so the order must follow EffectDirection. 16 occurs twice,
  // which is why a subtype can be turned back into a direction only within the list of one effect.
  constexpr std::array<std::int64_t, 19> kSubtypes = {8,  1,  2,  4,  9, 3,  12, 6, 42, 26,
                                                      37, 21, 16, 32, 10, 5, 0,  16, 528};
  return kSubtypes[static_cast<std::size_t>(d)];
}

PresetNumbers preset_numbers(const Animation& a) {
  PresetNumbers n;
  n.preset_class = preset_class_name(a.kind);
  n.id = row(a.effect).written_id;
  // Still optional on purpose: an unset direction equals none of the values compared below and
  // falls through to the id of the default, such as 42 for float_ and pathLines.
  const auto d = a.direction;
  switch (a.effect) {
    case E::float_:
      n.id = d == D::down ? 47 : 42;
      break;
    case E::pathLines:
      n.id = d == D::left ? 35 : d == D::up ? 63 : d == D::right ? 64 : 42;
      break;
    case E::pathArcs:
      n.id = d == D::left ? 51 : d == D::up ? 44 : d == D::right ? 58 : 37;
      break;
    case E::pathTurns:
      n.id = d == D::up ? 43 : d == D::rightUp ? 57 : d == D::rightDown ? 36 : 50;
      break;
    default:
      break;
  }
  if (subtype_effect(a.effect))
    n.subtype = direction_subtype(d ? *d : *effect_default_direction(a.effect));
  else if (a.effect == E::wheel)
    n.subtype = a.amount ? std::max<std::int64_t>(*a.amount, 0) : 1;
  return n;
}

// On return next_id is the first unused id. How far it moves depends on the effect: a fly-in
// entrance takes three, one for visibility and one for each axis.
void write_effect_behaviours(XmlWriter& w, const Animation& a, const StepTarget& target, std::uint32_t& next_id) {
  Writer{w, a, target, next_id}.write();
}

// An unknown class is an error for any id. An unknown, missing or out-of-range id is an error too,
// except for paths, which become pathCustom.
std::expected<PresetEffect, PresetFault> read_preset_effect(std::string_view preset_class,
                                                            std::optional<std::string_view> preset_id) {
  auto kind = kind_from_preset_class(preset_class);
  if (!kind) return std::unexpected(PresetFault::unknownClass);
  const std::optional<std::uint32_t> id = preset_id ? ooxml::xml_parse_u32(*preset_id) : std::nullopt;
  PresetEffect out;
  out.kind = *kind;
  Family family = Family::entrance;
  // Each limit is the highest id in its family, here that of zoom. A new row with a larger id
  // would not be found until the limit is raised.
  std::uint32_t max_id = 53;
  switch (*kind) {
    case K::entrance:
    case K::exit:
      break;
    case K::emphasis:
      family = Family::emphasis;
      max_id = 34;
      break;
    case K::path:
      family = Family::path;
      max_id = 64;
      break;
    case K::media:
      family = Family::media;
      max_id = 3;
      break;
  }
  // The family test decides between equal ids: 42 is float_ for an entrance or exit and pathLines
  // for a path.
  auto directed = [&](std::uint32_t v) -> const DirectedPreset* {
    for (const DirectedPreset& p : kDirectedPresets)
      if (p.id == v && row(p.effect).family == family) return &p;
    return nullptr;
  };
  if (id && *id >= 1 && *id <= max_id) {
    // Goes before the general table because only this one supplies a direction: 47 gives float_
    // with down.
    if (const DirectedPreset* p = directed(*id)) {
      out.effect = p->effect;
      out.direction = p->direction;
      return out;
    }
    for (const EffectRow& r : kEffects) {
      if (r.family != family || r.effect == E::pathCustom) continue;
      // zoom is accepted under a second id, 23, but is written back as 53.
      if (r.written_id == *id || (r.effect == E::zoom && *id == 23)) {
        out.effect = r.effect;
        return out;
      }
    }
  }
  if (family == Family::path) {
    out.effect = E::pathCustom;
    return out;
  }
  return std::unexpected(PresetFault::unknownEffect);
}

std::uint32_t effect_read_duration(AnimationEffect effect) { return row(effect).read_duration; }

// Expects a.kind and a.effect from read_preset_effect, and its direction as preset_direction.
// Direction and amount are overwritten in every case; colour and path are set only when a
// non-default value is found. Returns false only for a motion path that cannot be parsed, and by
// then the other fields have already been changed.
bool read_effect_options(const XmlElement& ctn, std::optional<EffectDirection> preset_direction, Animation& a) {
  const E e = a.effect;
  std::optional<D> dir = preset_direction;
  if (subtype_effect(e)) {
    const std::int64_t sub = attr_i64(ctn, "presetSubtype").value_or(0);
    // Limited to the effect's own directions because subtype numbers repeat between effects.
    // Without a match the preset direction stands.
    for (D d : effect_directions(e))
      if (direction_subtype(d) == sub) {
        dir = d;
        break;
      }
    // Last resort for a fly-in whose subtype names no known direction.
    if (!dir && e == E::flyIn) dir = fly_in_from_values(ctn);
  }
  if (dir) {
    // Drops a direction the effect does not allow and also its default, so that equal animations
    // compare equal however they were spelled. Preset 47 keeps down for float_, while 42 gives up,
    // the default, and ends unset.
    auto allowed = effect_directions(e);
    if (std::find(allowed.begin(), allowed.end(), *dir) == allowed.end() || dir == effect_default_direction(e))
      dir.reset();
  }
  a.direction = dir;
  a.amount = read_amount(ctn, e);

  if (takes_color(e))
    if (const XmlElement* clr = ooxml::xml_find_descendant(ctn, "srgbClr"))
      if (auto val = ooxml::xml_attr(*clr, "val")) {
        std::string c(*val);
        // Upper-casing comes before the comparison so that "ff0000" is recognised as the default
        // as well.
        for (char& ch : c)
          if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (c.size() == 6 && c != "FF0000") a.color = std::move(c);
      }

  if (a.kind == K::path) {
    if (const XmlElement* m = ooxml::xml_find_descendant(ctn, "animMotion"))
      if (auto path = ooxml::xml_attr(*m, "path")) {
        auto parsed = parse_motion_path(*path);
        if (!parsed) return false;
        // Both the path read and the preset's own path are parsed and formatted again, so
        // differences in spacing or number style do not matter when they are compared.
        std::string canonical = format_motion_path(*parsed);
        // The direction was cleared above if it was the default, so the default has to be put back
        // to find the right preset path.
        auto preset = preset_motion_path(e, a.direction ? a.direction : effect_default_direction(e));
        std::optional<std::string> preset_text;
        if (preset)
          if (auto p = parse_motion_path(*preset)) preset_text = format_motion_path(*p);
        // A path equal to the preset's stays unset and is derived again on writing. If there is no
        // preset text, the comparison is unequal and the path is kept.
        if (canonical != preset_text) a.path = std::move(canonical);
      }
    // A custom effect has no preset to fall back on, so a missing motion element or path attribute
    // is replaced by a path that goes nowhere.
    if (e == E::pathCustom && !a.path) a.path = "M 0 0 L 0 0 E";
  }
  return true;
}

}  // namespace dravo::pptx
