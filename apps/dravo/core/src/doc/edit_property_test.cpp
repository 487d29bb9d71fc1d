// Random edit sequences through the document core's requests: a refused
// command changes nothing; each patch lists every slide the command changed
// or added, as it now is; undoing everything gives back the document byte
// for byte, and redoing everything the document after the last edit.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "doc/core_test_support.hpp"
#include "doc/document_core.hpp"
#include "json/json.hpp"

#ifndef DRAVO_PROPERTY_SEQUENCES
// How many seeds the test runs, one sequence of ten commands to a seed; a build can define its own
// number.
#define DRAVO_PROPERTY_SEQUENCES 200
#endif

namespace dravo::core {
namespace {

using testing::array_items;
using testing::member;

// Slide id -> the slide's JSON, in slide order.
struct Snapshot {
  std::string whole;
  std::vector<std::pair<std::uint64_t, std::string>> slides;
  // Only the count is kept, as the section commands name a section by its index.
  std::size_t sections = 0;
};

// Reads the state through a request, not from inside the core. The id is parsed out of each slide,
// but the slide itself stays text, so later comparisons are of exact strings. Each item must be an
// object with a numeric id.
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
  std::size_t d = 0;
  while (d < a.size() && d < b.size() && a[d] == b[d]) ++d;
  // Begins up to 200 bytes before the first difference, so d = 500 shows bytes 300 to 699 of each
  // text. As d never passes the end of the shorter text, `from` is a valid start for both `substr`
  // calls.
  const std::size_t from = d > 200 ? d - 200 : 0;
  return a.substr(from, 400) + "\n----\n" + b.substr(from, 400);
}

// Writes random command JSON from ids and counts found in a snapshot, so that many commands hit
// something that exists, with wrong ids and indices mixed in on purpose. The seed is the only
// source of chance, so the same build repeats a sequence from its seed. Adding or removing a draw
// changes what the existing seeds produce. The order of draws within one string expression is up
// to the compiler, so another compiler may give a seed other commands.
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  std::string command(const Snapshot& s, int depth = 0) {
    // A third of the commands come from the design group, nested ones included.
    if (pick(3) == 0) return design_command(s);
    // At depth 0 the draw is 0 to 14, and 14 reaches the default case, the compound. Deeper it is
    // 0 to 13, so this case cannot nest in itself and the recursion ends after one level. A
    // content command may still be a compound of its own, with exactly two commands.
    switch (pick(depth == 0 ? 15 : 14)) {
      case 0: return add_slide(s);
      case 1: return R"({"type":"deleteSlides","ids":)" + ids(s, 1 + pick(2)) + "}";
      case 2: return R"({"type":"duplicateSlide","id":)" + slide(s) + (pick(3) == 0 ? R"(,"newIds":[-1,-2])" : "") + "}";
      // The index runs from 0 to the number of slides, so with two slides it is 0, 1 or 2, the
      // last being one past the final slide.
      case 3: return R"({"type":"moveSlide","id":)" + slide(s) + R"(,"toIndex":)" + num(pick(s.slides.size() + 1)) + "}";
      case 4:
        return R"({"type":"setSlideBackground","slide":)" + slide(s) +
               (pick(3) == 0 ? std::string() : R"(,"fill":{"kind":"solid","value":{"kind":"rgb","value":")" + colour() + R"("}})") + "}";
      case 5:
        return R"({"type":"addSection","name":"S)" + num(pick(9)) + "\"" + (pick(2) ? R"(,"firstSlide":)" + slide(s) : "") + "}";
      // One past the last section can come up here too; with no sections the index is 0, which
      // then names none.
      case 6: return R"({"type":"renameSection","index":)" + num(pick(s.sections + 1)) + R"(,"name":"R"})";
      case 7:
        return R"({"type":"removeSection","index":)" + num(pick(s.sections + 1)) + R"(,"keepSlides":)" +
               (pick(2) ? "true" : "false") + "}";
      case 8: return R"({"type":"moveSection","index":)" + num(pick(s.sections + 1)) + R"(,"toIndex":)" + num(pick(s.sections + 1)) + "}";
      case 9:
        return R"({"type":"setCustomShows","shows":[{"id":)" + num(1 + pick(2)) + R"(,"name":"Show","slideIds":)" + ids(s, pick(3)) + "}]}";
      // The id is drawn from the same 1 and 2 as in `setCustomShows`, which sets a single show, so
      // the settings name sometimes that show and sometimes the other id.
      case 10: return R"({"type":"setShowSettings","settings":{"customShow":)" + num(1 + pick(2)) + R"(,"loop":true}})";
      case 11:
        // The page may send the core's own kinds; slide ids 2 and 3 are
        // shapes of the first slide.
        return R"({"type":"restoreSlides","slides":[[0,{"id":)" + num(pick(2) ? 2 : 900 + pick(50)) + R"(,"layout":"blank"}]]})";
      case 12:
      case 13: return content_command(s);
      default: {
        std::string out = R"({"type":"compound","commands":[)";
        const std::size_t n = 1 + pick(3);
        // The nested commands are all drawn from the one snapshot taken before the compound, so a
        // later one may name a slide that an earlier one deletes or an index that it shifts.
        for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + command(s, depth + 1);
        return out + "]}";
      }
    }
  }

 private:
  // Gives 0 to n - 1 with equal chance. Zero is answered apart, because n - 1 would wrap round to
  // the largest `size_t` and the result would be no usable index.
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  static std::string num(std::uint64_t v) { return std::to_string(v); }
  std::string slide(const Snapshot& s) {
    // One draw in eight, and an empty deck, gives 77, which is no id of the start document.
    if (s.slides.empty() || pick(8) == 0) return "77";
    return num(s.slides[pick(s.slides.size())].first);
  }
  // The ids are drawn one by one, so the list may hold the same slide twice, and n = 0 gives an
  // empty list.
  std::string ids(const Snapshot& s, std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + slide(s);
    return out + "]";
  }
  std::string colour() {
    static const char* kColours[] = {"FF0000", "00FF00", "0000FF"};
    return kColours[pick(3)];
  }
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
    // The layout, target, kind and frame are drawn before the switch, whether the chosen case uses
    // them or not. A layout target reuses the layout drawn here, so it and `layout` never differ
    // within one command.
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
      case 2: return R"({"type":"addLayout","name":"L)" + num(pick(3)) + "\"}";
      case 3: return R"({"type":"duplicateLayout","layout":)" + layout + "}";
      case 4: return R"({"type":"deleteLayout","layout":)" + layout + "}";
      // The blanks sit inside the name, and the digit comes from the same 0 to 2 as in
      // `addLayout`, so a new name can differ from one already given by its blanks alone.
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
        static const char* kTargets[] = {R"({"kind":"master"})", R"({"kind":"layout","value":"blank"})", ""};
        std::string t = kTargets[pick(3)];
        // The slides target is built here for each command, as its ids depend on the snapshot and
        // cannot stand in a static table.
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
        // The inserted slide refers to things in its own command: its shape's click action leads
        // to slide 40, the slide itself, and its background uses media 3 from the list beside it.
        // These ids are fixed, so a second insert brings the same ones again, and 3 is also a
        // shape in the start document.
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
    // Draws 0 to 26 have a case each and 27 falls to the default. The insert-then-change pairs
    // take two draws and animations of a matching shape take four, so these come up more often
    // than the rest. A new case needs a number of its own and a larger bound here.
    switch (pick(34)) {
      case 28:
      case 29: return content_command_inserting(s);
      case 30:
      case 31:
      case 32:
      case 33: {
        // An animation of a shape of the slide, a click trigger sometimes.
        if (s.slides.empty()) return add_slide(s);
        const auto& [id, json] = s.slides[pick(s.slides.size())];
        // A snapshot of the chosen slide alone, so that the shape and the click trigger are looked
        // up on the slide that gets the animation and not across the deck. The lookup can still
        // fall back to the slide's own id or to 77.
        const Snapshot one{json, {{id, json}}, 0};
        return R"({"type":"addAnimation","slide":)" + num(id) + R"(,"animation":{"id":0,"shape":)" + node_of(one, "") +
               R"(,"kind":"emphasis","effect":")" + (pick(2) ? "colorPulse\",\"color\":\"FF0000" : "spin") +
               R"(","trigger":"onClick","durationMs":500,"delayMs":0)" +
               (pick(3) == 0 ? R"(,"startOn":{"kind":"click","value":)" + node_of(one, "") + "}" : "") +
               R"(},"newId":-1)" + (pick(2) ? R"(,"index":)" + num(pick(3)) : "") + "}";
      }
      case 0:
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
        // The digit is put after "0.", which gives 0.0 to 0.5 for each side. The two sides are
        // drawn apart, so 0.5 and 0.5 can meet and add up to 1.
        return R"({"type":"cropPicture","shape":)" + node_of(s, "picture") + R"(,"crop":{"left":0.)" + num(pick(6)) +
               R"(,"right":0.)" + num(pick(6)) + R"(,"top":0.25}})";
      case 5: return R"({"type":"resetPicture","shapes":[)" + node_of(s, "picture") + "]" + R"(,"size":)" + (pick(2) ? "true" : "false") + "}";
      case 6:
        return R"({"type":"insertMedia","slide":)" + slide(s) + R"(,"contentType":")" +
               (pick(2) ? "audio/mpeg" : "video/mp4") + R"(","bytesBase64":")" + image() + R"(","newId":-1})";
      case 7:
        // The two bookmarks share the name "a" in one draw of three, and their times, each 0 to 8,
        // may be equal or out of order.
        return R"({"type":"setMediaProps","shapes":[)" + node_of(s, "media") + "]" + R"(,"patch":{"volume":)" + num(pick(200000)) +
               R"(,"bookmarks":[{"name":"a","timeMs":)" + num(pick(9)) + R"(},{"name":")" + (pick(3) ? "b" : "a") +
               R"(","timeMs":)" + num(pick(9)) + "}]}}";
      case 8:
        return R"({"type":"setMediaPoster","shape":)" + node_of(s, "media") +
               (pick(2) ? R"(,"contentType":"image/png","bytesBase64":")" + image() + "\"" : "") + "}";
      case 9:
        // The end is 0, 1 or 2, and 0 makes the range empty.
        return R"({"type":"setHyperlink","shape":)" + node_of(s, "auto") + R"(,"paragraph":0,"from":0,"to":)" + num(pick(3)) +
               R"(,"link":{"target":{"kind":"url","value":"https://a.b/"}}})";
      case 10:
        return R"({"type":"setClickAction","shapes":)" + nodes(s) + (pick(2) ? R"(,"action":{"target":{"kind":"endShow"}})" : "") + "}";
      case 11:
        return R"({"type":"insertChart","slide":)" + slide(s) + R"(,"kind":{"type":")" + (pick(4) ? "pie" : "combo") +
               R"("},"newId":-1})";
      case 12:
        // Two categories meet three values, so the counts differ on purpose.
        return R"({"type":"setChartData","shape":)" + node_of(s, "chart") +
               R"(,"data":{"categories":["a","b"],"series":[{"name":"S","values":[1,2,3]}]}})";
      case 13:
        return R"({"type":"updateChart","shape":)" + node_of(s, "chart") + R"(,"chart":{"kind":{"type":"doughnut"},"style":)" +
               num(pick(50)) + "}}";
      case 14: {
        // Each entry starts as the width's number and goes on into the height member, so a pair is
        // always picked together.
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
      case 22:
        return R"({"type":"setTransitionSound","slides":)" + ids(s, 1 + pick(2)) +
               (pick(2) ? R"(,"bytesBase64":")" + image() + "\"" : "") + (pick(2) ? R"(,"stopPrevious":true)" : "") + "}";
      case 23:
        // Slide and shape are drawn separately over the whole deck, so the shape may sit on
        // another slide, unlike in cases 30 to 33.
        return R"({"type":"addAnimation","slide":)" + slide(s) + R"(,"animation":{"id":0,"shape":)" + node_of(s, "auto") +
               R"(,"kind":"entrance","effect":"fade","trigger":"onClick","durationMs":500,"delayMs":0)" +
               (pick(3) == 0 ? R"(,"startOn":{"kind":"click","value":)" + node(s) + "}" : "") + R"(},"newId":-1)" +
               (pick(2) ? R"(,"index":)" + num(pick(3)) : "") + "}";
      case 24:
        return R"({"type":"updateAnimation","id":)" + node_of(s, "animation") + R"(,"patch":{"kind":"emphasis","effect":")" +
               (pick(2) ? "colorPulse" : "spin") + "\"}}";
      case 25: return R"({"type":"removeAnimation","id":)" + node_of(s, "animation") + "}";
      case 26: return R"({"type":"reorderAnimation","id":)" + node_of(s, "animation") + R"(,"index":)" + num(pick(3)) + "}";
      // The order may hold ids of slides and shapes as well as of animations, since `nodes` does
      // not tell them apart.
      default: return R"({"type":"setAnimationOrder","slide":)" + slide(s) + R"(,"order":)" + nodes(s) + "}";
    }
  }
  // A new picture, clip or chart with an explicit id, then a command on it,
  // in one compound.
  std::string content_command_inserting(const Snapshot& s) {
    // Only 600 to 619 are possible, so a later insert in the same sequence can ask for an id
    // already taken.
    const std::string id = num(600 + pick(20));
    std::string insert, then;
    switch (pick(3)) {
      case 0: {
        insert = R"({"type":"insertPicture","slide":)" + slide(s) + R"(,"contentType":"image/png","bytesBase64":")" +
                 image() + R"(","newId":)" + id + "}";
        // The "@" stands for the new id, which is filled in below, after the text is chosen.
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
        // The bookmarks of the first entry are out of time order, and the third gives two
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
        static const char* kThen[] = {
            R"({"type":"setChartData","shape":@,"data":{"categories":["a"],"series":[{"name":"S","values":[1,2]}]}})",
            R"({"type":"updateChart","shape":@,"chart":{"kind":{"type":"doughnut"},"style":7}})",
            R"({"type":"updateChart","shape":@,"chart":{"kind":{"type":"doughnut"},"style":70}})"};
        then = kThen[pick(3)];
        break;
      }
    }
    // Each search starts again from the front. The loop ends because the id is made of digits and
    // brings in no new "@"; the texts must therefore use that sign for nothing else.
    for (std::size_t at = then.find('@'); at != std::string::npos; at = then.find('@')) then.replace(at, 1, id);
    // Both go into one compound because the second names an id that no snapshot shows yet. If the
    // second is refused, the whole reply is a refusal, and the test then expects the insert to
    // have left no trace.
    return R"({"type":"compound","commands":[)" + insert + "," + then + "]}";
  }
  // An id found in the slides (slides, shapes, animations), or none.
  std::string node(const Snapshot& s) {
    std::vector<std::string> found;
    for (const auto& [id, json] : s.slides) {
      // Looks for the key in the text and takes the digits that follow it, 5 being the length of
      // the key with quotes and colon. This relies on JSON written without a blank after the colon
      // and on ids being plain numbers.
      for (std::size_t at = json.find("\"id\":"); at != std::string::npos; at = json.find("\"id\":", at + 1)) {
        std::size_t end = at + 5;
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        found.push_back(json.substr(at + 5, end - at - 5));
      }
    }
    if (found.empty() || pick(10) == 0) return "77";
    return found[pick(found.size())];
  }
  // The id of a shape of that kind ("picture", "media", "chart", "auto"),
  // or of an animation ("animation"), found in the slides; sometimes any id.
  std::string node_of(const Snapshot& s, std::string_view what) {
    std::vector<std::string> found;
    const bool animation = what == "animation";
    // No kind named: a shape of any kind.
    const std::string mark = animation ? std::string(",\"shape\":")
                                       : "\"kind\":{\"kind\":\"" + std::string(what) + (what.empty() ? "" : "\"");
    for (const auto& [id, json] : s.slides) {
      for (std::size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, at + 1)) {
        const std::size_t open = json.rfind("{\"id\":", at);
        if (open == std::string::npos) continue;
        std::size_t end = open + 6;
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        found.push_back(json.substr(open + 6, end - open - 6));
      }
    }
    // With no match, or in one draw of six, any id in the slides will do, so commands also reach
    // shapes of the wrong kind.
    if (found.empty() || pick(6) == 0) return node(s);
    return found[pick(found.size())];
  }
  std::string nodes(const Snapshot& s) {
    const std::size_t n = 1 + pick(2);
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + node(s);
    return out + "]";
  }
  // Drawn apart from the bytes, so the type named may disagree with them.
  std::string image_type() { return pick(4) ? "image/png" : "image/gif"; }
  // A PNG header of a few sizes, or bytes without one.
  std::string image() {
    static const char* kImages[] = {"iVBORw0KGgoAAAANSUhEUgAAD6AAAAu4CAYAAAA=", "iVBORw0KGgoAAAANSUhEUgAAAGQAAAAyCAYAAAA=",
                                    "AAECAwQF", ""};
    return kImages[pick(4)];
  }
  // The width can be 0, as the draw starts there.
  std::string frame() {
    return R"({"x":)" + num(pick(1000)) + R"(,"y":10,"w":)" + num(pick(5000)) + R"(,"h":300})";
  }

  std::mt19937 rng_;
};

