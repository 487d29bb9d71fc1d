// Slide size, view properties with guides, slide-show settings with their
// range, and custom shows: read both ways, written back canonically.
#include <gtest/gtest.h>

#include "json/json.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/presentation/view_props.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

// What an empty view-properties object is written back as, and the base for other expectations in
// this file. `zoom` and `notesGuides` are missing because they are left out when unset or empty,
// while `guides` is written even as an empty list. The order of the keys matters, since it is the
// order in which they are written.
constexpr const char* kDefaultView =
    R"({"guides":[],"gridSpacing":76200,"snapToGrid":false,"snapToShapes":true,"showGrid":false,)"
    R"("showGuides":false,"showRuler":false,"lastView":"normal","sorterZoom":90,"restoredLeft":15620,)"
    R"("restoredTop":100000})";
// What show settings with nothing set are written back as. `range`, `showType`, `customShow` and
// `penColor` are left out at their defaults; the remaining members are written whatever they hold,
// so a changed default in `ShowSettings` shows up here.
constexpr const char* kDefaultShow =
    R"({"loop":false,"withoutNarration":false,"withoutAnimation":false,"useTimings":true,)"
    R"("showScrollbar":true,"showMediaControls":true})";

// A row holds the input, the expected outcome and, for errors, how many characters were read when
// it was raised: a missing `height` is noticed only after all 17 characters, a repeated `width`
// right after the second key, at 18. Both members are required in either form, unknown members are
// skipped however deeply nested, and a repeated key is refused even with an equal value. Negative
// and zero sizes pass, since only the type is checked here.
TEST(SlideSizeJson, ObjectAndArrayForms) {
  check_cases<SlideSize>({
      {R"({"width":9144000,"height":6858000})", R"(ok {"width":9144000,"height":6858000})"},
      {R"({"height":2,"width":1,"unknown":[1,{"x":null}]})", R"(ok {"width":1,"height":2})"},
      {R"([9144000,6858000])", R"(ok {"width":9144000,"height":6858000})"},
      {R"({"width":-1,"height":0})", R"(ok {"width":-1,"height":0})"},
      {R"({"width":9144000})", "err missing field `height`", 17},
      {R"({"height":1})", "err missing field `width`", 12},
      {R"([9144000])", "err invalid length 1, expected struct SlideSize with 2 elements", 9},
      {R"([])", "err invalid length 0, expected struct SlideSize with 2 elements", 2},
      {R"({"width":1,"width":1})", "err duplicate field `width`", 18},
      {R"({"width":1.5,"height":1})", "err invalid type: floating point `1.5`, expected i64", 12},
      {R"(null)", "err invalid type: null, expected struct SlideSize", 4},
  });
}

// `orient` and `pos` are required and `color` is not, so an array of two elements is enough,
// although the message for a shorter one still speaks of 3. A null colour counts as none and is
// left out again. An enum value may also come as an object with the variant as its key and null as
// its value. The last row is 2^63, one more than an i64 can hold.
TEST(GuideJson, Forms) {
  check_cases<Guide>({
      {R"({"orient":"horizontal","pos":-914400})", R"(ok {"orient":"horizontal","pos":-914400})"},
      {R"({"orient":"vertical","pos":0,"color":null})", R"(ok {"orient":"vertical","pos":0})"},
      // The colour is plain text: kept exactly, whatever it holds.
      {R"({"orient":"vertical","pos":1,"color":"fbae40"})", R"(ok {"orient":"vertical","pos":1,"color":"fbae40"})"},
      {R"({"orient":"vertical","pos":1,"color":"red"})", R"(ok {"orient":"vertical","pos":1,"color":"red"})"},
      {R"(["horizontal",457200])", R"(ok {"orient":"horizontal","pos":457200})"},
      {R"({"orient":{"horizontal":null},"pos":3})", R"(ok {"orient":"horizontal","pos":3})"},
      {R"({})", "err missing field `orient`", 2},
      {R"({"orient":"vertical"})", "err missing field `pos`", 21},
      {R"(["vertical"])", "err invalid length 1, expected struct Guide with 3 elements", 12},
      {R"({"orient":"diagonal","pos":0})", "err unknown variant `diagonal`, expected `vertical` or `horizontal`", 20},
      {R"({"orient":"vertical","pos":"1"})", R"(err invalid type: string "1", expected i64)", 30},
      {R"({"orient":"vertical","pos":9223372036854775808})",
       "err invalid value: integer `9223372036854775808`, expected i64", 46},
  });
}

