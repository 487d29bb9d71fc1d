/*
 * Exercises the picture, clip and background readers on small XML snippets with an in-memory
 * package. The fixtures build on each other: the base one supplies the package and context,
 * `PicFixture` adds an image under rId2, and `ClipFixture` adds a movie under rId5 and rId6. Most
 * tests build a fresh fixture per case, because loading a part empties it and warnings pile up in
 * the context. Results are checked together with the warning codes, the media store and the
 * visited parts.
 */
#include "pptx/shapes/picture_read.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pptx/media/placeholder_poster.hpp"
#include "pptx/shapes/shape_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::pic;
using testing::ShapeFixture;
using testing::sp_tree;
using testing::xfrm;

// The frame for shapes whose position is not under test. Passing an empty string instead makes a
// shape without an xfrm.
const std::string kFrame = xfrm(0, 0, 100, 100);

// The image bytes are plain text, which is enough because the reader moves them without decoding
// them.
struct PicFixture : ShapeFixture {
  PicFixture() {
    add_part("/ppt/media/image1.png", "image/png", "PNG-ONE");
    add_rel("rId2", "image", "../media/image1.png");
  }
  // Reads a tree with a single shape; an empty result means that the reader dropped it.
  std::optional<Shape> one(const std::string& shape_xml) {
    std::vector<Shape> shapes = read(sp_tree(shape_xml));
    EXPECT_LE(shapes.size(), 1u);
    return shapes.empty() ? std::nullopt : std::optional<Shape>(shapes[0]);
  }
  // For tests that look only at the picture's properties. The check is not fatal, so a dropped
  // picture reports a failure and the test goes on with default properties.
  PictureProps props(const std::string& blip_more, const std::string& fill_more = "",
                     const std::string& sp_pr_more = "") {
    auto s = one(pic(4, "rId2", kFrame, blip_more, fill_more, "", sp_pr_more));
    EXPECT_TRUE(s.has_value());
    return s ? std::get<ShapePicture>(s->kind).props : PictureProps{};
  }
};

TEST(Picture, OneImagePartIsStoredOnceAndItsBytesMoveIntoTheStore) {
  PicFixture f;
  f.add_part("/ppt/media/image2.png", "image/png", "PNG-ONE");  // same bytes, another part
  f.add_rel("rId3", "image", "../media/image2.png");
  // Three pictures share rId2 and the fourth uses another part with equal bytes. All four end with
  // media id 1: the first three through `media_by_part`, the last because the store gives equal
  // bytes the same id.
  std::vector<Shape> shapes = f.read(sp_tree(pic(4, "rId2", kFrame) + pic(5, "rId2", kFrame) +
                                             pic(6, "rId2", kFrame) + pic(7, "rId3", kFrame)));
  ASSERT_EQ(shapes.size(), 4u);
  for (const Shape& s : shapes) EXPECT_EQ(std::get<ShapePicture>(s.kind).media, 1u);
  EXPECT_EQ(f.presentation.media.size(), 1u);
  // Two part names lead to the one stored medium.
  EXPECT_EQ(f.ctx.media_by_part.size(), 2u);
  // Asked in capitals on purpose: the visited set ignores the case of part names.
  EXPECT_TRUE(f.visited.contains("/PPT/MEDIA/IMAGE1.PNG"));
  // Moved, not copied: the package part is empty, the store holds the bytes.
  EXPECT_TRUE(ooxml::package_get_part(f.pkg, "/ppt/media/image1.png")->data.empty());
  EXPECT_EQ(f.presentation.media.get(1)->data, testing::bytes_of("PNG-ONE"));
}

