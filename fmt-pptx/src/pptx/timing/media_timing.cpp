/*
 * Collects the playback settings of media clips from a slide's timing tree and copies them onto
 * the model. read_media_timing() walks the root nodes and fills one map keyed by spid from two
 * sources: play steps in the main sequence give the start, and video or audio nodes give the rest.
 * Since the two write different fields of an entry, they may come in either order.
 * apply_media_timing() then moves one entry onto a clip.
 */
#include "pptx/timing/media_timing.hpp"

#include <algorithm>
#include <vector>

#include "pptx/timing/timing_read.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;

// A missing attribute and one that is not a number give the same empty result.
std::optional<std::uint32_t> attr_u32(const XmlElement& el, std::string_view name) {
  auto v = ooxml::xml_attr(el, name);
  if (!v) return std::nullopt;
  return ooxml::xml_parse_u32(*v);
}

// Only the group's own start conditions count, not those of steps inside it. One onBegin condition
// is enough, even beside a delay of "indefinite".
bool starts_on_begin(const XmlElement& group) {
  const XmlElement* ctn = ooxml::xml_child(group, "cTn");
  const XmlElement* conds = ctn ? ooxml::xml_child(*ctn, "stCondLst") : nullptr;
  if (!conds) return false;
  for (const XmlElement& c : ooxml::xml_child_elements(*conds))
    if (c.name == "cond" && ooxml::xml_attr(c, "evt") == "onBegin") return true;
  return false;
}

// Every p:cTn below `root`, in document order, without recursion.
template <class F>
void for_each_time_node(const XmlElement& root, F&& f) {
  // Children are pushed last to first, so the first child is popped first and the order stays that
  // of the document. The first-step-wins rule in read_play_steps depends on this. `root` itself is
  // never passed to `f`.
  std::vector<const XmlElement*> stack{&root};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    if (el != &root && el->name == "cTn") f(*el);
    for (auto it = el->children.rbegin(); it != el->children.rend(); ++it)
      if (const XmlElement* c = it->element()) stack.push_back(c);
  }
}

void read_play_steps(const XmlElement& seq_ctn, std::map<std::uint32_t, MediaTiming>& out) {
  const XmlElement* groups = ooxml::xml_child(seq_ctn, "childTnLst");
  if (!groups) return;
  // A media node may already have made an entry in `out`, so an entry there does not prove that a
  // play step was met. This map records that separately, and later steps for the same spid are
  // ignored.
  std::map<std::uint32_t, bool> seen;
  for (const XmlElement* group : element_children_resolved(*groups)) {
    const bool automatic = starts_on_begin(*group);
    for_each_time_node(*group, [&](const XmlElement& ctn) {
      if (ooxml::xml_attr(ctn, "presetClass") != "mediacall") return;
      // Only an id that parses and differs from 1 rules a step out; a missing or unreadable one
      // still counts as play.
      if (auto id = ooxml::xml_attr(ctn, "presetID"))
        if (auto v = ooxml::xml_parse_u32(*id); v && *v != 1) return;
      const XmlElement* sp_tgt = ooxml::xml_find_descendant(ctn, "spTgt");
      const auto spid = sp_tgt ? attr_u32(*sp_tgt, "spid") : std::nullopt;
      if (!spid) return;
      MediaTiming& entry = out[*spid];
      if (!seen.emplace(*spid, true).second) return;
      // A step starts by itself only in an automatic group and only if it is not a click effect
      // itself.
      const bool click = ooxml::xml_attr(ctn, "nodeType") == "clickEffect" || !automatic;
      entry.start = click ? MediaStart::inClickSequence : MediaStart::automatically;
    });
  }
}

void read_media_node(const XmlElement& el, std::map<std::uint32_t, MediaTiming>& out) {
  const XmlElement* node = ooxml::xml_child(el, "cMediaNode");
  if (!node) return;
  const XmlElement* sp_tgt = ooxml::xml_find_descendant(*node, "spTgt");
  const auto spid = sp_tgt ? attr_u32(*sp_tgt, "spid") : std::nullopt;
  if (!spid) return;
  MediaTiming& entry = out[*spid];
  if (auto vol = ooxml::xml_attr(*node, "vol")) entry.volume = ooxml::xml_parse_u32(*vol);
  auto flag = [&](std::string_view name) -> std::optional<bool> {
    auto v = ooxml::xml_attr(*node, name);
    return v ? ooxml::xml_parse_bool(*v) : std::nullopt;
  };
  // An empty optional equals neither true nor false, so a missing or unreadable attribute leaves
  // both flags off.
  entry.muted = flag("mute") == true;
  entry.hide_when_not_playing = flag("showWhenStopped") == false;
  const auto slides = attr_u32(*node, "numSld");
  entry.play_across_slides = slides && *slides > 1;
  const XmlElement* ctn = ooxml::xml_child(*node, "cTn");
  entry.loop = ctn && ooxml::xml_attr(*ctn, "repeatCount") == "indefinite";
  entry.rewind = ctn && ooxml::xml_attr(*ctn, "fill") == "remove";
}

}  // namespace

// An entry without a start or volume leaves the clip's own value alone, while the flags are always
// overwritten, also with false. The volume is capped here and not on reading, so MediaTiming can
// hold 150000.
void apply_media_timing(MediaClip& clip, const MediaTiming& timing) {
  if (timing.start) clip.start = *timing.start;
  if (timing.volume) clip.volume = std::min(*timing.volume, kFullVolume);
  clip.muted = timing.muted;
  clip.hide_when_not_playing = timing.hide_when_not_playing;
  clip.loop = timing.loop;
  clip.play_across_slides = timing.play_across_slides;
  clip.rewind = timing.rewind;
}

std::map<std::uint32_t, MediaTiming> read_media_timing(const XmlElement& timing) {
  std::map<std::uint32_t, MediaTiming> out;
  for (const XmlElement* root : timing_root_nodes(timing)) {
    // Sequences other than the main one are passed over, so a clip started only by a click on
    // itself gets no start.
    if (root->name == "seq") {
      const XmlElement* ctn = ooxml::xml_child(*root, "cTn");
      if (ctn && ooxml::xml_attr(*ctn, "nodeType") == "mainSeq") read_play_steps(*ctn, out);
    } else if (root->name == "video" || root->name == "audio") {
      read_media_node(*root, out);
    }
  }
  return out;
}

}  // namespace dravo::pptx
