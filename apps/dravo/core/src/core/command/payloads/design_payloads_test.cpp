// The payloads of the document and design commands: each kind's object and
// array forms, its defaults, and the messages of a failed reading.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"
#include "core/command/dravo_command.hpp"
#include "core/request/request_json.hpp"

namespace dravo::core {
namespace {

// One row for check(). The text is a view, while want owns its characters, because some wanted
// messages are put together at run time from lists of names.
struct Case {
  // May view a temporary string that with() returned. That string lives until the end of the whole
  // check() call, which is long enough as long as no row is kept after it.
  std::string_view text;
  std::string want;
};

// Runs each row through command_from_text, which answers with ok and the command written back, or
// with err and the message. A mismatch does not stop the rows after it.
void check(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

// Pairs of texts that must read to the same command.
void same(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  // The views may point into temporaries made in the call's own argument list, which outlive this
  // loop but not the call.
  for (const auto& [a, b] : pairs) {
    const std::string ra = command_from_text(a);
    // Without this check two texts refused with the same message would count as agreeing, and a
    // pair meant to be valid would prove nothing.
    EXPECT_TRUE(ra.starts_with("ok ")) << a << " -> " << ra;
    // Compares the written forms, so the two texts agree when they lead to the same output,
    // whatever form, key order or extra keys they came with.
    EXPECT_EQ(ra, command_from_text(b)) << a << " vs " << b;
  }
}

// Pairs an object with its array for the slide commands. A member in the middle of an array can't
// be skipped, so addSlide without after needs null in first place, while members at the end may be
// left off when they have a default. The type key need not come first, as the moveSlide and
// setSlidesHidden rows show.
TEST(SlideCommands, ObjectAndArrayFormsAgree) {
  // The setSlideSize rows show one choice in several spellings: "fit", {"fit":null} and {"fit":{}}
  // all read alike, and the size may be [1,2] in place of its object. In the last row the unknown
  // key note is dropped, and null notes equal notes left out.
  same({
      {R"({"type":"addSlide","layout":"titleContent"})", R"(["addSlide",null,"titleContent"])"},
      {R"({"type":"addSlide","after":4,"layout":"custom:Two Columns","newIds":[-1,-2,7]})",
       R"(["addSlide",4,"custom:Two Columns",[-1,-2,7]])"},
      {R"({"type":"duplicateSlide","id":3})", R"(["duplicateSlide",3,[]])"},
      {R"({"toIndex":0,"type":"moveSlide","id":3})", R"(["moveSlide",3,0])"},
      {R"({"type":"deleteSlides","ids":[]})", R"(["deleteSlides",[]])"},
      {R"({"type":"setSlideBackground","slide":7})", R"(["setSlideBackground",7])"},
      {R"({"type":"setSlideBackground","slide":7,"fill":null})", R"(["setSlideBackground",7,null])"},
      {R"({"type":"resetSlide","slides":[1,1]})", R"(["resetSlide",[1,1]])"},
      {R"({"type":"setSlideSize","size":{"width":9144000,"height":6858000}})",
       R"(["setSlideSize",{"width":9144000,"height":6858000},"none"])"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2},"scale":"fit"})",
       R"(["setSlideSize",[1,2],{"fit":null}])"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2},"scale":{"fit":{}}})",
       R"(["setSlideSize",[1,2],"fit"])"},
      {R"({"type":"setSlideLayout","slide":2,"layout":"custom:"})", R"(["setSlideLayout",2,"custom:"])"},
      {R"({"hidden":true,"type":"setSlidesHidden","slides":[2]})", R"(["setSlidesHidden",[2],true])"},
      {R"({"type":"setNotes","slide":2,"notes":null,"note":"x"})", R"(["setNotes",2])"},
  });
}

// Pins the exact written form, which same() does not see: keys come out in declared order and
// defaults are spelled out, so a bare addSlide gains after as null and newIds as an empty list.
TEST(SlideCommands, Read) {
  // Limits are read without loss: 9223372036854775807 is the largest signed 64-bit id and
  // 4294967295 the largest toIndex. A negative id is kept as it is, and empty notes stay an empty
  // string and do not turn into null.
  check({
      {R"({"type":"addSlide","layout":"titleContent"})",
       R"(ok {"type":"addSlide","after":null,"layout":"titleContent","newIds":[]})"},
      {R"({"type":"addSlide","layout":"custom:title"})",
       R"(ok {"type":"addSlide","after":null,"layout":"custom:title","newIds":[]})"},
      {R"({"type":"setSlideBackground","slide":7,"fill":{"kind":"solid","value":{"kind":"auto"}}})",
       R"(ok {"type":"setSlideBackground","slide":7,"fill":{"kind":"solid","value":{"kind":"auto"}}})"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2}})",
       R"(ok {"type":"setSlideSize","size":{"width":1,"height":2},"scale":"none"})"},
      {R"({"type":"setNotes","slide":2,"notes":""})", R"(ok {"type":"setNotes","slide":2,"notes":""})"},
      {R"({"type":"moveSlide","id":9223372036854775807,"toIndex":4294967295})",
       R"(ok {"type":"moveSlide","id":9223372036854775807,"toIndex":4294967295})"},
      {R"({"type":"moveSlide","id":-3,"toIndex":0})", R"(ok {"type":"moveSlide","id":-3,"toIndex":0})"},
  });
}