TEST(Picture, MissingImagesDropThePictureWithTheirCodes) {
  struct Case {
    std::string xml, code, param, value;
  };
  // The relationships rId7 (part not in the package) and rId8 (external) are added in the loop,
  // and rId9 exists nowhere. In the last case the image loads, and only the frame is lacking. A
  // "-" stands where the warning has no parameter.
  const Case cases[] = {
      {pic(4, "rId9", kFrame), "pptx.picture.danglingImage", "rid", "rId9"},
      {pic(4, "rId7", kFrame), "pptx.picture.imageMissing", "part", "/ppt/media/gone.png"},
      {pic(4, "rId8", kFrame), "pptx.picture.danglingImage", "rid", "rId8"},  // external
      {"<p:pic><p:nvPicPr><p:cNvPr id=\"4\" name=\"\"/></p:nvPicPr><p:blipFill><a:blip r:link=\"rId8\"/>"
       "</p:blipFill><p:spPr>" + kFrame + "</p:spPr></p:pic>",
       "pptx.picture.linked", "-", "-"},
      {"<p:pic><p:nvPicPr><p:cNvPr id=\"4\" name=\"\"/></p:nvPicPr><p:blipFill/><p:spPr>" + kFrame +
           "</p:spPr></p:pic>",
       "pptx.picture.noImage", "-", "-"},
      {pic(4, "rId2", ""), "pptx.shape.noPosition", "-", "-"},
  };
  for (const Case& c : cases) {
    PicFixture f;
    f.add_rel("rId7", "image", "../media/gone.png");
    f.add_rel("rId8", "image", "http://example.com/a.png", true);
    EXPECT_FALSE(f.one(c.xml).has_value()) << c.xml;
    // The whole list is compared, so a second warning for the same picture would fail the case.
    EXPECT_EQ(f.warning_codes(), std::vector<std::string>{c.code}) << c.xml;
    EXPECT_EQ(f.param(c.code, c.param), c.value) << c.xml;
  }
}

TEST(Picture, CropRecolourTransparencyAndBrightness) {
  {
    PicFixture f;
    // Covers a negative edge, an unreadable one (r) and an absent one (b); the last two both read
    // as 0.
    PictureProps p = f.props("", "<a:srcRect l=\"25000\" t=\"-1000\" r=\"x\"/>");
    EXPECT_EQ(p.crop, (Crop{0.25, -0.01, 0, 0}));
  }
  struct Case {
    std::string blip;
    Recolor recolor;
    double transparency;
  };
  // The amt values cover the range: 60000 gives 0.4, 150000 goes below zero and is clamped to 0,
  // and a missing amt means opaque.
  const Case cases[] = {
      {"<a:duotone><a:srgbClr val=\"000000\"/><a:srgbClr val=\"D9C3A5\"/></a:duotone>", RecolorSepia{}, 0},
      {"<a:duotone><a:srgbClr val=\"102030\"/><a:srgbClr val=\"FFFFFF\"/></a:duotone>",
       RecolorDuotone{{0x10, 0x20, 0x30}, {0xFF, 0xFF, 0xFF}}, 0},
      {"<a:grayscl/><a:alphaModFix amt=\"60000\"/>", RecolorGrayscale{}, 0.4},
      {"<a:biLevel thresh=\"50000\"/><a:alphaModFix amt=\"150000\"/>", RecolorBlackWhite{0.5}, 0},
      {"<a:alphaModFix/>", RecolorNone{}, 0},
  };
  for (const Case& c : cases) {
    PicFixture f;
    PictureProps p = f.props(c.blip);
    EXPECT_EQ(p.recolor, c.recolor) << c.blip;
    // Compared with a tolerance, since 1 - 0.6 is not exactly 0.4 in binary floating point.
    EXPECT_NEAR(p.transparency, c.transparency, 1e-12) << c.blip;
    EXPECT_TRUE(f.warning_codes().empty()) << c.blip;
  }
  PicFixture f;
  // blur is not among the blip children the reader handles, so it shows up as the parameter of a
  // warning while the brightness next to it is still read.
  PictureProps p = f.props("<a:lum bright=\"20000\" contrast=\"-40000\"/><a:blur/>");
  EXPECT_DOUBLE_EQ(p.brightness, 0.2);
  EXPECT_DOUBLE_EQ(p.contrast, -0.4);
  EXPECT_EQ(f.param("pptx.picture.effect", "effect"), "blur");
}

