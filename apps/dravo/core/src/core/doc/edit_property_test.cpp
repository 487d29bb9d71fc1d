// Random edit sequences through the document core's requests: a refused
// command changes nothing; each patch lists every slide the command changed
// or added, as it now is; undoing everything gives back the document byte
// for byte, and redoing everything the document after the last edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "pptx/read/read_pptx.hpp"
#include "json/json.hpp"

#ifndef DRAVO_PROPERTY_SEQUENCES
// A build can define its own count. It is the last seed of the two tests that start from JSON
// written here, and it also sets how much each corpus deck gets: 100 or more gives four sequences
// a deck, less gives one.
#define DRAVO_PROPERTY_SEQUENCES 200
#endif

namespace dravo::core {
namespace {

using testing::array_items;
using testing::member;

// Slide id -> the slide's JSON, in slide order.
struct Snapshot {
  // The presentation's JSON exactly as the reply holds it, so that comparing two snapshots is a
  // comparison of bytes.
  std::string whole;
  // A vector keeps the slides' order, which lets the generator pick a slide by position. The text
  // is the raw slice of the reply, so it can be compared directly with a slide from a patch.
  std::vector<std::pair<std::uint64_t, std::string>> slides;
  // Just the number of sections, which is enough to draw section indexes from.
  std::size_t sections = 0;
};

// Reads the document through the same request interface that the edits use. A slide is parsed to
// get its id, but its text is stored unparsed, since writing it out again could hide a difference
// in form. It relies on each slide having an id.
Snapshot snapshot(DocumentCore& core) {
  const std::string reply = handle_request(core, R"({"type":"getPresentation"})").reply;
  Snapshot s;
  s.whole = member(reply, "presentation");
  for (const std::string& slide : array_items(member(reply, "presentation.slides"))) {
    auto v = json::parse_json(slide);
    s.slides.emplace_back(v->find("id")->as_uint(), slide);
  }
  s.sections = array_items(member(reply, "presentation.sections")).size();
  return s;
}

// The texts around their first difference.
std::string difference(const std::string& a, const std::string& b) {
  // If one text is the start of the other, d stops at the shorter length. Then from is not beyond
  // the end of either text, which substr needs.
  std::size_t d = 0;
  while (d < a.size() && d < b.size() && a[d] == b[d]) ++d;
  // The test for 200 keeps the unsigned subtraction from wrapping. A first difference at 1000
  // shows characters 800 to 1199 of both texts; one at 50 shows them from the start.
  const std::size_t from = d > 200 ? d - 200 : 0;
  return a.substr(from, 400) + "\n----\n" + b.substr(from, 400);
}

// Writes commands as JSON text, choosing ids from the snapshot it is handed and everything else
// from one random stream. The stream makes a seed repeatable within one build. Another compiler or
// standard library may give other commands for the same seed, because the order in which the
// operands of a + chain are evaluated, the distribution and the shuffle are not fixed by the
// standard. Adding or removing a draw changes what follows it in the sequence.
class Generator {
 public:
  explicit Generator(std::uint32_t seed, bool shapes_only = false) : rng_(seed), shapes_only_(shapes_only) {}

  // The depth is 0 for a command the test sends and 1 for a member of a compound built here. With
  // shapes_only set, seven of eight top commands are shape edits, and so are all members of a
  // compound; the eighth goes on to the general mix below.
  std::string command(const Snapshot& s, int depth = 0) {
    if (shapes_only_ && (depth > 0 || pick(8) != 0)) return shape_edit(s);
    // A third of the general commands are design commands; the switch shares out the rest.
    if (pick(3) == 0) return design_command(s);
    // At depth 0 the draw is 0 to 17, and 17 reaches the default case, the compound. At depth 1 it
    // stops at 16, so this function doesn't recurse further. A compound from
    // content_command_inserting can still end up inside another one.
    switch (pick(depth == 0 ? 18 : 17)) {
      case 0: return add_slide(s);
      case 1: return R"({"type":"deleteSlides","ids":)" + ids(s, 1 + pick(2)) + "}";
      case 2: return R"({"type":"duplicateSlide","id":)" + slide(s) + (pick(3) == 0 ? R"(,"newIds":[-1,-2])" : "") + "}";
      // The index may be one past the last slide: with two slides it is 0, 1 or 2.
      case 3: return R"({"type":"moveSlide","id":)" + slide(s) + R"(,"toIndex":)" + num(pick(s.slides.size() + 1)) + "}";
      case 4:
        return R"({"type":"setSlideBackground","slide":)" + slide(s) +
               (pick(3) == 0 ? std::string() : R"(,"fill":{"kind":"solid","value":{"kind":"rgb","value":")" + colour() + R"("}})") + "}";
      case 5:
        return R"({"type":"addSection","name":"S)" + num(pick(9)) + "\"" + (pick(2) ? R"(,"firstSlide":)" + slide(s) : "") + "}";
      // The index runs up to the number of sections, one more than the last valid index. Without
      // sections it is 0, which names no section. The remove and move cases below draw theirs in
      // the same way.
      case 6: return R"({"type":"renameSection","index":)" + num(pick(s.sections + 1)) + R"(,"name":"R"})";
      case 7:
        return R"({"type":"removeSection","index":)" + num(pick(s.sections + 1)) + R"(,"keepSlides":)" +
               (pick(2) ? "true" : "false") + "}";
      case 8: return R"({"type":"moveSection","index":)" + num(pick(s.sections + 1)) + R"(,"toIndex":)" + num(pick(s.sections + 1)) + "}";
      // The show gets id 1 or 2 and up to two slides. The next case picks its customShow from the
      // same two ids, so it can refer to a show that an earlier command defined, or to one that
      // isn't there.
      case 9:
        return R"({"type":"setCustomShows","shows":[{"id":)" + num(1 + pick(2)) + R"(,"name":"Show","slideIds":)" + ids(s, pick(3)) + "}]}";
      case 10: return R"({"type":"setShowSettings","settings":{"customShow":)" + num(1 + pick(2)) + R"(,"loop":true}})";
      case 11:
        // The page may send the core's own kinds; slide ids 2 and 3 are
        // shapes of the first slide.
        return R"({"type":"restoreSlides","slides":[[0,{"id":)" + num(pick(2) ? 2 : 900 + pick(50)) + R"(,"layout":"blank"}]]})";
      case 12:
      case 13: return content_command(s);
      case 14:
      case 15:
      case 16: return shape_edit(s);
      default: {
        // The one to three members are drawn from the same snapshot, taken before any of them
        // runs. A later member may therefore name a slide that an earlier one has just deleted,
        // which tests a compound that fails after part of it was applied.
        std::string out = R"({"type":"compound","commands":[)";
        const std::size_t n = 1 + pick(3);
        for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + command(s, depth + 1);
        return out + "]}";
      }
    }
  }