// Pins the messages word for word. When an array ends too early, the length in the message is the
// place of the first required member that was not found, not the number of elements given.
// ["addSlide"] and ["addSlide",5] both report length 1, since after in place 0 may be absent and
// layout in place 1 may not. ["moveSlide"] reports 0, as its first member is required. An array
// that is too long reports its real length without the tag.
TEST(SlideCommands, Refused) {
  // In the first row the layout name lands in the place of after, which is why the message asks
  // for an i64. Whole numbers written with a fraction, such as 1.0, are refused for integer
  // members as a wrong type, whereas an integer out of range, such as 4294967296 for a u32, is a
  // wrong value. Layout names match by exact case, and custom needs its colon. The unknown name is
  // quoted with its escapes, so a line feed in it appears as \n.
  check({
      {R"(["addSlide","titleContent"])", "err invalid type: string \"titleContent\", expected i64"},
      {R"(["addSlide"])", "err invalid length 1, expected struct variant DravoCommand::AddSlide with 3 elements"},
      {R"(["addSlide",5])", "err invalid length 1, expected struct variant DravoCommand::AddSlide with 3 elements"},
      {R"(["addSlide",null,"blank",[],1])", "err invalid length 4, expected 3 elements in sequence"},
      {R"(["moveSlide"])", "err invalid length 0, expected struct variant DravoCommand::MoveSlide with 2 elements"},
      {R"({"type":"addSlide","after":1})", "err missing field `layout`"},
      {R"({"type":"addSlide","layout":"Title"})", R"(err unknown layout "Title")"},
      {R"({"type":"addSlide","layout":"custom"})", R"(err unknown layout "custom")"},
      {R"({"type":"setSlideLayout","slide":1,"layout":"a\"b\\c\n"})", R"(err unknown layout "a\"b\\c\n")"},
      {R"({"type":"addSlide","layout":"blank","layout":"blank"})", "err duplicate field `layout`"},
      {R"({"type":"addSlide","layout":"blank","newIds":[1.5]})",
       "err invalid type: floating point `1.5`, expected i64"},
      {R"({"type":"addSlide","layout":"blank","newIds":null})", "err invalid type: null, expected a sequence"},
      {R"({"type":"addSlide","after":1.5,"layout":"blank"})", "err invalid type: floating point `1.5`, expected i64"},
      {R"({"type":"duplicateSlide"})", "err missing field `id`"},
      {R"({"type":"moveSlide","id":1,"toIndex":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"moveSlide","id":1,"toIndex":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"moveSlide","id":1.0,"toIndex":0})", "err invalid type: floating point `1.0`, expected i64"},
      {R"({"type":"moveSlide","id":9223372036854775808,"toIndex":0})",
       "err invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"type":"moveSlide","id":1})", "err missing field `toIndex`"},
      {R"({"type":"deleteSlides","ids":3})", "err invalid type: integer `3`, expected a sequence"},
      {R"({"type":"setSlideSize","scale":"fit"})", "err missing field `size`"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2},"scale":null})",
       "err invalid type: null, expected string or map"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2},"scale":"Fit"})",
       "err unknown variant `Fit`, expected one of `none`, `fit`, `maximize`"},
      {R"({"type":"setSlideSize","size":{"width":1,"height":2},"scale":{"fit":null,"none":null}})",
       "err invalid value: map, expected map with a single key"},
      {R"({"type":"setSlidesHidden","slides":[1],"hidden":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"setSlidesHidden","slides":[1],"hidden":1})",
       "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"setSlidesHidden","slides":[1],"hidden":"true"})",
       "err invalid type: string \"true\", expected a boolean"},
      {R"({"type":"setSlidesHidden","hidden":true})", "err missing field `slides`"},
      {R"({"type":"setNotes","slide":1,"notes":3})", "err invalid type: integer `3`, expected a string"},
      {R"({"type":"setSlideBackground","fill":null})", "err missing field `slide`"},
  });
}

// Checks that the section commands read alike in both forms, then their defaults and messages.
// Reading looks at shape and range alone: moving section 2 to index 2 is accepted, and so is an
// empty section name.
TEST(SectionCommands, Read) {
  // A firstSlide that is left out, or given as null, means the same, so the array may end after
  // the name.
  same({
      {R"({"type":"addSection","name":"Intro"})", R"(["addSection","Intro"])"},
      {R"({"type":"addSection","name":"Intro","firstSlide":null})", R"(["addSection","Intro",null])"},
      {R"({"type":"addSection","name":"Intro","firstSlide":7})", R"(["addSection","Intro",7])"},
      {R"({"type":"renameSection","index":1,"name":"B"})", R"(["renameSection",1,"B"])"},
      {R"({"type":"removeSection","index":0,"keepSlides":true})", R"(["removeSection",0,true])"},
      {R"({"type":"moveSection","index":2,"toIndex":2})", R"(["moveSection",2,2])"},
  });
  // An index of 1e0 is refused and reported as 1.0, because the notation, not the value, makes it
  // a floating point number. firstSlide is unsigned and refuses -3, although moveSlide accepts the
  // same number as an id. keepSlides has no default, so a removal must say what becomes of the
  // slides.
  check({
      {R"({"type":"addSection","name":""})", R"(ok {"type":"addSection","name":"","firstSlide":null})"},
      {R"({"type":"addSection","firstSlide":7})", "err missing field `name`"},
      {R"(["addSection"])", "err invalid length 0, expected struct variant DravoCommand::AddSection with 2 elements"},
      {R"(["addSection","a",1,2])", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"addSection","name":"a","firstSlide":-3})", "err invalid value: integer `-3`, expected u64"},
      {R"({"type":"addSection","name":1})", "err invalid type: integer `1`, expected a string"},
      {R"({"type":"removeSection","index":0})", "err missing field `keepSlides`"},
      {R"({"type":"removeSection","index":0,"keepSlides":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"(["removeSection",0])",
       "err invalid length 1, expected struct variant DravoCommand::RemoveSection with 2 elements"},
      {R"({"type":"renameSection","index":-1,"name":"x"})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"renameSection","index":1e0,"name":"x"})",
       "err invalid type: floating point `1.0`, expected u32"},
      {R"({"type":"renameSection","name":"x"})", "err missing field `index`"},
      {R"({"type":"moveSection","index":0})", "err missing field `toIndex`"},
      {R"({"type":"moveSection","index":0,"index":0,"toIndex":1})", "err duplicate field `index`"},
  });
}

// A valid colour scheme as JSON text, shared by the theme and restore tests. The reader wants
// exactly 12 colours. The last entry is also searched for by its exact text below, so changing it
// here means changing it there.
constexpr std::string_view kColors12 =
    R"({"name":"Office","colors":["000000","FFFFFF","44546A","E7E6E6","4472C4","ED7D31","A5A5A5","FFC000","5B9BD5","70AD47","0563C1","954F72"]})";

