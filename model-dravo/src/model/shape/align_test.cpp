#include "model/shape/align.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

std::vector<Shape> shapes_at(std::initializer_list<Transform> frames) {
  std::vector<Shape> out;
  std::uint64_t id = 1;
  for (const Transform& t : frames) {
    Shape s;
    s.id = id++;
    s.transform = t;
    out.push_back(s);
  }
  return out;
}

std::vector<std::int64_t> xs(const std::vector<Shape>& shapes) {
  std::vector<std::int64_t> out;
  for (const Shape& s : shapes) out.push_back(s.transform.x);
  return out;
}

TEST(AlignShapes, Modes) {
  const AlignRect r{100, 200, 1000, 500};
  struct Case {
    AlignMode mode;
    std::int64_t x, y;
  };
  // A shape 203 wide and 100 high at (7, 9).
  const Case cases[] = {{AlignMode::left, 100, 9},   {AlignMode::centerH, 498, 9}, {AlignMode::right, 897, 9},
                        {AlignMode::top, 7, 200},    {AlignMode::centerV, 7, 400}, {AlignMode::bottom, 7, 600}};
  for (const Case& c : cases) {
    auto shapes = shapes_at({{7, 9, 203, 100, 30, true}});
    align_shapes(std::span<Shape>(shapes), c.mode, r);
    EXPECT_EQ(shapes[0].transform, (Transform{c.x, c.y, 203, 100, 30, true})) << static_cast<int>(c.mode);
  }
  auto wide = shapes_at({{0, 0, 13, 1}});
  align_shapes(std::span<Shape>(wide), AlignMode::centerH, {0, 0, 10, 0});
  EXPECT_EQ(wide[0].transform.x, -2);  // (10 - 13) / 2 rounds down
  std::vector<Shape> none;
  align_shapes(std::span<Shape>(none), AlignMode::left, r);
}

TEST(DistributeShapes, EqualGaps) {
  auto two = shapes_at({{0, 0, 100, 10}, {1000, 0, 100, 10}});
  distribute_shapes(std::span<Shape>(two), DistributeAxis::horizontal);
  EXPECT_EQ(xs(two), (std::vector<std::int64_t>{0, 1000}));

  auto three = shapes_at({{0, 0, 100, 10}, {1000, 0, 100, 10}, {400, 0, 100, 10}});
  distribute_shapes(std::span<Shape>(three), DistributeAxis::horizontal);
  EXPECT_EQ(xs(three), (std::vector<std::int64_t>{0, 1000, 500}));

  // Four shapes with a total gap of 10 get offsets 0, 3, 7 and 10.
  auto four = shapes_at({{0, 0, 10, 1}, {10, 0, 10, 1}, {20, 0, 10, 1}, {40, 0, 0, 1}});
  distribute_shapes(std::span<Shape>(four), DistributeAxis::horizontal);
  EXPECT_EQ(xs(four), (std::vector<std::int64_t>{0, 13, 27, 40}));

  // Overlapping shapes: a gap of -5 over two steps gives -5/2 = -2 (half up).
  auto overlap = shapes_at({{0, 0, 10, 1}, {5, 0, 5, 1}, {10, 0, 10, 1}});
  distribute_shapes(std::span<Shape>(overlap), DistributeAxis::horizontal);
  EXPECT_EQ(xs(overlap), (std::vector<std::int64_t>{0, 8, 10}));
  auto odd = shapes_at({{0, 0, 10, 1}, {3, 0, 10, 1}, {5, 0, 10, 1}});
  // start 0, end 15, total 30: gap -15; k=1 share floor((-30 + 2) / 4) = -7.
  distribute_shapes(std::span<Shape>(odd), DistributeAxis::horizontal);
  EXPECT_EQ(xs(odd), (std::vector<std::int64_t>{0, 3, 5}));

  // Equal positions keep their list order; vertical uses y and h.
  auto same = shapes_at({{0, 50, 1, 10}, {0, 50, 1, 20}, {0, 0, 1, 10}, {0, 200, 1, 10}});
  distribute_shapes(std::span<Shape>(same), DistributeAxis::vertical);
  // Order: shape 3 (y 0), shape 1, shape 2, shape 4; end 210, total 50, gap 160.
  EXPECT_EQ(same[2].transform.y, 0);
  EXPECT_EQ(same[0].transform.y, 10 + 53);
  EXPECT_EQ(same[1].transform.y, 20 + 107);
  EXPECT_EQ(same[3].transform.y, 200);
  EXPECT_EQ(same[0].transform.x, 0);
}

}  // namespace
}  // namespace dravo