 private:
  // Gives a number from 0 to n - 1. For n of 0 it returns 0 without a draw, because n - 1 would
  // wrap to the largest value. That 0 is no valid index into an empty list, so callers check for
  // empty before they index.
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  static std::string num(std::uint64_t v) { return std::to_string(v); }
  std::string slide(const Snapshot& s) {
    // One call in eight, or any call when there are no slides, gives 77, an id that neither JSON
    // start document uses. This is the main source of commands with an unknown slide.
    if (s.slides.empty() || pick(8) == 0) return "77";
    return num(s.slides[pick(s.slides.size())].first);
  }
  std::string ids(const Snapshot& s, std::size_t n) {
    std::string out = "[";
    // The draws are independent, so the same slide can appear twice in a list. An n of 0 gives an
    // empty list.
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + slide(s);
    return out + "]";
  }
  std::string colour() {
    static const char* kColours[] = {"FF0000", "00FF00", "0000FF"};
    return kColours[pick(3)];
  }
  // Besides being a case of its own, this serves content_command when the document has no slide to
  // animate.
  std::string add_slide(const Snapshot& s) {
    static const char* kLayouts[] = {"title", "titleContent", "blank", "twoContent", "custom:None"};
    std::string out = R"({"type":"addSlide","layout":")" + std::string(kLayouts[pick(5)]) + "\"";
    if (pick(2)) out += R"(,"after":)" + slide(s);
    if (pick(4) == 0) out += R"(,"newIds":[-1,-2,-3])";
    return out + "}";
  }

