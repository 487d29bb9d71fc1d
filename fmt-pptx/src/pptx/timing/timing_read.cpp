/*
 * Flattens the nested time nodes of a slide's timing into a plain list of animations. Each root
 * sequence is walked down through its groups and sub-groups to the effect nodes, and each effect
 * becomes one animation, is merged into an earlier one, or is dropped, in many cases with a
 * warning. The paragraph build table is read before the walk because effects look themselves up in
 * it. Sets of builds and media plays already seen carry over from one effect to the next, so
 * document order matters and a reader object serves a single run.
 */
#include "pptx/timing/timing_read.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "pptx/timing/effect_presets.hpp"
#include "pptx/timing/timing_lists.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using T = AnimationTrigger;

// An absent attribute and an unreadable one both give none, so callers cannot tell them apart.
std::optional<std::uint32_t> attr_u32(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  if (!v) return std::nullopt;
  return ooxml::xml_parse_u32(*v);
}

// Absent or unreadable counts as false.
bool attr_bool(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  return v && ooxml::xml_parse_bool(*v) == true;
}

// Goes down one named child per step and gives null at the first step that is absent.
const XmlElement* child_path(const XmlElement& el, std::initializer_list<std::string_view> names) {
  const XmlElement* cur = &el;
  for (std::string_view n : names) {
    cur = ooxml::xml_child(*cur, n);
    if (!cur) return nullptr;
  }
  return cur;
}

// Effects and build entries are matched by this pair, since one shape can have several builds
// under different group ids. The ordering is what the map and the set below need.
struct BuildKey {
  std::uint32_t spid;
  std::uint32_t grp_id;
  friend auto operator<=>(const BuildKey&, const BuildKey&) = default;
};

// Entries without a readable spid and grpId, or with a build other than allAtOnce or p, are left
// out, so their effects find no build later. If a pair occurs twice, the later entry wins.
std::map<BuildKey, TextBuild> read_build_table(const XmlElement& timing) {
  std::map<BuildKey, TextBuild> table;
  const XmlElement* list = ooxml::xml_child(timing, "bldLst");
  if (!list) return table;
  for (const XmlElement& b : ooxml::xml_child_elements(*list)) {
    if (b.name != "bldP") continue;
    auto spid = attr_u32(b, "spid");
    auto grp = attr_u32(b, "grpId");
    if (!spid || !grp) continue;
    auto build = ooxml::xml_attr(b, "build");
    TextBuild tb;
    if (build == "allAtOnce") {
      tb.level = 0;
    } else if (build == "p") {
      // Level 0 is taken by allAtOnce, so paragraph builds are held in 1 to 5: an absent or zero
      // bldLvl gives 1, and 7 gives 5.
      std::uint32_t level = attr_u32(b, "bldLvl").value_or(1);
      if (level == 0) level = 1;
      tb.level = static_cast<std::uint8_t>(std::min<std::uint32_t>(level, 5));
    } else {
      continue;
    }
    tb.reverse = attr_bool(b, "rev");
    tb.animate_background = attr_bool(b, "animBg");
    table.insert_or_assign(BuildKey{*spid, *grp}, tb);
  }
  return table;
}

// The first p:attrName below a behaviour, as text.
bool is_visibility_set(const XmlElement& el) {
  if (el.name != "set") return false;
  const XmlElement* name = ooxml::xml_find_descendant(el, "attrName");
  return name && ooxml::xml_text(*name) == "style.visibility";
}

// Takes the longest behaviour of the effect, each counted as its duration, doubled if it reverses,
// plus its own delay: 500 with autoRev and a delay of 250 gives 1250. None means that no behaviour
// had a numeric duration, and read_effect then falls back on the default of the effect.
std::optional<std::uint32_t> behaviour_duration(const XmlElement& n) {
  const XmlElement* list = ooxml::xml_child(n, "childTnLst");
  if (!list) return std::nullopt;
  std::optional<std::uint32_t> longest;
  for (const XmlElement& b : ooxml::xml_child_elements(*list)) {
    // Commands and the switch of visibility are not the visible motion, so their durations must
    // not set the length.
    if (b.name == "cmd" || is_visibility_set(b)) continue;
    const XmlElement* ctn = child_path(b, {"cBhvr", "cTn"});
    if (!ctn) continue;
    auto dur = attr_u32(*ctn, "dur");
    if (!dur) continue;
    // Doubling and adding can pass 32 bits, so the sum is made in 64 and then cut to the 32-bit
    // maximum.
    std::uint64_t d = *dur;
    if (attr_bool(*ctn, "autoRev")) d *= 2;
    d += first_cond_delay(ooxml::xml_child(*ctn, "stCondLst")).value_or(0);
    const auto v = static_cast<std::uint32_t>(std::min<std::uint64_t>(d, std::numeric_limits<std::uint32_t>::max()));
    longest = std::max(longest.value_or(0), v);
  }
  return longest;
}

