/*
 * Checks the JSON text written for a whole media store and for a single inline item, with the
 * bytes in base64.
 */
#include "media/media_json.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(MediaJson, TableInAscendingIdOrder) {
  auto store = MediaStore::from_entries({
      {5, "audio/wav", bytes("RIFF")},
      {2, "image/png", bytes("\x89PNG")},
      {0, "text/plain", {}},
  });
  // The leading x must survive, which shows that the writer appends.
  std::string out = "x";
  write_media_json(store, out);
  EXPECT_EQ(out,
            R"(x[{"id":0,"contentType":"text/plain","data":""},{"id":2,"contentType":"image/png","data":"iVBORw=="},)"
            R"({"id":5,"contentType":"audio/wav","data":"UklGRg=="}])");

  std::string empty;
  write_media_json(MediaStore{}, empty);
  EXPECT_EQ(empty, "[]");
}

TEST(MediaJson, ContentTypeIsEscaped) {
  std::string out;
  // Two bytes encode to three characters and one padding sign, YWI=.
  const Bytes data = bytes("ab");
  write_inline_media_json("a\"b\\\n", data, out);
  EXPECT_EQ(out, R"({"contentType":"a\"b\\\n","data":"YWI="})");
}

}  // namespace
}  // namespace dravo