  // The design, placeholder, background, header/footer and import
  // commands, valid and refused ones alike.
  std::string design_command(const Snapshot& s) {
    static const char* kLayouts[] = {"title", "titleContent", "blank", "custom:L1", "custom:1_Title Slide"};
    // The layout, target, placeholder kind and frame are drawn before the case is known, so they
    // use up random numbers even in cases that ignore them.
    const std::string layout = std::string("\"") + kLayouts[pick(5)] + "\"";
    const std::string target = pick(2) ? R"({"kind":"master"})" : R"({"kind":"layout","value":)" + layout + "}";
    static const char* kKinds[] = {"title", "body", "picture", "footer", "dateTime", "slideNumber"};
    const std::string kind = std::string("\"") + kKinds[pick(6)] + "\"";
    const std::string frame = R"({"x":)" + num(pick(3) * 100) + R"(,"y":10,"w":)" + num(200 + pick(2)) + R"(,"h":50})";
    switch (pick(18)) {
      case 0: {
        static const char* kThemes[] = {"office", "harbor", "Office"};
        return R"({"type":"applyTheme","theme":{"kind":"builtin","value":")" + std::string(kThemes[pick(3)]) + R"("}})";
      }
      case 1: return R"({"type":"setThemeEffects","name":"E","effectStyles":[)" + std::string(pick(4) ? "{}" : "") + "]}";
      // There are three possible names, so ten edits can easily ask for the same one twice. The
      // rename case uses the same three with a space at either side.
      case 2: return R"({"type":"addLayout","name":"L)" + num(pick(3)) + "\"}";
      case 3: return R"({"type":"duplicateLayout","layout":)" + layout + "}";
      case 4: return R"({"type":"deleteLayout","layout":)" + layout + "}";
      case 5: return R"({"type":"renameLayout","layout":)" + layout + R"(,"name":" L)" + num(pick(3)) + " \"}";
      case 6:
        return R"({"type":"setDesignGuides","target":)" + target + R"(,"guides":[{"orient":"vertical","pos":)" +
               num(pick(2) * 70000000) + "}]}";
      case 7:
        return R"({"type":"addPlaceholder","target":)" + target + R"(,"kind":)" + kind + R"(,"transform":)" + frame + "}";
      case 8: return R"({"type":"removePlaceholder","target":)" + target + R"(,"placeholder":)" + kind + "}";
      case 9:
        return R"({"type":"setPlaceholderPrompt","target":)" + target + R"(,"placeholder":)" + kind +
               (pick(2) ? R"(,"prompt":"P")" : "") + "}";
      case 10:
        return R"({"type":"setMasterPlaceholderProps","target":)" + target + R"(,"placeholder":)" + kind +
               R"(,"patch":{"level":)" + num(pick(3)) + (pick(2) ? R"(,"transform":)" + frame : "") +
               (pick(2) ? R"(,"run":{"bold":true})" : "") + "}}";
      case 11: {
        static const char* kWhich[] = {"title", "body", "other"};
        return R"({"type":"setMasterTextStyle","which":")" + std::string(kWhich[pick(3)]) + R"(","level":)" + num(pick(10)) +
               R"(,"run":{"italic":true}})";
      }
      case 12: {
        // The empty entry marks the slides target. Its text can't stand in a static table because
        // it needs ids from the snapshot, so it is built just below.
        static const char* kTargets[] = {R"({"kind":"master"})", R"({"kind":"layout","value":"blank"})", ""};
        std::string t = kTargets[pick(3)];
        if (t.empty()) t = R"({"kind":"slides","value":)" + ids(s, 1 + pick(2)) + "}";
        return R"({"type":"setBackground","target":)" + t +
               (pick(3) ? R"(,"fill":{"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":")" + colour() + R"("}}})" : "") +
               (pick(3) == 0 ? R"(,"hideMasterShapes":true)" : "") + "}";
      }
      case 13:
        return R"({"type":"setBackgroundPicture","target":)" +
               std::string(pick(2) ? R"({"kind":"master"})" : R"({"kind":"slides","value":)" + ids(s, 1) + "}") +
               R"(,"contentType":"image/png","bytesBase64":")" + (pick(2) ? "AAAA" : "AQID") + "\"}";
      case 14:
        return R"({"type":"setHeaderFooter","applyTo":)" +
               std::string(pick(2) ? R"({"kind":"all"})" : R"({"kind":"slides","value":)" + ids(s, 1) + "}") +
               R"(,"date":{"kind":")" + (pick(2) ? "off" : "auto\",\"value\":{\"format\":1}") + R"("},"slideNumber":)" +
               (pick(2) ? "true" : "false") + (pick(2) ? R"(,"footer":"F")" : "") + (pick(2) ? R"(,"notOnTitle":true)" : "") + "}";
      case 15:
        // The slide refers to things it brings along: its title's click action leads to slide 40,
        // which is the slide itself, and its background uses media 3. Those references have to
        // survive the insertion. The ids are the same in each such command, so a second one in a
        // sequence repeats 40, 41 and 3.
        return R"({"type":"insertSlides","slides":[{"id":40,"layout":)" + layout +
               R"(,"shapes":[{"id":41,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title",)"
               R"("clickAction":{"target":{"kind":"slide","value":{"kind":"id","value":40}}}}],)"
               R"("background":{"kind":"picture","value":{"media":3}}}],"media":[{"id":3,"contentType":"image/png","data":")" +
               (pick(2) ? "AAAA" : "AQID") + "\"}]" + (pick(2) ? R"(,"after":)" + slide(s) : "") +
               (pick(2) ? R"(,"keepSourceFormatting":true)" : "") + "}";
      case 16: return R"({"type":"importDesign","bytesBase64":")" + std::string(pick(2) ? "aGVsbG8=" : "!") + "\"}";
      default: return R"({"type":"setThemeFonts","fonts":{"name":"F","majorLatin":"A","minorLatin":"B","majorEastAsian":"","minorEastAsian":"","majorComplexScript":"","minorComplexScript":""}})";
    }
  }

  // ------------------------------------------------ pictures, media, links,
  // charts, slide setup, transitions and animations
  std::string content_command(const Snapshot& s) {
    // Of 34 equally likely numbers, two lead to an insertion with a follow-up command and four to
    // an animation of a shape found on the chosen slide. The others stand for one command each,
    // with 27 falling to the default.
    switch (pick(34)) {
      case 28:
      case 29: return content_command_inserting(s);
      case 30:
      case 31:
      case 32:
      case 33: {
        // An animation of a shape of the slide, a click trigger sometimes.
        if (s.slides.empty()) return add_slide(s);
        // Slide and shape come from the same entry here. If they were drawn separately, as in case
        // 23, the shape would often be on another slide.
        const auto& [id, json] = s.slides[pick(s.slides.size())];
        // A snapshot of this single slide, so that node_of searches its text and no other. The
        // section count plays no part in that search.
        const Snapshot one{json, {{id, json}}, 0};
        // The colorPulse text closes the effect string and opens a color string, and the piece
        // after it supplies the last quote. The result is "effect":"colorPulse","color":"FF0000",
        // while spin gives the effect alone.
        return R"({"type":"addAnimation","slide":)" + num(id) + R"(,"animation":{"id":0,"shape":)" + node_of(one, "") +
               R"(,"kind":"emphasis","effect":")" + (pick(2) ? "colorPulse\",\"color\":\"FF0000" : "spin") +
               R"(","trigger":"onClick","durationMs":500,"delayMs":0)" +
               (pick(3) == 0 ? R"(,"startOn":{"kind":"click","value":)" + node_of(one, "") + "}" : "") +
               R"(},"newId":-1)" + (pick(2) ? R"(,"index":)" + num(pick(3)) : "") + "}";
      }
      case 0:
        // The placeholder, given one time in three, is whatever id node finds, which can also be
        // the id of a slide or an animation.
        return R"({"type":"insertPicture","slide":)" + slide(s) + R"(,"contentType":")" + image_type() +
               R"(","bytesBase64":")" + image() + "\"" + (pick(3) == 0 ? R"(,"placeholder":)" + node(s) : "") +
               (pick(4) == 0 ? R"(,"transform":)" + frame() : "") + R"(,"newId":-1})";
      case 1:
        return R"({"type":"replacePicture","shape":)" + node_of(s, "picture") + R"(,"contentType":")" + image_type() +
               R"(","bytesBase64":")" + image() + "\"}";
      case 2: return R"({"type":"resetPictureSize","shapes":[)" + node_of(s, "picture") + "]" + "}";
      case 3:
        return R"({"type":"setPictureProps","shapes":[)" + node_of(s, "picture") + "]" + R"(,"patch":{"brightness":)" + num(pick(3)) +
               R"(,"geometry":)" + (pick(2) ? R"("ellipse")" : "null") + "}}";
      case 4:
        // The drawn digit follows "0.", so left and right run from 0.0 to 0.5. When both are 0.5
        // they add up to 1 and leave no width.
        return R"({"type":"cropPicture","shape":)" + node_of(s, "picture") + R"(,"crop":{"left":0.)" + num(pick(6)) +
               R"(,"right":0.)" + num(pick(6)) + R"(,"top":0.25}})";
      case 5: return R"({"type":"resetPicture","shapes":[)" + node_of(s, "picture") + "]" + R"(,"size":)" + (pick(2) ? "true" : "false") + "}";
      case 6:
        return R"({"type":"insertMedia","slide":)" + slide(s) + R"(,"contentType":")" +
               (pick(2) ? "audio/mpeg" : "video/mp4") + R"(","bytesBase64":")" + image() + R"(","newId":-1})";
      case 7:
        // The second bookmark is called "a" like the first one time in three. The two times, each
        // 0 to 8, are independent, so they can be equal or in descending order.
        return R"({"type":"setMediaProps","shapes":[)" + node_of(s, "media") + "]" + R"(,"patch":{"volume":)" + num(pick(200000)) +
               R"(,"bookmarks":[{"name":"a","timeMs":)" + num(pick(9)) + R"(},{"name":")" + (pick(3) ? "b" : "a") +
               R"(","timeMs":)" + num(pick(9)) + "}]}}";
      case 8:
        return R"({"type":"setMediaPoster","shape":)" + node_of(s, "media") +
               (pick(2) ? R"(,"contentType":"image/png","bytesBase64":")" + image() + "\"" : "") + "}";
      case 9:
        // The end of the range is 0, 1 or 2 with a start of 0, so an empty range occurs too. The
        // shape may be one without text.
        return R"({"type":"setHyperlink","shape":)" + node_of(s, "auto") + R"(,"paragraph":0,"from":0,"to":)" + num(pick(3)) +
               R"(,"link":{"target":{"kind":"url","value":"https://a.b/"}}})";
      case 10:
        return R"({"type":"setClickAction","shapes":)" + nodes(s) + (pick(2) ? R"(,"action":{"target":{"kind":"endShow"}})" : "") + "}";
      case 11:
        return R"({"type":"insertChart","slide":)" + slide(s) + R"(,"kind":{"type":")" + (pick(4) ? "pie" : "combo") +
               R"("},"newId":-1})";
      case 12:
        // The series has three values for two categories, so the two lengths differ.
        return R"({"type":"setChartData","shape":)" + node_of(s, "chart") +
               R"(,"data":{"categories":["a","b"],"series":[{"name":"S","values":[1,2,3]}]}})";
      case 13:
        return R"({"type":"updateChart","shape":)" + node_of(s, "chart") + R"(,"chart":{"kind":{"type":"doughnut"},"style":)" +
               num(pick(50)) + "}}";
      case 14: {
        // Each entry is the width's value followed by the whole height member, to be put right
        // after "width": in the command.
        static const char* kSizes[] = {"9144000,\"height\":6858000", "12192000,\"height\":6858000", "100,\"height\":5000"};
        static const char* kScales[] = {"none", "fit", "maximize"};
        return R"({"type":"setSlideSize","size":{"width":)" + std::string(kSizes[pick(3)]) + R"(},"scale":")" +
               kScales[pick(3)] + "\"}";
      }
      case 15: {
        static const char* kLayouts[] = {"title", "blank", "twoContent", "custom:None"};
        return R"({"type":"setSlideLayout","slide":)" + slide(s) + R"(,"layout":")" + kLayouts[pick(4)] + "\"}";
      }
      case 16: return R"({"type":"setSlidesHidden","slides":)" + ids(s, 1 + pick(2)) + R"(,"hidden":true})";
      case 17: return R"({"type":"setNotes","slide":)" + slide(s) + (pick(2) ? R"(,"notes":"N")" : "") + "}";
      case 18: return R"({"type":"setAltText","shape":)" + node(s) + (pick(2) ? R"(,"alt":"A")" : "") + "}";
      case 19: return R"({"type":"resetSlide","slides":)" + ids(s, 1) + "}";
      case 20:
        return R"({"type":"setTransition","slides":)" + ids(s, 1 + pick(2)) + R"(,"transition":{"kind":")" +
               (pick(2) ? "push" : "none") + R"(","durationMs":300,"advanceOnClick":true}})";
      case 21: return R"({"type":"applyTransitionToAll","from":)" + slide(s) + "}";
      // Sound bytes and stopPrevious are drawn independently, so a command may carry both, one or
      // neither.
      case 22:
        return R"({"type":"setTransitionSound","slides":)" + ids(s, 1 + pick(2)) +
               (pick(2) ? R"(,"bytesBase64":")" + image() + "\"" : "") + (pick(2) ? R"(,"stopPrevious":true)" : "") + "}";
      case 23:
        // The slide and the shape are drawn separately here, so the shape may well be on another
        // slide than the one named. The click trigger can be any id in the document, not just a
        // shape's.
        return R"({"type":"addAnimation","slide":)" + slide(s) + R"(,"animation":{"id":0,"shape":)" + node_of(s, "auto") +
               R"(,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":500,"delayMs":0)" +
               (pick(3) == 0 ? R"(,"startOn":{"kind":"click","value":)" + node(s) + "}" : "") + R"(},"newId":-1)" +
               (pick(2) ? R"(,"index":)" + num(pick(3)) : "") + "}";
      case 24:
        return R"({"type":"updateAnimation","id":)" + node_of(s, "animation") + R"(,"patch":{"kind":"emphasis","effect":")" +
               (pick(2) ? "colorPulse" : "spin") + "\"}}";
      case 25: return R"({"type":"removeAnimation","id":)" + node_of(s, "animation") + "}";
      case 26: return R"({"type":"reorderAnimation","id":)" + node_of(s, "animation") + R"(,"index":)" + num(pick(3)) + "}";
      // The order holds one or two ids of any sort, so it need not match the animations the slide
      // has.
      default: return R"({"type":"setAnimationOrder","slide":)" + slide(s) + R"(,"order":)" + nodes(s) + "}";
    }
  }
  // A new picture, clip or chart with an explicit id, then a command on it,
  // in one compound.
  std::string content_command_inserting(const Snapshot& s) {
    // The id is chosen here instead of by the core, so the second command can name the new shape
    // before it exists. It lies between 600 and 619, so a sequence can also repeat one that it has
    // used already.
    const std::string id = num(600 + pick(20));
    std::string insert, then;
    switch (pick(3)) {
      case 0: {
        insert = R"({"type":"insertPicture","slide":)" + slide(s) + R"(,"contentType":"image/png","bytesBase64":")" +
                 image() + R"(","newId":)" + id + "}";
        // The @ stands for the new shape's id and is filled in after the switch.
        static const char* kThen[] = {
            R"({"type":"cropPicture","shape":@,"crop":{"left":0.2,"right":0.1}})",
            R"({"type":"resetPicture","shapes":[@],"size":true})",
            R"({"type":"resetPictureSize","shapes":[@]})",
            R"({"type":"setPictureProps","shapes":[@],"patch":{"contrast":-4,"geometry":"ellipse"}})",
            R"({"type":"replacePicture","shape":@,"contentType":"image/gif","bytesBase64":"R0lGODlhBQAGAA=="})",
            R"({"type":"setAltText","shape":@,"alt":"P"})"};
        then = kThen[pick(6)];
        break;
      }
      case 1: {
        insert = R"({"type":"insertMedia","slide":)" + slide(s) + R"(,"contentType":"audio/mpeg","bytesBase64":")" +
                 image() + R"(","newId":)" + id + "}";
        // The first entry lists its bookmarks out of time order, 3 before 1. The third gives two
        // bookmarks the same name.
        static const char* kThen[] = {
            R"({"type":"setMediaProps","shapes":[@],"patch":{"volume":900000,"bookmarks":[{"name":"b","timeMs":3},{"name":"a","timeMs":1}]}})",
            R"({"type":"setMediaPoster","shape":@,"contentType":"image/png","bytesBase64":"AQID"})",
            R"({"type":"setMediaProps","shapes":[@],"patch":{"bookmarks":[{"name":"b","timeMs":3},{"name":"b","timeMs":1}]}})",
            R"({"type":"setClickAction","shapes":[@],"action":{"target":{"kind":"url","value":"https://x.y/"}}})"};
        then = kThen[pick(4)];
        break;
      }
      default: {
        insert = R"({"type":"insertChart","slide":)" + slide(s) + R"(,"kind":{"type":"pie"},"newId":)" + id + "}";
        // The first entry has two values for one category. The other two differ only in the style
        // number, 7 and 70.
        static const char* kThen[] = {
            R"({"type":"setChartData","shape":@,"data":{"categories":["a"],"series":[{"name":"S","values":[1,2]}]}})",
            R"({"type":"updateChart","shape":@,"chart":{"kind":{"type":"doughnut"},"style":7}})",
            R"({"type":"updateChart","shape":@,"chart":{"kind":{"type":"doughnut"},"style":70}})"};
        then = kThen[pick(3)];
        break;
      }
    }
    // The search can start over each time because the id is made of digits and brings in no new @.
    // It also means that an @ can't be used for anything else in the templates above.
    for (std::size_t at = then.find('@'); at != std::string::npos; at = then.find('@')) then.replace(at, 1, id);
    // The insertion has to come first, since the second command refers to the shape it makes.
    return R"({"type":"compound","commands":[)" + insert + "," + then + "]}";
  }
  // An id found in the slides (slides, shapes, animations), or none.
  std::string node(const Snapshot& s) {
    // Works on the raw text instead of parsed JSON, so it picks up ids at any depth: slides,
    // shapes inside groups and animations.
    std::vector<std::string> found;
    for (const auto& [id, json] : s.slides) {
      for (std::size_t at = json.find("\"id\":"); at != std::string::npos; at = json.find("\"id\":", at + 1)) {
        // The searched text "id": is five characters long, so the digits start at at + 5. In
        // {"id":12, the match is at 1 and the digits run from 6 up to 8.
        std::size_t end = at + 5;
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        found.push_back(json.substr(at + 5, end - at - 5));
      }
    }
    // One call in ten gives 77 even when ids were found.
    if (found.empty() || pick(10) == 0) return "77";
    return found[pick(found.size())];
  }
  // The id of a shape of that kind ("picture", "media", "chart", "auto"),
  // or of an animation ("animation"), found in the slides; sometimes any id.
  std::string node_of(const Snapshot& s, std::string_view what) {
    std::vector<std::string> found;
    // An animation is recognised by its shape member with a comma in front. The comma keeps out
    // the ends of a connector, where shape is the first member and follows an opening brace.
    const bool animation = what == "animation";
    // No kind named: a shape of any kind.
    const std::string mark = animation ? std::string(",\"shape\":")
                                       : "\"kind\":{\"kind\":\"" + std::string(what) + (what.empty() ? "" : "\"");
    for (const auto& [id, json] : s.slides) {
      for (std::size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, at + 1)) {
        // Goes back from the match to the nearest object that starts with an id, which takes the
        // id to be the first member of a shape or animation. In {"id":8,"shape":5 the mark is
        // found after the 8, and 8 is taken, not the 5. The opening text is six characters long,
        // so the digits begin at open + 6.
        const std::size_t open = json.rfind("{\"id\":", at);
        if (open == std::string::npos) continue;
        std::size_t end = open + 6;
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        found.push_back(json.substr(open + 6, end - open - 6));
      }
    }
    // With nothing of that kind, or one time in six anyway, the command gets an id of any sort, so
    // commands on the wrong kind of object are tried as well.
    if (found.empty() || pick(6) == 0) return node(s);
    return found[pick(found.size())];
  }
  std::string nodes(const Snapshot& s) {
    const std::size_t n = 1 + pick(2);
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + node(s);
    return out + "]";
  }
  // Drawn apart from the bytes that image gives, so the declared type and the bytes need not
  // agree.
  std::string image_type() { return pick(4) ? "image/png" : "image/gif"; }
  // A PNG header of a few sizes, or bytes without one.
  std::string image() {
    static const char* kImages[] = {"iVBORw0KGgoAAAANSUhEUgAAD6AAAAu4CAYAAAA=", "iVBORw0KGgoAAAANSUhEUgAAAGQAAAAyCAYAAAA=",
                                    "AAECAwQF", ""};
    return kImages[pick(4)];
  }
  std::string frame() {
    // The width starts at 0, so an empty frame is possible.
    return R"({"x":)" + num(pick(1000)) + R"(,"y":10,"w":)" + num(pick(5000)) + R"(,"h":300})";
  }

  // The shape, text, table, geometry and connector commands, over the
  // shapes the document has (and now and then one it lacks or of another
  // kind).
  std::string shape_edit(const Snapshot& s) {
    // The ids are read anew for each command, since the edit before may have added, removed or
    // regrouped shapes.
    const ShapeIds ids = shape_ids(s);
    auto from = [&](const std::vector<std::uint64_t>& pool) {
      // One time in ten, or when the pool is empty, the id comes from outside the pool: a third of
      // the time it is 99, otherwise some shape of whatever kind. So a request for a table in a
      // document without one mostly names a shape that is no table.
      if (pick(10) == 0 || pool.empty()) return ids.all.empty() || pick(3) == 0 ? std::string("99") : num(ids.all[pick(ids.all.size())]);
      return num(pool[pick(pool.size())]);
    };
    auto id = [&] { return from(ids.all); };
    auto list = [&](const std::vector<std::uint64_t>& pool, std::size_t n) {
      std::string out = "[";
      for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + from(pool);
      return out + "]";
    };
    // n different shapes of one slide's own list, or any n.
    auto arranged = [&](std::size_t n) {
      // A copy, because it is shuffled and cut below while ids must stay as it is.
      std::vector<std::uint64_t> pool = ids.tops.empty() ? ids.all : ids.tops[pick(ids.tops.size())];
      // A slide with too few shapes can't supply n different ones, so the list then comes from the
      // whole document, where repeats and shapes of several slides can mix. One call in eight does
      // this on purpose.
      if (pick(8) == 0 || pool.size() < n) return list(ids.all, n);
      // Shuffling and keeping the first n gives different ids in random order: from 2, 3, 4, 7
      // with n of 2 it might be 7 and 3.
      std::shuffle(pool.begin(), pool.end(), rng_);
      pool.resize(n);
      std::string out = "[";
      for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + num(pool[i]);
      return out + "]";
    };
    // Hides the member function of the same name within this function. Width and height can be 0,
    // and one frame in four is also turned and flipped.
    auto frame = [&] {
      return R"({"x":)" + num(pick(500)) + R"(,"y":)" + num(pick(500)) + R"(,"w":)" + num(pick(300)) + R"(,"h":)" +
             num(pick(300)) + (pick(4) == 0 ? R"(,"rotationDeg":30,"flipH":true)" : "") + "}";
    };
    // The id comes in as text so that a group's children can get -2 and -3 beside the group's own
    // -1. The text is split into two runs, with the second in italics, so that later run commands
    // meet a boundary between runs.
    auto rect = [&](std::string_view new_id) {
      return R"({"id":)" + std::string(new_id) + R"(,"transform":)" + frame() +
             R"(,"kind":{"kind":"auto","value":{"geometry":"rect","text":{"paragraphs":[{"runs":[{"text":"Hello "},)"
             R"({"text":"world","props":{"italic":true}}]}]}}}})";
    };
    auto sizes = [&] {
      // The number of sizes, one to three, is drawn without looking at the table, so it may not
      // match its rows or columns.
      std::string out = "[";
      for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i) out += (i ? "," : "") + num(pick(400));
      return out + "]";
    };
    // Rows and columns run from 0 to 2. For the table in kShapes, with two rows and three columns,
    // row 2 is just past the end while the columns all exist.
    auto cell = [&] { return R"("row":)" + num(pick(3)) + R"(,"col":)" + num(pick(3)); };
    auto insert_table = [&] {
      return R"({"type":"insertTable","slide":)" + slide(s) + R"(,"rows":)" + num(1 + pick(3)) + R"(,"cols":)" +
             num(1 + pick(3)) + R"(,"newId":-1})";
    };
    auto connector = [&] {
      // Both ends draw from the same pool, so a connector may join a shape to itself.
      return R"({"type":"addShape","slide":)" + slide(s) +
             R"(,"shape":{"id":-1,"transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"connector","value":{"kind":")" +
             (pick(2) ? "elbow" : "straight") + R"(","start":{"shape":)" + from(ids.autos) + R"(,"site":)" +
             num(pick(5)) + R"(},"end":{"shape":)" + from(ids.autos) + R"(,"site":1}}}}})";
    };
    const std::size_t which = pick(30);
    // Numbers 18 to 27 are table commands. Without a table they would have nothing to work on, so
    // one is inserted for the following steps to use. A new table command has to fall inside this
    // range to be covered.
    if (which >= 18 && which < 28 && ids.tables.empty()) return insert_table();
    // The same idea for 29, the one command that changes a connector.
    if (which >= 29 && ids.connectors.empty()) return connector();
    const std::string table = from(ids.tables);
    switch (which) {
      case 0: return R"({"type":"addShape","slide":)" + slide(s) + R"(,"shape":)" + rect("-1") + "}";
      case 1:
        return R"({"type":"addShape","slide":)" + slide(s) +
               R"(,"index":0,"shape":{"id":-1,"transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"group","value":{"children":[)" +
               rect("-2") + "," + rect("-3") + "]}}}}";
      case 2: return connector();
      // Zero to two ids, so an empty list is among the cases, and so is the same shape twice.
      case 3: return R"({"type":"deleteShapes","ids":)" + list(ids.all, pick(3)) + "}";
      case 4: return R"({"type":"setTransform","shapes":[[)" + id() + "," + frame() + "]]}";
      case 5:
        return R"({"type":"setShapeStyle","shapes":)" + list(ids.all, 1 + pick(2)) +
               R"(,"fill":{"kind":"solid","value":{"kind":"rgb","value":")" + colour() + R"("}},"line":null})";
      case 6: return R"({"type":"setName","shape":)" + id() + R"(,"name":"Box )" + num(pick(9)) + "\"}";
      case 7: {
        static const char* kOps[] = {"bringForward", "sendBackward", "bringToFront", "sendToBack"};
        return R"({"type":"zOrder","shapes":)" + list(ids.all, 1 + pick(2)) + R"(,"op":")" + kOps[pick(4)] + "\"}";
      }
      case 8: {
        static const char* kModes[] = {"left", "centerH", "right", "top", "centerV", "bottom"};
        return R"({"type":"align","shapes":)" + arranged(1 + pick(3)) + R"(,"mode":")" + kModes[pick(6)] +
               R"(","to":")" + (pick(2) ? "slide" : "selection") + "\"}";
      }
      case 9:
        return R"({"type":"distribute","shapes":)" + arranged(3 + pick(2)) + R"(,"axis":")" +
               (pick(2) ? "horizontal" : "vertical") + "\"}";
      case 10: return R"({"type":"group","shapes":)" + arranged(2 + pick(2)) + R"(,"newId":-1})";
      case 11: return R"({"type":"ungroup","group":)" + from(ids.groups) + "}";
      case 12: return R"({"type":"setShapesHidden","shapes":)" + list(ids.all, 1) + R"(,"hidden":true})";
      case 13: return R"({"type":"setLockAspect","shapes":)" + list(ids.all, 1) + R"(,"locked":true})";
      case 14:
        return R"({"type":"setTextBody","shape":)" + from(ids.autos) +
               R"(,"body":{"paragraphs":[{"runs":[{"text":"Hello "},{"text":"world","props":{"italic":true}}]}]}})";
      case 15:
        // The start is 0 to 3 and the end 4 to 11, so the range is not empty. In "Hello world", 11
        // characters in two runs, a range from 2 to 8 crosses the boundary at 6 and touches both
        // runs.
        return R"({"type":"setRunProps","shape":)" + from(ids.texts) + R"(,"paragraph":0,"from":)" + num(pick(4)) +
               R"(,"to":)" + num(4 + pick(8)) + R"(,"patch":{"bold":true}})";
      case 16:
        return R"({"type":"setParagraphProps","shape":)" + from(ids.texts) + R"(,"paragraphs":[0],"patch":{"alignment":)" +
               (pick(2) ? "null" : "\"center\"") + R"(,"level":)" + num(pick(12)) + "}}";
      case 17: return R"({"type":"setBodyProps","shapes":)" + list(ids.autos, 1) + R"(,"props":{"columns":)" + num(pick(18)) + "}}";
      case 18: return insert_table();
      case 19: return R"({"type":")" + std::string(pick(2) ? "insertTableRow" : "insertTableCol") + R"(","shape":)" + table + R"(,"index":)" + num(pick(4)) + "}";
      case 20: return R"({"type":")" + std::string(pick(2) ? "deleteTableRow" : "deleteTableCol") + R"(","shape":)" + table + R"(,"index":)" + num(pick(3)) + "}";
      case 21:
        // The spans are 1 or 2 each, so a merge can cover a single cell. One that starts in the
        // last row or column with a span of 2 reaches past the table's edge.
        return R"({"type":"mergeTableCells","shape":)" + table + "," + cell() + R"(,"rowSpan":)" + num(1 + pick(2)) +
               R"(,"colSpan":)" + num(1 + pick(2)) + "}";
      case 22: return R"({"type":"splitTableCellGrid","shape":)" + table + "," + cell() + R"(,"rows":2,"cols":)" + num(1 + pick(2)) + "}";
      case 23:
        return R"({"type":"setTableCellProps","shape":)" + table + "," + cell() + R"(,"rowSpan":)" + num(1 + pick(2)) +
               R"(,"colSpan":1,"patch":{"fill":{"kind":"solid","value":{"kind":"rgb","value":"00FF00"}}}})";
      case 24: return R"({"type":"setTableCellText","shape":)" + table + "," + cell() + R"(,"body":{"paragraphs":[{"runs":[{"text":"t"}]}]}})";
      case 25:
        // Widths and heights are drawn independently, so the command may also come with neither.
        return R"({"type":"setTableGrid","shape":)" + table + (pick(2) ? R"(,"colWidths":)" + sizes() : "") +
               (pick(2) ? R"(,"rowHeights":)" + sizes() : "") + "}";
      case 26: return R"({"type":"setTableStyle","shape":)" + table + R"(,"styleId":"","look":{"firstRow":true}})";
      case 27: return R"({"type":"splitTableCell","shape":)" + table + "," + cell() + "}";
      case 28:
        return R"({"type":"setGeometry","shapes":)" + list(ids.autos, 1) + (pick(2) ? R"(,"geometry":"roundRect")" : "") +
               (pick(2) ? R"(,"adjust":{"adj":)" + num(pick(50000)) + "}" : "") + "}";
      default:
        // The new start is a shape of any kind, which can be the connector itself.
        return R"({"type":"setConnector","shape":)" + from(ids.connectors) + R"(,"patch":{"bends":)" + num(pick(6)) +
               (pick(2) ? R"(,"start":{"shape":)" + id() + R"(,"site":0})" : "") + "}}";
    }
  }
  struct ShapeIds {
    // A shape in a group is in all and in the list for its kind, just like one directly on a
    // slide. texts is the part of autos that has a text body.
    std::vector<std::uint64_t> all, autos, texts, tables, connectors, groups;
    std::vector<std::vector<std::uint64_t>> tops;  // each slide's own list
  };
  // The shape ids of the slides, into groups, by kind.
  static ShapeIds shape_ids(const Snapshot& s) {
    ShapeIds out;
    std::vector<std::pair<const json::JsonValue*, bool>> todo;  // a shape list, whether a slide's own
    std::vector<json::JsonValue> slides;
    for (const auto& [id, text] : s.slides) slides.push_back(*json::parse_json(text));
    for (const json::JsonValue& slide : slides) {
      // A slide without shapes gets an empty entry too. When arranged picks that one, it falls
      // back to shapes of the whole document.
      out.tops.emplace_back();
      if (const auto* shapes = slide.find("shapes")) {
        todo.emplace_back(shapes, true);
        for (const json::JsonValue& shape : shapes->as_array()) out.tops.back().push_back(shape.find("id")->as_uint());
      }
    }
    while (!todo.empty()) {
      // Copied out, not referred to, because the entry is removed on the next line and a group
      // adds new ones during the loop.
      const auto [list, top] = todo.back();
      todo.pop_back();
      // The stack takes the last slide first and a group's children after the rest of their list.
      // For kShapes, all becomes 10, 11, 12, 2, 3, 4, 7, 5, 6.
      for (const json::JsonValue& shape : list->as_array()) {
        const std::uint64_t id = shape.find("id")->as_uint();
        out.all.push_back(id);
        (void)top;
        const std::string& kind = shape.find("kind")->find("kind")->as_string();
        if (kind == "auto") out.autos.push_back(id);
        if (kind == "auto" && shape.find("kind")->find("value")->find("text")) out.texts.push_back(id);
        if (kind == "table") out.tables.push_back(id);
        if (kind == "connector") out.connectors.push_back(id);
        if (kind == "group") {
          out.groups.push_back(id);
          // Queues the children so that groups within groups are reached without recursion. It
          // relies on a group having a children list.
          todo.emplace_back(shape.find("kind")->find("value")->find("children"), false);
        }
      }
    }
    return out;
  }

  std::mt19937 rng_;
  bool shapes_only_ = false;  // mostly shape, text and table commands
};