class Reader {
 public:
  Reader(const XmlElement& timing, const SpidTable& shapes, WarningSink& sink)
      : shapes_(shapes), sink_(sink), builds_(read_build_table(timing)) {}

  std::vector<Animation> run(const XmlElement& timing) {
    for (const XmlElement* root : timing_root_nodes(timing)) {
      // Media nodes are no sequences and are passed over without a warning.
      if (root->name == "video" || root->name == "audio") continue;
      const XmlElement* ctn = ooxml::xml_child(*root, "cTn");
      if (!ctn) continue;
      const auto node_type = ooxml::xml_attr(*ctn, "nodeType");
      if (node_type == "mainSeq") {
        // The main sequence has no starting shape; an empty start_on is also how read_effect
        // recognises it.
        read_sequence(*ctn, std::nullopt, std::nullopt);
      } else if (node_type == "interactiveSeq") {
        read_interactive(*ctn);
      } else {
        warn("pptx.anim.outsideMain");
      }
    }
    return std::move(out_);
  }

 private:
  void warn(std::string_view code) { warnings_push(sink_, NewWarning(code)); }

  // None covers both an unreadable spid and one that is not in the shape table.
  std::optional<NodeId> shape_of(const XmlElement& sp_tgt) const {
    auto spid = attr_u32(sp_tgt, "spid");
    if (!spid) return std::nullopt;
    auto it = shapes_.find(*spid);
    if (it == shapes_.end()) return std::nullopt;
    return it->second;
  }

  // The first condition with a click or bookmark event decides what starts the sequence. If there
  // is none, or its shape is unknown, the whole sequence is given up with one warning.
  void read_interactive(const XmlElement& ctn) {
    const XmlElement* conds = ooxml::xml_child(ctn, "stCondLst");
    const XmlElement* trigger = nullptr;
    if (conds)
      for (const XmlElement& c : ooxml::xml_child_elements(*conds)) {
        if (c.name != "cond") continue;
        auto evt = ooxml::xml_attr(c, "evt");
        if (evt == "onClick" || evt == "onMediaBookmark") {
          trigger = &c;
          break;
        }
      }
    if (!trigger) return warn("pptx.anim.triggered");
    const XmlElement* sp_tgt = ooxml::xml_find_descendant(*trigger, "spTgt");
    const std::optional<NodeId> shape = sp_tgt ? shape_of(*sp_tgt) : std::nullopt;
    if (!shape) return warn("pptx.anim.triggered");
    // Can be dereferenced because shape_of found a shape, which it does only for a readable spid.
    const std::uint32_t spid = *attr_u32(*sp_tgt, "spid");
    // Only a click start hands on the spid, which read_effect compares with the target of media
    // effects.
    if (ooxml::xml_attr(*trigger, "evt") == "onClick") return read_sequence(ctn, StartOn(*shape), spid);
    auto name = ooxml::xml_attr(ctn, "bmkName");
    if (!name) return warn("pptx.anim.triggered");
    read_sequence(ctn, StartOn(StartOnBookmark{*shape, std::string(*name)}), std::nullopt);
  }

  // `click_spid`: the spid of the shape whose click starts the sequence.
  void read_sequence(const XmlElement& seq_ctn, const std::optional<StartOn>& start_on,
                     std::optional<std::uint32_t> click_spid) {
    // Effects lie three levels down: group, sub-group, effect. The positions s and j within the
    // last two levels go along because they give the trigger when the effect names none.
    const XmlElement* groups = ooxml::xml_child(seq_ctn, "childTnLst");
    if (!groups) return;
    for (const XmlElement* group : element_children_resolved(*groups)) {
      const XmlElement* subs = child_path(*group, {"cTn", "childTnLst"});
      if (!subs) continue;
      const auto sub_nodes = element_children_resolved(*subs);
      for (std::size_t s = 0; s < sub_nodes.size(); ++s) {
        const XmlElement* effects = child_path(*sub_nodes[s], {"cTn", "childTnLst"});
        if (!effects) continue;
        const auto effect_nodes = element_children_resolved(*effects);
        for (std::size_t j = 0; j < effect_nodes.size(); ++j) {
          const XmlElement* n = ooxml::xml_child(*effect_nodes[j], "cTn");
          if (!n) continue;
          read_effect(*n, s, j, start_on, click_spid);
        }
      }
    }
  }