// Works through the theme and layout commands. The texts that hold the colour scheme are joined at
// run time, since a raw string literal can't take in another constant; this is why they are named
// strings and not rows like the rest.
TEST(ThemeCommands, Read) {
  // The object form and the array form carry the same scheme text, so a difference between their
  // outcomes can come from the command around it alone.
  const std::string colors = "{\"type\":\"setThemeColors\",\"colors\":" + std::string(kColors12) + "}";
  const std::string colors_arr = "[\"setThemeColors\"," + std::string(kColors12) + "]";
  // The fonts row gives the seven names as an array in declared order: the scheme's name, then
  // major and minor for Latin, East Asian and complex script. A custom layout name may itself
  // contain a colon and a space, as in custom:a: b.
  same({
      {colors, colors_arr},
      {R"({"type":"applyTheme","theme":{"kind":"builtin","value":"office"}})",
       R"(["applyTheme",{"kind":"builtin","value":"office"}])"},
      {R"({"type":"setThemeEffects","name":"Subtle","effectStyles":[{},{},{}]})",
       R"(["setThemeEffects","Subtle",[{},{},{}]])"},
      {R"({"type":"setThemeFonts","fonts":{"name":"F","majorLatin":"A","minorLatin":"B","majorEastAsian":"","minorEastAsian":"","majorComplexScript":"","minorComplexScript":""}})",
       R"(["setThemeFonts",["F","A","B","","","",""]])"},
      {R"({"type":"addLayout","name":""})", R"(["addLayout",""])"},
      {R"({"type":"duplicateLayout","layout":"custom:a: b"})", R"(["duplicateLayout","custom:a: b"])"},
      {R"({"type":"deleteLayout","layout":"verticalTitleText"})", R"(["deleteLayout","verticalTitleText"])"},
      {R"({"type":"renameLayout","layout":"blank","name":"Empty"})", R"(["renameLayout","blank","Empty"])"},
  });
  // Unlike the colours, the effect styles have no fixed count at reading: lists of 0 and of 7 are
  // both kept as given. A layout of custom: with nothing after the colon also reads, whereas Blank
  // fails for its capital letter.
  check({
      {R"({"type":"setThemeEffects","name":"x","effectStyles":[]})",
       R"(ok {"type":"setThemeEffects","name":"x","effectStyles":[]})"},
      {R"({"type":"setThemeEffects","name":"x","effectStyles":[{},{},{},{},{},{},{}]})",
       R"(ok {"type":"setThemeEffects","name":"x","effectStyles":[{},{},{},{},{},{},{}]})"},
      {R"({"type":"duplicateLayout","layout":"custom:"})", R"(ok {"type":"duplicateLayout","layout":"custom:"})"},
      {R"({"type":"setThemeEffects","effectStyles":[]})", "err missing field `name`"},
      {R"({"type":"setThemeEffects","name":"x"})", "err missing field `effectStyles`"},
      {R"(["setThemeEffects","x"])",
       "err invalid length 1, expected struct variant DravoCommand::SetThemeEffects with 2 elements"},
      {R"({"type":"setThemeEffects","name":"x","effectStyles":{}})", "err invalid type: map, expected a sequence"},
      {R"(["applyTheme"])", "err invalid length 0, expected struct variant DravoCommand::ApplyTheme with 1 element"},
      {R"({"type":"applyTheme"})", "err missing field `theme`"},
      {R"({"type":"setThemeFonts"})", "err missing field `fonts`"},
      {R"({"type":"deleteLayout","layout":"Blank"})", R"(err unknown layout "Blank")"},
      {R"({"type":"deleteLayout","layout":null})", "err invalid type: null, expected a string"},
      {R"({"type":"renameLayout","name":"x"})", "err missing field `layout`"},
      {R"({"type":"renameLayout","layout":"blank"})", "err missing field `name`"},
      {R"({"type":"addLayout","name":"a","name":"a"})", "err duplicate field `name`"},
  });
  // The colour scheme's own reader refuses a scheme of 11 colours.
  std::string eleven(kColors12);
  // Cuts out the last colour with the comma before it: one comma, two quotes and six digits make 9
  // characters, so the rest is still valid JSON with 11 colours. If that text were no longer in
  // the constant, find would give npos and erase would throw.
  eleven.erase(eleven.find(",\"954F72\""), 9);
  const std::string r = command_from_text("{\"type\":\"setThemeColors\",\"colors\":" + eleven + "}");
  // Shows that the scheme's message reaches the caller unchanged, with no word about the command
  // it was found in.
  EXPECT_EQ(r, "err invalid length 11, expected an array of length 12") << r;
  // Both copies are valid and identical, so the refusal can only come from the key being repeated.
  const std::string twice = "{\"type\":\"setThemeColors\",\"colors\":" + std::string(kColors12) +
                            ",\"colors\":" + std::string(kColors12) + "}";
  EXPECT_EQ(command_from_text(twice), "err duplicate field `colors`");
}