// A title slide as a new document has it, and one read with a style
// background.
constexpr std::string_view kStart =
    R"({"slides":[{"id":1,"layout":"title","shapes":[)"
    R"({"id":2,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":3,"name":"U","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]},)"
    R"({"id":4,"layout":"blank","background":{"kind":"style","value":{"index":1002,"color":{"kind":"theme","value":{"slot":"accent1","tint":0.25}}}}}]})";

// Ten random edits from the start document, for each seed in first..last.
void check_random_sequences(const std::function<void(DocumentCore&)>& install, bool shapes_only,
                            std::uint32_t first = 1, std::uint32_t last = DRAVO_PROPERTY_SEQUENCES) {
  // Each seed gets a fresh core, so no history carries over from one sequence to the next. A
  // failed assertion leaves the function, and the remaining seeds are not run.
  for (std::uint32_t seed = first; seed <= last; ++seed) {
    DocumentCore core;
    install(core);
    Generator gen(seed, shapes_only);
    // The starting text is read back from the core and not taken from the loaded JSON, because the
    // core may write the same document in another form.
    const std::string start = snapshot(core).whole;
    // The number of undos to make later. This takes each accepted command to be one undo step,
    // whether it is a compound or has no visible effect.
    std::size_t applied = 0;
    std::string log;  // the applied commands, for a failure's message
    for (int step = 0; step < 10; ++step) {
      const Snapshot before = snapshot(core);
      const std::string command = gen.command(before);
      const std::string reply = handle_request(core, R"({"type":"apply","command":)" + command + "}").reply;
      const Snapshot after = snapshot(core);
      if (!reply.starts_with(R"({"ok")")) {
        // Compares with == inside ASSERT_TRUE so that a failure prints the surroundings of the
        // first difference instead of two whole documents.
        ASSERT_TRUE(after.whole == before.whole) << "seed " << seed << ": a refused command changed the document: "
                                                 << command << " -> " << reply << "\n" << difference(before.whole, after.whole);
        // A refused command must leave no undo step either, so it isn't counted. If it did leave
        // one, the undos below would fall one short of the start.
        continue;
      }
      ++applied;
      log += command + "\n";
      // Every slide that is new or changed is in the patch, as it now is.
      std::map<std::uint64_t, std::string> listed;
      for (const std::string& slide : array_items(member(reply, "envelope.patch.slides")))
        listed[json::parse_json(slide)->find("id")->as_uint()] = slide;
      // Looks slides up by id and not by position, so moving a slide without changing it doesn't
      // count as a change.
      std::map<std::uint64_t, std::string> old(before.slides.begin(), before.slides.end());
      for (const auto& [id, json] : after.slides) {
        auto was = old.find(id);
        // Unchanged slides are passed over even if the patch lists them, so a patch may hold more
        // than it must. Deleted slides are not in after and are not checked here.
        if (was != old.end() && was->second == json) continue;
        // Checked before the text is compared, because listed[id] would add an empty entry for a
        // slide that isn't there.
        ASSERT_TRUE(listed.contains(id)) << "seed " << seed << ": slide " << id << " changed unlisted by " << command;
        ASSERT_EQ(listed[id], json) << "seed " << seed << ": " << command;
      }
    }
    // Has to be read before the undos, as it is what the redos are measured against.
    const std::string end = snapshot(core).whole;
    for (std::size_t i = 0; i < applied; ++i) {
      const std::string reply = handle_request(core, R"({"type":"undo"})").reply;
      // A refusal here means the core holds fewer undo steps than commands it accepted.
      ASSERT_TRUE(reply.starts_with(R"({"ok")")) << "seed " << seed << ": " << reply;
    }
    const std::string undone = snapshot(core).whole;
    ASSERT_TRUE(undone == start) << "seed " << seed << " after\n" << log << difference(start, undone);
    // The replies are not looked at. A redo that failed would show in the comparison with the end
    // state.
    for (std::size_t i = 0; i < applied; ++i) handle_request(core, R"({"type":"redo"})");
    const std::string redone = snapshot(core).whole;
    ASSERT_TRUE(redone == end) << "seed " << seed << " after\n" << log << difference(end, redone);
  }
}