TEST(Picture, DuotoneWithoutTwoColoursAndTilesAndEffectsWarn) {
  PicFixture f;
  // One picture that triggers three separate warnings and still comes out with its shadow.
  PictureProps p = f.props(
      "<a:duotone><a:srgbClr val=\"000000\"/><a:srgbClr val=\"111111\"/><a:srgbClr val=\"222222\"/></a:duotone>",
      "<a:tile/>",
      "<a:effectLst><a:outerShdw blurRad=\"50800\" dist=\"38100\" dir=\"2700000\"><a:srgbClr val=\"FF0000\"><a:alpha "
      "val=\"40000\"/></a:srgbClr></a:outerShdw><a:glow/></a:effectLst>");
  EXPECT_EQ(p.recolor, Recolor{RecolorNone{}});
  // The order follows the reader: the tile is checked before the blip's children, and the shape
  // effects come last. A reordering there changes this list.
  EXPECT_EQ(f.warning_codes(),
            (std::vector<std::string>{"pptx.picture.tiled", "pptx.picture.duotone", "pptx.picture.effects"}));
  ASSERT_TRUE(p.shadow.has_value());
  EXPECT_EQ(p.shadow->blur, 50800);
  EXPECT_EQ(p.shadow->distance, 38100);
  // 2700000 / 60000 is 45 degrees.
  EXPECT_DOUBLE_EQ(p.shadow->direction_deg, 45);
  EXPECT_NEAR(p.shadow->alpha, 0.4, 1e-9);
}

TEST(Picture, OnlyOutlinesOtherThanRectAreKept) {
  PicFixture f;
  // A rect is the default outline, so it is not stored even when the file states it.
  EXPECT_FALSE(f.props("", "", testing::prst("rect")).geometry.has_value());
  auto ellipse = f.props("", "", testing::prst("ellipse")).geometry;
  ASSERT_TRUE(ellipse.has_value());
  EXPECT_EQ(ellipse->kind, PresetKind::ellipse);
}

TEST(Picture, PicturePlaceholderTakesTheLayoutFrame) {
  PicFixture f;
  ShapeTreeContext tctx = f.tree_context(BuiltinLayout::pictureWithCaption);
  // The picture has no xfrm, so the frame can come only from the layout's placeholder.
  std::vector<Shape> shapes = f.read(sp_tree(pic(4, "rId2", "", "", "", "<p:ph type=\"pic\" idx=\"1\"/>")), tctx);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].placeholder, PlaceholderKind::picture);
  EXPECT_EQ(shapes[0].placeholder_idx, 1u);
  const PlaceholderDef* def = nullptr;
  for (const PlaceholderDef& d : tctx.layout.placeholders)
    if (d.kind == PlaceholderKind::picture) def = &d;
  // Fatal, because `def` is dereferenced next.
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(shapes[0].transform, def->transform);
}

// A clip p:pic: its nvPr holds the file element and, optionally, the p14
// extension; its blip is the poster.
std::string clip(std::string_view file, std::string_view ext, std::string_view poster_rid = "rId2",
                 std::string_view frame = kFrame) {
  // The extension sits several levels below nvPr, which the reader's search for a media descendant
  // has to reach.
  return "<p:pic><p:nvPicPr><p:cNvPr id=\"4\" name=\"\"/><p:cNvPicPr/><p:nvPr>" + std::string(file) +
         "<p:extLst><p:ext uri=\"{DAA4B4D4-6D71-4841-9C94-3DE7FCFB9230}\">" + std::string(ext) +
         "</p:ext></p:extLst></p:nvPr></p:nvPicPr><p:blipFill><a:blip r:embed=\"" + std::string(poster_rid) +
         "\"/></p:blipFill><p:spPr>" + std::string(frame) + "</p:spPr></p:pic>";
}

