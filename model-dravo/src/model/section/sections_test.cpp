/*
 * Exercises edits that change a section list and a slide list together: add, move, remove, check
 * and repair. The rule behind the expectations is that the sections' slide ids, read one after
 * another, equal the slide order, unless there are no sections. Tests build both lists by hand,
 * apply an edit and compare names and ids; failures are compared by message text. One test sets
 * the position-based edits in section_ids against its repair, which works from the whole slide
 * order.
 */
#include "model/section/sections.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

struct FakeSlide {
  NodeId id = 0;
  friend bool operator==(const FakeSlide&, const FakeSlide&) = default;
};

std::vector<FakeSlide> slides(std::initializer_list<NodeId> ids) {
  std::vector<FakeSlide> out;
  for (NodeId id : ids) out.push_back(FakeSlide{id});
  return out;
}

std::vector<NodeId> ids(const std::vector<FakeSlide>& s) { return slide_id_list(s); }

using Sections = std::vector<Section>;

std::string message(const ModelError& e) { return model_error_message(e); }

TEST(Sections, AddWithoutSections) {
  auto sl = slides({1, 2, 3});
  Sections s;
  // Slide 1 lies before the new section's first slide and must still belong somewhere, so a
  // default section is put in front and the new one lands at index 1. Starting at slide 1 leaves
  // nothing to cover, and the new section gets index 0.
  EXPECT_EQ(add_section(s, sl, "New", NodeId{2}), 1u);
  EXPECT_EQ(s, (Sections{{"Default Section", {1}}, {"New", {2, 3}}}));
  s.clear();
  EXPECT_EQ(add_section(s, sl, "New", std::nullopt), 1u);
  EXPECT_EQ(s, (Sections{{"Default Section", {1, 2, 3}}, {"New", {}}}));
  s.clear();
  EXPECT_EQ(add_section(s, sl, "New", NodeId{1}), 0u);
  EXPECT_EQ(s, (Sections{{"New", {1, 2, 3}}}));
  EXPECT_EQ(message(add_section(s, sl, "X", NodeId{9}).error()), "unknown slide NodeId(9)");
  std::vector<FakeSlide> none;
  Sections e;
  EXPECT_FALSE(add_section(e, none, "X", NodeId{1}));
  EXPECT_EQ(add_section(e, none, "X", std::nullopt), 0u);
  EXPECT_EQ(e, (Sections{{"X", {}}}));
}

TEST(Sections, AddSplitsAnExistingSection) {
  auto sl = slides({1, 2, 3});
  Sections s{{"A", {1, 2}}, {"B", {3}}};
  // Slide 3 already opens B, so C takes all of B's slides and B stays, empty, ahead of it.
  EXPECT_EQ(add_section(s, sl, "C", NodeId{3}), 2u);
  EXPECT_EQ(s, (Sections{{"A", {1, 2}}, {"B", {}}, {"C", {3}}}));
  Sections t{{"A", {1, 2, 3}}};
  EXPECT_EQ(add_section(t, sl, "C", NodeId{2}), 1u);
  EXPECT_EQ(t, (Sections{{"A", {1}}, {"C", {2, 3}}}));
}

TEST(Sections, MoveSlideJoinsItsPredecessorsSection) {
  auto sl = slides({1, 2, 3, 4});
  Sections s{{"A", {1, 2}}, {"B", {3, 4}}};
  // The target index counts in the finished order: without slide 1 the list is 2, 3, 4, and index
  // 2 puts it after 3, whose section B it joins.
  ASSERT_TRUE(move_slide(s, sl, 1, 2));
  EXPECT_EQ(ids(sl), (std::vector<NodeId>{2, 3, 1, 4}));
  EXPECT_EQ(s, (Sections{{"A", {2}}, {"B", {3, 1, 4}}}));
  Sections before = s;
  auto sl_before = sl;
  // Joining the predecessor would pull slide 3 into A, where slide 2 is; staying put must keep it
  // in B.
  ASSERT_TRUE(move_slide(s, sl, 3, 1));  // its own position
  EXPECT_EQ(s, before);
  EXPECT_EQ(sl, sl_before);
  ASSERT_TRUE(move_slide(s, sl, 4, 0));
  EXPECT_EQ(ids(sl), (std::vector<NodeId>{4, 2, 3, 1}));
  EXPECT_EQ(s, (Sections{{"A", {4, 2}}, {"B", {3, 1}}}));
  EXPECT_EQ(message(move_slide(s, sl, 9, 0).error()), "unknown slide NodeId(9)");
  EXPECT_EQ(message(move_slide(s, sl, 4, 4).error()), "slide index 4 out of range (0..4)");
}

TEST(Sections, MoveSection) {
  auto sl = slides({1, 2, 3});
  Sections s{{"A", {1, 2}}, {"B", {3}}};
  ASSERT_TRUE(move_section(s, sl, 1, 0));
  EXPECT_EQ(s, (Sections{{"B", {3}}, {"A", {1, 2}}}));
  EXPECT_EQ(ids(sl), (std::vector<NodeId>{3, 1, 2}));
  EXPECT_EQ(message(move_section(s, sl, 2, 0).error()), "invalid sections: section index out of range 0..2");
  EXPECT_EQ(message(move_section(s, sl, 0, 2).error()), "invalid sections: section index out of range 0..2");
}