// Treats the commands that replace whole groups of settings. The first part compares the two forms
// and the second pins defaults and messages, many of them about the difference between an absent
// member and a null one.
TEST(SettingsCommands, Read) {
  // The array order for setHeaderFooter is date, footer, slideNumber, applyTo, notOnTitle. The
  // first row has to write null for the absent footer, because required members follow it, but can
  // leave off notOnTitle at the end.
  same({
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"slideNumber":false,"applyTo":{"kind":"all"}})",
       R"(["setHeaderFooter",{"kind":"off"},null,false,{"kind":"all"}])"},
      {R"({"type":"setHeaderFooter","date":{"kind":"auto","value":{"format":3}},"footer":"","slideNumber":true,"applyTo":{"kind":"slides","value":[4]},"notOnTitle":true})",
       R"(["setHeaderFooter",{"kind":"auto","value":{"format":3}},"",true,{"kind":"slides","value":[4]},true])"},
      {R"({"type":"setViewProps","view":{},"note":1})", R"(["setViewProps",{}])"},
      {R"({"type":"setDesignGuides","target":{"kind":"master"},"guides":[]})",
       R"(["setDesignGuides",{"kind":"master"},[]])"},
      {R"({"type":"setDesignGuides","target":{"kind":"layout","value":"blank"},"guides":[{"orient":"vertical","pos":5}]})",
       R"(["setDesignGuides",{"kind":"layout","value":"blank"},[{"orient":"vertical","pos":5}]])"},
      {R"({"type":"setShowSettings","settings":{}})", R"(["setShowSettings",{}])"},
      {R"({"type":"setCustomShows","shows":[]})", R"(["setCustomShows",[]])"},
      {R"({"type":"setCustomShows","shows":[{"id":0,"name":"A"}]})", R"(["setCustomShows",[{"id":0,"name":"A"}]])"},
  });
  // An absent footer is written as null and an empty one as an empty string, so the two remain
  // distinct. notOnTitle may be left out and is then false, yet null is refused for it: a default
  // stands in for a missing key, not for a null value. The short array reports length 3, the place
  // of applyTo, although the message counts all 5 members.
  check({
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"slideNumber":false,"applyTo":{"kind":"all"}})",
       R"(ok {"type":"setHeaderFooter","date":{"kind":"off"},"footer":null,"slideNumber":false,"applyTo":{"kind":"all"},"notOnTitle":false})"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"footer":"","slideNumber":false,"applyTo":{"kind":"slides","value":[]}})",
       R"(ok {"type":"setHeaderFooter","date":{"kind":"off"},"footer":"","slideNumber":false,"applyTo":{"kind":"slides","value":[]},"notOnTitle":false})"},
      {R"({"type":"setHeaderFooter","slideNumber":false})", "err missing field `date`"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"applyTo":{"kind":"all"}})",
       "err missing field `slideNumber`"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"slideNumber":true})", "err missing field `applyTo`"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"slideNumber":1,"applyTo":{"kind":"all"}})",
       "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"slideNumber":true,"applyTo":{"kind":"all"},"notOnTitle":null})",
       "err invalid type: null, expected a boolean"},
      {R"({"type":"setHeaderFooter","date":{"kind":"off"},"footer":null,"footer":"x","slideNumber":true,"applyTo":{"kind":"all"}})",
       "err duplicate field `footer`"},
      {R"({"type":"setHeaderFooter","date":null,"slideNumber":true,"applyTo":{"kind":"all"}})",
       "err invalid type: null, expected adjacently tagged enum HfDate"},
      {R"(["setHeaderFooter",{"kind":"off"},null,true])",
       "err invalid length 3, expected struct variant DravoCommand::SetHeaderFooter with 5 elements"},
      {R"({"type":"setViewProps"})", "err missing field `view`"},
      {R"({"type":"setDesignGuides","target":{"kind":"master"}})", "err missing field `guides`"},
      {R"({"type":"setDesignGuides","guides":[]})", "err missing field `target`"},
      {R"({"type":"setDesignGuides","target":{"kind":"master"},"guides":{}})",
       "err invalid type: map, expected a sequence"},
      {R"({"type":"setShowSettings"})", "err missing field `settings`"},
      {R"({"type":"setCustomShows","shows":null})", "err invalid type: null, expected a sequence"},
      {R"({"type":"setCustomShows"})", "err missing field `shows`"},
  });
}

// A small slide that reads without error, spliced into larger texts by with(). The reader insists
// on the id, as a row of the insertSlides test shows.
constexpr std::string_view kSlide = R"({"id":5,"layout":"blank"})";

// Returns a copy of text with each occurrence of slot replaced by value; for example
// [[0,$S],[2,$S]] gets the slide in both places. It lets raw literals be used for JSON that
// repeats a long part. The slot must not be empty: an empty one matches at every position, and the
// loop would not end.
std::string with(std::string_view text, std::string_view slot, std::string_view value) {
  std::string s(text);
  // The next search starts behind the inserted value, so a value that contained the slot would not
  // be expanded again and the loop still ends.
  for (auto at = s.find(slot); at != std::string::npos; at = s.find(slot, at + value.size()))
    s.replace(at, slot.size(), value);
  return s;
}

