#include "model/clip/media_clip.hpp"

#include <gtest/gtest.h>

#include "model/animation/both_modes.hpp"

namespace dravo {
namespace {

using timing_testing::check_both_modes;

TEST(MediaClipJson, Records) {
  const std::string video4 = R"(ok {"kind":"video","media":4,"start":"onClick"})";
  check_both_modes<MediaClip>({
      {R"({"kind":"video","media":4})", video4},
      {R"({"media":4,"kind":"video","caption":{"a":[1]},"poster":null})", video4},
      {R"({"kind":"video","media":4,"volume":100000,"loop":false,"trimStartMs":0,"bookmarks":[]})", video4},
      {R"({"kind":"audio","media":0,"volume":0})", R"(ok {"kind":"audio","media":0,"start":"onClick","volume":0})"},
      {R"({"kind":"audio","media":1,"volume":250000})",
       R"(ok {"kind":"audio","media":1,"start":"onClick","volume":250000})"},
      // Every member, given out of order, comes back in declaration order.
      {R"({"bookmarks":[{"name":"b","timeMs":2},{"timeMs":1,"name":"b"}],"fadeOutMs":8,"fadeInMs":7,)"
       R"("trimEndMs":6,"trimStartMs":5,"rewind":true,"playAcrossSlides":true,"muted":true,"volume":1,)"
       R"("hideWhenNotPlaying":true,"loop":true,"start":"inClickSequence","poster":9,"media":3,"kind":"video"})",
       R"(ok {"kind":"video","media":3,"poster":9,"start":"inClickSequence","loop":true,"hideWhenNotPlaying":true,)"
       R"("volume":1,"muted":true,"playAcrossSlides":true,"rewind":true,"trimStartMs":5,"trimEndMs":6,)"
       R"("fadeInMs":7,"fadeOutMs":8,"bookmarks":[{"name":"b","timeMs":2},{"name":"b","timeMs":1}]})"},
      // Array form.
      {R"(["audio",2])", R"(ok {"kind":"audio","media":2,"start":"onClick"})"},
      {R"(["audio",2,null,"automatically",true])",
       R"(ok {"kind":"audio","media":2,"start":"automatically","loop":true})"},
      {R"(["audio"])", "err invalid length 1, expected struct MediaClip with 15 elements"},
      {R"(["audio",2,null,"onClick",false,false,100000,false,false,false,0,0,0,0,[],1])",
       "err invalid length 16, expected 15 elements in sequence", "err trailing characters"},
      // Failures.
      {R"({"media":4})", "err missing field `kind`"},
      {R"({"kind":"video"})", "err missing field `media`"},
      {R"({})", "err missing field `kind`"},
      {R"({"kind":"video","media":4,"media":4})", "err duplicate field `media`"},
      {R"({"kind":"video","media":4,"bookmarks":null})", "err invalid type: null, expected a sequence"},
      {R"({"kind":"video","media":4,"volume":null})", "err invalid type: null, expected u32"},
      {R"({"kind":"video","media":4,"loop":null})", "err invalid type: null, expected a boolean"},
      {R"({"kind":"Video","media":4})", "err unknown variant `Video`, expected `video` or `audio`"},
      {R"({"kind":"video","media":4,"start":"onclick"})",
       "err unknown variant `onclick`, expected one of `onClick`, `automatically`, `inClickSequence`"},
      {R"({"kind":0,"media":4})", "err invalid type: integer `0`, expected string or map", "err expected value"},
      {R"({"kind":"video","media":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"video","media":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"kind":"video","media":1,"fadeInMs":0.5})", "err invalid type: floating point `0.5`, expected u32"},
      {R"("video")", R"(err invalid type: string "video", expected struct MediaClip)"},
  });
}

TEST(MediaClipJson, Bookmarks) {
  check_both_modes<Bookmark>({
      {R"({"name":"intro","timeMs":500})", R"(ok {"name":"intro","timeMs":500})"},
      {R"({"timeMs":0,"name":"","note":true})", R"(ok {"name":"","timeMs":0})"},
      {R"(["x",1])", R"(ok {"name":"x","timeMs":1})"},
      {R"({"name":"intro"})", "err missing field `timeMs`"},
      {R"({"timeMs":500})", "err missing field `name`"},
      {R"({})", "err missing field `name`"},
      {R"({"name":"a","name":"b","timeMs":1})", "err duplicate field `name`"},
      {R"(["x"])", "err invalid length 1, expected struct Bookmark with 2 elements"},
      {R"(7)", "err invalid type: integer `7`, expected struct Bookmark"},
  });
}

TEST(MediaClipJson, MediaEntriesAndInlineMedia) {
  check_both_modes<MediaEntry>({
      {R"({"id":3,"contentType":"image/png","data":"iVBORw=="})",
       R"(ok {"id":3,"contentType":"image/png","data":"iVBORw=="})"},
      {R"({"data":"","id":0,"contentType":"audio/wav","x":1})", R"(ok {"id":0,"contentType":"audio/wav","data":""})"},
      {R"([3,"image/png",""])", R"(ok {"id":3,"contentType":"image/png","data":""})"},
      {R"([3,"image/png"])", "err invalid length 2, expected struct MediaEntry with 3 elements"},
      {R"({"contentType":"a","data":""})", "err missing field `id`"},
      {R"({"id":1,"data":""})", "err missing field `contentType`"},
      {R"({"id":1,"contentType":"a"})", "err missing field `data`"},
      {R"({})", "err missing field `id`"},
      {R"({"id":1,"id":1,"contentType":"a","data":""})", "err duplicate field `id`"},
      {R"({"id":1,"contentType":"a","data":"abc"})", "err base64 length 3 is not a multiple of 4"},
      {R"({"id":1,"contentType":"a","data":"ab!="})", "err invalid base64 character at offset 2"},
      {R"({"id":1,"contentType":"a","data":"a==="})", "err invalid base64 padding"},
      {R"({"id":1,"contentType":"a","data":7})", "err invalid type: integer `7`, expected a string"},
      {R"("x")", R"(err invalid type: string "x", expected struct MediaEntry)"},
  });
  check_both_modes<Media>({
      {R"({"contentType":"image/png","data":"iVBORw=="})", R"(ok {"contentType":"image/png","data":"iVBORw=="})"},
      {R"(["image/gif",""])", R"(ok {"contentType":"image/gif","data":""})"},
      {R"(["image/gif"])", "err invalid length 1, expected struct Media with 2 elements"},
      {R"({"data":""})", "err missing field `contentType`"},
      {R"({"contentType":"a"})", "err missing field `data`"},
      {R"(null)", "err invalid type: null, expected struct Media"},
  });
}

TEST(MediaTableJson, WrittenInIdOrderAndByteIdentical) {
  // Given in the order 5, 2: the table is written as 2, 5.
  const std::string given =
      R"([{"id":5,"contentType":"audio/wav","data":"UklGRg=="},{"id":2,"contentType":"image/png","data":"iVBORw=="}])";
  auto entries = json::read_json_text<std::vector<MediaEntry>>(given);
  ASSERT_TRUE(entries) << entries.error().text();
  std::string out;
  write_media_json(MediaStore::from_entries(*entries), out);
  const std::string canonical =
      R"([{"id":2,"contentType":"image/png","data":"iVBORw=="},{"id":5,"contentType":"audio/wav","data":"UklGRg=="}])";
  EXPECT_EQ(out, canonical);

  // A table in written form loads and writes back byte for byte, by either
  // way of reading.
  auto again = json::read_json_text<std::vector<MediaEntry>>(canonical);
  ASSERT_TRUE(again);
  std::string out2;
  write_media_json(MediaStore::from_entries(*again), out2);
  EXPECT_EQ(out2, canonical);
  auto tree = json::parse_json(canonical);
  ASSERT_TRUE(tree);
  auto from_tree = json::read_json_tree<std::vector<MediaEntry>>(*tree);
  ASSERT_TRUE(from_tree);
  std::string out3;
  write_media_json(MediaStore::from_entries(*from_tree), out3);
  EXPECT_EQ(out3, canonical);
  // The entries themselves write the same form.
  EXPECT_EQ(json::to_json(*from_tree), canonical);
}

TEST(MediaTableJson, ByteIdenticalWithBinaryContent) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  auto store = MediaStore::from_entries({{7, "application/octet-stream", all}, {1, "a/\"b\"", Bytes(1, 0)}});
  std::string written;
  write_media_json(store, written);
  auto read = json::read_json_text<std::vector<MediaEntry>>(written);
  ASSERT_TRUE(read) << read.error().text();
  std::string rewritten;
  write_media_json(MediaStore::from_entries(*read), rewritten);
  EXPECT_EQ(rewritten, written);
  EXPECT_EQ(MediaStore::from_entries(*read), store);
}

TEST(MediaTableJson, AsAModelValue) {
  check_both_modes<MediaStore>({
      {R"([{"id":5,"contentType":"audio/wav","data":"UklGRg=="},{"id":2,"contentType":"image/png","data":""}])",
       R"(ok [{"id":2,"contentType":"image/png","data":""},{"id":5,"contentType":"audio/wav","data":"UklGRg=="}])"},
      {R"([])", "ok []"},
      {R"([{"id":1,"contentType":"a","data":"a==="}])", "err invalid base64 padding"},
      {R"({})", "err invalid type: map, expected a sequence"},
  });
}

TEST(MediaClipJson, WriterAndReaders) {
  MediaClip clip;
  clip.kind = MediaKind::audio;
  clip.media = 2;
  clip.bookmarks = {{"a", 10}};
  std::string out;
  write_media_clip_json(clip, out);
  EXPECT_EQ(out, R"({"kind":"audio","media":2,"start":"onClick","bookmarks":[{"name":"a","timeMs":10}]})");
  auto tree = json::parse_json(out);
  ASSERT_TRUE(tree);
  EXPECT_EQ(read_media_clip_json(*tree), clip);

  std::string b;
  write_bookmark_json({"x", 3}, b);
  EXPECT_EQ(b, R"({"name":"x","timeMs":3})");

  auto entry_tree = json::parse_json(R"({"id":3,"contentType":"image/png","data":"AAE="})");
  ASSERT_TRUE(entry_tree);
  auto entry = read_media_entry_json(*entry_tree);
  ASSERT_TRUE(entry);
  EXPECT_EQ(*entry, (MediaEntry{3, "image/png", Bytes{0, 1}}));
  auto media_tree = json::parse_json(R"(["image/png","AAE="])");
  ASSERT_TRUE(media_tree);
  EXPECT_EQ(read_media_json(*media_tree), (Media{"image/png", Bytes{0, 1}}));
}

}  // namespace
}  // namespace dravo
