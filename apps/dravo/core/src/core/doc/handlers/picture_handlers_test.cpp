// The picture commands through the document core's requests: placement at
// the natural size, filling placeholders, the media store's sharing, and
// the frames that follow crops and replaced images.
#include <gtest/gtest.h>

#include "core/doc/content_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace content_test;

std::string insert(std::string_view bytes, std::string_view extra = "", std::string_view type = "image/png") {
  return R"({"type":"insertPicture","slide":1,"contentType":")" + std::string(type) + R"(","bytesBase64":")" +
         std::string(bytes) + "\"" + std::string(extra) + R"(,"newId":-1})";
}

TEST(PictureCommands, InsertedPicturesTakeTheirNaturalSizeShrunkToTheSlideAndCentred) {
  struct Case {
    std::string bytes;
    Transform want;
  };
  const Case cases[] = {
      {png_base64(4000, 3000), {1524000, 0, 9144000, 6858000}},
      {png_base64(100, 50), {(12192000 - 952500) / 2, (6858000 - 476250) / 2, 952500, 476250}},
      // No header this system reads: half the slide each way.
      {base64_encode(std::string_view("not an image at all, long enough")), {3048000, 1714500, 6096000, 3429000}},
      // A PNG cut short of its size fields.
      {png_base64(10, 10).substr(0, 20), {3048000, 1714500, 6096000, 3429000}},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    const std::string reply = run(core, insert(c.bytes));
    ASSERT_TRUE(ok(reply)) << reply;
    const Shape& s = shape_of(core, 4);
    EXPECT_EQ(s.transform, c.want) << c.bytes;
    EXPECT_EQ(s.name, "Picture 4");
    EXPECT_TRUE(s.lock_aspect);
    EXPECT_EQ(core.document.presentation.slides[0].shapes.back().id, 4u);
    EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");
  }
}

TEST(PictureCommands, SameBytesShareOneEntryAndAPlainInverseButAnotherTypeStoresAgain) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  const std::string bytes = png_base64(20, 10);
  ASSERT_TRUE(ok(run(core, insert(bytes))));
  const std::string once = presentation_json(core);
  ASSERT_TRUE(ok(run(core, insert(bytes))));
  EXPECT_EQ(core.document.presentation.media.size(), 1u);
  EXPECT_EQ(inverse_shape(core), "restoreSlideContent");
  ASSERT_TRUE(ok(run(core, insert(bytes, "", "image/x-png"))));
  EXPECT_EQ(core.document.presentation.media.size(), 2u);
  EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");

  for (int i = 0; i < 2; ++i) request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), once);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before);
  EXPECT_EQ(core.document.presentation.media.size(), 0u);
}

constexpr std::string_view kPlaceholders =
    R"({"slides":[{"id":1,"layout":"titleContent","shapes":[)"
    R"({"id":2,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title"},)"
    R"({"id":3,"name":"B","transform":{"x":100,"y":200,"w":4000,"h":3000},"kind":{"kind":"auto","value":{"geometry":"rect"}},)"
    R"("placeholder":"body","placeholderIdx":1},)"
    R"({"id":4,"name":"X","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect",)"
    R"("text":{"paragraphs":[{"runs":[{"text":"hi"}]}]}}},"placeholder":"body","placeholderIdx":2},)"
    R"({"id":5,"name":"G","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"group","value":{"children":[)"
    R"({"id":6,"name":"In","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"body"}]}}}],)"
    R"("animations":[{"id":7,"shape":3,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0}]},)"
    R"({"id":8,"layout":"blank"}]})";

TEST(PictureCommands, AWideImageFillsAnEmptyPlaceholderByCroppingItsSides) {
  DocumentCore core;
  load(core, kPlaceholders);
  const std::string reply = run(core, insert(png_base64(1600, 900), R"(,"placeholder":3)"));
  ASSERT_TRUE(ok(reply)) << reply;
  const Slide& slide = core.document.presentation.slides[0];
  ASSERT_EQ(slide.shapes.size(), 4u);
  const Shape& s = slide.shapes[1];
  EXPECT_EQ(s.id, 9u);
  EXPECT_EQ(s.name, "Picture Placeholder 9");
  EXPECT_EQ(s.transform, (Transform{100, 200, 4000, 3000}));
  EXPECT_EQ(s.placeholder, PlaceholderKind::picture);
  EXPECT_EQ(s.placeholder_idx, 1u);
  const Crop& crop = std::get<ShapePicture>(s.kind).props.crop;
  EXPECT_DOUBLE_EQ(crop.left, 0.125);
  EXPECT_DOUBLE_EQ(crop.right, 0.125);
  EXPECT_EQ(crop.top, 0);
  EXPECT_TRUE(slide.animations.empty());  // it animated the placeholder
}

TEST(PictureCommands, RefusedInsertsChangeNothing) {
  DocumentCore core;
  load(core, kPlaceholders);
  const std::string before = presentation_json(core);
  const std::string png = png_base64(4, 3);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"insertPicture","slide":99,"contentType":"image/png","bytesBase64":"","newId":-1})",
       "err unknown_slide: unknown slide 99"},
      {insert(png, R"(,"placeholder":2)"),
       "err invalid_command: invalid command: shape 2 is not an empty picture or content placeholder"},
      {insert(png, R"(,"placeholder":4)"),
       "err invalid_command: invalid command: shape 4 is not an empty picture or content placeholder"},
      {insert(png, R"(,"placeholder":6)"), "err invalid_command: invalid command: shape 6 is not on slide 1"},
      {insert(png, "", ""), "err invalid_command: invalid command: missing content type"},
      {insert(png, R"(,"transform":{"x":0,"y":0,"w":-1,"h":1})"),
       "err invalid_command: invalid command: shape size must not be negative"},
      {insert(png, R"(,"placeholder":3,"transform":{"x":0,"y":0,"w":-1,"h":1})"),
       "err invalid_command: invalid command: shape size must not be negative"},
      {insert("a!=="), "err bad_request: bad request: invalid base64: "},
      {R"({"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":")" + png + R"(","newId":3})",
       "err invalid_command: invalid command: id 3 is already in use"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_TRUE(error_of(run(core, c)).starts_with(want)) << c << "\n" << error_of(run(core, c));
    EXPECT_EQ(presentation_json(core), before) << c;
    EXPECT_EQ(core.document.presentation.media.size(), 0u) << c;
  }
}