// Deals with commands that hold other commands and with those that put back earlier content. Inner
// commands are read by the same rules as outer ones, so a compound may mix object and array forms
// at any depth the reader allows.
TEST(CompoundAndRestoreCommands, Read) {
  // A complete theme with a name, colours and fonts, spliced in where a text says $T. The
  // restoreDesign rows need one, because theme is required there.
  const std::string theme = "{\"name\":\"T\",\"colors\":" + std::string(kColors12) +
                            ",\"fonts\":{\"name\":\"F\",\"majorLatin\":\"A\",\"minorLatin\":\"B\",\"majorEastAsian\":\"\","
                            "\"minorEastAsian\":\"\",\"majorComplexScript\":\"\",\"minorComplexScript\":\"\"}}";
  // Each entry of restoreSlides is a pair of an index and a slide, written as a two-element array.
  // The bytesBase64 texts are deliberately not base64: reading keeps them as plain strings, so bad
  // content is not noticed at this stage. The media entries of insertSlides behave differently, as
  // their data is decoded while reading.
  same({
      {R"({"type":"compound","commands":[]})", R"(["compound",[]])"},
      {R"({"type":"compound","commands":[{"type":"compound","commands":[["compound",[["removeMedia",3]]]]}]})",
       R"(["compound",[["compound",[{"type":"compound","commands":[{"type":"removeMedia","id":3}]}]]]])"},
      {with(R"({"type":"restoreSlides","slides":[[0,$S],[2,$S]]})", "$S", kSlide),
       with(R"(["restoreSlides",[[0,$S],[2,$S]]])", "$S", kSlide)},
      {with(R"({"type":"restoreSlideContent","slides":[$S]})", "$S", kSlide),
       with(R"(["restoreSlideContent",[$S]])", "$S", kSlide)},
      {R"({"type":"restoreSlideSize","size":{"width":1,"height":2},"master":{},"layouts":[{"kind":"blank"}]})",
       R"(["restoreSlideSize",[1,2],{},[{"kind":"blank"}]])"},
      {with(R"({"type":"restoreDesign","theme":$T,"master":{},"layouts":[]})", "$T", theme),
       with(R"(["restoreDesign",$T,{},[],null])", "$T", theme)},
      {with(R"({"type":"restoreDesign","theme":$T,"master":{},"layouts":[],"designs":null})", "$T", theme),
       with(R"(["restoreDesign",$T,{},[]])", "$T", theme)},
      {R"({"type":"restoreSections","sections":[]})", R"(["restoreSections",[]])"},
      {R"({"type":"removeMedia","id":3,"note":"x"})", R"(["removeMedia",3])"},
      {R"({"type":"removeMedia","id":4294967295})", R"(["removeMedia",4294967295])"},
      {R"({"type":"restoreMedia","id":2,"contentType":"image/png","bytesBase64":"not base64!"})",
       R"(["restoreMedia",2,"image/png","not base64!"])"},
      {R"({"type":"importDesign","bytesBase64":"%%"})", R"(["importDesign","%%"])"},
  });
  // Absent designs and an empty list of designs are two different values, and the difference must
  // survive a round trip: the first is written back as null, the second as [].
  const std::string none = command_from_text(with(R"({"type":"restoreDesign","theme":$T,"master":{},"layouts":[]})", "$T", theme));
  const std::string empty =
      command_from_text(with(R"({"type":"restoreDesign","theme":$T,"master":{},"layouts":[],"designs":[]})", "$T", theme));
  // Compares the end alone, since the written text also repeats the whole theme, whose form is not
  // the point here.
  EXPECT_TRUE(none.ends_with(R"("layouts":[],"designs":null})")) << none;
  EXPECT_TRUE(empty.ends_with(R"("layouts":[],"designs":[]})")) << empty;
  // A failing inner command fails the whole compound, and its message comes out as if it stood
  // alone, without its place in the list. For the pairs of restoreSlides, an object is refused
  // outright, while arrays of 0, 1 and 3 elements each report their own length. The last valid
  // media id, 4294967295, is read above; one more is refused here. A repeated id is reported as a
  // duplicate even though its second value, null, would be wrong too.
  check({
      {R"({"type":"compound","commands":[]})", R"(ok {"type":"compound","commands":[]})"},
      {R"({"type":"compound","commands":[["removeMedia",1],{"type":"bogus"}]})",
       "err unknown variant `bogus`, expected one of " + [] {
         // Builds the list of known commands from the table of kinds, so the wanted message grows
         // with the table and keeps its order. The first tag gets just its opening backtick, each
         // later one a comma and a space before it.
         std::string s;
         for (const auto& k : kCommandKinds) s += (s.empty() ? "`" : ", `") + std::string(k.tag) + "`";
         return s;
       }()},
      {R"({"type":"compound","commands":[["removeSection",0]]})",
       "err invalid length 1, expected struct variant DravoCommand::RemoveSection with 2 elements"},
      {R"({"type":"compound","commands":null})", "err invalid type: null, expected a sequence"},
      {R"({"type":"compound","commands":{}})", "err invalid type: map, expected a sequence"},
      {R"({"type":"compound"})", "err missing field `commands`"},
      {R"({"type":"restoreSlides","slides":[{"index":0,"slide":{}}]})",
       "err invalid type: map, expected a tuple of size 2"},
      {R"({"type":"restoreSlides","slides":[[0]]})", "err invalid length 1, expected a tuple of size 2"},
      {R"({"type":"restoreSlides","slides":[[]]})", "err invalid length 0, expected a tuple of size 2"},
      {with(R"({"type":"restoreSlides","slides":[[0,$S,5]]})", "$S", kSlide),
       "err invalid length 3, expected 2 elements in sequence"},
      {with(R"({"type":"restoreSlides","slides":[[-1,$S]]})", "$S", kSlide),
       "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"restoreSlideSize","master":{},"layouts":[]})", "err missing field `size`"},
      {R"({"type":"restoreSlideSize","size":{"width":1,"height":2},"layouts":[]})", "err missing field `master`"},
      {R"({"type":"restoreSlideSize","size":{"width":1,"height":2},"master":{}})", "err missing field `layouts`"},
      {R"({"type":"restoreDesign","master":{},"layouts":[]})", "err missing field `theme`"},
      {R"({"type":"restoreSections","sections":null})", "err invalid type: null, expected a sequence"},
      {R"({"type":"removeMedia","id":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"removeMedia","id":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"removeMedia","id":2.5})", "err invalid type: floating point `2.5`, expected u32"},
      {R"({"type":"removeMedia","id":3.0})", "err invalid type: floating point `3.0`, expected u32"},
      {R"({"type":"removeMedia","id":"3"})", "err invalid type: string \"3\", expected u32"},
      {R"({"type":"removeMedia","id":1,"id":null})", "err duplicate field `id`"},
      {R"({"type":"restoreMedia","contentType":"a","bytesBase64":""})", "err missing field `id`"},
      {R"({"type":"restoreMedia","id":1,"bytesBase64":""})", "err missing field `contentType`"},
      {R"({"type":"restoreMedia","id":1,"contentType":"a"})", "err missing field `bytesBase64`"},
      {R"({"type":"importDesign","bytesBase64":null})", "err invalid type: null, expected a string"},
  });
}

// A compound nested as deep as a request allows reads; the request's own
// bound refuses one level more.
TEST(CompoundAndRestoreCommands, NestingIsBoundedByTheRequest) {
  // Wraps one removeMedia in the given number of compounds, inside a request. With one level the
  // command is ["compound",[["removeMedia",1]]]. Each level opens two arrays, the innermost
  // command one more, and the request itself one object, so 60 levels give a nesting of 122 and
  // 200 levels one of 402.
  auto nested = [](int levels) {
    std::string s = R"({"type":"apply","command":)";
    for (int i = 0; i < levels; ++i) s += R"(["compound",[)";
    s += R"(["removeMedia",1])";
    // Closes what the first loop opened, two brackets for each level; the counts must match or the
    // text would fail as malformed and not for its depth.
    for (int i = 0; i < levels; ++i) s += "]]";
    return s + "}";
  };
  // A nesting of 122 has to pass and one of 402 has to fail, so the bound lies somewhere between;
  // the test does not fix its exact value.
  auto r = read_request(nested(60));
  // The streamed error() is evaluated only when the expectation fails, so it is not called on a
  // result that holds a value.
  EXPECT_TRUE(r.has_value()) << r.error().text();
  auto deep = read_request(nested(200));
  // Must be ASSERT and not EXPECT: the next line calls error(), which is valid only when the
  // reading has failed.
  ASSERT_FALSE(deep.has_value());
  // Looks for the phrase within the message, so other words around it do not matter.
  EXPECT_NE(deep.error().text().find("recursion limit exceeded"), std::string::npos) << deep.error().text();
}