  void read_effect(const XmlElement& n, std::size_t s, std::size_t j, const std::optional<StartOn>& start_on,
                   std::optional<std::uint32_t> click_spid) {
    Animation a;
    // Position gives the trigger first: s 0, j 0 is a click, s 1, j 0 follows the previous effect,
    // and any j above 0 runs with it. A known nodeType then overrides this.
    a.trigger = j > 0 ? T::withPrevious : s > 0 ? T::afterPrevious : T::onClick;
    const auto node_type = ooxml::xml_attr(n, "nodeType");
    if (node_type == "clickEffect") a.trigger = T::onClick;
    if (node_type == "withEffect") a.trigger = T::withPrevious;
    if (node_type == "afterEffect") a.trigger = T::afterPrevious;

    const auto preset_class = ooxml::xml_attr(n, "presetClass");
    if (!preset_class) return warn("pptx.anim.noPreset");
    const auto preset_id = ooxml::xml_attr(n, "presetID");
    // An unknown class and an unknown effect within a known class get different warnings; in the
    // second, an absent or unreadable preset id is reported as 0.
    auto preset = read_preset_effect(*preset_class, preset_id);
    if (!preset) {
      if (preset.error() == PresetFault::unknownClass)
        return warnings_push(sink_, NewWarning("pptx.anim.classDropped").with_param("class", *preset_class));
      const std::uint32_t id = preset_id ? ooxml::xml_parse_u32(*preset_id).value_or(0) : 0;
      return warnings_push(
          sink_, NewWarning("pptx.anim.effectDropped").with_param("class", *preset_class).with_param("preset", id));
    }
    a.kind = preset->kind;
    a.effect = preset->effect;

    // The first shape target below the node stands for the whole effect, even if it has several
    // behaviours.
    const XmlElement* sp_tgt = ooxml::xml_find_descendant(n, "spTgt");
    const std::optional<std::uint32_t> spid = sp_tgt ? attr_u32(*sp_tgt, "spid") : std::nullopt;
    if (!spid) return warn("pptx.anim.noTarget");
    auto shape = shapes_.find(*spid);
    if (shape == shapes_.end()) return warn("pptx.anim.droppedShapes");
    a.shape = shape->second;

    // These have no length of their own, so any durations in their behaviours are ignored.
    if (a.effect == AnimationEffect::appear || a.kind == AnimationKind::media)
      a.duration_ms = 0;
    else
      a.duration_ms = behaviour_duration(n).value_or(effect_read_duration(a.effect));

    // Fills further fields of the animation; on failure the whole effect is dropped.
    if (!read_effect_options(n, preset->direction, a)) return warn("pptx.anim.badPath");

    a.delay_ms = first_cond_delay(ooxml::xml_child(n, "stCondLst")).value_or(0);
    a.auto_reverse = attr_bool(n, "autoRev");
    a.rewind = ooxml::xml_attr(n, "fill") == "remove";

    if (auto rc = ooxml::xml_attr(n, "repeatCount")) {
      if (*rc == "indefinite") {
        bool on_next = false;
        if (const XmlElement* ends = ooxml::xml_child(n, "endCondLst"))
          for (const XmlElement& c : ooxml::xml_child_elements(*ends))
            if (c.name == "cond" && ooxml::xml_attr(c, "evt") == "onNext") on_next = true;
        // Endless repeats differ by their end: a condition on the onNext event stops them at the
        // next click, otherwise they last as long as the slide.
        a.repeat = on_next ? Repeat(RepeatUntilNextClick{}) : Repeat(RepeatUntilEndOfSlide{});
      } else if (auto times = ooxml::xml_parse_u32(*rc); times && *times != 0 && *times != 1000) {
        a.repeat = Repeat(*times);
      }
    }

    if (const XmlElement* it = ooxml::xml_child(n, "iterate")) {
      auto type = ooxml::xml_attr(*it, "type");
      if (type == "wd" || type == "lt") {
        // In thousandths of a percent: 10 percent when none is given, and at most 100 percent, so
        // 250000 becomes 100000.
        std::uint32_t pct = 10000;
        if (const XmlElement* tm = ooxml::xml_child(*it, "tmPct"))
          if (auto v = attr_u32(*tm, "val")) pct = std::min<std::uint32_t>(*v, 100000);
        a.iterate = Iterate{type == "wd" ? IterateUnit::word : IterateUnit::letter, pct};
      }
    }

    if (a.kind == AnimationKind::media) {
      // A media effect started by a click on its own shape yields no animation.
      if (click_spid && *click_spid == *spid) return;
      // In the main sequence the first play of each shape is left out and later ones are kept. The
      // order of the tests matters: plays in interactive sequences must not reach the insert and
      // use up that first one.
      if (!start_on && a.effect == AnimationEffect::mediaPlay && consumed_plays_.insert(*spid).second) return;
    }

    // Child elements in the target mean that it addresses a part of the shape, such as a
    // paragraph. Effects sharing a build entry fold into one animation: of three paragraph effects
    // with the same spid and grpId, the first is kept with the build and the others end here.
    // Without an entry each stays, as an animation of the whole shape, with a warning.
    if (ooxml::xml_child_elements(*sp_tgt).begin() != ooxml::xml_child_elements(*sp_tgt).end()) {
      const auto grp = attr_u32(n, "grpId");
      auto build = grp ? builds_.find(BuildKey{*spid, *grp}) : builds_.end();
      if (build != builds_.end()) {
        if (!built_.insert(build->first).second) return;
        a.build = build->second;
      } else {
        warn("pptx.anim.paragraphs");
      }
    }

    a.start_on = start_on;
    out_.push_back(std::move(a));
  }

