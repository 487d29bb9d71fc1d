// The audio and video, link and chart commands through the document core's
// requests.
#include <gtest/gtest.h>

#include "model/chart/chart_shape.hpp"
#include "core/doc/content_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace content_test;

std::string insert_media(std::string_view type, std::string_view extra = "") {
  return R"({"type":"insertMedia","slide":1,"contentType":")" + std::string(type) +
         R"(","bytesBase64":"AAEC")" + std::string(extra) + R"(,"newId":-1})";
}

TEST(MediaCommands, ClipsWithoutAFrameAreCentredAtTheirKindsSize) {
  struct Case {
    std::int64_t slide_w, slide_h;
    std::string type;
    Transform want;
    std::string name;
  };
  const Case cases[] = {
      {12192000, 6858000, "video/mp4", {3048000, 1714500, 6096000, 3429000}, "Video 4"},
      {9144000, 6858000, "video/mp4", {2286000, (6858000 - 2571750) / 2, 4572000, 2571750}, "Video 4"},
      {12192000, 6858000, "audio/x-wav", {(12192000 - 457200) / 2, (6858000 - 457200) / 2, 457200, 457200}, "Audio 4"},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    if (c.slide_w != 12192000) {
      ASSERT_TRUE(ok(run(core, R"({"type":"setSlideSize","size":{"width":9144000,"height":6858000}})")));
    }
    const std::string reply = run(core, insert_media(c.type));
    ASSERT_TRUE(ok(reply)) << reply;
    const Shape& s = shape_of(core, 4);
    EXPECT_EQ(s.transform, c.want) << c.type;
    EXPECT_EQ(s.name, c.name);
    const MediaClip& clip = std::get<MediaClip>(s.kind);
    EXPECT_EQ(clip.kind, c.type.starts_with("audio/") ? MediaKind::audio : MediaKind::video);
    EXPECT_EQ(clip.volume, 100000u);
    EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");
  }
}

TEST(MediaCommands, OnlyExactAudioAndVideoTypesAreClips) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  for (const char* type : {"Video/mp4", "application/ogg", ""}) {
    EXPECT_EQ(error_of(run(core, insert_media(type))),
              "err invalid_command: invalid command: " + std::string(type) + " is no audio or video type");
    EXPECT_EQ(presentation_json(core), before);
  }
  // The same clip twice is stored once; the second inverse removes nothing.
  ASSERT_TRUE(ok(run(core, insert_media("video/mp4"))));
  ASSERT_TRUE(ok(run(core, insert_media("video/mp4"))));
  EXPECT_EQ(core.document.presentation.media.size(), 1u);
  EXPECT_EQ(inverse_shape(core), "restoreSlideContent");
}

constexpr std::string_view kClips =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"V","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"media","value":{"kind":"video","media":1,)"
    R"("bookmarks":[{"name":"b","timeMs":10}]}}},)"
    R"({"id":3,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect",)"
    R"("text":{"paragraphs":[{"runs":[{"text":"héllo"}]}]}}}}],)"
    R"("animations":[{"id":4,"shape":3,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0,)"
    R"("startOn":{"kind":"bookmark","value":{"shape":2,"name":"b"}}}]}],)"
    R"("media":[{"id":1,"contentType":"video/mp4","data":"AAAA"}]})";