// A title slide as a new document has it, and one read with a style
// background.
constexpr std::string_view kStart =
    R"({"slides":[{"id":1,"layout":"title","shapes":[)"
    R"({"id":2,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":3,"name":"U","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]},)"
    R"({"id":4,"layout":"blank","background":{"kind":"style","value":{"index":1002,"color":{"kind":"theme","value":{"slot":"accent1","tint":0.25}}}}}]})";

// For each seed, loads the start document into a new core, applies ten random commands, then
// undoes and redoes the accepted ones. An assertion that fails ends the whole test at that seed,
// so the messages carry the seed and the commands needed to follow it.
TEST(EditProperty, RandomSequencesUndoAndRedoExactly) {
  for (std::uint32_t seed = 1; seed <= DRAVO_PROPERTY_SEQUENCES; ++seed) {
    DocumentCore core;
    ASSERT_TRUE(handle_request(core, R"({"type":"load","presentation":)" + std::string(kStart) + "}").reply.starts_with(R"({"ok")"));
    Generator gen(seed);
    // Taken from the core after loading and not from `kStart`, so that both sides of the final
    // comparison are texts the core wrote.
    const std::string start = snapshot(core).whole;
    std::size_t applied = 0;
    std::string log;  // the applied commands, for a failure's message
    for (int step = 0; step < 10; ++step) {
      const Snapshot before = snapshot(core);
      const std::string command = gen.command(before);
      const std::string reply = handle_request(core, R"({"type":"apply","command":)" + command + "}").reply;
      const Snapshot after = snapshot(core);
      if (!reply.starts_with(R"({"ok")")) {
        // Compared with `==` inside `ASSERT_TRUE`, so a failure prints only the excerpt around the
        // first difference, where `ASSERT_EQ` would print both documents whole.
        ASSERT_TRUE(after.whole == before.whole) << "seed " << seed << ": a refused command changed the document: "
                                                 << command << " -> " << reply << "\n" << difference(before.whole, after.whole);
        continue;
      }
      // Counts the undo steps to expect: one for each accepted command, a compound included, and
      // none for a refused one. With three refusals in ten steps there are seven undos and seven
      // redos.
      ++applied;
      log += command + "\n";
      // Every slide that is new or changed is in the patch, as it now is.
      std::map<std::uint64_t, std::string> listed;
      for (const std::string& slide : array_items(member(reply, "envelope.patch.slides")))
        listed[json::parse_json(slide)->find("id")->as_uint()] = slide;
      // Looked up by id and not by position, so a slide that only moved does not count as changed.
      // The check goes one way: the patch may list more slides than those that differ.
      std::map<std::uint64_t, std::string> old(before.slides.begin(), before.slides.end());
      for (const auto& [id, json] : after.slides) {
        auto was = old.find(id);
        if (was != old.end() && was->second == json) continue;
        ASSERT_TRUE(listed.contains(id)) << "seed " << seed << ": slide " << id << " changed unlisted by " << command;
        ASSERT_EQ(listed[id], json) << "seed " << seed << ": " << command;
      }
    }
    const std::string end = snapshot(core).whole;
    for (std::size_t i = 0; i < applied; ++i) {
      const std::string reply = handle_request(core, R"({"type":"undo"})").reply;
      ASSERT_TRUE(reply.starts_with(R"({"ok")")) << "seed " << seed << ": " << reply;
    }
    const std::string undone = snapshot(core).whole;
    ASSERT_TRUE(undone == start) << "seed " << seed << " after\n" << log << difference(start, undone);
    // The replies are not looked at here; a redo that did nothing would show in the comparison
    // with the state after the last step.
    for (std::size_t i = 0; i < applied; ++i) handle_request(core, R"({"type":"redo"})");
    const std::string redone = snapshot(core).whole;
    ASSERT_TRUE(redone == end) << "seed " << seed << " after\n" << log << difference(end, redone);
  }
}

}  // namespace
}  // namespace dravo::core
