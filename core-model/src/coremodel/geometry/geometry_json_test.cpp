/*
 * Compares the writers' output with literal JSON text, so key order, omitted keys and number
 * layout are all part of what is checked. A small helper runs one writer on an empty string; the
 * first test instead evaluates a real rect and writes the complete answer.
 */
#include "coremodel/geometry/geometry_json.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace dravo {
namespace {

using C = PathCmd;

// The writer is a parameter because the records have differently named writers with the same (out,
// value) shape.
template <class T, class F>
std::string to_json(const T& v, F write) {
  std::string out;
  write(out, v);
  return out;
}

// Whole numbers must keep their ".0", and the empty handle list must still appear.
TEST(GeometryJson, RectShapePathResult) {
  std::string out;
  write_shape_path_result_json(out, shape_path_result(PresetKind::rect, 100, 50, {}));
  EXPECT_EQ(out,
            R"({"paths":[{"fill":true,"stroke":true,"commands":[{"kind":"moveTo","x":0.0,"y":0.0},)"
            R"({"kind":"lineTo","x":100.0,"y":0.0},{"kind":"lineTo","x":100.0,"y":50.0},)"
            R"({"kind":"lineTo","x":0.0,"y":50.0},{"kind":"close"}]}],)"
            R"("sites":[{"x":50.0,"y":0.0,"angleDeg":270.0},{"x":0.0,"y":25.0,"angleDeg":180.0},)"
            R"({"x":50.0,"y":50.0,"angleDeg":90.0},{"x":100.0,"y":25.0,"angleDeg":0.0},)"
            R"({"x":50.0,"y":25.0,"angleDeg":0.0}],"textRect":{"l":0.0,"t":0.0,"r":100.0,"b":50.0},)"
            R"("handles":[]})");
}

TEST(GeometryJson, Commands) {
  struct Case {
    PathCmd cmd;
    std::string_view json;
  };
  const Case cases[] = {
      {C::MoveTo{0, 0}, R"({"kind":"moveTo","x":0.0,"y":0.0})"},
      {C::LineTo{1.5, -2}, R"({"kind":"lineTo","x":1.5,"y":-2.0})"},
      {C::ArcTo{50, 25, 180, -90}, R"({"kind":"arcTo","wr":50.0,"hr":25.0,"startDeg":180.0,"sweepDeg":-90.0})"},
      {C::QuadTo{1, 2, 3, 4}, R"({"kind":"quadTo","x1":1.0,"y1":2.0,"x":3.0,"y":4.0})"},
      {C::CubicTo{1, 2, 3, 4, 5, 6}, R"({"kind":"cubicTo","x1":1.0,"y1":2.0,"x2":3.0,"y2":4.0,"x":5.0,"y":6.0})"},
      {C::Close{}, R"({"kind":"close"})"},
      {C::LineTo{std::nan(""), HUGE_VAL}, R"({"kind":"lineTo","x":null,"y":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_json(c.cmd, write_path_cmd_json), c.json);
}

TEST(GeometryJson, CustomPath) {
  GeomPath p{.w = 100, .h = 100, .commands = {C::MoveTo{50, 0}, C::LineTo{100, 100}, C::LineTo{0, 100}, C::Close{}}};
  EXPECT_EQ(to_json(p, write_geom_path_json),
            R"({"w":100.0,"h":100.0,"fill":true,"stroke":true,"commands":[{"kind":"moveTo","x":50.0,"y":0.0},)"
            R"({"kind":"lineTo","x":100.0,"y":100.0},{"kind":"lineTo","x":0.0,"y":100.0},{"kind":"close"}]})");
  // A default path is filled and stroked with size 0, and its empty command list is written as [].
  EXPECT_EQ(to_json(GeomPath{}, write_geom_path_json),
            R"({"w":0.0,"h":0.0,"fill":true,"stroke":true,"commands":[]})");
}

// The flag values differ between the two cases, and darken comes after the commands when present.
TEST(GeometryJson, DarkenOnlyWhenNotZero) {
  EXPECT_EQ(to_json(ResolvedPath{{}, true, false, 0}, write_eval_path_json),
            R"({"fill":true,"stroke":false,"commands":[]})");
  EXPECT_EQ(to_json(ResolvedPath{{}, true, true, -0.4}, write_eval_path_json),
            R"({"fill":true,"stroke":true,"commands":[],"darken":-0.4})");
}

TEST(GeometryJson, Handles) {
  // With polar false and no y axis, neither key may appear; the samples are nested as pairs.
  AdjustHandle h{1, 2, false, HandleAxis{"adj", 0.5, 0.001, 0, 50000, {{0, 0}, {50000, 50}}}, std::nullopt};
  EXPECT_EQ(to_json(h, write_handle_json),
            R"({"x":1.0,"y":2.0,"xAxis":{"adj":"adj","base":0.5,"k":0.001,"min":0.0,"max":50000.0,)"
            R"("samples":[[0.0,0.0],[50000.0,50.0]]}})");
  // The mirror case: polar is written, the x axis is missing and the empty samples are dropped.
  // The maximum 21599999 is one unit below a full turn of 360 × 60000.
  AdjustHandle p{1, 2, true, std::nullopt, HandleAxis{"ang", 0, 1, 0, 21599999, {}}};
  EXPECT_EQ(to_json(p, write_handle_json),
            R"({"x":1.0,"y":2.0,"polar":true,"yAxis":{"adj":"ang","base":0.0,"k":1.0,"min":0.0,"max":21599999.0}})");
}

}  // namespace
}  // namespace dravo
