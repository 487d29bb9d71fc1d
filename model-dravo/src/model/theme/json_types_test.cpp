/*
 * Fills a registry through register_design_json_types, then looks each sample's type up by name
 * and feeds its input to the entry twice, once as text and once as a parsed tree. Both routes have
 * to give the same string, so the samples avoid inputs on which the two readers word their errors
 * differently.
 */
#include "model/theme/json_types.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"

namespace dravo {
namespace {

// The last member is either the JSON written back or the expected error message; the ColorScheme
// and Theme rows expect a message, which still proves that the name leads to the right codec.
struct Sample {
  const char* type;
  const char* input;
  const char* written;
};

// One value of every registered type goes through both entry points.
TEST(DesignJsonTypes, EveryTypeReadsByName) {
  json::Registry r;
  register_design_json_types(r);
  // Many inputs use the positional array form, where elements fill the fields in declared order:
  // [1,2,3,4] for Transform becomes x 1, y 2, w 3, h 4.
  const Sample samples[] = {
      {"Color", R"(["rgb","#ff0000"])", R"({"kind":"rgb","value":"FF0000"})"},
      {"Fill", R"({"kind":"none"})", R"({"kind":"none"})"},
      {"ChartFill", R"({"type":"none"})", R"({"type":"none"})"},
      {"Transform", "[1,2,3,4]", R"({"x":1,"y":2,"w":3,"h":4})"},
      {"Line", "{}", R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})"},
      {"StyleColor", R"({"base":{"kind":"placeholder"}})", R"({"base":{"kind":"placeholder"}})"},
      {"GradientStop", R"([0,{"base":{"kind":"placeholder"}}])", R"({"pos":0.0,"color":{"base":{"kind":"placeholder"}}})"},
      {"Gradient", "[[]]", R"({"stops":[],"angleDeg":0.0,"shape":"linear","rotateWithShape":false})"},
      {"StyleFill", R"({"kind":"none"})", R"({"kind":"none"})"},
      {"StyleLine", R"([1,{"kind":"none"}])", R"({"width":1,"fill":{"kind":"none"},"dash":"solid"})"},
      {"StyleShadow", R"([1,2,3,{"base":{"kind":"placeholder"}}])",
       R"({"blur":1,"distance":2,"directionDeg":3.0,"color":{"base":{"kind":"placeholder"}}})"},
      {"EffectStyle", "[]", "{}"},
      {"FormatScheme", R"(["",[],[],[],[]])", R"({"name":"","fillStyles":[],"lineStyles":[],"effectStyles":[],"bgFillStyles":[]})"},
      {"ColorScheme", R"(["",["0","0","0","0","0","0","0","0","0","0","0","0"]])",
       R"(invalid hex color length 1 in "0": expected 6 or 8 hex digits)"},
      {"FontScheme", R"(["a","b","c","d","e","f","g"])",
       R"({"name":"a","majorLatin":"b","minorLatin":"c","majorEastAsian":"d","minorEastAsian":"e","majorComplexScript":"f","minorComplexScript":"g"})"},
      {"Theme", "[]", "invalid length 0, expected struct Theme with 4 elements"},
      {"ThemeChoice", R"(["builtin","Office"])", R"({"kind":"builtin","value":"Office"})"},
      {"BgStop", R"([0,{"kind":"auto"}])", R"({"pos":0.0,"color":{"kind":"auto"}})"},
      {"BgGradient", "[[]]", R"({"stops":[],"angleDeg":0.0,"shape":"linear"})"},
      {"PatternFill", R"(["pct5",{"kind":"auto"},{"kind":"auto"}])",
       R"({"preset":"pct5","fg":{"kind":"auto"},"bg":{"kind":"auto"}})"},
      {"PictureFill", "[7]", R"({"media":7})"},
      {"Background", R"(["fill",{"kind":"none"}])", R"({"kind":"fill","value":{"kind":"none"}})"},
      {"TableStylePart", "[]", "{}"},
      {"TableStyleDef", R"({"id":"{X}","name":"N"})", R"({"id":"{X}","name":"N","whole":{}})"},
  };
  // Catches a type that was registered without a sample; the lookup in the loop catches the
  // opposite case, a sample whose name is not registered.
  EXPECT_EQ(r.names().size(), std::size(samples));
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.type);
    const json::Registry::Entry* e = r.find(s.type);
    // A fatal check, because the entry is dereferenced just below; one unknown name therefore ends
    // the whole test and the later samples do not run.
    ASSERT_NE(e, nullptr);
    auto text = e->from_text(s.input);
    EXPECT_EQ(text ? *text : text.error().message, s.written);
    auto tree = json::parse_json(s.input);
    // The tree is dereferenced next, so each input must be well-formed JSON even where the type
    // refuses it.
    ASSERT_TRUE(tree.has_value());
    auto from_tree = e->from_tree(*tree);
    EXPECT_EQ(from_tree ? *from_tree : from_tree.error().message, s.written);
  }
}

}  // namespace
}  // namespace dravo
