// The document's media table: entries kept under their ids, written in id
// order, duplicate ids refused.
#include <gtest/gtest.h>

#include "json/json.hpp"
#include "model/presentation/media_table.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

TEST(DocumentMediaJson, Forms) {
  // The number after an error is how much of the text had been read when it failed. Duplicates are
  // looked for only once the whole list is read, so 79 and 112 are the full lengths of their
  // inputs, whereas a missing "data" fails at 27, right after the entry's closing brace.
  testing::check_cases<DocumentMedia>({
      {R"([])", "ok []"},
      {R"([{"id":5,"contentType":"image/png","data":"AQI="},{"data":"","contentType":"audio/mpeg","id":2}])",
       R"(ok [{"id":2,"contentType":"audio/mpeg","data":""},{"id":5,"contentType":"image/png","data":"AQI="}])"},
      {R"([[4294967295,"image/gif","R0lG"]])", R"(ok [{"id":4294967295,"contentType":"image/gif","data":"R0lG"}])"},
      {R"([{"id":5,"contentType":"a","data":""},{"id":5,"contentType":"b","data":"AQI="}])",
       "err media id 5 is listed twice", 79},
      {R"([{"id":7,"contentType":"a","data":""},{"id":3,"contentType":"a","data":""},{"id":7,"contentType":"a","data":""}])",
       "err media id 7 is listed twice", 112},
      {R"([{"id":1,"contentType":"a"}])", "err missing field `data`", 27},
      {R"([{"id":1,"contentType":"a","data":"AQI"}])", "err base64 length 3 is not a multiple of 4", 39},
      {R"({})", "err invalid type: map, expected a sequence", 0},
      {R"(null)", "err invalid type: null, expected a sequence", 4},
  });
}

TEST(DocumentMediaJson, IdsAndContentSurvive) {
  auto read = json::read_json_text<DocumentMedia>(
      R"([{"id":5,"contentType":"image/png","data":"AQI="},{"id":2,"contentType":"image/png","data":"AQI="}])");
  // Stops the test here on a failed read, since the lines below dereference the result.
  ASSERT_TRUE(read);
  // Equal contents under two ids stay two entries: both ids are referred to.
  EXPECT_EQ(read->store.sorted_ids(), (std::vector<MediaId>{2, 5}));
  // One above the largest id, 5; the gap at 3 and 4 is not filled.
  EXPECT_EQ(read->store.next_id(), 6u);
  ASSERT_NE(read->store.get(5), nullptr);
  // "AQI=" is base64 for the two bytes 1 and 2.
  EXPECT_EQ(read->store.get(5)->data, (Bytes{1, 2}));
}

}  // namespace
}  // namespace dravo
