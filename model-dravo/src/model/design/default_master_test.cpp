/*
 * Tests the default master, the lookup helpers for text levels and placeholders, and the standard
 * layouts that are built on top of them. Most tests start from default_master_placeholders and
 * default_text_style, then compare frames or settings with literal values. Frames are written for
 * the wide slide; the 4:3 figures are either listed or worked out by a second formula, independent
 * of the code under test. Later tests cover masters that lack placeholders, and layout names.
 */
#include "model/design/default_master.hpp"

#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "model/design/layouts.hpp"

namespace dravo {
namespace {

using enum PlaceholderKind;

// Just the four frame numbers of a placeholder, so that one comparison covers position and size
// and leaves rotation and the rest aside.
struct Frame {
  std::int64_t x, y, cx, cy;
  friend bool operator==(const Frame&, const Frame&) = default;
};
Frame frame(const PlaceholderDef& p) { return {p.transform.x, p.transform.y, p.transform.w, p.transform.h}; }
// The reference frame on a 4:3 slide of the same height: three quarters of
// every horizontal value, halves rounded up.
Frame four_by_three(Frame f) { return {(3 * f.x + 2) / 4, f.y, (3 * f.cx + 2) / 4, f.cy}; }

// Lets the test library print the numbers of a frame when a comparison fails. It sits in the same
// namespace as Frame so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& o, const Frame& f) {
  return o << f.x << "," << f.y << "," << f.cx << "," << f.cy;
}

// The colour expected wherever text is toned down: the dark1 theme slot with a tint of 0.25. It
// serves the footer row of the master and the section header's body.
Color muted() { return Color{std::in_place_index<2>, ColorTheme{ThemeColorSlot::dark1, 0.25}}; }

TEST(DefaultMaster, FramesForBothSlideSizes) {
  struct Case {
    PlaceholderKind kind;
    std::uint32_t idx;
    Frame wide, narrow;
  };
  // Only horizontal values differ between the two frames, since both slides are 6858000 high:
  // 838200 becomes 628650 and 10515600 becomes 7886700, three quarters of each.
  const Case cases[] = {
      {title, 0, {838200, 365125, 10515600, 1325563}, {628650, 365125, 7886700, 1325563}},
      {body, 1, {838200, 1825625, 10515600, 4351338}, {628650, 1825625, 7886700, 4351338}},
      {dateTime, 2, {838200, 6356350, 2743200, 365125}, {628650, 6356350, 2057400, 365125}},
      {footer, 3, {4038600, 6356350, 4114800, 365125}, {3028950, 6356350, 3086100, 365125}},
      {slideNumber, 4, {8610600, 6356350, 2743200, 365125}, {6457950, 6356350, 2057400, 365125}},
  };
  auto wide = default_master_placeholders(12192000, 6858000);
  auto narrow = default_master_placeholders(9144000, 6858000);
  // Twice the reference size in both directions, which must double each number exactly, with no
  // rounding.
  auto doubled = default_master_placeholders(24384000, 13716000);
  // Asserted, not merely expected, because the loop below indexes both vectors up to 4.
  ASSERT_EQ(wide.size(), 5u);
  ASSERT_EQ(narrow.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(wide[i].kind, cases[i].kind);
    EXPECT_EQ(wide[i].idx, cases[i].idx);
    EXPECT_EQ(frame(wide[i]), cases[i].wide);
    EXPECT_EQ(frame(narrow[i]), cases[i].narrow);
    const Frame w = cases[i].wide;
    EXPECT_EQ(frame(doubled[i]), (Frame{2 * w.x, 2 * w.y, 2 * w.cx, 2 * w.cy}));
    EXPECT_EQ(wide[i].transform.rotation_deg, 0);
    EXPECT_FALSE(wide[i].vertical);
    // The master's text settings live in the run and paragraph defaults; the per-level list starts
    // empty and is filled on demand.
    EXPECT_TRUE(wide[i].levels.empty());
    EXPECT_FALSE(wide[i].prompt);
    EXPECT_EQ(wide[i].text_only, cases[i].kind == body);
  }
  // A half rounds up.
  EXPECT_EQ(default_master_placeholders(12192000, 3429000)[0].transform.h, 662782);
  EXPECT_EQ(scale_frame_y(1, 3429000), 1);  // 0.5
  EXPECT_EQ(scale_frame_x(-1, 6096000), 0);  // -0.5 rounds up to 0
  EXPECT_EQ(scale_frame_x(-3, 6096000), -1);  // -1.5 rounds up to -1
  // The product before division is far beyond 64 bits, yet at the reference width the value must
  // come back unchanged.
  EXPECT_EQ(scale_frame_x(INT64_MAX / 2, 12192000), INT64_MAX / 2);  // no overflow
}

TEST(DefaultMaster, TextSettings) {
  auto m = default_master_placeholders(12192000, 6858000);
  const TextStyles ts = default_text_style();
  EXPECT_EQ(m[0].run_defaults, ts.title[0].run);
  EXPECT_EQ(m[0].paragraph_defaults, ts.title[0].paragraph);
  EXPECT_EQ(m[0].body_defaults.anchor, TextAnchor::middle);
  EXPECT_EQ(m[0].body_defaults.autofit, Autofit::shrink);
  EXPECT_EQ(m[1].run_defaults, ts.body[0].run);
  EXPECT_EQ(m[1].body_defaults.anchor, TextAnchor::top);
  // Indices 2 to 4 are the date, footer and slide number, which share one set of overrides.
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(m[i].run_defaults.size, 1200u);
    EXPECT_EQ(m[i].run_defaults.color, muted());
    // The font still comes from the first level of the "other" list, which shows that the
    // overrides replace single properties and not the whole run.
    EXPECT_EQ(m[i].run_defaults.font, ts.other[0].run.font);
    EXPECT_EQ(m[i].body_defaults.autofit, Autofit::none);
    EXPECT_EQ(m[i].body_defaults.insets, (Insets{91440, 45720, 91440, 45720}));
  }
  EXPECT_EQ(m[2].paragraph_defaults.alignment, Alignment::left);
  EXPECT_EQ(m[3].paragraph_defaults.alignment, Alignment::center);
  EXPECT_EQ(m[4].paragraph_defaults.alignment, Alignment::right);
}

