// The payloads of the document and design commands: each kind's object and
// array forms, its defaults, and the messages of a failed reading.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "command/command_json.hpp"

namespace dravo::core {
namespace {

std::string read(std::string_view text) {
  auto c = read_dravo_command_text(text);
  if (!c) return "err " + c.error().text();
  return "ok " + dravo_command_to_json(*c);
}

struct Case {
  std::string_view text;
  std::string want;
};

void check(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.want) << c.text;
}

// Pairs of texts that must read to the same command.
void same(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  for (const auto& [a, b] : pairs) {
    const std::string ra = read(a);
    EXPECT_TRUE(ra.starts_with("ok ")) << a << " -> " << ra;
    EXPECT_EQ(ra, read(b)) << a << " vs " << b;
  }
}

TEST(SlideCommands, ObjectAndArrayFormsAgree) {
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

TEST(SlideCommands, Read) {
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
      {R"({"type":"moveSlide","id":18446744073709551615,"toIndex":4294967295})",
       R"(ok {"type":"moveSlide","id":18446744073709551615,"toIndex":4294967295})"},
  });
}

TEST(SlideCommands, Refused) {
  check({
      {R"(["addSlide","titleContent"])", "err invalid type: string \"titleContent\", expected u64"},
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
      {R"({"type":"addSlide","after":-1,"layout":"blank"})", "err invalid value: integer `-1`, expected u64"},
      {R"({"type":"duplicateSlide"})", "err missing field `id`"},
      {R"({"type":"moveSlide","id":1,"toIndex":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"moveSlide","id":1,"toIndex":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"moveSlide","id":1.0,"toIndex":0})", "err invalid type: floating point `1.0`, expected u64"},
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

TEST(SectionCommands, Read) {
  same({
      {R"({"type":"addSection","name":"Intro"})", R"(["addSection","Intro"])"},
      {R"({"type":"addSection","name":"Intro","firstSlide":null})", R"(["addSection","Intro",null])"},
      {R"({"type":"addSection","name":"Intro","firstSlide":7})", R"(["addSection","Intro",7])"},
      {R"({"type":"renameSection","index":1,"name":"B"})", R"(["renameSection",1,"B"])"},
      {R"({"type":"removeSection","index":0,"keepSlides":true})", R"(["removeSection",0,true])"},
      {R"({"type":"moveSection","index":2,"toIndex":2})", R"(["moveSection",2,2])"},
  });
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

constexpr std::string_view kColors12 =
    R"({"name":"Office","colors":["000000","FFFFFF","44546A","E7E6E6","4472C4","ED7D31","A5A5A5","FFC000","5B9BD5","70AD47","0563C1","954F72"]})";

TEST(ThemeCommands, Read) {
  const std::string colors = "{\"type\":\"setThemeColors\",\"colors\":" + std::string(kColors12) + "}";
  const std::string colors_arr = "[\"setThemeColors\"," + std::string(kColors12) + "]";
  same({
      {colors, colors_arr},
      {R"({"type":"applyTheme","theme":{"kind":"builtin","value":"office"}})",
       R"(["applyTheme",{"kind":"builtin","value":"office"}])"},
      {R"({"type":"setThemeEffects","name":"Subtle","effectStyles":[{},{},{}]})",
       R"(["setThemeEffects","Subtle",[{},{},{}]])"},
      {R"({"type":"addLayout","name":""})", R"(["addLayout",""])"},
      {R"({"type":"duplicateLayout","layout":"custom:a: b"})", R"(["duplicateLayout","custom:a: b"])"},
      {R"({"type":"deleteLayout","layout":"verticalTitleText"})", R"(["deleteLayout","verticalTitleText"])"},
      {R"({"type":"renameLayout","layout":"blank","name":"Empty"})", R"(["renameLayout","blank","Empty"])"},
  });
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
  eleven.erase(eleven.find(",\"954F72\""), 9);
  const std::string r = read("{\"type\":\"setThemeColors\",\"colors\":" + eleven + "}");
  EXPECT_EQ(r, "err invalid length 11, expected an array of length 12") << r;
  const std::string twice = "{\"type\":\"setThemeColors\",\"colors\":" + std::string(kColors12) +
                            ",\"colors\":" + std::string(kColors12) + "}";
  EXPECT_EQ(read(twice), "err duplicate field `colors`");
}

}  // namespace
}  // namespace dravo::core