TEST(MediaCommands, PatchesClampTheVolumeSortBookmarksAndRefuseRepeatedNames) {
  DocumentCore core;
  load(core, kClips);
  const std::string reply = run(core, R"({"type":"setMediaProps","shapes":[2],"patch":{"volume":250000,)"
                                      R"("bookmarks":[{"name":"c","timeMs":5000},{"name":"a","timeMs":1000},{"name":"d","timeMs":3000}]}})");
  ASSERT_TRUE(ok(reply)) << reply;
  const MediaClip& clip = std::get<MediaClip>(shape_of(core, 2).kind);
  EXPECT_EQ(clip.volume, 100000u);
  ASSERT_EQ(clip.bookmarks.size(), 3u);
  EXPECT_EQ(clip.bookmarks[0].time_ms, 1000u);
  EXPECT_EQ(clip.bookmarks[1].time_ms, 3000u);
  EXPECT_EQ(clip.bookmarks[2].time_ms, 5000u);
  // Bookmark "b" is gone: the animation it started goes with it.
  EXPECT_TRUE(core.document.presentation.slides[0].animations.empty());

  const std::string before = presentation_json(core);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setMediaProps","shapes":[2],"patch":{"bookmarks":[{"name":"x","timeMs":1},{"name":"x","timeMs":2}]}})",
       "err invalid_command: invalid command: bookmark x is used twice"},
      {R"({"type":"setMediaProps","shapes":[2],"patch":{"bookmarks":[{"name":"","timeMs":1}]}})",
       "err invalid_command: invalid command: bookmark without a name"},
      {R"({"type":"setMediaProps","shapes":[2,3],"patch":{}})", "err invalid_command: invalid command: shape 3 is no audio or video"},
      {R"({"type":"setMediaPoster","shape":2,"contentType":"image/png"})",
       "err invalid_command: invalid command: a poster frame needs an image type and its bytes"},
      {R"({"type":"setMediaPoster","shape":2,"bytesBase64":"AAAA"})",
       "err invalid_command: invalid command: a poster frame needs an image type and its bytes"},
      {R"({"type":"setMediaPoster","shape":2,"contentType":"video/mp4","bytesBase64":"AAAA"})",
       "err invalid_command: invalid command: a poster frame needs an image type and its bytes"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_EQ(error_of(run(core, c)), want) << c;
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(MediaCommands, APosterIsStoredAndRemovedAgain) {
  DocumentCore core;
  load(core, kClips);
  ASSERT_TRUE(ok(run(core, R"({"type":"setMediaPoster","shape":2,"contentType":"image/png","bytesBase64":"AQID"})")));
  EXPECT_EQ(std::get<MediaClip>(shape_of(core, 2).kind).poster, 2u);
  EXPECT_EQ(inverse_shape(core), "compound:restoreSlideContent,removeMedia");
  ASSERT_TRUE(ok(run(core, R"({"type":"setMediaPoster","shape":2})")));
  EXPECT_EQ(std::get<MediaClip>(shape_of(core, 2).kind).poster, std::nullopt);
  EXPECT_NE(core.document.presentation.media.get(2), nullptr);
  request(core, R"({"type":"undo"})");
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(core.document.presentation.media.get(2), nullptr);
}

TEST(LinkCommands, HyperlinksCoverACharacterRange) {
  DocumentCore core;
  load(core, kClips);
  const std::string link = R"({"target":{"kind":"url","value":"https://example.org"}})";
  ASSERT_TRUE(ok(run(core, R"({"type":"setHyperlink","shape":3,"paragraph":0,"from":1,"to":3,"link":)" + link + "}")));
  const auto& runs = std::get<ShapeAuto>(shape_of(core, 3).kind).text->paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "él");
  EXPECT_TRUE(runs[1].hyperlink.has_value());
  EXPECT_FALSE(runs[0].hyperlink || runs[2].hyperlink);

  const std::string before = presentation_json(core);
  ASSERT_TRUE(ok(run(core, R"({"type":"setHyperlink","shape":3,"paragraph":0,"from":2,"to":2})")));
  EXPECT_EQ(presentation_json(core), before);
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"setHyperlink","shape":3,"paragraph":0,"from":0,"to":6})",
       "err bad_offset: paragraph 0 range 0..6 out of range (length 5) in shape 3"},
      {R"({"type":"setHyperlink","shape":3,"paragraph":1,"from":0,"to":0})",
       "err bad_offset: paragraph 1 range 0..0 out of range (length 0) in shape 3"},
      {R"({"type":"setHyperlink","shape":2,"paragraph":0,"from":0,"to":0})",
       "err invalid_command: invalid command: shape 2 has no text"},
      {R"({"type":"setHyperlink","shape":3,"paragraph":0,"from":0,"to":1,"link":{"target":{"kind":"url","value":" \t"}}})",
       "err invalid_command: invalid command: a hyperlink needs an address"},
      {R"({"type":"setClickAction","shapes":[2],"action":{"target":{"kind":"url","value":"  "}}})",
       "err invalid_command: invalid command: a hyperlink needs an address"},
      {R"({"type":"setClickAction","shapes":[2,9]})", "err unknown_shape: unknown shape 9"},
  };
  for (const auto& [c, want] : cases) {
    EXPECT_TRUE(error_of(run(core, c)).starts_with(want)) << c << "\n" << error_of(run(core, c));
    EXPECT_EQ(presentation_json(core), before) << c;
  }
}