// Both relationships point to one part, as the file element's link and the media element's embed.
// The default content type is not a media type, so the reader has to derive one.
struct ClipFixture : PicFixture {
  explicit ClipFixture(std::string_view type = "application/octet-stream") {
    add_part("/ppt/media/media1.mp4", type, "MOVIE");
    add_rel("rId5", "video", "../media/media1.mp4");
    add_rel("rId6", "media", "../media/media1.mp4", false, testing::kSlidePart,
            "http://schemas.microsoft.com/office/2007/relationships/");
  }
};

const std::string kVideo = "<a:videoFile r:link=\"rId5\"/>";

TEST(Clip, VideoContentTypeComesFromTheExtensionUnlessItIsAMediaType) {
  // The part is named media1.mp4 in both runs. A general binary type is replaced by the type of
  // the extension, while video/quicktime is kept even though the extension says otherwise.
  for (auto [stored, expected] : {std::pair{"application/octet-stream", "video/mp4"},
                                  std::pair{"video/quicktime", "video/quicktime"}}) {
    ClipFixture f(stored);
    auto s = f.one(clip(kVideo, "<p14:media r:embed=\"rId6\"/>"));
    ASSERT_TRUE(s.has_value());
    const MediaClip& c = std::get<MediaClip>(s->kind);
    EXPECT_EQ(c.kind, MediaKind::video);
    EXPECT_EQ(f.presentation.media.get(c.media)->content_type, expected);
    EXPECT_EQ(c.media, 1u);  // the clip is stored before its poster
    EXPECT_EQ(c.poster, 2u);
  }
}

TEST(Clip, LinkedOrMissingClipsBecomePicturesOfTheirPosters) {
  struct Case {
    std::string xml, code;
  };
  // The cases are an external target, a file element without a link, and an internal target whose
  // part is not there. With no media element in the extension, the reader has only the file
  // element's link to go by.
  const Case cases[] = {
      {clip("<a:audioFile r:link=\"rId8\"/>", ""), "pptx.media.linked"},
      {clip("<a:audioFile/>", ""), "pptx.media.linked"},
      {clip("<a:videoFile r:link=\"rId7\"/>", ""), "pptx.media.missing"},
  };
  for (const Case& c : cases) {
    PicFixture f;
    f.add_rel("rId8", "audio", "http://example.com/a.mp3", true);
    f.add_rel("rId7", "video", "../media/none.mp4");
    auto s = f.one(c.xml);
    ASSERT_TRUE(s.has_value()) << c.xml;
    // The poster under rId2 becomes the picture's image.
    EXPECT_TRUE(std::holds_alternative<ShapePicture>(s->kind)) << c.xml;
    EXPECT_EQ(f.warning_codes(), std::vector<std::string>{c.code}) << c.xml;
  }
}

TEST(Clip, TrimsFadesAndBookmarksOfTheP14Extension) {
  ClipFixture f;
  // Each value hits one rule: 1500.6 rounds to 1501, -20 and x give 0, and 1e20 is capped at the
  // largest 32-bit value. Of the four bookmarks, the one without a name and the second "a" are
  // dropped, so "a" keeps the time 10.
  std::string ext =
      "<p14:media r:embed=\"rId6\"><p14:trim st=\"1500.6\" end=\"-20\"/><p14:fade in=\"x\" out=\"250\"/>"
      "<p14:bmkLst><p14:bmk name=\"a\" time=\"10\"/><p14:bmk name=\"\" time=\"20\"/><p14:bmk name=\"a\" time=\"30\"/>"
      "<p14:bmk name=\"b\" time=\"1e20\"/></p14:bmkLst></p14:media>";
  auto s = f.one(clip(kVideo, ext));
  ASSERT_TRUE(s.has_value());
  const MediaClip& c = std::get<MediaClip>(s->kind);
  EXPECT_EQ(c.trim_start_ms, 1501u);
  EXPECT_EQ(c.trim_end_ms, 0u);
  EXPECT_EQ(c.fade_in_ms, 0u);
  EXPECT_EQ(c.fade_out_ms, 250u);
  EXPECT_EQ(c.bookmarks, (std::vector<Bookmark>{{"a", 10}, {"b", 4294967295u}}));

  ClipFixture g;
  // The same element under another prefix: its embed still finds the movie, so there is a clip,
  // but the trim of 100 is not taken over.
  auto other = g.one(clip(kVideo, "<x:media r:embed=\"rId6\"><x:trim st=\"100\"/></x:media>"));
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(std::get<MediaClip>(other->kind).trim_start_ms, 0u);
}