// Covers the command that brings slides in together with their layouts, designs and media. Its
// array has six places: after, slides, layouts, designs, media, keepSourceFormatting. Just slides
// is required.
TEST(InsertSlides, Read) {
  // A media entry has an array form of its own, [1,"image/png","AAAA"] for id, content type and
  // data. The key source in the object is unknown and dropped, so the array has nothing for it.
  same({
      {with(R"({"type":"insertSlides","slides":[$S]})", "$S", kSlide), with(R"(["insertSlides",null,[$S]])", "$S", kSlide)},
      {with(R"({"type":"insertSlides","after":3,"slides":[$S],"layouts":[{"kind":"blank"}],"designs":[],"media":[{"id":1,"contentType":"image/png","data":"AAAA"}],"keepSourceFormatting":true,"source":"x"})",
            "$S", kSlide),
       with(R"(["insertSlides",3,[$S],[{"kind":"blank"}],[],[[1,"image/png","AAAA"]],true])", "$S", kSlide)},
      {R"({"type":"insertSlides","slides":[],"media":[]})", R"(["insertSlides",null,[]])"},
  });
  // Two media entries with the same id are not an error: the later one replaces the earlier, so id
  // 7 is written once, with c/d and AQID. Data is decoded on reading, and a text of 3 characters
  // fails because base64 comes in groups of 4. ["insertSlides",[]] fails on after, since the list
  // stands in its place. A slide's own missing id gives the same message as a media entry's would.
  check({
      {R"({"type":"insertSlides","slides":[]})",
       R"(ok {"type":"insertSlides","after":null,"slides":[],"layouts":[],"designs":[],"media":[],"keepSourceFormatting":false})"},
      {R"({"type":"insertSlides","slides":[],"media":[{"id":7,"contentType":"a/b","data":"AAAA"},{"id":7,"contentType":"c/d","data":"AQID"}]})",
       R"(ok {"type":"insertSlides","after":null,"slides":[],"layouts":[],"designs":[],"media":[{"id":7,"contentType":"c/d","data":"AQID"}],"keepSourceFormatting":false})"},
      {R"({"type":"insertSlides"})", "err missing field `slides`"},
      {R"(["insertSlides",[]])", "err invalid type: sequence, expected u64"},
      {R"(["insertSlides",null])",
       "err invalid length 1, expected struct variant DravoCommand::InsertSlides with 6 elements"},
      {R"(["insertSlides",null,[],[],[],[],false,1])", "err invalid length 7, expected 6 elements in sequence"},
      {R"({"type":"insertSlides","slides":[],"media":null})", "err invalid type: null, expected a sequence"},
      {R"({"type":"insertSlides","slides":[],"keepSourceFormatting":null})",
       "err invalid type: null, expected a boolean"},
      {R"({"type":"insertSlides","slides":[],"keepSourceFormatting":"true"})",
       "err invalid type: string \"true\", expected a boolean"},
      {R"({"type":"insertSlides","slides":[],"media":[{"id":1,"contentType":"a","data":"AAA"}]})",
       "err base64 length 3 is not a multiple of 4"},
      {R"({"type":"insertSlides","slides":[],"media":[{"id":4294967296,"contentType":"a","data":""}]})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"insertSlides","slides":[],"media":[{"id":1,"data":""}]})", "err missing field `contentType`"},
      {R"({"type":"insertSlides","slides":[],"media":[{"id":1,"contentType":"a"}]})", "err missing field `data`"},
      {R"({"type":"insertSlides","slides":[],"media":[{"contentType":"a","data":""}]})", "err missing field `id`"},
      {R"({"type":"insertSlides","slides":[],"slides":[]})", "err duplicate field `slides`"},
      {R"({"type":"insertSlides","slides":[{"layout":"blank"}]})", "err missing field `id`"},
  });
}

// Looks inside the command that was read, where the media list has become a store with ids of its
// own, and checks how many entries it holds and which id it would hand out next.
TEST(InsertSlides, MediaBecomesAStore) {
  // Hides the Case of the surrounding namespace within this test; size and next are what the store
  // must report after reading the media text.
  struct Case {
    std::string_view media;
    std::size_t size;
    // One more than the highest id read, whatever the order: 3 and 9 give 10. An empty list gives
    // 0. With 4294967295 present the value stays there and does not wrap round to 0. Two entries
    // with id 5 leave one entry and give 6.
    MediaId next;
  } cases[] = {
      {R"([{"id":3,"contentType":"image/png","data":"AAAA"},{"id":9,"contentType":"image/png","data":"AAAA"}])", 2, 10},
      {"[]", 0, 0},
      {R"([{"id":4294967295,"contentType":"a","data":""},{"id":2,"contentType":"a","data":"AQID"}])", 2, 4294967295},
      {R"([{"id":5,"contentType":"a","data":"AAAA"},{"id":5,"contentType":"a","data":"AQID"}])", 1, 6},
  };
  for (const auto& c : cases) {
    const std::string text = R"({"type":"insertSlides","slides":[],"media":)" + std::string(c.media) + "}";
    auto cmd = read_dravo_command_text(text);
    // A failed reading ends the test here, because the lines below dereference the command.
    ASSERT_TRUE(cmd.has_value()) << cmd.error().text();
    // The reference points into cmd, which lives until the end of this turn of the loop. std::get
    // would throw if the text had been read as another kind of command.
    const auto& store = std::get<InsertSlides>(*cmd).media.store;
    EXPECT_EQ(store.size(), c.size) << c.media;
    EXPECT_EQ(store.next_id(), c.next) << c.media;
  }
  auto cmd = read_dravo_command_text(
      R"({"type":"insertSlides","slides":[],"media":[{"id":1,"contentType":"a","data":"AAAA"}]})");
  ASSERT_TRUE(cmd.has_value());
  // The lookup gives a pointer, which is null-checked before use so that a missing entry fails the
  // test and does not crash it.
  const Media* m = std::get<InsertSlides>(*cmd).media.store.get(1);
  ASSERT_NE(m, nullptr);
  // Proves that the data is held decoded: the four characters AAAA carry 6 bits each, 24 in all,
  // which make three bytes, and A stands for 0 in base64.
  EXPECT_EQ(m->data, Bytes(3, 0));
}