// Any member may be missing, and a short array fills members from the front: `[[],50000]` sets the
// guides and the grid spacing and leaves the rest at their defaults. Null is accepted for `zoom`,
// which can be unset, but refused for lists and booleans. A zoom of 0 is a value and is written,
// unlike an unset one. The `slideSorter` row swaps the 6 characters of `normal` in the default
// text, which works because that word occurs there once. 4294967296 is 2^32, just past u32.
TEST(ViewPropsJson, DefaultsAndLeftOutMembers) {
  std::string dflt = std::string("ok ") + kDefaultView;
  check_cases<ViewProps>({
      {R"({})", dflt},
      {R"([])", dflt},
      {R"({"zoom":null,"notesGuides":[],"scale":{"deep":[[[]]]}})", dflt},
      {R"({"lastView":{"slideSorter":null}})",
       "ok " + std::string(kDefaultView).replace(std::string(kDefaultView).find("normal"), 6, "slideSorter")},
      {R"({"zoom":0,"gridSpacing":5})",
       R"(ok {"guides":[],"gridSpacing":5,"snapToGrid":false,"snapToShapes":true,"showGrid":false,)"
       R"("showGuides":false,"showRuler":false,"lastView":"normal","zoom":0,"sorterZoom":90,)"
       R"("restoredLeft":15620,"restoredTop":100000})"},
      {R"([[],50000])",
       R"(ok {"guides":[],"gridSpacing":50000,"snapToGrid":false,"snapToShapes":true,"showGrid":false,)"
       R"("showGuides":false,"showRuler":false,"lastView":"normal","sorterZoom":90,"restoredLeft":15620,)"
       R"("restoredTop":100000})"},
      {R"({"zoom":150,"notesGuides":[{"orient":"vertical","pos":5}],"guides":[["horizontal",7,"00FF00"]]})",
       R"(ok {"guides":[{"orient":"horizontal","pos":7,"color":"00FF00"}],"gridSpacing":76200,)"
       R"("snapToGrid":false,"snapToShapes":true,"showGrid":false,"showGuides":false,"showRuler":false,)"
       R"("lastView":"normal","zoom":150,"sorterZoom":90,"restoredLeft":15620,"restoredTop":100000,)"
       R"("notesGuides":[{"orient":"vertical","pos":5}]})"},
      {R"({"showGrid":true,"showGrid":false})", "err duplicate field `showGrid`", 27},
      {R"({"guides":null})", "err invalid type: null, expected a sequence", 14},
      {R"({"guides":{}})", "err invalid type: map, expected a sequence", 10},
      {R"({"snapToGrid":null})", "err invalid type: null, expected a boolean", 18},
      {R"({"sorterZoom":-1})", "err invalid value: integer `-1`, expected u32", 16},
      {R"({"zoom":4294967296})", "err invalid value: integer `4294967296`, expected u32", 18},
      {R"({"lastView":"sorter"})",
       "err unknown variant `sorter`, expected one of `normal`, `outline`, `slideSorter`, `notesPage`, `reading`",
       20},
      {R"("normal")", R"(err invalid type: string "normal", expected struct ViewProps)", 8},
  });
}