  // The table and the sink are held by reference and must outlive the reader.
  const SpidTable& shapes_;
  WarningSink& sink_;
  std::map<BuildKey, TextBuild> builds_;
  // Builds that already have their animation.
  std::set<BuildKey> built_;
  // Spids whose first main-sequence play has been left out.
  std::set<std::uint32_t> consumed_plays_;
  std::vector<Animation> out_;
};

}  // namespace

// Gives the element itself unless it is an AlternateContent, which is replaced by the first
// element of the first Choice that has one, or else of the first Fallback. Null means that neither
// holds an element.
const XmlElement* resolve_alternate_content(const XmlElement& el) {
  if (el.name != "AlternateContent") return &el;
  for (const XmlElement& c : ooxml::xml_child_elements(el)) {
    if (c.name != "Choice") continue;
    // Returns on its first pass; an empty Choice falls through to the next one.
    for (const XmlElement& first : ooxml::xml_child_elements(c)) return &first;
  }
  for (const XmlElement& c : ooxml::xml_child_elements(el)) {
    if (c.name != "Fallback") continue;
    for (const XmlElement& first : ooxml::xml_child_elements(c)) return &first;
    return nullptr;
  }
  return nullptr;
}

// Wrappers that resolve to nothing are left out, so positions in the result count only usable
// nodes. The pointers lead into the tree of `el`, which must stay alive.
std::vector<const XmlElement*> element_children_resolved(const XmlElement& el) {
  std::vector<const XmlElement*> out;
  for (const XmlElement& c : ooxml::xml_child_elements(el))
    if (const XmlElement* r = resolve_alternate_content(c)) out.push_back(r);
  return out;
}

// A direct timing child wins. Inside an AlternateContent the Fallback is tried before the Choice,
// the reverse of resolve_alternate_content.
const XmlElement* find_slide_timing(const XmlElement& sld) {
  if (const XmlElement* t = ooxml::xml_child(sld, "timing")) return t;
  for (const XmlElement& c : ooxml::xml_child_elements(sld)) {
    if (c.name != "AlternateContent") continue;
    for (std::string_view part : {"Fallback", "Choice"})
      if (const XmlElement* p = ooxml::xml_child(c, part))
        if (const XmlElement* t = ooxml::xml_child(*p, "timing")) return t;
  }
  return nullptr;
}

// The sequences sit below a single outer par node; if any step on the way is absent the result is
// empty.
std::vector<const XmlElement*> timing_root_nodes(const XmlElement& timing) {
  const XmlElement* list = child_path(timing, {"tnLst", "par", "cTn", "childTnLst"});
  if (!list) return {};
  return element_children_resolved(*list);
}

// Each call gets a new reader, so builds and plays seen on one slide do not affect another.
std::vector<Animation> read_timing(const XmlElement& timing, const SpidTable& shapes, WarningSink& sink) {
  return Reader(timing, shapes, sink).run(timing);
}

}  // namespace dravo::pptx
