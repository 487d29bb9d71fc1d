#include "coremodel/media/media_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"

namespace dravo {
namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(MediaJson, TableInAscendingIdOrder) {
  auto store = MediaStore::from_entries({
      {5, "audio/wav", bytes("RIFF")},
      {2, "image/png", bytes("\x89PNG")},
      {0, "text/plain", {}},
  });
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
  const Bytes data = bytes("ab");
  write_inline_media_json("a\"b\\\n", data, out);
  EXPECT_EQ(out, R"({"contentType":"a\"b\\\n","data":"YWI="})");
}

// The "data" text is decoded where it is read, escapes resolved first; a
// bad text fails at the end of the string, a value of another kind with the
// type message where it stands, and an object that does not close after
// the data still fails with the syntax message.
TEST(MediaJson, DataReadFromTextDecodesInPlace) {
  auto read = [](std::string_view text) {
    auto m = json::read_json_text<Media>(text);
    if (!m) return "err " + m.error().text();
    return "ok " + m->content_type + " " + std::string(as_text(m->data));
  };
  struct Case {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {R"({"contentType":"t","data":"YWI="})", "ok t ab"},
      {R"({"data":"YWI=","contentType":"t"})", "ok t ab"},
      {R"({"contentType":"t","data":""})", "ok t "},
      {R"({"contentType":"t","data":"YWI"})", "err base64 length 3 is not a multiple of 4 at line 1 column 31"},
      {R"({"contentType":"t","data":"YW*="})", "err invalid base64 character at offset 2 at line 1 column 32"},
      {R"({"contentType":"t","data":7})", "err invalid type: integer `7`, expected a string at line 1 column 27"},
      {R"({"contentType":"t","data":)", "err EOF while parsing a value at line 1 column 26"},
      {R"({"contentType":"t","data":"YWI=)", "err EOF while parsing a string at line 1 column 31"},
      {R"({"contentType":"t","data":"YWI=" x})", "err expected `,` or `}` at line 1 column 34"},
      {R"(["t","YWI="])", "ok t ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace dravo
