/*
 * Checks the list builders of element_lists.hpp with small XML texts and literal values, comparing
 * whole result lists so that order and dropped entries are covered as well as the conversions. The
 * extension-guide test chains two steps: ext_list_children picks the elements out of a slide
 * master, then collect_ext_guides converts them. The other tests call one builder at a time on
 * values built in place.
 */
#include "pptx/drawing/element_lists.hpp"

#include <gtest/gtest.h>

#include "pptx/drawing/xml_fixture.hpp"
#include "pptx/drawing/ext_list.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(ExtGuides, OrientPositionAndColourFromTheExtensionList) {
  auto master = parse_xml(
      R"(<p:sldMaster><p:cSld/><p:extLst><p:ext uri="{A}"><x:other/></p:ext>)"
      R"(<p:ext uri="{27BBF7A9}"><p15:sldGuideLst>)"
      R"(<p15:guide id="1" orient="horz" pos="1000"><p15:clr><a:srgbClr val="00b0f0"/></p15:clr></p15:guide>)"
      R"(<p15:guide id="2" orient="vert" pos="-3"><p15:clr><a:srgbClr val="fbae40"/></p15:clr></p15:guide>)"
      R"(<p15:guide id="3" pos="x"/><p15:other/>)"
      R"(<p15:guide pos="2.5"><p15:clr><a:schemeClr val="accent1"/></p15:clr></p15:guide>)"
      R"(</p15:sldGuideLst></p:ext><p:ext><p15:sldGuideLst><p15:guide pos="1"/></p15:sldGuideLst></p:ext>)"
      R"(</p:extLst></p:sldMaster>)");
  auto children = ext_list_children(master, "sldGuideLst");
  // The second ext is the first to hold a sldGuideLst; its four guides and the p15:other element
  // make five. The guide in the third ext is not reached.
  ASSERT_EQ(children.size(), 5u);
  std::vector<Guide> guides = collect_ext_guides(children);
  // One eighth of a point is 1587.5 EMU, so 1000 gives 1587500, and -3 gives -4762.5, rounded away
  // from zero to -4763. The position 2.5 is rounded to 3 before it is scaled, hence 4763. An
  // unreadable position gives 0, and fbae40 matches the uncoloured guide colour once upper-cased.
  std::vector<Guide> want = {{GuideOrient::horizontal, 1587500, "00B0F0"},
                             {GuideOrient::vertical, -4763, std::nullopt},
                             {GuideOrient::vertical, 0, std::nullopt},
                             {GuideOrient::vertical, 4763, std::nullopt}};
  EXPECT_EQ(guides, want);
  EXPECT_TRUE(ext_list_children(master, "notesGuideLst").empty());
  EXPECT_TRUE(ext_list_children(parse_xml("<p:sldMaster/>"), "sldGuideLst").empty());
}

TEST(ViewGuides, NoColoursAndColourEntriesByIndex) {
  auto list = parse_xml(
      R"(<p:guideLst><p:guide orient="horz" pos="2160"/><p:guide pos="99999999999999999">)"
      R"(<p15:clr><a:srgbClr val="FF0000"/></p15:clr></p:guide><p:sldLst/></p:guideLst>)");
  std::vector<Guide> guides = read_guide_list(list);
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(guides[0], (Guide{GuideOrient::horizontal, 3429000, std::nullopt}));
  EXPECT_EQ(guides[1].pos, INT64_MAX);  // saturated, not wrapped
  // The second guide does carry a clr element, which this reader leaves out.
  EXPECT_FALSE(guides[1].color);

  std::vector<Guide> coloured = {{}, {GuideOrient::vertical, 0, "ABCDEF"}, {}};
  EXPECT_EQ(guide_color_entries(coloured), (Pairs{{"1", "ABCDEF"}}));
}

TEST(ElementLists, NonzeroAttrsAndConnectorEnds) {
  // The comparison is on text and not on value, so "00" and the empty string stay.
  EXPECT_EQ(nonzero_attrs({{"l", "0"}, {"t", "0.5"}, {"r", "00"}, {"b", ""}}),
            (Pairs{{"t", "0.5"}, {"r", "00"}, {"b", ""}}));
  std::unordered_map<std::uint64_t, std::uint32_t> ids{{10, 2}, {11, 3}};
  // Shape 99 is not in the map, so its end is dropped; shape 11 was written under id 3.
  EXPECT_EQ(connector_end_refs({{"a:stCxn", Attach{99, 1}}, {"a:endCxn", Attach{11, 4}}}, ids),
            (std::vector<ConnectorEndRef>{{"a:endCxn", "3", "4"}}));
  EXPECT_EQ(connector_end_refs({{"a:stCxn", Attach{10, 0}}, {"a:endCxn", std::nullopt}}, ids),
            (std::vector<ConnectorEndRef>{{"a:stCxn", "2", "0"}}));
  EXPECT_TRUE(connector_end_refs({{"a:stCxn", std::nullopt}, {"a:endCxn", std::nullopt}}, ids).empty());
}

TEST(ElementLists, ChartValuesAsNumbersAndTexts) {
  std::vector<ChartValue> values = {ChartValue{3.0},
                                    ChartValue{2.5},
                                    ChartValue{999999999999999.0},
                                    ChartValue{1e15},
                                    ChartValue{std::string(" 12.5 ")},
                                    ChartValue{std::string("n/a")},
                                    ChartValue{std::string("1e999")},
                                    ChartValue{std::monostate{}}};
  EXPECT_EQ(chart_values_as_texts(values), (std::vector<std::string>{"3", "2.5", "999999999999999", "1000000000000000",
                                                                     " 12.5 ", "n/a", "1e999", ""}));
  // "1e999" has the form of a number but overflows to infinity, so it counts as no number.
  EXPECT_EQ(chart_values_as_numbers(values),
            (std::vector<std::optional<double>>{3.0, 2.5, 999999999999999.0, 1e15, 12.5, std::nullopt, std::nullopt,
                                                std::nullopt}));
}

TEST(ElementLists, IndexTexts) {
  EXPECT_EQ(index_texts({1, 3, false}), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(index_texts({5, 4, false}).empty());
  EXPECT_TRUE(index_texts({1, 3, true}).empty());
  // The end is the largest 64-bit value, where a loop that counts past the end would wrap to 0 and
  // not stop.
  EXPECT_EQ(index_texts({UINT64_MAX, UINT64_MAX, false}), (std::vector<std::string>{"18446744073709551615"}));
}

}  // namespace
}  // namespace dravo::pptx
