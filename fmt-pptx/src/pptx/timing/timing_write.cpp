/*
 * Turns a slide's flat animation list and its clips into nested time nodes. The work has two
 * phases: write_timing first resolves shapes and sorts steps into main-sequence and per-trigger
 * lists, and only when that has succeeded does a TimingWriter emit XML, so a failed lookup leaves
 * the output untouched. Steps are nested by group_steps as click groups holding sub-groups that
 * run one after another, with the steps of a sub-group running together. The writer's counters for
 * node ids and group ids advance as elements are emitted, so emission order determines the
 * numbers, and the build list can only follow the tree that fills it.
 */
#include "pptx/timing/timing_write.hpp"

#include <algorithm>
#include <charconv>
#include <deque>
#include <limits>
#include <optional>
#include <string>

#include "pptx/timing/effect_presets.hpp"
#include "pptx/transition/transition_xml.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlWriteAttr;
using ooxml::XmlWriter;
using T = AnimationTrigger;

constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();

// Clamps instead of wrapping: 5000000000 becomes 4294967295, whereas a plain cast would give
// 705032704 and move a late start time to an early one.
std::uint32_t sat(std::uint64_t v) { return static_cast<std::uint32_t>(std::min(v, kMaxU32)); }

std::string decimal(std::uint64_t v) {
  // A 64-bit value has at most 20 decimal digits, so the conversion always fits and its error code
  // needs no check.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// One effect node to write: an animation on its target, or the start of a
// clip (`clip` set).
struct TimingStep {
  // Neither pointer owns its object. The animation or clip must stay in place until the writer has
  // finished, which is why write_timing keeps its generated animations and clip lists in locals
  // that outlive the write call.
  const Animation* anim = nullptr;
  const ShapeMediaClip* clip = nullptr;
  StepTarget target;
  T trigger = T::onClick;
  bool group_as_media = false;  // shares the group id of the clip's own steps
};

using SubGroup = std::vector<TimingStep>;
using ClickGroup = std::vector<SubGroup>;
using ClickGroups = std::vector<ClickGroup>;

// Nests steps by trigger alone. Triggers click, with, after, with for steps A, B, C, D give one
// click group with the sub-groups {A, B} and {C, D}. The very first step opens a click group
// whatever its trigger, so back() is valid in the other branches and no group or sub-group is ever
// empty.
ClickGroups group_steps(const std::vector<TimingStep>& steps) {
  ClickGroups groups;
  for (const TimingStep& s : steps) {
    if (groups.empty() || s.trigger == T::onClick)
      groups.push_back({{s}});
    else if (s.trigger == T::afterPrevious)
      groups.back().push_back({s});
    else
      groups.back().back().push_back(s);
  }
  return groups;
}

// The steps of the animations that share one start condition. They become a single interactive
// sequence, in which group_steps separates the successive clicks.
struct TriggerGroup {
  StartOn start_on;
  std::uint32_t spid = 0;  // of the click or bookmark shape
  std::vector<TimingStep> steps;
};

// Facts for one p:bldP element, captured when a group id is first allocated, because the list
// itself is written after the whole node tree.
struct BuildEntry {
  std::uint32_t spid = 0;
  std::uint32_t grp_id = 0;
  bool is_placeholder = false;
  std::optional<TextBuild> build;
  bool any_content = false;
};

// The start condition is either a plain shape id, meaning a click on that shape, or a bookmark on
// a media shape. Both name a model shape id, which still has to be translated to an spid through
// the table.
NodeId start_on_shape(const StartOn& s) {
  if (const auto* id = std::get_if<std::uint64_t>(&s)) return *id;
  return std::get<StartOnBookmark>(s).shape;
}

// Emits the tree for one slide. Its counters are never reset, so an instance serves a single call
// of write.
class TimingWriter {
 public:
  TimingWriter(XmlWriter& w, const TimingShapeTable& shapes) : w_(w), shapes_(shapes) {}

  void write(const ClickGroups& main, bool main_auto, const std::vector<TriggerGroup>& triggers,
             std::span<const ShapeMediaClip> media) {
    ooxml::xml_write_start(w_, "p:timing");
    ooxml::xml_write_start(w_, "p:tnLst");
    ooxml::xml_write_start(w_, "p:par");
    // Ids are taken just as their nodes are opened, which numbers the tree in document order: the
    // root gets 1 and the main sequence, when there is one, gets 2.
    const std::string root_id = take_id();
    ooxml::xml_write_start(w_, "p:cTn",
                           {{"id", root_id}, {"dur", "indefinite"}, {"restart", "never"}, {"nodeType", "tmRoot"}});
    ooxml::xml_write_start(w_, "p:childTnLst");
    // An empty main sequence is omitted altogether, and the first trigger sequence or media node
    // then takes id 2. The main sequence has to stay ahead of the others because
    // write_click_groups refers to it by the literal id 2.
    if (!main.empty()) {
      ooxml::xml_write_start(w_, "p:seq", {{"concurrent", "1"}, {"nextAc", "seek"}});
      const std::string id = take_id();
      ooxml::xml_write_start(w_, "p:cTn", {{"id", id}, {"dur", "indefinite"}, {"nodeType", "mainSeq"}});
      ooxml::xml_write_start(w_, "p:childTnLst");
      write_click_groups(main, false, main_auto);
      ooxml::xml_write_end(w_, "p:childTnLst");
      ooxml::xml_write_end(w_, "p:cTn");
      slide_cond_list("p:prevCondLst", "onPrev");
      slide_cond_list("p:nextCondLst", "onNext");
      ooxml::xml_write_end(w_, "p:seq");
    }
    for (const TriggerGroup& g : triggers) write_interactive(g);
    // The list arrives unfiltered, so clips whose shape has no table entry are dropped here.
    for (const ShapeMediaClip& m : media)
      if (auto it = shapes_.find(m.shape); it != shapes_.end()) write_media_node(m.clip, it->second.spid);
    ooxml::xml_write_end(w_, "p:childTnLst");
    ooxml::xml_write_end(w_, "p:cTn");
    ooxml::xml_write_end(w_, "p:par");
    ooxml::xml_write_end(w_, "p:tnLst");
    // Tested only now because builds_ is filled by group_id while the nodes above are being
    // written.
    if (!builds_.empty()) write_build_list();
    ooxml::xml_write_end(w_, "p:timing");
  }

 private:
  std::string take_id() { return decimal(next_id_++); }

  void slide_cond_list(std::string_view list, std::string_view evt) {
    ooxml::xml_write_start(w_, list);
    ooxml::xml_write_start(w_, "p:cond", {{"evt", evt}, {"delay", "0"}});
    ooxml::xml_write_start(w_, "p:tgtEl");
    ooxml::xml_write_empty(w_, "p:sldTgt");
    ooxml::xml_write_end(w_, "p:tgtEl");
    ooxml::xml_write_end(w_, "p:cond");
    ooxml::xml_write_end(w_, list);
  }

  void shape_cond(std::string_view evt, std::uint32_t spid) {
    ooxml::xml_write_start(w_, "p:cond", {{"evt", evt}, {"delay", "0"}});
    write_target_element(w_, StepTarget{spid});
    ooxml::xml_write_end(w_, "p:cond");
  }

  // Writes one sequence that a click on a shape, or a bookmark reached in a clip, sets off. The
  // same event on the same shape is both the start condition and the next condition, so a repeated
  // click moves on to the next click group.
  void write_interactive(const TriggerGroup& g) {
    const auto* bookmark = std::get_if<StartOnBookmark>(&g.start_on);
    const std::string_view evt = bookmark ? "onMediaBookmark" : "onClick";
    // The bookmark name is an attribute from the PowerPoint 2010 namespace, so the sequence goes
    // into a Choice that requires p14. A reader that does not understand p14 takes the empty
    // Fallback and skips the sequence. The same test closes the wrapper at the end of the method.
    if (bookmark) {
      ooxml::xml_write_start(w_, "mc:AlternateContent", {{"xmlns:mc", kMarkupCompatibilityNs}});
      ooxml::xml_write_start(w_, "mc:Choice", {{"xmlns:p14", kPowerPoint2010Ns}, {"Requires", "p14"}});
    }
    ooxml::xml_write_start(w_, "p:seq", {{"concurrent", "1"}, {"nextAc", "seek"}});
    const std::string id = take_id();
    std::vector<XmlWriteAttr> attrs{{"id", id},
                                    {"restart", "whenNotActive"},
                                    {"fill", "hold"},
                                    {"evtFilter", "cancelBubble"},
                                    {"nodeType", "interactiveSeq"}};
    if (bookmark) attrs.push_back({"p14:bmkName", bookmark->name});
    ooxml::xml_write_start(w_, "p:cTn", attrs);
    ooxml::xml_write_start(w_, "p:stCondLst");
    shape_cond(evt, g.spid);
    ooxml::xml_write_end(w_, "p:stCondLst");
    ooxml::xml_write_start(w_, "p:endSync", {{"evt", "end"}, {"delay", "0"}});
    ooxml::xml_write_empty(w_, "p:rtn", {{"val", "all"}});
    ooxml::xml_write_end(w_, "p:endSync");
    ooxml::xml_write_start(w_, "p:childTnLst");
    // Grouping happens here rather than in write_timing because further animations may join the
    // trigger until all of them have been placed.
    write_click_groups(group_steps(g.steps), true, false);
    ooxml::xml_write_end(w_, "p:childTnLst");
    ooxml::xml_write_end(w_, "p:cTn");
    ooxml::xml_write_start(w_, "p:nextCondLst");
    shape_cond(evt, g.spid);
    ooxml::xml_write_end(w_, "p:nextCondLst");
    ooxml::xml_write_end(w_, "p:seq");
    if (bookmark) {
      ooxml::xml_write_end(w_, "mc:Choice");
      ooxml::xml_write_empty(w_, "mc:Fallback");
      ooxml::xml_write_end(w_, "mc:AlternateContent");
    }
  }

  // Clip steps count as zero, so whatever follows a clip start in the same click group is not held
  // back by the clip's length. The test also guards the dereference, since anim is null for clip
  // steps.
  static std::uint32_t step_span(const TimingStep& s) { return s.clip ? 0 : animation_step_span(*s.anim); }

  // Writes two levels of p:par around the steps: the outer waits for its click, the inner starts
  // at an offset from it. The node type mostly follows from a step's position; the trigger or clip
  // start mode matters only for the first step of a main-sequence click group and for the first
  // group of an interactive sequence not at all.
  void write_click_groups(const ClickGroups& groups, bool interactive, bool first_auto) {
    for (std::size_t c = 0; c < groups.size(); ++c) {
      ooxml::xml_write_start(w_, "p:par");
      const std::string id = take_id();
      ooxml::xml_write_start(w_, "p:cTn", {{"id", id}, {"fill", "hold"}});
      ooxml::xml_write_start(w_, "p:stCondLst");
      // The event that starts an interactive sequence also plays its first click group, hence
      // delay 0. Later groups, and those of the main sequence, wait indefinitely until the
      // sequence is advanced.
      ooxml::xml_write_empty(w_, "p:cond", {{"delay", interactive && c == 0 ? "0" : "indefinite"}});
      // A main sequence that opens without a click gets a second start condition: the begin of
      // node 2, which is the main sequence itself.
      if (!interactive && c == 0 && first_auto) {
        ooxml::xml_write_start(w_, "p:cond", {{"evt", "onBegin"}, {"delay", "0"}});
        ooxml::xml_write_empty(w_, "p:tn", {{"val", "2"}});
        ooxml::xml_write_end(w_, "p:cond");
      }
      ooxml::xml_write_end(w_, "p:stCondLst");
      ooxml::xml_write_start(w_, "p:childTnLst");
      // Offsets restart at zero in each click group, since they are measured from the click.
      std::uint32_t start = 0;
      for (std::size_t s = 0; s < groups[c].size(); ++s) {
        const SubGroup& sub = groups[c][s];
        ooxml::xml_write_start(w_, "p:par");
        const std::string sub_id = take_id();
        const std::string delay = decimal(start);
        ooxml::xml_write_start(w_, "p:cTn", {{"id", sub_id}, {"fill", "hold"}});
        ooxml::xml_write_start(w_, "p:stCondLst");
        ooxml::xml_write_empty(w_, "p:cond", {{"delay", delay}});
        ooxml::xml_write_end(w_, "p:stCondLst");
        ooxml::xml_write_start(w_, "p:childTnLst");
        std::uint32_t longest = 0;
        for (std::size_t j = 0; j < sub.size(); ++j) {
          const TimingStep& step = sub[j];
          longest = std::max(longest, step_span(step));
          std::string_view node_type;
          // A later step of a sub-group runs with the first one, and the first step of a later
          // sub-group runs after the previous one, even if its own trigger says otherwise. That
          // happens when automatic clips are put in front: a withPrevious animation moved to the
          // second sub-group is written as afterEffect.
          if (j > 0)
            node_type = "withEffect";
          else if (s > 0)
            node_type = "afterEffect";
          else if (interactive && c == 0)
            node_type = "clickEffect";
          else if (step.clip)
            node_type = step.clip->clip.start == MediaStart::automatically ? "afterEffect" : "clickEffect";
          else
            node_type = step.trigger == T::onClick        ? "clickEffect"
                        : step.trigger == T::withPrevious ? "withEffect"
                                                          : "afterEffect";
          if (step.clip)
            write_media_step(step, node_type);
          else
            write_effect(step, node_type);
        }
        // The next sub-group waits for the longest parallel step. With start 1000 and steps
        // spanning 500 and 750, it begins at 1750.
        start = sat(static_cast<std::uint64_t>(start) + longest);
        ooxml::xml_write_end(w_, "p:childTnLst");
        ooxml::xml_write_end(w_, "p:cTn");
        ooxml::xml_write_end(w_, "p:par");
      }
      ooxml::xml_write_end(w_, "p:childTnLst");
      ooxml::xml_write_end(w_, "p:cTn");
      ooxml::xml_write_end(w_, "p:par");
    }
  }

  // The group id of a step, allocated per shape in order of first use; a
  // new id of an animation on a text shape also makes its build entry.
  std::uint32_t group_id(const TimingStep& step) {
    const std::uint32_t spid = step.target.spid;
    // Starting a clip and pausing it by its own click share one key without an animation id, and
    // so one group id. Animation steps are keyed by animation id, which gives the paragraph steps
    // of one text build a common group id and a single build entry.
    const bool media_key = step.clip || step.group_as_media;
    const std::pair<std::uint32_t, std::optional<NodeId>> key{spid,
                                                              media_key ? std::nullopt : std::optional(step.anim->id)};
    if (auto it = grp_ids_.find(key); it != grp_ids_.end()) return it->second;
    // A shape seen for the first time is inserted with zero, so group ids start at 0 for each
    // spid.
    const std::uint32_t id = next_grp_[spid]++;
    grp_ids_.emplace(key, id);
    if (!media_key) {
      // The table is keyed by model shape id, so the lookup uses the animation's shape and not the
      // spid.
      auto it = shapes_.find(step.anim->shape);
      if (it != shapes_.end() && it->second.has_text_body) {
        const bool any = std::any_of(it->second.paragraphs.begin(), it->second.paragraphs.end(),
                                     [](const ParagraphSummary& p) { return p.has_content; });
        builds_.push_back({spid, id, it->second.is_placeholder, step.anim->build, any});
      }
    }
    return id;
  }

  // Writes the command that plays a clip from its beginning. This is separate from the clip's own
  // media node, which holds volume and looping and is written after the sequences.
  void write_media_step(const TimingStep& step, std::string_view node_type) {
    const std::string grp = decimal(group_id(step));
    ooxml::xml_write_start(w_, "p:par");
    const std::string id = take_id();
    ooxml::xml_write_start(w_, "p:cTn", {{"id", id},
                                         {"presetID", "1"},
                                         {"presetClass", "mediacall"},
                                         {"presetSubtype", "0"},
                                         {"fill", "hold"},
                                         {"grpId", grp},
                                         {"nodeType", node_type}});
    ooxml::xml_write_start(w_, "p:stCondLst");
    ooxml::xml_write_empty(w_, "p:cond", {{"delay", "0"}});
    ooxml::xml_write_end(w_, "p:stCondLst");
    ooxml::xml_write_start(w_, "p:childTnLst");
    ooxml::xml_write_start(w_, "p:cmd", {{"type", "call"}, {"cmd", "playFrom(0.0)"}});
    ooxml::xml_write_start(w_, "p:cBhvr");
    const std::string bid = take_id();
    ooxml::xml_write_empty(w_, "p:cTn", {{"id", bid}, {"dur", "1"}, {"fill", "hold"}});
    write_target_element(w_, StepTarget{step.target.spid});
    ooxml::xml_write_end(w_, "p:cBhvr");
    ooxml::xml_write_end(w_, "p:cmd");
    ooxml::xml_write_end(w_, "p:childTnLst");
    ooxml::xml_write_end(w_, "p:cTn");
    ooxml::xml_write_end(w_, "p:par");
  }

  // Writes one preset effect: the outer node carries timing, repetition and preset numbers, and
  // its children carry the actual behaviours. The child lists follow the order the schema demands:
  // start conditions, end conditions, iteration, then children.
  void write_effect(const TimingStep& step, std::string_view node_type) {
    const Animation& a = *step.anim;
    const std::string grp = decimal(group_id(step));
    const PresetNumbers n = preset_numbers(a);
    const std::string preset_id = decimal(n.id);
    char sub_buf[24];
    const std::string_view subtype(sub_buf, std::to_chars(sub_buf, sub_buf + sizeof sub_buf, n.subtype).ptr);
    std::string repeat;
    if (a.repeat) {
      if (const auto* times = std::get_if<std::uint32_t>(&*a.repeat))
        repeat = decimal(*times);
      else
        repeat = "indefinite";
    }
    ooxml::xml_write_start(w_, "p:par");
    const std::string id = take_id();
    std::vector<XmlWriteAttr> attrs{{"id", id},
                                    {"presetID", preset_id},
                                    {"presetClass", n.preset_class},
                                    {"presetSubtype", subtype}};
    if (a.repeat) attrs.push_back({"repeatCount", repeat});
    if (a.auto_reverse) attrs.push_back({"autoRev", "1"});
    attrs.push_back({"fill", a.rewind ? "remove" : "hold"});
    attrs.push_back({"grpId", grp});
    attrs.push_back({"nodeType", node_type});
    ooxml::xml_write_start(w_, "p:cTn", attrs);
    const std::string delay = decimal(a.delay_ms);
    ooxml::xml_write_start(w_, "p:stCondLst");
    ooxml::xml_write_empty(w_, "p:cond", {{"delay", delay}});
    ooxml::xml_write_end(w_, "p:stCondLst");
    // Repeating until the next click is written as an indefinite repeat plus this end condition.
    // Without it the effect would be the same as an endless repeat.
    if (a.repeat && std::holds_alternative<RepeatUntilNextClick>(*a.repeat)) {
      ooxml::xml_write_start(w_, "p:endCondLst");
      ooxml::xml_write_start(w_, "p:cond", {{"evt", "onNext"}, {"delay", "0"}});
      ooxml::xml_write_start(w_, "p:tgtEl");
      ooxml::xml_write_empty(w_, "p:sldTgt");
      ooxml::xml_write_end(w_, "p:tgtEl");
      ooxml::xml_write_end(w_, "p:cond");
      ooxml::xml_write_end(w_, "p:endCondLst");
    }
    if (a.iterate) {
      const std::string pct = decimal(a.iterate->delay_pct);
      ooxml::xml_write_start(w_, "p:iterate", {{"type", a.iterate->unit == IterateUnit::word ? "wd" : "lt"}});
      ooxml::xml_write_empty(w_, "p:tmPct", {{"val", pct}});
      ooxml::xml_write_end(w_, "p:iterate");
    }
    ooxml::xml_write_start(w_, "p:childTnLst");
    // The shared counter goes along so that the behaviour nodes continue the numbering of the
    // slide.
    write_effect_behaviours(w_, a, step.target, next_id_);
    ooxml::xml_write_end(w_, "p:childTnLst");
    ooxml::xml_write_end(w_, "p:cTn");
    ooxml::xml_write_end(w_, "p:par");
  }

  void write_media_node(const MediaClip& clip, std::uint32_t spid) {
    const std::string_view el = clip.kind == MediaKind::video ? "p:video" : "p:audio";
    // Volumes above the full level are capped, so 150000 is written as 100000.
    const std::string vol = decimal(std::min<std::uint32_t>(clip.volume, kFullVolume));
    std::vector<XmlWriteAttr> attrs{{"vol", vol}};
    if (clip.muted) attrs.push_back({"mute", "1"});
    if (clip.play_across_slides) attrs.push_back({"numSld", "999"});
    if (clip.hide_when_not_playing) attrs.push_back({"showWhenStopped", "0"});
    ooxml::xml_write_start(w_, el);
    ooxml::xml_write_start(w_, "p:cMediaNode", attrs);
    const std::string id = take_id();
    std::vector<XmlWriteAttr> tn{{"id", id}};
    if (clip.loop) tn.push_back({"repeatCount", "indefinite"});
    tn.push_back({"fill", clip.rewind ? "remove" : "hold"});
    tn.push_back({"display", "0"});
    ooxml::xml_write_start(w_, "p:cTn", tn);
    ooxml::xml_write_start(w_, "p:stCondLst");
    // The media node never starts by itself; playback comes from a separate play command or from a
    // click on the clip.
    ooxml::xml_write_empty(w_, "p:cond", {{"delay", "indefinite"}});
    ooxml::xml_write_end(w_, "p:stCondLst");
    ooxml::xml_write_end(w_, "p:cTn");
    write_target_element(w_, StepTarget{spid});
    ooxml::xml_write_end(w_, "p:cMediaNode");
    ooxml::xml_write_end(w_, el);
  }

  void write_build_list() {
    ooxml::xml_write_start(w_, "p:bldLst");
    for (const BuildEntry& b : builds_) {
      const std::string spid = decimal(b.spid);
      const std::string grp = decimal(b.grp_id);
      std::vector<XmlWriteAttr> attrs{{"spid", spid}, {"grpId", grp}};
      std::string level;
      // Matches the case in which animation_steps produces one whole-shape step: no build was
      // requested, or no paragraph has content. The background flag then marks the shape as
      // animated as a whole, except on placeholders.
      if (!b.build || !b.any_content) {
        if (!b.is_placeholder) attrs.push_back({"animBg", "1"});
      } else {
        attrs.push_back({"build", b.build->level >= 1 ? "p" : "allAtOnce"});
        // Level 1 is the schema's default for bldLvl and is left unwritten, so level 1 gives
        // build="p" alone and level 3 adds bldLvl="3".
        if (b.build->level > 1) {
          level = decimal(b.build->level);
          attrs.push_back({"bldLvl", level});
        }
        if (b.build->reverse) attrs.push_back({"rev", "1"});
        if (b.build->animate_background) attrs.push_back({"animBg", "1"});
      }
      ooxml::xml_write_empty(w_, "p:bldP", attrs);
    }
    ooxml::xml_write_end(w_, "p:bldLst");
  }

  XmlWriter& w_;
  const TimingShapeTable& shapes_;
  // Next time node id, shared with write_effect_behaviours; ids must be unique within the slide.
  std::uint32_t next_id_ = 1;
  // Group ids already given out, by spid and animation id, with no animation id for the media
  // steps of a shape.
  std::map<std::pair<std::uint32_t, std::optional<NodeId>>, std::uint32_t> grp_ids_;
  std::map<std::uint32_t, std::uint32_t> next_grp_;
  std::vector<BuildEntry> builds_;
};

// The steps of one animation on its shape.
void animation_steps(const Animation& a, const TimingShapeInfo& s, bool group_as_media, std::vector<TimingStep>& out) {
  std::vector<std::vector<std::uint32_t>> groups;
  // Stays empty without a build, a text body or a paragraph with content. Past the early return
  // below, a.build is therefore known to be set.
  if (a.build && s.has_text_body) groups = text_build_groups(s.paragraphs, a.build->level, a.build->reverse);
  if (groups.empty()) {
    out.push_back({&a, nullptr, StepTarget{s.spid}, a.trigger, group_as_media});
    return;
  }
  bool first = true;
  // The background step comes first and takes over the animation's own trigger, so the first
  // paragraph then plays along with it.
  if (a.build->animate_background) {
    out.push_back({&a, nullptr, StepTarget{s.spid, StepTarget::Kind::background}, a.trigger, group_as_media});
    first = false;
  }
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (std::size_t k = 0; k < groups[g].size(); ++k) {
      // Only the first step keeps the animation's trigger. For onClick and groups {0}, {1, 2},
      // {3}, the steps are 0 on click, 1 on click, 2 with it, 3 on click. For the other triggers
      // each later group follows the previous one, so the build runs through without clicks.
      T trigger = T::withPrevious;
      if (first)
        trigger = a.trigger;
      else if (g > 0 && k == 0)
        trigger = a.trigger == T::onClick ? T::onClick : T::afterPrevious;
      first = false;
      out.push_back({&a, nullptr, StepTarget{s.spid, StepTarget::Kind::paragraph, groups[g][k]}, trigger,
                     group_as_media});
    }
}

}  // namespace