// Installs a presentation given as JSON.
std::function<void(DocumentCore&)> loading(std::string document) {
  // The returned function is called once for each seed, so it owns the text and leaves it intact
  // between calls. It returns nothing, as ASSERT_TRUE needs.
  return [document = std::move(document)](DocumentCore& core) {
    ASSERT_TRUE(handle_request(core, R"({"type":"load","presentation":)" + std::string(document) + "}").reply.starts_with(R"({"ok")"));
  };
}

// Uses the general mix, where slide, section, design and content commands are as likely as the
// switch makes them.
TEST(EditProperty, RandomSequencesUndoAndRedoExactly) { check_random_sequences(loading(std::string(kStart)), false); }

// Text, a table with a merged region, a group and a glued connector on the
// first slide; a rotated group on the second.
constexpr std::string_view kShapes =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"Box 1","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"auto","value":{"geometry":"roundRect",)"
    R"("adjust":{"adj":1000},"text":{"paragraphs":[{"runs":[{"text":"Hello "},{"text":"world","props":{"italic":true}}]},{"runs":[{"text":"x"}]}]}}}},)"
    R"({"id":3,"name":"T","transform":{"x":200,"y":0,"w":300,"h":200},"kind":{"kind":"table","value":{)"
    R"("rows":[{"height":100},{"height":100}],"cols":[{"width":100},{"width":100},{"width":100}],)"
    R"("cells":[[{"text":{"paragraphs":[{}]},"rowSpan":2},{"text":{"paragraphs":[{}]}},{"text":{"paragraphs":[{}]}}],)"
    R"([{"text":{"paragraphs":[{}]},"covered":true},{"text":{"paragraphs":[{}]}},{"text":{"paragraphs":[{}]}}]]}}},)"
    R"({"id":4,"name":"G","transform":{"x":0,"y":300,"w":200,"h":100},"kind":{"kind":"group","value":{"children":[)"
    R"({"id":5,"name":"M","transform":{"x":0,"y":0,"w":50,"h":50},"kind":{"kind":"auto","value":{"geometry":"ellipse","text":{"paragraphs":[{}]}}}},)"
    R"({"id":6,"name":"N","transform":{"x":100,"y":50,"w":100,"h":50},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}}},)"
    R"({"id":7,"name":"C","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"connector","value":{"kind":"elbow",)"
    R"("start":{"shape":2,"site":3},"end":{"shape":6,"site":1}}}}],)"
    R"("animations":[{"id":8,"shape":5,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0}]},)"
    R"({"id":9,"layout":"blank","shapes":[)"
    R"({"id":10,"transform":{"x":50,"y":50,"w":100,"h":100,"rotationDeg":45,"flipV":true},"kind":{"kind":"group","value":{"children":[)"
    R"({"id":11,"transform":{"x":10,"y":10,"w":20,"h":20},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":12,"transform":{"x":60,"y":30,"w":20,"h":20},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}}}]}]})";