TEST(Clip, PlaceholderPosterIsRecognisedByItsBytes) {
  ClipFixture f;
  ByteView poster = placeholder_poster_png();
  // Another part name with the placeholder's exact bytes, which shows that the content decides and
  // not the name.
  f.add_part("/ppt/media/image9.png", "image/png", Bytes(poster.begin(), poster.end()));
  f.add_rel("rId9", "image", "../media/image9.png");
  auto s = f.one(clip(kVideo, "<p14:media r:embed=\"rId6\"/>", "rId9"));
  ASSERT_TRUE(s.has_value());
  EXPECT_FALSE(std::get<MediaClip>(s->kind).poster.has_value());
  // The part counts as dealt with although it was not put into the store.
  EXPECT_TRUE(f.visited.contains("/ppt/media/image9.png"));
  EXPECT_EQ(f.presentation.media.size(), 1u);  // the clip alone
  // The clip's bytes are the part's buffer, moved.
  EXPECT_TRUE(ooxml::package_get_part(f.pkg, "/ppt/media/media1.mp4")->data.empty());

  // The counterpart: a poster with other bytes is stored and linked to the clip.
  ClipFixture g;
  auto own = g.one(clip(kVideo, "<p14:media r:embed=\"rId6\"/>", "rId2"));
  ASSERT_TRUE(own.has_value());
  ASSERT_TRUE(std::get<MediaClip>(own->kind).poster.has_value());
  EXPECT_EQ(g.presentation.media.get(*std::get<MediaClip>(own->kind).poster)->data, testing::bytes_of("PNG-ONE"));
}

TEST(Clip, PosterIsRecognisedAfterItsBytesMovedIntoTheStore) {
  // The stand-in image is first a picture's image: its bytes move into the
  // store, and the clip's poster is compared with them there.
  ClipFixture f;
  ByteView poster = placeholder_poster_png();
  f.add_part("/ppt/media/image9.png", "image/png", Bytes(poster.begin(), poster.end()));
  f.add_rel("rId9", "image", "../media/image9.png");
  // The order matters: the picture comes first and empties the image's package part before the
  // clip's poster is examined.
  std::vector<Shape> shapes =
      f.read(sp_tree(pic(3, "rId9", kFrame) + clip(kVideo, "<p14:media r:embed=\"rId6\"/>", "rId9")));
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_FALSE(std::get<MediaClip>(shapes[1].kind).poster.has_value());
}

TEST(Clip, ClipWithoutFrameIsDropped) {
  ClipFixture f;
  // The empty last argument leaves out the xfrm. The clip itself loads, so the single warning
  // comes from the missing position, and the reader does not fall back to a picture.
  EXPECT_FALSE(f.one(clip(kVideo, "<p14:media r:embed=\"rId6\"/>", "rId2", "")).has_value());
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.shape.noPosition"});
}

// Calls the background reader directly, with the slide part as the source, because the fixture's
// relationships belong to that part.
std::optional<Background> background(PicFixture& f, const std::string& fill) {
  ooxml::XmlElement bg = testing::parse_xml("<p:bg><p:bgPr>" + fill + "</p:bgPr></p:bg>");
  return read_background(f.ctx, bg, testing::kSlidePart);
}