TEST(LinkCommands, ClickActionsAreSetAndRemovedOnShapesOfAnyKind) {
  DocumentCore core;
  load(core, kClips);
  ASSERT_TRUE(ok(run(core, R"({"type":"setClickAction","shapes":[2,3],"action":{"target":{"kind":"endShow"}}})")));
  EXPECT_TRUE(shape_of(core, 2).click_action && shape_of(core, 3).click_action);
  ASSERT_TRUE(ok(run(core, R"({"type":"setClickAction","shapes":[2,3]})")));
  EXPECT_FALSE(shape_of(core, 2).click_action || shape_of(core, 3).click_action);
}

TEST(ChartCommands, ABasicChartSpansTwoThirdsOfTheSlide) {
  DocumentCore core;
  const std::string reply = run(core, R"({"type":"insertChart","slide":1,"kind":{"type":"pie"},"newId":-1})");
  ASSERT_TRUE(ok(reply)) << reply;
  const Shape& s = shape_of(core, 4);
  EXPECT_EQ(s.transform, (Transform{2032000, 1143000, 8128000, 4572000}));
  EXPECT_EQ(s.name, "Chart 4");
  EXPECT_FALSE(s.lock_aspect);
  EXPECT_EQ(inverse_shape(core), "restoreSlideContent");
  const std::string before = presentation_json(core);
  EXPECT_EQ(error_of(run(core, R"({"type":"insertChart","slide":1,"kind":{"type":"combo"},"newId":-1})")),
            "err invalid_command: invalid command: insert a chart of a basic type (combo charts: change its type afterwards)");
  EXPECT_EQ(presentation_json(core), before);
}

TEST(ChartCommands, DataIsPaddedOrCutToTheCategories) {
  DocumentCore core;
  ASSERT_TRUE(ok(run(core, R"({"type":"insertChart","slide":1,"kind":{"type":"pie"},"newId":-1})")));
  const std::string reply = run(core, R"({"type":"setChartData","shape":4,"data":{"categories":["a","b","c"],)"
                                      R"("series":[{"name":"S","values":[1,2,3,4,5]},{"name":"T","values":[7]}]}})");
  ASSERT_TRUE(ok(reply)) << reply;
  const ChartShape& chart = *std::get<ShapeChart>(shape_of(core, 4).kind);
  ASSERT_EQ(chart.data.series.size(), 2u);
  EXPECT_EQ(chart.data.series[0].values, (std::vector<std::optional<double>>{1, 2, 3}));
  EXPECT_EQ(chart.data.series[1].values, (std::vector<std::optional<double>>{7, std::nullopt, std::nullopt}));
  EXPECT_EQ(chart.chart.series.size(), 2u);

  std::string many = R"({"type":"setChartData","shape":4,"data":{"categories":[],"series":[)";
  for (int i = 0; i < 256; ++i) many += std::string(i ? "," : "") + R"({"name":"s","values":[]})";
  EXPECT_EQ(error_of(run(core, many + "]}}")), "err invalid_command: invalid command: more than 255 series");
  EXPECT_EQ(error_of(run(core, R"({"type":"setChartData","shape":2,"data":{"categories":[],"series":[]}})")),
            "err invalid_command: invalid command: shape 2 is not a chart");
}

TEST(ChartCommands, UpdatesKeepTheDataAndCheckTheStyle) {
  DocumentCore core;
  ASSERT_TRUE(ok(run(core, R"({"type":"insertChart","slide":1,"kind":{"type":"pie"},"newId":-1})")));
  const ChartData data = std::get<ShapeChart>(shape_of(core, 4).kind)->data;
  auto update = [&](int style, std::string_view kind = R"({"type":"doughnut"})") {
    return run(core, R"({"type":"updateChart","shape":4,"chart":{"kind":)" + std::string(kind) +
                         R"(,"style":)" + std::to_string(style) + "}}");
  };
  for (int bad : {0, 49})
    EXPECT_EQ(error_of(update(bad)),
              "err invalid_command: invalid command: chart style " + std::to_string(bad) + " outside 1..48");
  EXPECT_EQ(error_of(update(2, R"({"type":"unsupported","kind":"x","xml":"<x/>"})")),
            "err invalid_command: invalid command: a chart cannot become an unsupported type");
  const std::string reply = update(48);
  ASSERT_TRUE(ok(reply)) << reply;
  const ChartShape& chart = *std::get<ShapeChart>(shape_of(core, 4).kind);
  EXPECT_EQ(chart.chart.style, 48);
  EXPECT_TRUE(std::holds_alternative<DoughnutChart>(chart.chart.kind));
  EXPECT_EQ(chart.data, data);
  EXPECT_EQ(chart.chart.series.size(), data.series.size());
}

}  // namespace
}  // namespace dravo::core