// An explicit `speaker` gives the same text as no show type, because a value equal to the default
// is left out. The `kiosk` row sets all the members that can be left out, and so fixes where each
// goes among the others. It also shows that a range and a custom show are both kept when both are
// given. A range that is present needs both of its ends, and an error inside it is counted from
// the start of the whole input: the missing `end` is reported at 20, just after the inner brace.
TEST(ShowSettingsJson, DefaultsAndKeyOrder) {
  std::string dflt = std::string("ok ") + kDefaultShow;
  check_cases<ShowSettings>({
      {R"({})", dflt},
      {R"([])", dflt},
      {R"({"showType":"speaker"})", dflt},
      {R"({"range":null,"customShow":null,"penColor":null})", dflt},
      {R"({"showType":"kiosk","range":{"start":2,"end":5},"customShow":7,"penColor":"00FF00"})",
       R"(ok {"loop":false,"withoutNarration":false,"withoutAnimation":false,"range":{"start":2,"end":5},)"
       R"("useTimings":true,"showType":"kiosk","showScrollbar":true,"customShow":7,"penColor":"00FF00",)"
       R"("showMediaControls":true})"},
      {R"({"range":[2,5],"loop":true,"useTimings":false})",
       R"(ok {"loop":true,"withoutNarration":false,"withoutAnimation":false,"range":{"start":2,"end":5},)"
       R"("useTimings":false,"showScrollbar":true,"showMediaControls":true})"},
      // Range values are checked by the edit command, not here.
      {R"({"range":{"start":0,"end":0}})",
       R"(ok {"loop":false,"withoutNarration":false,"withoutAnimation":false,"range":{"start":0,"end":0},)"
       R"("useTimings":true,"showScrollbar":true,"showMediaControls":true})"},
      {R"({"range":{"start":5}})", "err missing field `end`", 20},
      {R"({"range":[5]})", "err invalid length 1, expected struct SlideRange with 2 elements", 12},
      {R"({"range":{"start":-1,"end":2}})", "err invalid value: integer `-1`, expected u32", 20},
      {R"({"penColor":"1","penColor":"2"})", "err duplicate field `penColor`", 26},
      {R"({"loop":null})", "err invalid type: null, expected a boolean", 12},
      {R"({"showType":"presenter"})",
       "err unknown variant `presenter`, expected one of `speaker`, `window`, `kiosk`", 23},
      {R"({"customShow":4294967296})", "err invalid value: integer `4294967296`, expected u32", 24},
      {R"(true)", "err invalid type: boolean `true`, expected struct ShowSettings", 4},
  });
}

// `id` and `name` are required; `slideIds` may be missing, but is then written as an empty list,
// and null does not stand in for it. Repeated slide ids and their order are kept, as are the
// spaces around a name. The largest ids tried are 2^32 - 1 for the show and 2^64 - 1 for a slide.
// 9007199254740993 is 2^53 + 1, which a double would round to an even neighbour. `1.0` is refused
// although its value is whole, because the number's written form decides.
TEST(CustomShowJson, Forms) {
  check_cases<CustomShow>({
      {R"({"id":3,"name":"x"})", R"(ok {"id":3,"name":"x","slideIds":[]})"},
      {R"([3,"x"])", R"(ok {"id":3,"name":"x","slideIds":[]})"},
      {R"({"slideIds":[4,4,18446744073709551615],"name":" a ","id":1,"title":1})",
       R"(ok {"id":1,"name":" a ","slideIds":[4,4,18446744073709551615]})"},
      // Ids above 2^53 - 1 stay exact (no detour through a double).
      {R"({"id":4294967295,"name":"x","slideIds":[9007199254740993,18446744073709551614]})",
       R"(ok {"id":4294967295,"name":"x","slideIds":[9007199254740993,18446744073709551614]})"},
      {R"({"id":3})", "err missing field `name`", 8},
      {R"({"name":"x"})", "err missing field `id`", 12},
      {R"([3])", "err invalid length 1, expected struct CustomShow with 3 elements", 3},
      {R"({"id":1,"name":"x","slideIds":null})", "err invalid type: null, expected a sequence", 34},
      {R"({"id":1,"name":"x","slideIds":[1.0]})", "err invalid type: floating point `1.0`, expected u64", 34},
      {R"({"id":1,"name":"x","slideIds":[-1]})", "err invalid value: integer `-1`, expected u64", 33},
  });
}

}  // namespace
}  // namespace dravo