// Uses the same seeds as the test above, but the other mix and start document make the sequences
// different.
TEST(EditProperty, ShapeTextAndTableSequencesUndoAndRedoExactly) { check_random_sequences(loading(std::string(kShapes)), true); }

// Decks written by other programs, as the PPTX reader gives them: a few
// sequences of shape, text and table commands each.
TEST(EditProperty, CorpusDecksUndoAndRedoExactly) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx"))
    if (entry.path().extension() == ".pptx") files.push_back(entry.path());
  // The order in which a directory is listed is unspecified, and a deck's seeds follow from its
  // position. Sorting makes a failure repeatable as long as the set of files stays the same; a new
  // file shifts the seeds of those after it.
  std::sort(files.begin(), files.end());
  // Without this an empty folder would pass with nothing tested.
  ASSERT_FALSE(files.empty());
  const std::uint32_t per_deck = DRAVO_PROPERTY_SEQUENCES >= 100 ? 4 : 1;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::ifstream in(files[i], std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto read = pptx::read_pptx(bytes);
    ASSERT_TRUE(read.has_value()) << files[i];
    // Adds the file's name to failures reported from within check_random_sequences. A failure
    // there ends that call alone, and the loop goes on to the next deck.
    SCOPED_TRACE(files[i].filename().string());
    const std::string document = json::to_json(read->presentation);
    // Gives each deck seeds of its own. With four sequences a deck, the first deck has 1 to 4 and
    // the second 5 to 8.
    const auto first = static_cast<std::uint32_t>(1 + i * per_deck);
    check_random_sequences(loading(document), true, first, first + per_deck - 1);
  }
}

}  // namespace
}  // namespace dravo::core