TEST(Sections, RemoveSection) {
  auto sl = slides({1, 2, 3});
  Sections s{{"A", {1}}, {"B", {2, 3}}};
  // Section 0 has none before it, so its slides pass to the front of the following one.
  auto kept = remove_section(s, sl, 0, true);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->empty());
  EXPECT_EQ(s, (Sections{{"B", {1, 2, 3}}}));
  ASSERT_TRUE(remove_section(s, sl, 0, true));
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(sl.size(), 3u);

  Sections t{{"A", {1}}, {"B", {2, 3}}};
  auto gone = remove_section(t, sl, 1, false);
  ASSERT_TRUE(gone);
  ASSERT_EQ(gone->size(), 2u);
  // The indices are those from before the removal: slide 3 reports 2, not the 1 it would have once
  // slide 2 is gone.
  EXPECT_EQ((*gone)[0], (std::pair<std::size_t, FakeSlide>{1, FakeSlide{2}}));
  EXPECT_EQ((*gone)[1], (std::pair<std::size_t, FakeSlide>{2, FakeSlide{3}}));
  EXPECT_EQ(ids(sl), (std::vector<NodeId>{1}));
  EXPECT_EQ(message(remove_section(t, sl, 1, true).error()), "invalid sections: no section 1");
}

TEST(Sections, RepairAndCheck) {
  auto sl = slides({1, 2});
  Sections s{{"A", {2}}, {"B", {1}}};
  EXPECT_EQ(message(check_sections(s, sl).error()),
            "invalid sections: sections must hold every slide once, in slide order");
  // Slide 1 sits in B, so slide 2 after it cannot stay in A without breaking the order; it moves
  // to B.
  repair_sections(s, sl);
  EXPECT_EQ(s, (Sections{{"A", {}}, {"B", {1, 2}}}));
  EXPECT_TRUE(check_sections(s, sl));

  Sections gaps{{"A", {1, 9}}, {"B", {}}};
  auto three = slides({1, 2, 3});
  // Id 9 names no slide and is dropped; 2 and 3, listed nowhere, join the section of slide 1.
  repair_sections(gaps, three);
  EXPECT_EQ(gaps, (Sections{{"A", {1, 2, 3}}, {"B", {}}}));

  std::vector<FakeSlide> none;
  EXPECT_TRUE(check_sections(Sections{{"A", {}}}, none));
  EXPECT_FALSE(check_sections(Sections{{"A", {1}}}, none));
  // An empty section list is valid whatever the slides; a single section obliges the list to hold
  // each slide exactly once.
  EXPECT_TRUE(check_sections(Sections{}, sl));
  EXPECT_FALSE(check_sections(Sections{{"A", {1}}}, sl));
  EXPECT_FALSE(check_sections(Sections{{"A", {1, 2, 2}}}, sl));
}

// The in-place edits give what the repair of the whole list gives, for a
// slide added or removed at every place, empty sections among the rest.
TEST(Sections, InPlaceEditsAgreeWithTheRepair) {
  const std::vector<NodeId> order{1, 2, 3, 4};
  const Sections layouts[] = {
      {{"A", {1, 2}}, {"B", {3, 4}}},
      {{"A", {}}, {"B", {1}}, {"C", {}}, {"D", {2, 3, 4}}, {"E", {}}},
      {{"A", {1, 2, 3, 4}}},
  };
  for (const Sections& start : layouts) {
    // insert_at and remove_at get a position but no slide list, so the layout must hold as many
    // ids as there are slides.
    ASSERT_TRUE(section_ids::counts_match(start, order.size()));
    for (std::size_t at = 0; at <= order.size(); ++at) {
      std::vector<NodeId> added = order;
      added.insert(added.begin() + static_cast<std::ptrdiff_t>(at), NodeId{9});
      Sections in_place = start, repaired = start;
      section_ids::insert_at(in_place, at, 9);
      section_ids::repair(repaired, added);
      EXPECT_EQ(in_place, repaired) << "added at " << at;
    }
    for (std::size_t at = 0; at < order.size(); ++at) {
      std::vector<NodeId> removed = order;
      removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(at));
      Sections in_place = start, repaired = start;
      EXPECT_EQ(section_ids::section_at(start, at),
                static_cast<std::size_t>(std::find_if(start.begin(), start.end(), [&](const Section& s) {
                  return std::find(s.slide_ids.begin(), s.slide_ids.end(), order[at]) != s.slide_ids.end();
                }) - start.begin()));
      section_ids::remove_at(in_place, at);
      section_ids::repair(repaired, removed);
      EXPECT_EQ(in_place, repaired) << "removed at " << at;
    }
  }
  EXPECT_FALSE(section_ids::section_at(layouts[0], 4));
  EXPECT_FALSE(section_ids::counts_match(layouts[0], 5));
}

// A move through sections that do not hold every slide still ends with
// sections the repair accepts.
TEST(Sections, MoveSlideRepairsSectionsOutOfStep) {
  auto sl = slides({1, 2, 3});
  // Slide 2 is in no section, so two ids face three slides and positions in the sections no longer
  // match those in the slide list.
  Sections s{{"A", {1}}, {"B", {3}}};
  ASSERT_TRUE(move_slide(s, sl, 3, 0));
  EXPECT_EQ(ids(sl), (std::vector<NodeId>{3, 1, 2}));
  EXPECT_TRUE(check_sections(s, sl));
}

}  // namespace
}  // namespace dravo