std::vector<std::vector<std::uint32_t>> text_build_groups(std::span<const ParagraphSummary> paragraphs,
                                                          std::uint8_t level, bool reverse) {
  std::vector<std::vector<std::uint32_t>> groups;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (!paragraphs[i].has_content) continue;
    // Indices count skipped paragraphs too, because the target element addresses paragraphs by
    // their position in the text body.
    const auto index = static_cast<std::uint32_t>(i);
    // The first paragraph with content opens a group whatever its level. For level 2, outline
    // levels 0, 1, 2, 0 give {0}, {1, 2}, {3}: only the third is deep enough to join.
    if (!groups.empty() && (level == 0 || paragraphs[i].level >= level))
      groups.back().push_back(index);
    else
      groups.push_back({index});
  }
  // Only the order of the groups is reversed; the paragraphs inside a group keep theirs.
  if (reverse) std::reverse(groups.begin(), groups.end());
  return groups;
}

// Appear effects and media commands take no time of their own, so only their delay counts. Repeat
// counts are in thousandths: 500 ms repeated 1500 lasts 750 ms, and a delay of 250 makes 1000. A
// repeat without a number counts as a single pass. Clamping after each step keeps the factors
// below 2^32, so the 64-bit products cannot overflow.
std::uint32_t animation_step_span(const Animation& a) {
  std::uint64_t active = 0;
  if (a.kind != AnimationKind::media && a.effect != AnimationEffect::appear) {
    active = a.duration_ms;
    if (a.auto_reverse) active = sat(active * 2);
    if (a.repeat)
      if (const auto* times = std::get_if<std::uint32_t>(&*a.repeat)) active = sat(active * *times / 1000);
  }
  return sat(active + a.delay_ms);
}