TEST(MasterTextHelpers, Levels) {
  const TextStyles ts = default_text_style();
  // Level 12 is past the end of the body list, so the values are those of its last level.
  LevelStyle l = master_text_level(ts, TextStyleList::body, 12);
  EXPECT_EQ(l.margin_left, 3886200);
  EXPECT_EQ(l.run.size, 1800u);
  EXPECT_EQ(master_text_level(TextStyles{}, TextStyleList::title, 0), LevelStyle{});
  EXPECT_TRUE(text_style_is_default(LevelStyle{}));
  EXPECT_FALSE(text_style_is_default(ts.other[0]));
  // TextStyles{} has empty lists, so there is no first level to copy and the properties come back
  // with nothing set.
  auto [run, para] = placeholder_text_style(TextStyles{}, subtitle);
  EXPECT_EQ(run, RunProperties{});
  // A table takes its text from the body list and a footer from the "other" list; checking both
  // shows that the kind is reduced to its class first.
  EXPECT_EQ(placeholder_text_style(ts, table).first, ts.body[0].run);
  EXPECT_EQ(placeholder_text_style(ts, footer).first, ts.other[0].run);

  PlaceholderDef p;
  EXPECT_EQ(placeholder_level_slot(p, 0), nullptr);
  EXPECT_EQ(placeholder_level_slot(p, 9), nullptr);
  // A rejected level number must leave the list as it was.
  EXPECT_TRUE(p.levels.empty());
  // Asking for level 3 of an empty list appends three levels and returns the last, at index 2.
  LevelStyle* third = placeholder_level_slot(p, 3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(p.levels.size(), 3u);
  EXPECT_EQ(third, &p.levels[2]);
  // None of the three levels was given a setting, so all of them go. The pointer in third is dead
  // from here on.
  trim_empty_levels(p);
  EXPECT_TRUE(p.levels.empty());
  // Level 2 gets a setting and asking for level 4 then adds two empty levels. Trimming removes
  // those two but keeps the empty level 1, because it stands before one that is set.
  placeholder_level_slot(p, 2)->run.bold = true;
  placeholder_level_slot(p, 4);
  trim_empty_levels(p);
  EXPECT_EQ(p.levels.size(), 2u);
}

TEST(MasterTextHelpers, FindingPlaceholders) {
  auto m = default_master_placeholders(12192000, 6858000);
  // The default master has no centeredTitle or table of its own, so the title and body must stand
  // in for them.
  EXPECT_EQ(find_placeholder_by_type(m, centeredTitle), &m[0]);
  EXPECT_EQ(find_placeholder_by_type(m, table), &m[1]);
  EXPECT_EQ(find_placeholder_by_type(m, slideNumber), &m[4]);
  EXPECT_EQ(find_placeholder_by_type(std::span<const PlaceholderDef>{}, title), nullptr);
  // Index 1 belongs to the body, and a subtitle is of the same class, so the match by index
  // succeeds at once.
  EXPECT_EQ(find_master_placeholder(m, subtitle, 1), &m[1]);
  EXPECT_EQ(find_master_placeholder(m, centeredTitle, std::nullopt), &m[0]);
  EXPECT_EQ(find_master_placeholder(m, footer, 1), &m[3]);  // idx 1 is a body: exact kind instead
  // Neither index 7 nor a picture exists in this master, so the search reaches its last step, the
  // first placeholder of the body class.
  EXPECT_EQ(find_master_placeholder(m, picture, 7), &m[1]);
}

// Every standard layout on both slide sizes: placeholder kinds, indices
// and frames, the three footer placeholders last.
TEST(StandardLayouts, FramesForBothSlideSizes) {
  struct P {
    PlaceholderKind kind;
    std::uint32_t idx;
    Frame wide;
  };
  const Frame master_title{838200, 365125, 10515600, 1325563};
  const Frame master_body{838200, 1825625, 10515600, 4351338};
  // Lists the placeholders particular to a layout. The three footer placeholders are common to all
  // the cases and are checked separately at the end of the loop.
  struct Case {
    BuiltinLayout kind;
    std::vector<P> placeholders;
  };
  // Two Content shows how the columns fit: the left one ends at 838200 + 5181600 = 6019800, a gap
  // of 152400 follows, and the right one ends at 11353800, the right edge of the master's title.
  const Case cases[] = {
      {BuiltinLayout::title,
       {{centeredTitle, 0, {1524000, 1122363, 9144000, 2387600}}, {subtitle, 1, {1524000, 3602038, 9144000, 1655762}}}},
      {BuiltinLayout::titleContent, {{title, 0, master_title}, {body, 1, master_body}}},
      {BuiltinLayout::sectionHeader,
       {{title, 0, {831850, 1709738, 10515600, 2852737}}, {body, 1, {831850, 4589463, 10515600, 1500187}}}},
      {BuiltinLayout::twoContent,
       {{title, 0, master_title},
        {body, 1, {838200, 1825625, 5181600, 4351338}},
        {body, 2, {6172200, 1825625, 5181600, 4351338}}}},
      {BuiltinLayout::comparison,
       {{title, 0, {839788, 365125, 10515600, 1325563}},
        {body, 1, {839788, 1681163, 5157787, 823912}},
        {body, 2, {839788, 2505075, 5157787, 3684588}},
        {body, 3, {6172200, 1681163, 5183188, 823912}},
        {body, 4, {6172200, 2505075, 5183188, 3684588}}}},
      {BuiltinLayout::titleOnly, {{title, 0, master_title}}},
      {BuiltinLayout::blank, {}},
      {BuiltinLayout::contentWithCaption,
       {{title, 0, {839788, 457200, 3932237, 1600200}},
        {body, 1, {5183188, 987425, 6172200, 4873625}},
        {body, 2, {839788, 2057400, 3932237, 3811588}}}},
      {BuiltinLayout::pictureWithCaption,
       {{title, 0, {839788, 457200, 3932237, 1600200}},
        {picture, 1, {5183188, 987425, 6172200, 4873625}},
        {body, 2, {839788, 2057400, 3932237, 3811588}}}},
      {BuiltinLayout::verticalText, {{title, 0, master_title}, {body, 1, master_body}}},
      {BuiltinLayout::verticalTitleText,
       {{title, 0, {8724900, 365125, 2628900, 5811838}}, {body, 1, {838200, 365125, 7734300, 5811838}}}},
  };
  const TextStyles ts = default_text_style();
  for (std::int64_t width : {std::int64_t{12192000}, std::int64_t{9144000}}) {
    auto master = default_master_placeholders(width, 6858000);
    MasterPlaceholders view{master, ts};
    for (const Case& c : cases) {
      auto got = standard_layout_placeholders(LayoutKind{c.kind}, view, width, 6858000);
      // The three extra are the date, footer and slide number, which even the blank layout has.
      // The assertion also guards the indexing below.
      ASSERT_EQ(got.size(), c.placeholders.size() + 3) << kBuiltinLayoutNames[static_cast<int>(c.kind)];
      for (std::size_t i = 0; i < c.placeholders.size(); ++i) {
        const P& want = c.placeholders[i];
        Frame f = width == 12192000 ? want.wide : four_by_three(want.wide);
        // The centred title is the exception to plain scaling. Three quarters of its wide frame
        // would be 1143000 and 6858000; the expected 685800 and 7772400 is wider and still
        // centred, as 2 * 685800 + 7772400 = 9144000.
        if (width == 9144000 && want.kind == centeredTitle) f = {685800, 1122363, 7772400, 2387600};
        EXPECT_EQ(got[i].kind, want.kind);
        EXPECT_EQ(got[i].idx, want.idx);
        EXPECT_EQ(frame(got[i]), f) << kBuiltinLayoutNames[static_cast<int>(c.kind)] << " " << i << " " << width;
      }
      // The position of the first footer placeholder, right after the layout's own ones.
      const std::size_t n = c.placeholders.size();
      EXPECT_EQ(got[n].kind, dateTime);
      // In a layout the footer placeholders are numbered 10 to 12 and not 2 to 4 as in the master,
      // while their frames are the master's.
      EXPECT_EQ(got[n].idx, 10u);
      EXPECT_EQ(frame(got[n]), frame(master[2]));
      EXPECT_EQ(got[n + 1].idx, 11u);
      EXPECT_EQ(frame(got[n + 1]), frame(master[3]));
      EXPECT_EQ(got[n + 2].kind, slideNumber);
      EXPECT_EQ(got[n + 2].idx, 12u);
      EXPECT_EQ(frame(got[n + 2]), frame(master[4]));
    }
  }
  // The 4:3 subtitle of the title slide is plainly scaled.
  auto narrow = default_master_placeholders(9144000, 6858000);
  auto title_slide = standard_layout_placeholders(LayoutKind{BuiltinLayout::title}, {narrow, ts}, 9144000, 6858000);
  EXPECT_EQ(frame(title_slide[1]), (Frame{1143000, 3602038, 6858000, 1655762}));
  // A custom kind holds a title from the master and the footers.
  auto custom = standard_layout_placeholders(LayoutKind::custom("x"), {narrow, ts}, 9144000, 6858000);
  // One title and the three footer placeholders.
  ASSERT_EQ(custom.size(), 4u);
  EXPECT_EQ(frame(custom[0]), frame(narrow[0]));
}

TEST(StandardLayouts, SettingsChanged) {
  const TextStyles ts = default_text_style();
  auto master = default_master_placeholders(12192000, 6858000);
  MasterPlaceholders view{master, ts};
  // On the title slide both placeholders depart from the master: the title is centred, anchored at
  // the bottom and larger, and the subtitle loses its bullet.
  auto title_slide = standard_layout_placeholders(LayoutKind{BuiltinLayout::title}, view, 12192000, 6858000);
  EXPECT_EQ(title_slide[0].paragraph_defaults.alignment, Alignment::center);
  EXPECT_EQ(title_slide[0].body_defaults.anchor, TextAnchor::bottom);
  EXPECT_EQ(title_slide[0].run_defaults.size, 6000u);
  EXPECT_EQ(title_slide[1].paragraph_defaults.bullet, (Bullet{BulletNone{}}));
  EXPECT_EQ(title_slide[1].run_defaults.size, 2400u);
  EXPECT_FALSE(title_slide[1].text_only);  // copied from the body placeholder, not text only

  auto section = standard_layout_placeholders(LayoutKind{BuiltinLayout::sectionHeader}, view, 12192000, 6858000);
  // Unlike the subtitle above, this body stays text only, and it takes the toned-down colour.
  EXPECT_TRUE(section[1].text_only);
  EXPECT_EQ(section[1].run_defaults.color, muted());

  // Entries 1 and 3 are the headings of the two columns and entries 2 and 4 the boxes beneath
  // them. Bold is checked on a heading and its absence on the box below it.
  auto comparison = standard_layout_placeholders(LayoutKind{BuiltinLayout::comparison}, view, 12192000, 6858000);
  EXPECT_EQ(comparison[1].run_defaults.bold, true);
  EXPECT_EQ(comparison[3].body_defaults.anchor, TextAnchor::bottom);
  EXPECT_FALSE(comparison[2].run_defaults.bold);

  // Both placeholders turn vertical, but text_only remains a property of the body alone.
  auto vertical = standard_layout_placeholders(LayoutKind{BuiltinLayout::verticalTitleText}, view, 12192000, 6858000);
  EXPECT_TRUE(vertical[0].vertical);
  EXPECT_FALSE(vertical[0].text_only);
  EXPECT_TRUE(vertical[1].vertical);
  EXPECT_TRUE(vertical[1].text_only);
}

TEST(StandardLayouts, PlaceholderFromAMasterWithoutOne) {
  // A master without placeholders: built from its text styles and the
  // default master of the slide size.
  const TextStyles ts = default_text_style();
  // No placeholders are given, only text styles, so the frame and settings have to come from
  // elsewhere.
  MasterPlaceholders bare{{}, ts};
  PlaceholderDef p = layout_placeholder(bare, 9144000, 6858000, subtitle, 1);
  EXPECT_EQ(p.kind, subtitle);
  EXPECT_EQ(p.idx, 1u);
  EXPECT_FALSE(p.text_only);
  // This is the default master's body frame at 9144000 wide, which shows that the requested size
  // is used and not the reference size.
  EXPECT_EQ(frame(p), (Frame{628650, 1825625, 7886700, 4351338}));
  EXPECT_EQ(p.run_defaults, ts.body[0].run);

  auto master = default_master_placeholders(12192000, 6858000);
  PlaceholderDef copy = layout_placeholder({master, ts}, 12192000, 6858000, subtitle, 5);
  // The expected value is the master's body with three fields replaced. Comparing whole
  // placeholders proves that nothing else was changed in the copy.
  PlaceholderDef want = master[1];
  want.kind = subtitle;
  want.idx = 5;
  want.text_only = false;
  EXPECT_EQ(copy, want);

  PlaceholderDef framed =
      body_placeholder_with_frame({master, ts}, 9144000, 6858000, 3, ReferenceFrame{4, 10, 8, 20});
  // The frame is given for the reference slide: 4 and 8 scale by three quarters to 3 and 6, while
  // 10 and 20 stay because the height is the reference height.
  EXPECT_EQ(frame(framed), (Frame{3, 10, 6, 20}));
}

// Neither layout nor master has a slide-number placeholder: the box comes
// from the default master of the presentation's own size and stays on the
// slide.
TEST(HeaderFooterPlaceholder, FallsBackToTheDefaultMasterOfTheSlideSize) {
  PlaceholderDef p = header_footer_placeholder({}, {}, slideNumber, 9144000, 6858000);
  // The index is the layout numbering, 12, although the default master numbers its slide number 4.
  EXPECT_EQ(p.idx, 12u);
  EXPECT_EQ(frame(p), (Frame{6457950, 6356350, 2057400, 365125}));
  // The right edge is 6457950 + 2057400 = 8515350. The unscaled frame would end at 11353800, off
  // this slide.
  EXPECT_LE(p.transform.x + p.transform.w, 9144000);
  EXPECT_EQ(header_footer_placeholder({}, {}, dateTime, 12192000, 6858000).idx, 10u);
  EXPECT_EQ(header_footer_placeholder({}, {}, footer, 12192000, 6858000).idx, 11u);

  auto master = default_master_placeholders(12192000, 6858000);
  // A footer found in the master is returned as it is, with its own index and frame, even though
  // the slide size passed differs from the one it was made for.
  EXPECT_EQ(header_footer_placeholder({}, master, footer, 9144000, 6858000), master[3]);
  std::vector<PlaceholderDef> layout = {master[4]};
  // A recognisable index shows that the layout's placeholder wins over the master's. The slide
  // size of 1 by 1 plays no part, since a placeholder is found.
  layout[0].idx = 99;
  EXPECT_EQ(header_footer_placeholder(layout, master, slideNumber, 1, 1).idx, 99u);
}

TEST(LayoutNames, PptxTypesAndDisplayNames) {
  struct Case {
    std::string_view type;
    BuiltinLayout kind;
    std::string_view display;
  };
  // "obj" and "tx" both give titleContent, so the type text cannot be recovered from the kind. The
  // names are the short layout types used in PPTX files.
  const Case cases[] = {{"title", BuiltinLayout::title, "Title Slide"},
                        {"obj", BuiltinLayout::titleContent, "Title and Content"},
                        {"tx", BuiltinLayout::titleContent, "Title and Content"},
                        {"secHead", BuiltinLayout::sectionHeader, "Section Header"},
                        {"twoObj", BuiltinLayout::twoContent, "Two Content"},
                        {"twoTxTwoObj", BuiltinLayout::comparison, "Comparison"},
                        {"titleOnly", BuiltinLayout::titleOnly, "Title Only"},
                        {"blank", BuiltinLayout::blank, "Blank"},
                        {"objTx", BuiltinLayout::contentWithCaption, "Content with Caption"},
                        {"picTx", BuiltinLayout::pictureWithCaption, "Picture with Caption"},
                        {"vertTx", BuiltinLayout::verticalText, "Title and Vertical Text"},
                        {"vertTitleAndTx", BuiltinLayout::verticalTitleText, "Vertical Title and Text"}};
  for (const Case& c : cases) {
    EXPECT_EQ(layout_kind_from_pptx_type(c.type), LayoutKind{c.kind}) << c.type;
    EXPECT_EQ(layout_kind_display_name(LayoutKind{c.kind}), c.display);
  }
  // The match is exact: an unlisted type, a capital letter or a trailing space gives no kind.
  EXPECT_FALSE(layout_kind_from_pptx_type("cust"));
  EXPECT_FALSE(layout_kind_from_pptx_type("Title"));
  EXPECT_FALSE(layout_kind_from_pptx_type("obj "));
  // A local type with just a kind and a name is enough for layout_display_name, so the function
  // has to be a template that relies on those two members.
  struct FakeLayout {
    LayoutKind kind;
    std::string name;
  };
  EXPECT_EQ(layout_display_name(FakeLayout{LayoutKind::custom("Mine"), ""}), "Mine");
  EXPECT_EQ(layout_display_name(FakeLayout{LayoutKind::custom(""), ""}), "");
  // The layout's own name wins over the display name of its kind, which would be "Blank".
  EXPECT_EQ(layout_display_name(FakeLayout{LayoutKind{BuiltinLayout::blank}, "Empty"}), "Empty");
  EXPECT_EQ(layout_display_name(FakeLayout{LayoutKind{BuiltinLayout::blank}, ""}), "Blank");
}

}  // namespace
}  // namespace dravo