// Commands as the front end builds them: the assistant's "Insert slides"
// compound with ids chosen ahead, the header and footer dialog's two
// buttons, the section menu and the slide sorter's moves between sections.
TEST(FrontEndCommands, Read) {
  // Whole commands with realistic contents. In the first compound the later steps rely on ids
  // given earlier: slide 10 and shapes 11 and 12 come from the newIds of the first addSlide, and
  // the second addSlide goes after slide 10. Reading does not check such links; it must merely
  // accept the texts.
  const std::string_view commands[] = {
      R"({"type":"compound","commands":[{"type":"addSlide","after":2,"layout":"titleContent","newIds":[10,11,12,13]},{"type":"setTextBody","shape":11,"body":{}},{"type":"setTextBody","shape":12,"body":{}},{"type":"setNotes","slide":10,"notes":"Say hello"},{"type":"addSlide","after":10,"layout":"titleContent","newIds":[14,15,16,17]},{"type":"setNotes","slide":14,"notes":null}]})",
      R"({"type":"setHeaderFooter","date":{"kind":"auto","value":{"format":1}},"footer":"Confidential","slideNumber":true,"applyTo":{"kind":"all"},"notOnTitle":true})",
      R"({"type":"setHeaderFooter","date":{"kind":"fixed","value":{"text":""}},"footer":null,"slideNumber":false,"applyTo":{"kind":"slides","value":[10]},"notOnTitle":false})",
      R"({"type":"addSection","name":"Untitled Section","firstSlide":10})",
      R"({"type":"addSection","name":"Untitled Section"})",
      R"({"type":"renameSection","index":1,"name":"Results"})",
      R"({"type":"removeSection","index":1,"keepSlides":false})",
      R"({"type":"moveSection","index":1,"toIndex":0})",
      R"({"type":"restoreSections","sections":[]})",
      R"({"type":"compound","commands":[{"type":"moveSlide","id":14,"toIndex":0},{"type":"restoreSections","sections":[{"name":"A","slideIds":[14]},{"name":"B","slideIds":[10]}]}]})",
      R"({"type":"setSlideSize","size":{"width":12192000,"height":6858000},"scale":"fit"})",
      R"({"type":"setSlidesHidden","slides":[10,14],"hidden":true})",
      R"({"type":"setThemeEffects","name":"Office","effectStyles":[{},{},{}]})",
  };
  for (auto text : commands) {
    const std::string r = command_from_text(text);
    // Asks for success alone, so these rows do not pin the written form and need no change when a
    // default is added to it.
    EXPECT_TRUE(r.starts_with("ok ")) << text << " -> " << r;
  }
}

