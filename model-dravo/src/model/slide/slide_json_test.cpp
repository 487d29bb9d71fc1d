// A slide in JSON: required id and layout, members left out at their
// defaults, a bare fill taken as the background.
#include <gtest/gtest.h>

#include "model/slide/slide.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

// Accepted rows show the slide written back: members come out in one fixed order whatever the
// input order, and shapes is written even when empty. A null background counts as absent and a
// null title is skipped as an unknown key, but an empty notes string is kept, since "" differs
// from a missing member. The array form is positional: [5,"title"] is enough, while [5] stops
// before the required layout.
TEST(SlideJson, Forms) {
  // The number after an error matches the characters read when it is raised. A missing field shows
  // only at the closing brace, so {"id":1} gives 8; a bad layout name is refused at the end of its
  // string, 24; a repeated notes at the end of the second key, 44, before its value. The id
  // 18446744073709551615 is the largest u64 and passes; design 4294967296 is one past the largest
  // u32 and fails.
  testing::check_cases<Slide>({
      {R"({"id":1,"layout":"blank"})", R"(ok {"id":1,"layout":"blank","shapes":[]})"},
      {R"([5,"title"])", R"(ok {"id":5,"layout":"title","shapes":[]})"},
      {R"({"id":1,"layout":"blank","hidden":false,"showMasterShapes":true,"animations":[],"background":null,"title":{}})",
       R"(ok {"id":1,"layout":"blank","shapes":[]})"},
      {R"({"design":3,"notes":"","showMasterShapes":false,"hidden":true,"id":1,"layout":"custom:"})",
       R"(ok {"id":1,"layout":"custom:","shapes":[],"hidden":true,"notes":"","showMasterShapes":false,"design":3})"},
      {R"({"id":1,"layout":"blank","background":{"kind":"solid","value":{"kind":"auto"}}})",
       R"(ok {"id":1,"layout":"blank","shapes":[],"background":{"kind":"fill","value":{"kind":"solid","value":{"kind":"auto"}}}})"},
      {R"({"id":1,"layout":"blank","background":{"kind":"none"}})",
       R"(ok {"id":1,"layout":"blank","shapes":[],"background":{"kind":"fill","value":{"kind":"none"}}})"},
      {R"({"id":1,"layout":"blank","background":[0,{"kind":"none"}]})",
       R"(ok {"id":1,"layout":"blank","shapes":[],"background":{"kind":"fill","value":{"kind":"none"}}})"},
      {R"({"id":18446744073709551615,"layout":"blank"})", R"(ok {"id":18446744073709551615,"layout":"blank","shapes":[]})"},
      {R"({"layout":"title"})", "err missing field `id`", 18},
      {R"({})", "err missing field `id`", 2},
      {R"({"id":1})", "err missing field `layout`", 8},
      {R"([5])", "err invalid length 1, expected struct Slide with 10 elements", 3},
      {R"([])", "err invalid length 0, expected struct Slide with 10 elements", 2},
      {R"({"id":1,"layout":"Title"})", "err unknown layout Title", 24},
      {R"({"id":1,"layout":"blank","hidden":null})", "err invalid type: null, expected a boolean", 38},
      {R"({"id":1,"layout":"blank","background":{}})", "err data did not match any variant of untagged enum Either",
       40},
      {R"({"id":1,"layout":"blank","notes":"a","notes":"a"})", "err duplicate field `notes`", 44},
      {R"({"id":-1,"layout":"blank"})", "err invalid value: integer `-1`, expected u64", 8},
      {R"({"id":1.5,"layout":"blank"})", "err invalid type: floating point `1.5`, expected u64", 9},
      {R"({"id":1,"layout":"blank","design":4294967296})", "err invalid value: integer `4294967296`, expected u32",
       44},
  });
}

}  // namespace
}  // namespace dravo
