// Pictures, audio and video clips and backgrounds of the part writer: the
// attributes the readers fold away, the sharing of image relationships and
// media parts, the default poster, and missing media.
#include <gtest/gtest.h>

#include <cmath>

#include "model/presentation/presentation.hpp"
#include "pptx/shapes/part_shapes_write_test_support.hpp"

namespace dravo::pptx {
namespace {

using namespace testing;

// ---------------------------------------------------------------- pictures and media

TEST(PartWriterPictures, OneImageRelationshipPerPartAndOnePartPerImage) {
  // Two pictures and the background of the first slide use the same image, so they must share one
  // relationship, seen as three uses of rId1. The second slide has its own relationship list but
  // the same package context, so it points at the same part.
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png");
  Shape a = base_shape(1, "A", ShapePicture{image, {}});
  Shape b = base_shape(2, "B", ShapePicture{image, {}});
  PictureFill fill;
  fill.media = image;
  PackageWriteContext ctx;
  auto s1 = write_slide(doc, ctx, {a, b}, {}, std::nullopt, Background{fill});
  auto s2 = write_slide(doc, ctx, {a});
  ASSERT_TRUE(s1 && s2);
  EXPECT_EQ(s1->part.relationships.size(), 1u);
  EXPECT_EQ(count_of(s1->xml, R"(r:embed="rId1")"), 3u);
  ASSERT_EQ(s2->part.relationships.size(), 1u);
  EXPECT_EQ(s2->part.relationships[0].target, "../media/image1.png");
  ASSERT_EQ(ctx.media_parts.size(), 1u);
  EXPECT_EQ(ctx.media_parts[0].data.data(), doc.media.get(image)->data.data()) << "the store's bytes, not a copy";
}

TEST(PartWriterPictures, BlipCropAndShadowAttributes) {
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png");
  struct Case {
    PictureProps props;
    const char* want;
  };
  auto props = [](auto f) {
    PictureProps p;
    f(p);
    return p;
  };
  // The odd inputs pin the edges: transparency -2 is clamped to 0 yet still written as amt 100000,
  // a threshold of 1.5 stops at 100000, a crop of 0.000001 rounds away but leaves an empty
  // srcRect, blur -5 becomes 0, and the directions -90, 450 and NaN come out as 16200000, 5400000
  // and 0.
  const Case cases[] = {
      {props([](PictureProps&) {}), R"(<a:blip r:embed="rId1"/><a:stretch>)"},
      {props([](PictureProps& p) { p.transparency = 0.25; }),
       R"(<a:blip r:embed="rId1"><a:alphaModFix amt="75000"/></a:blip>)"},
      {props([](PictureProps& p) { p.transparency = -2; }),
       R"(<a:blip r:embed="rId1"><a:alphaModFix amt="100000"/></a:blip>)"},
      {props([](PictureProps& p) { p.recolor = RecolorSepia{}; }),
       R"(<a:duotone><a:srgbClr val="000000"/><a:srgbClr val="D9C3A5"/></a:duotone>)"},
      {props([](PictureProps& p) { p.recolor = RecolorBlackWhite{1.5}; }), R"(<a:biLevel thresh="100000"/>)"},
      {props([](PictureProps& p) { p.contrast = 0.5; }), R"(<a:lum contrast="50000"/>)"},
      {props([](PictureProps& p) { p.crop.left = 0.1; }), R"(<a:srcRect l="10000"/>)"},
      {props([](PictureProps& p) { p.crop.left = 0.000001; }), R"(<a:srcRect/>)"},
      {props([](PictureProps& p) { p.shadow = Shadow{Color{Rgb{0, 0, 0}}, 1, -5, 10, -90}; }),
       R"(<a:outerShdw blurRad="0" dist="10" dir="16200000" algn="tl" rotWithShape="0">)"},
      {props([](PictureProps& p) { p.shadow = Shadow{Color{Rgb{0, 0, 0}}, 1, 0, 0, 450}; }), R"(dir="5400000")"},
      {props([](PictureProps& p) { p.shadow = Shadow{Color{Rgb{0, 0, 0}}, 1, 0, 0, std::nan("")}; }),
       R"(dist="0" dir="0")"},
  };
  for (const Case& c : cases) {
    // Each case is written separately with one picture, which is why its blip can be expected as
    // rId1.
    std::string xml = written_xml(doc, {base_shape(1, "P", ShapePicture{image, c.props})});
    EXPECT_NE(xml.find(c.want), std::string::npos) << c.want << "\n" << xml;
  }
  // With default props there is no srcRect at all, in contrast to the crop above that rounds to 0,
  // and the missing geometry becomes a plain rectangle.
  std::string plain = written_xml(doc, {base_shape(1, "P", ShapePicture{image, {}})});
  EXPECT_EQ(plain.find("srcRect"), std::string::npos);
  EXPECT_NE(plain.find(R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)"), std::string::npos);
}

// Leaves poster, trims, fades and bookmarks at their defaults, so a clip made here takes the
// default poster and the short form of p14:media.
MediaClip clip_of(MediaKind kind, MediaId media) {
  MediaClip c;
  c.kind = kind;
  c.media = media;
  return c;
}

TEST(PartWriterMedia, ClipsWithoutPostersShareTheDefaultPoster) {
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png");
  MediaId video = add_media(doc, "video/mp4", "mp4");
  MediaId audio = add_media(doc, "audio/x-wav", "wav");
  PackageWriteContext ctx;
  auto s1 = write_slide(doc, ctx,
                        {base_shape(1, "P", ShapePicture{image, {}}), base_shape(2, "V", clip_of(MediaKind::video, video)),
                         base_shape(3, "A", clip_of(MediaKind::audio, audio))});
  auto s2 = write_slide(doc, ctx, {base_shape(4, "V", clip_of(MediaKind::video, video))});
  ASSERT_TRUE(s1 && s2);
  // Four parts: the picture, the video, the poster made when the first clip needs it, and the
  // audio. The second slide adds none. Images and clips are counted separately, so the poster is
  // image2 while the audio is media2.
  ASSERT_EQ(ctx.media_parts.size(), 4u);
  EXPECT_EQ(ctx.media_parts[0].name, "media/image1.png");
  EXPECT_EQ(ctx.media_parts[1].name, "media/media1.mp4");
  EXPECT_EQ(ctx.media_parts[2].name, "media/image2.png");
  EXPECT_EQ(ctx.media_parts[2].content_type, "image/png");
  EXPECT_EQ(ctx.media_parts[3].name, "media/media2.wav");
  EXPECT_EQ(ctx.default_poster_name, "media/image2.png");
  // Relationships of a clip: media, then audio or video, then the poster;
  // never shared.
  const auto& rels = s1->part.relationships;
  // One for the picture plus three for each of the two clips: index 0 is the picture, 1 to 3 the
  // video, 4 to 6 the audio. The posters at 3 and 6 have the same target but separate entries.
  ASSERT_EQ(rels.size(), 7u);
  EXPECT_EQ(rels[1].type, "http://schemas.microsoft.com/office/2007/relationships/media");
  EXPECT_EQ(rels[2].type, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video");
  EXPECT_EQ(rels[3].target, "../media/image2.png");
  EXPECT_EQ(rels[5].type, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/audio");
  EXPECT_EQ(rels[6].target, "../media/image2.png");
  // A clip without a click action of its own gets this media action, whose relationship id stays
  // empty.
  EXPECT_NE(s1->xml.find(R"(<p:cNvPr id="3" name="V"><a:hlinkClick r:id="" action="ppaction://media"/></p:cNvPr>)"),
            std::string::npos);
  // Ids count from 1 and indexes from 0: rId3 is rels[2], the video entry, and rId2 below is
  // rels[1], the media entry.
  EXPECT_NE(s1->xml.find(R"(<a:videoFile r:link="rId3"/>)"), std::string::npos);
  EXPECT_NE(s1->xml.find(R"(<p14:media xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main")"
                         R"( r:embed="rId2"/>)"),
            std::string::npos);
  ASSERT_EQ(s1->media_shapes.size(), 2u);
  EXPECT_EQ(s1->media_shapes[0].shape, 2u);
  EXPECT_EQ(s1->media_shapes[1].clip.kind, MediaKind::audio);
}

// Sets only the end of the trim and of the fade, so st and in must be absent. The pieces are
// matched as one run of text, which also fixes their order and shows that the & in the bookmark
// name is escaped.
TEST(PartWriterMedia, TrimFadeAndBookmarks) {
  Presentation doc = doc_with_size();
  MediaId video = add_media(doc, "video/mp4", "mp4");
  MediaClip c = clip_of(MediaKind::video, video);
  c.trim_end_ms = 5000;
  c.fade_out_ms = 300;
  c.bookmarks = {Bookmark{"a&b", 10}};
  Shape s = base_shape(1, "V", c);
  s.click_action = Hyperlink{LinkEndShow{}, std::nullopt};
  std::string xml = written_xml(doc, {s});
  EXPECT_NE(xml.find(R"(<p14:trim end="5000"/><p14:fade out="300"/><p14:bmkLst><p14:bmk name="a&amp;b" time="10"/>)"
                     R"(</p14:bmkLst></p14:media>)"),
            std::string::npos)
      << xml;
  // The click action set on the shape takes the place of the default media action.
  EXPECT_EQ(xml.find("ppaction://media"), std::string::npos);
  EXPECT_EQ(xml.find("p:ph"), std::string::npos);
}

TEST(PartWriterBackgrounds, TiledAndStretchedPictures) {
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png");
  PictureFill tiled;
  tiled.media = image;
  tiled.tile = true;
  // The scale of 0.5 shows up as sx and sy 50000; the offsets stay at their default of 0.
  tiled.tile_scale = {0.5, 0.5};
  PictureFill stretched;
  stretched.media = image;
  PackageWriteContext ctx;
  auto a = write_slide(doc, ctx, {}, {}, std::nullopt, Background{tiled});
  auto b = write_slide(doc, ctx, {}, {}, std::nullopt, Background{stretched});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->xml.find(R"(<p:bg><p:bgPr><a:blipFill dpi="0" rotWithShape="1"><a:blip r:embed="rId1"/><a:srcRect/>)"
                        R"(<a:tile tx="0" ty="0" sx="50000" sy="50000" flip="none" algn="tl"/></a:blipFill>)"
                        R"(<a:effectLst/></p:bgPr></p:bg>)"),
            std::string::npos)
      << a->xml;
  EXPECT_NE(b->xml.find(R"(<a:srcRect/><a:stretch><a:fillRect/></a:stretch></a:blipFill>)"), std::string::npos);
}

// Ids 95 to 99 were never added to the document. Each case uses a different one, so the message
// shows which lookup failed: in the second case it is the poster, since the video itself exists,
// and in the last a picture inside a group.
TEST(PartWriterMedia, MissingMediaEndsTheWrite) {
  Presentation doc = doc_with_size();
  MediaId video = add_media(doc, "video/mp4", "mp4");
  MediaClip with_poster = clip_of(MediaKind::video, video);
  with_poster.poster = 99;
  PictureFill fill;
  fill.media = 98;
  struct Case {
    std::vector<Shape> shapes;
    std::optional<Background> background;
    const char* message;
  };
  const Case cases[] = {
      {{base_shape(1, "P", ShapePicture{97, {}})}, std::nullopt, "invalid presentation: a shape references missing media 97"},
      {{base_shape(1, "V", with_poster)}, std::nullopt, "invalid presentation: a shape references missing media 99"},
      {{base_shape(1, "V", clip_of(MediaKind::audio, 96))}, std::nullopt,
       "invalid presentation: a shape references missing media 96"},
      {{}, Background{fill}, "invalid presentation: a shape references missing media 98"},
      {{base_shape(1, "G", ShapeGroup{{rect(2, "R"), base_shape(3, "P", ShapePicture{95, {}})}})}, std::nullopt,
       "invalid presentation: a shape references missing media 95"},
  };
  for (const Case& c : cases) {
    // A fresh context per case keeps parts registered by one failed write out of the next.
    PackageWriteContext ctx;
    auto written = write_slide(doc, ctx, c.shapes, {}, std::nullopt, c.background);
    ASSERT_FALSE(written.has_value()) << c.message;
    EXPECT_EQ(fmt_pptx_error(written.error()), c.message);
  }
}

TEST(MediaPartName, ExtensionsAndTwoCounters) {
  Presentation doc = doc_with_size();
  struct Case {
    const char* type;
    bool as_media;
    const char* name;
  };
  // Matching is case-sensitive, so image/PNG falls back to bin just as an unknown type does. The
  // rows share one context and the flag picks the counter, giving image1 to image4 and media1 to
  // media3 in list order; a row inserted in the middle shifts the later names.
  const Case cases[] = {
      {"image/jpg", false, "media/image1.jpeg"}, {"image/x-emf", false, "media/image2.emf"},
      {"image/PNG", false, "media/image3.bin"},  {"video/quicktime", true, "media/media1.mov"},
      {"audio/mp3", true, "media/media2.mp3"},   {"image/svg+xml", false, "media/image4.svg"},
      {"video/unknown", true, "media/media3.bin"},
  };
  PackageWriteContext ctx;
  for (const Case& c : cases) {
    MediaId id = add_media(doc, c.type, c.type);
    auto name = media_part_name(ctx, doc, id, c.as_media);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, c.name);
    EXPECT_EQ(*media_part_name(ctx, doc, id, c.as_media), c.name) << "named once";
  }
  EXPECT_EQ(ctx.media_parts.size(), std::size(cases));
  // Only the extension is normalised to jpeg; the content type stays as the document gave it.
  EXPECT_EQ(ctx.media_parts[0].content_type, "image/jpg");
}

}  // namespace
}  // namespace dravo::pptx