// Handles the commands that work on a master, a layout or, for background pictures, on slides.
// Most take a target first, given as an object with a kind and, for a layout, the layout's name as
// value.
TEST(MasterCommands, Read) {
  // Integers and floating point numbers are not treated alike: transparency accepts 1 and 1.0 as
  // the same value, while level refuses 1.0. An empty patch may be {} or []. In the patch array,
  // level is the fifth member, so three nulls stand between the transform and the 2. An idx of 0
  // is a given value, distinct from an idx left out.
  same({
      {R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"body","transform":{"x":1,"y":2,"w":3,"h":4}})",
       R"(["addPlaceholder",{"kind":"master"},"body",{"x":1,"y":2,"w":3,"h":4},false])"},
      {R"({"type":"addPlaceholder","target":{"kind":"layout","value":"custom:A"},"kind":{"footer":null},"transform":[1,2,3,4],"textOnly":true})",
       R"(["addPlaceholder",{"kind":"layout","value":"custom:A"},"footer",{"x":1,"y":2,"w":3,"h":4},true])"},
      {R"({"type":"removePlaceholder","target":{"kind":"master"},"placeholder":"title","idx":null})",
       R"(["removePlaceholder",{"kind":"master"},"title"])"},
      {R"({"type":"removePlaceholder","target":{"kind":"master"},"placeholder":"title","idx":0})",
       R"(["removePlaceholder",{"kind":"master"},"title",0])"},
      {R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"body"})",
       R"(["setPlaceholderPrompt",{"kind":"master"},"body",null,null])"},
      {R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"body","prompt":""})",
       R"(["setPlaceholderPrompt",{"kind":"master"},"body",null,""])"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"image/png","bytesBase64":"@@"})",
       R"(["setBackgroundPicture",{"kind":"master"},"image/png","@@",false,0])"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"slides","value":[1]},"contentType":"a","bytesBase64":"","transparency":1})",
       R"(["setBackgroundPicture",{"kind":"slides","value":[1]},"a","",false,1.0])"},
      {R"({"type":"setMasterTextStyle","which":"body","level":9})", R"(["setMasterTextStyle","body",9])"},
      {R"({"type":"setMasterTextStyle","which":{"other":{}},"level":1,"run":{"bold":true},"paragraph":{"alignment":"center"},"marginLeft":-45720,"indent":null})",
       R"(["setMasterTextStyle","other",1,{"bold":true},{"alignment":"center"},-45720])"},
      {R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{}})",
       R"(["setMasterPlaceholderProps",{"kind":"master"},"body",null,[]])"},
      {R"({"type":"setMasterPlaceholderProps","target":{"kind":"layout","value":"title"},"placeholder":"subtitle","idx":1,"patch":{"transform":{"x":1,"y":2,"w":3,"h":4},"level":2}})",
       R"(["setMasterPlaceholderProps",{"kind":"layout","value":"title"},"subtitle",1,[{"x":1,"y":2,"w":3,"h":4},null,null,null,2]])"},
      {R"({"type":"setBackground","target":{"kind":"master"},"fill":null})", R"(["setBackground",{"kind":"master"}])"},
      {R"({"type":"setBackground","target":{"kind":"layout","value":"blank"},"hideMasterShapes":false})",
       R"(["setBackground",{"kind":"layout","value":"blank"},null,false])"},
  });
  // Shared part of a wanted message. The names must stay in the order in which the message lists
  // them, as the whole text is compared.
  const std::string placeholder_kinds =
      "`title`, `centeredTitle`, `subtitle`, `body`, `picture`, `chart`, `table`, `dateTime`, `footer`, `slideNumber`";
  // An optional member takes null, a member with a plain default does not: hideMasterShapes reads
  // as null, but textOnly, tile and transparency refuse it. A level must fit in 8 bits, so 256 is
  // refused, while 9 and even 0 get through the reader. setMasterPlaceholderProps reports length 3
  // both with and without an idx, since patch in place 3 is the first required member missing in
  // either case.
  check({
      {R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"body","transform":{"x":1,"y":2,"w":3,"h":4}})",
       R"(ok {"type":"addPlaceholder","target":{"kind":"master"},"kind":"body","transform":{"x":1,"y":2,"w":3,"h":4},"textOnly":false})"},
      {R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"body","transform":{"x":1,"y":2,"w":3,"h":4},"textOnly":null})",
       "err invalid type: null, expected a boolean"},
      {R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"Body","transform":{"x":1,"y":2,"w":3,"h":4}})",
       "err unknown variant `Body`, expected one of " + placeholder_kinds},
      {R"({"type":"addPlaceholder","kind":"body"})", "err missing field `target`"},
      {R"({"type":"addPlaceholder","target":{"kind":"master"}})", "err missing field `kind`"},
      {R"({"type":"addPlaceholder","target":{"kind":"master"},"kind":"body"})", "err missing field `transform`"},
      {R"(["addPlaceholder",{"kind":"master"},"body"])",
       "err invalid length 2, expected struct variant DravoCommand::AddPlaceholder with 4 elements"},
      {R"(["removePlaceholder",{"kind":"master"}])",
       "err invalid length 1, expected struct variant DravoCommand::RemovePlaceholder with 3 elements"},
      {R"({"type":"removePlaceholder","target":{"kind":"master"},"placeholder":"body","idx":-1})",
       "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"setPlaceholderPrompt","target":{"kind":"master"}})", "err missing field `placeholder`"},
      {R"({"type":"setPlaceholderPrompt","target":{"kind":"master"},"placeholder":"body","prompt":1})",
       "err invalid type: integer `1`, expected a string"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","transparency":null})",
       "err invalid type: null, expected f64"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a","bytesBase64":"","tile":null})",
       "err invalid type: null, expected a boolean"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"master"},"contentType":"a"})",
       "err missing field `bytesBase64`"},
      {R"({"type":"setBackgroundPicture","target":{"kind":"master"},"bytesBase64":""})",
       "err missing field `contentType`"},
      {R"(["setBackgroundPicture",{"kind":"master"},"a"])",
       "err invalid length 2, expected struct variant DravoCommand::SetBackgroundPicture with 5 elements"},
      {R"({"type":"setMasterTextStyle","which":"body","level":1})",
       R"(ok {"type":"setMasterTextStyle","which":"body","level":1,"run":null,"paragraph":null,"marginLeft":null,"indent":null})"},
      {R"({"type":"setMasterTextStyle","which":"body","level":256})", "err invalid value: integer `256`, expected u8"},
      {R"({"type":"setMasterTextStyle","which":"body","level":1.0})",
       "err invalid type: floating point `1.0`, expected u8"},
      {R"({"type":"setMasterTextStyle","which":"Body","level":1})",
       "err unknown variant `Body`, expected one of `title`, `body`, `other`"},
      {R"({"type":"setMasterTextStyle","level":1})", "err missing field `which`"},
      {R"({"type":"setMasterTextStyle","which":"title"})", "err missing field `level`"},
      {R"(["setMasterTextStyle","title"])",
       "err invalid length 1, expected struct variant DravoCommand::SetMasterTextStyle with 6 elements"},
      {R"(["setMasterPlaceholderProps",{"kind":"master"}])",
       "err invalid length 1, expected struct variant DravoCommand::SetMasterPlaceholderProps with 4 elements"},
      {R"({"type":"setMasterTextStyle","which":"body","level":0,"indent":9223372036854775808})",
       "err invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body"})",
       "err missing field `patch`"},
      {R"(["setMasterPlaceholderProps",{"kind":"master"},"body"])",
       "err invalid length 3, expected struct variant DravoCommand::SetMasterPlaceholderProps with 4 elements"},
      {R"(["setMasterPlaceholderProps",{"kind":"master"},"body",0])",
       "err invalid length 3, expected struct variant DravoCommand::SetMasterPlaceholderProps with 4 elements"},
      {R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":{"level":256}})",
       "err invalid value: integer `256`, expected u8"},
      {R"({"type":"setMasterPlaceholderProps","target":{"kind":"master"},"placeholder":"body","patch":null})",
       "err invalid type: null, expected struct PlaceholderPatch"},
      {R"({"type":"setBackground","fill":null})", "err missing field `target`"},
      {R"(["setBackground"])", "err invalid length 0, expected struct variant DravoCommand::SetBackground with 3 elements"},
      {R"({"type":"setBackground","target":{"kind":"master"},"hideMasterShapes":1})",
       "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"setBackground","target":{"kind":"master"},"hideMasterShapes":null})",
       R"(ok {"type":"setBackground","target":{"kind":"master"},"fill":null,"hideMasterShapes":null})"},
  });
}

}  // namespace
}  // namespace dravo::core