std::expected<void, NodeId> write_timing(XmlWriter& w, std::span<const Animation> animations,
                                         const TimingShapeTable& shapes, std::span<const ShapeMediaClip> media) {
  // A clip that starts on a click on itself: an interactive sequence on
  // that click pauses and resumes it, as other programs expect.
  std::deque<Animation> clip_pauses;
  for (const ShapeMediaClip& m : media)
    if (m.clip.start == MediaStart::onClick && shapes.contains(m.shape)) {
      Animation pause;
      pause.shape = m.shape;
      pause.kind = AnimationKind::media;
      pause.effect = AnimationEffect::mediaPause;
      // The clip is its own trigger, so this pause joins any animations already started by a click
      // on the same shape.
      pause.start_on = StartOn(std::uint64_t{m.shape});
      clip_pauses.push_back(std::move(pause));
    }

  std::vector<TimingStep> main_steps;
  std::vector<TriggerGroup> triggers;
  // Expands one animation into steps and files them under the main sequence or its trigger. Both
  // shapes are looked up before anything is stored, and the error carries the animation's id.
  auto place = [&](const Animation& a, bool is_clip_pause) -> std::expected<void, NodeId> {
    auto s = shapes.find(a.shape);
    if (s == shapes.end()) return std::unexpected(a.id);
    std::vector<TimingStep> steps;
    animation_steps(a, s->second, is_clip_pause, steps);
    if (!a.start_on) {
      main_steps.insert(main_steps.end(), steps.begin(), steps.end());
      return {};
    }
    auto trigger_shape = shapes.find(start_on_shape(*a.start_on));
    if (trigger_shape == shapes.end()) return std::unexpected(a.id);
    // Linear search keeps the triggers in order of first use, which is the order their sequences
    // are written in. Two bookmark triggers match only if the whole start condition is equal.
    auto g = std::find_if(triggers.begin(), triggers.end(),
                          [&](const TriggerGroup& t) { return t.start_on == *a.start_on; });
    if (g == triggers.end()) {
      triggers.push_back({*a.start_on, trigger_shape->second.spid, {}});
      // Appending may reallocate the vector and invalidate g, so it is fetched again.
      g = triggers.end() - 1;
    }
    g->steps.insert(g->steps.end(), steps.begin(), steps.end());
    return {};
  };
  for (const Animation& a : animations)
    if (auto r = place(a, false); !r) return r;
  // Placed after the listed animations, so on a shared click the pause comes last. These cannot
  // fail, since the clip's shape was found above and also serves as the trigger.
  for (const Animation& a : clip_pauses)
    if (auto r = place(a, true); !r) return r;

  ClickGroups main = group_steps(main_steps);

  std::vector<ShapeMediaClip> written_media;
  for (const ShapeMediaClip& m : media)
    if (shapes.contains(m.shape)) written_media.push_back(m);
  auto media_step = [&](const ShapeMediaClip& m) {
    return TimingStep{nullptr, &m, StepTarget{shapes.at(m.shape).spid}, T::onClick};
  };
  // Kept in a named local because the steps store the addresses of clips and are read until the
  // write at the end.
  const auto auto_groups = auto_media_step_groups(written_media);
  ClickGroup auto_subs;
  for (const auto& group : auto_groups) auto_subs.push_back({media_step(group.front())});
  if (!auto_subs.empty()) {
    // If the first animation does not wait for a click, the automatic clips join its click group
    // as leading sub-groups, and one automatic start covers both. Otherwise they form a click
    // group of their own, so that the first click still belongs to the first animation.
    if (!main.empty() && main.front().front().front().trigger != T::onClick)
      main.front().insert(main.front().begin(), auto_subs.begin(), auto_subs.end());
    else
      main.insert(main.begin(), auto_subs);
  }
  // Each of these clips gets its own click group at the end of the main sequence, after the last
  // animation.
  for (const ShapeMediaClip& m : media)
    if (m.clip.start == MediaStart::inClickSequence && shapes.contains(m.shape)) main.push_back({{media_step(m)}});

  bool main_auto = false;
  if (!main.empty()) {
    // Checked only after the clips are inserted, since one of them may now be the very first step.
    const TimingStep& first = main.front().front().front();
    main_auto = first.clip ? first.clip->clip.start == MediaStart::automatically : first.trigger != T::onClick;
  }

  TimingWriter(w, shapes).write(main, main_auto, triggers, media);
  return {};
}

}  // namespace dravo::pptx