constexpr std::string_view kPicture =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"P","transform":{"x":1000,"y":1000,"w":200,"h":100},"kind":{"kind":"picture","value":{"media":1}}},)"
    R"({"id":3,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}}}]}],)"
    R"("media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

TEST(PictureCommands, ReplacingFitsTheNewImageInsideTheOldFrame) {
  DocumentCore core;
  load(core, kPicture);
  const std::string reply = run(
      core, R"({"type":"replacePicture","shape":2,"contentType":"image/png","bytesBase64":")" + png_base64(50, 50) + "\"}");
  ASSERT_TRUE(ok(reply)) << reply;
  const Shape& s = shape_of(core, 2);
  EXPECT_EQ(s.transform, (Transform{1050, 1000, 100, 100}));
  EXPECT_EQ(std::get<ShapePicture>(s.kind).media, 2u);
  EXPECT_NE(core.document.presentation.media.get(1), nullptr);  // the old image stays
  EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");

  // An image without a size this system reads keeps the frame.
  ASSERT_TRUE(ok(run(core, R"({"type":"replacePicture","shape":2,"contentType":"image/x","bytesBase64":"AAAA"})")));
  EXPECT_EQ(shape_of(core, 2).transform, (Transform{1050, 1000, 100, 100}));
  EXPECT_EQ(error_of(run(core, R"({"type":"replacePicture","shape":3,"contentType":"image/png","bytesBase64":""})")),
            "err invalid_command: invalid command: shape 3 is not a picture");
}

TEST(PictureCommands, CropThenResetGivesTheOldFrameBack) {
  DocumentCore core;
  load(core, kPicture);
  ASSERT_TRUE(ok(run(core, R"({"type":"cropPicture","shape":2,"crop":{"left":0.25,"top":0.1,"right":0.25,"bottom":0.3}})")));
  EXPECT_EQ(shape_of(core, 2).transform, (Transform{1050, 1010, 100, 60}));
  EXPECT_EQ(error_of(run(core, R"({"type":"cropPicture","shape":2,"crop":{"left":0.5,"right":0.5}})")),
            "err invalid_command: invalid command: the crop leaves nothing visible");
  ASSERT_TRUE(ok(run(core, R"({"type":"setPictureProps","shapes":[2],"patch":{"brightness":3,"transparency":-0.5}})")));
  const PictureProps& props = std::get<ShapePicture>(shape_of(core, 2).kind).props;
  EXPECT_EQ(props.brightness, 1);
  EXPECT_EQ(props.transparency, 0);
  ASSERT_TRUE(ok(run(core, R"({"type":"resetPicture","shapes":[2],"size":false})")));
  const Shape& s = shape_of(core, 2);
  EXPECT_EQ(s.transform, (Transform{1000, 1000, 200, 100}));
  EXPECT_EQ(std::get<ShapePicture>(s.kind).props, PictureProps{});
}

TEST(PictureCommands, AResetOfACropShowingNothingKeepsTheFrame) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
             R"({"id":2,"name":"P","transform":{"x":5,"y":6,"w":7,"h":8},"kind":{"kind":"picture","value":{"media":1,)"
             R"("props":{"crop":{"left":0.6,"right":0.6},"contrast":0.5}}}}]}],)"
             R"("media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})");
  ASSERT_TRUE(ok(run(core, R"({"type":"resetPicture","shapes":[2],"size":false})")));
  const Shape& s = shape_of(core, 2);
  EXPECT_EQ(s.transform, (Transform{5, 6, 7, 8}));
  EXPECT_EQ(std::get<ShapePicture>(s.kind).props, PictureProps{});
}

TEST(PictureCommands, MultiShapeCommandsCheckEveryShapeFirst) {
  DocumentCore core;
  load(core, kPicture);
  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setPictureProps","shapes":[2,3],"patch":{"brightness":0.5}})",
       "err invalid_command: invalid command: shape 3 is not a picture"},
      {R"({"type":"resetPicture","shapes":[2,9],"size":true})", "err unknown_shape: unknown shape 9"},
      {R"({"type":"resetPictureSize","shapes":[2,3]})", "err invalid_command: invalid command: shape 3 is not a picture"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(run(core, c)), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(PictureCommands, NaturalSizeComesFromTheStoredImage) {
  DocumentCore core;
  ASSERT_TRUE(ok(run(core, insert(png_base64(100, 50), R"(,"transform":{"x":7,"y":8,"w":1,"h":1})"))));
  ASSERT_TRUE(ok(run(core, R"({"type":"resetPictureSize","shapes":[4]})")));
  EXPECT_EQ(shape_of(core, 4).transform, (Transform{7, 8, 952500, 476250}));
  ASSERT_TRUE(ok(run(core, R"({"type":"cropPicture","shape":4,"crop":{"left":0.5},"transform":{"x":1,"y":2,"w":3,"h":4}})")));
  ASSERT_TRUE(ok(run(core, R"({"type":"resetPicture","shapes":[4],"size":true})")));
  EXPECT_EQ(shape_of(core, 4).transform, (Transform{-2, 2, 952500, 476250}));
}

}  // namespace
}  // namespace dravo::core