TEST(Background, PictureBackgroundsWithTilesOffsetsAndTransparency) {
  struct Case {
    std::string fill;
    bool tile;
    std::array<double, 2> scale;
    double transparency;
    std::array<double, 4> offsets;
  };
  // In the first case both scales hit their limits: 0 is raised to 0.01, and 20000000, which is
  // 200, is lowered to 100. The second has no tile, so the scale stays at 1 and the fillRect edges
  // become ratios: 10000 is 0.1 and -5000 is -0.05.
  const Case cases[] = {
      {"<a:blipFill><a:blip r:embed=\"rId2\"/><a:tile tx=\"5\" ty=\"6\" sx=\"0\" sy=\"20000000\"/></a:blipFill>",
       true, {0.01, 100}, 0, {0, 0, 0, 0}},
      {"<a:blipFill><a:blip r:embed=\"rId2\"><a:alphaModFix amt=\"25000\"/></a:blip><a:stretch><a:fillRect "
       "l=\"10000\" b=\"-5000\"/></a:stretch></a:blipFill>",
       false, {1, 1}, 0.75, {0.1, 0, 0, -0.05}},
  };
  for (const Case& c : cases) {
    PicFixture f;
    auto bg = background(f, c.fill);
    ASSERT_TRUE(bg.has_value()) << c.fill;
    const PictureFill& p = std::get<PictureFill>(*bg);
    EXPECT_EQ(p.media, 1u);
    EXPECT_EQ(p.tile, c.tile) << c.fill;
    EXPECT_EQ(p.tile_scale, c.scale) << c.fill;
    EXPECT_DOUBLE_EQ(p.transparency, c.transparency) << c.fill;
    // Exact comparison works here because each offset is a single division, which rounds to the
    // same double as the literal.
    EXPECT_EQ(p.offsets, c.offsets) << c.fill;
  }
}

TEST(Background, MissingImagesLeaveNoBackground) {
  struct Case {
    std::string fill, code;
  };
  // A blip without an embed and a blipFill without a blip share one code; an id without a
  // relationship and a relationship without a part have separate ones.
  const Case cases[] = {
      {"<a:blipFill><a:blip/></a:blipFill>", "pptx.background.noImage"},
      {"<a:blipFill/>", "pptx.background.noImage"},
      {"<a:blipFill><a:blip r:embed=\"rId4\"/></a:blipFill>", "pptx.background.danglingImage"},
      {"<a:blipFill><a:blip r:embed=\"rId7\"/></a:blipFill>", "pptx.background.imageMissing"},
  };
  for (const Case& c : cases) {
    PicFixture f;
    f.add_rel("rId7", "image", "../media/gone.png");
    EXPECT_FALSE(background(f, c.fill).has_value()) << c.fill;
    EXPECT_EQ(f.warning_codes(), std::vector<std::string>{c.code}) << c.fill;
  }
  // A fill without an image takes the other path, and the fixture's media are not needed for it.
  PicFixture f;
  auto solid = background(f, "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>");
  EXPECT_TRUE(solid.has_value());
}

TEST(PlaceholderPoster, IsA320By180RgbPng) {
  ByteView png = placeholder_poster_png();
  // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. The assertion is fatal because
  // the checks below index into that header.
  ASSERT_GT(png.size(), 33u);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // PNG stores its integers with the most significant byte first. The bytes are widened before
  // shifting, since a byte promoted to int could overflow when shifted by 24.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           png[at + 3];
  };
  // Width and height are the first two IHDR fields and start at byte 16, after the signature, the
  // chunk length and the chunk type.
  EXPECT_EQ(be32(16), 320u);
  EXPECT_EQ(be32(20), 180u);
  EXPECT_EQ(png[24], 8);  // bit depth
  EXPECT_EQ(png[25], 2);  // RGB
}

}  // namespace
}  // namespace dravo::pptx
