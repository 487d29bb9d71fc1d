/*
 * Checks the JSON forms of path commands and of whole geometry paths against tables of input and
 * outcome. A row holds the input, then "ok" with the rewritten text or "err" with the message; a
 * nonzero number after an error is the column where text reading stops. A fourth entry gives the
 * outcome of text reading, position included, where it differs from that of a tree. The last test
 * compares the codec's output with that of the geometry writers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "coremodel/geometry/geometry_json.hpp"
#include "coremodel/geometry/path.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

// Ends the unknown-variant messages, so the names, their order and the backticks must match the
// codec's text exactly.
const std::string kKinds = "expected one of `moveTo`, `lineTo`, `arcTo`, `quadTo`, `cubicTo`, `close`";

TEST(PathCmdJson, Forms) {
  // Shared by the object, reordered, array and index spellings of one command; the whole numbers 1
  // and 2 come back as 1.0 and 2.0.
  const std::string move = R"(ok {"kind":"moveTo","x":1.0,"y":2.0})";
  // The array form counts only what follows the tag: ["lineTo",1] has length 1 where 2 are needed,
  // and ["close",5] has length 1 where 0 are. An object may carry extra members, such as "x" on a
  // close. As the command is read whole first, a repeated "x" is reported at column 35, the
  // closing brace, not at the second key. A number as tag works only from a tree, where 0 selects
  // moveTo and 6 is past the last index.
  check_cases<PathCmd>({
      {R"({"kind":"moveTo","x":1,"y":2})", move},
      {R"({"y":2,"x":1,"kind":"moveTo"})", move},
      {R"(["moveTo",1,2])", move},
      {R"({"kind":"lineTo","x":1})", "err missing field `y`", 23},
      {R"(["lineTo",1])", "err invalid length 1, expected struct variant PathCmd::LineTo with 2 elements", 12},
      {R"(["lineTo",1,2,3])", "err invalid length 3, expected 2 elements in sequence", 16},
      {R"(["moveTo",10])", "err invalid length 1, expected struct variant PathCmd::MoveTo with 2 elements", 13},
      {R"({"kind":"close","x":5})", R"(ok {"kind":"close"})"},
      {R"(["close"])", R"(ok {"kind":"close"})"},
      {R"(["close",5])", "err invalid length 1, expected 0 elements in sequence", 11},
      {R"({"x":1,"y":2})", "err missing field `kind`", 13},
      {R"([])", "err missing field `kind`", 2},
      // Text reading reads the whole command first: a failure of the tag
      // stands at its end.
      {R"({"kind":"arc"})", "err unknown variant `arc`, " + kKinds, 14},
      {R"({"kind":"MoveTo","x":1,"y":2})", "err unknown variant `MoveTo`, " + kKinds, 29},
      {R"({"type":"moveTo","x":1,"y":2})", "err missing field `kind`", 29},
      {R"({"kind":"moveTo","kind":"moveTo","x":1,"y":2})", "err duplicate field `kind`", 0,
       "err duplicate field `kind` at line 1 column 45"},
      {R"({"kind":"moveTo","x":1,"x":1,"y":2})", "err duplicate field `x`", 35},
      {R"({"kind":"arcTo","wr":50,"hr":25,"startDeg":180,"sweepDeg":-90})",
       R"(ok {"kind":"arcTo","wr":50.0,"hr":25.0,"startDeg":180.0,"sweepDeg":-90.0})"},
      {R"({"kind":"arcTo","wr":1,"hr":1,"startDeg":0})", "err missing field `sweepDeg`", 43},
      {R"({"kind":"quadTo","x1":1,"y1":2,"x":3,"y":4})",
       R"(ok {"kind":"quadTo","x1":1.0,"y1":2.0,"x":3.0,"y":4.0})"},
      {R"(["cubicTo",1,2,3,4,5.5,6e0])",
       R"(ok {"kind":"cubicTo","x1":1.0,"y1":2.0,"x2":3.0,"y2":4.0,"x":5.5,"y":6.0})"},
      {R"({"kind":"moveTo","x":"1","y":2})", R"(err invalid type: string "1", expected f64)", 31},
      {R"({"kind":"moveTo","x":null,"y":2})", "err invalid type: null, expected f64", 32},
      {R"({"kind":6,"x":1,"y":2})", "err invalid value: integer `6`, expected variant index 0 <= i < 6", 0,
       "err invalid type: integer `6`, expected variant identifier at line 1 column 22"},
      {R"({"kind":0,"x":1,"y":2})", move, 0,
       "err invalid type: integer `0`, expected variant identifier at line 1 column 22"},
      {R"("moveTo")", R"(err invalid type: string "moveTo", expected internally tagged enum PathCmd)", 8},
  });
}

TEST(GeomPathJson, Forms) {
  // Here an error is reported where it occurs: the second "w" fails at column 10, right after that
  // key. "fill" and "stroke" may be left out and then count as true, which is why [10,10] fails
  // with length 4: both defaults are taken, and the commands are the first element found missing.
  // A null is not an omission, so "fill":null is refused.
  check_cases<GeomPath>({
      {R"({"w":0,"h":0,"commands":[]})", R"(ok {"w":0.0,"h":0.0,"fill":true,"stroke":true,"commands":[]})"},
      {R"({"w":10,"h":10,"fill":false,"commands":[]})",
       R"(ok {"w":10.0,"h":10.0,"fill":false,"stroke":true,"commands":[]})"},
      {R"({"w":10,"commands":[]})", "err missing field `h`", 22},
      {R"({"w":10,"h":10})", "err missing field `commands`", 15},
      {R"([10,10])", "err invalid length 4, expected struct GeomPath with 5 elements", 7},
      {R"([10,10,true,false])", "err invalid length 4, expected struct GeomPath with 5 elements", 18},
      {R"([])", "err invalid length 0, expected struct GeomPath with 5 elements", 2},
      {R"([10])", "err invalid length 1, expected struct GeomPath with 5 elements", 4},
      {R"([10,10,[]])", "err invalid type: sequence, expected a boolean", 7},
      {R"([10,10,true,false,[]])", R"(ok {"w":10.0,"h":10.0,"fill":true,"stroke":false,"commands":[]})"},
      {R"([10,10,true,false,[],1])", "err invalid length 6, expected 5 elements in sequence", 0,
       "err trailing characters at line 1 column 22"},
      {R"({"w":1,"w":1,"h":1,"commands":[]})", "err duplicate field `w`", 10},
      {R"({"w":1,"h":1,"fill":null,"commands":[]})", "err invalid type: null, expected a boolean", 24},
      {R"({"w":1,"h":1,"commands":{}})", "err invalid type: map, expected a sequence", 24},
      {R"({"w":1,"h":1,"commands":[{"kind":"moveTo","x":1}]})", "err missing field `y`", 48},
      {R"(null)", "err invalid type: null, expected struct GeomPath", 4},
  });
}

// The geometry engine writes the same records for its shape-path answers;
// both writers must give one form.
TEST(GeomPathJson, SameTextAsTheGeometryWriters) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Uses all six commands, with numbers whose written form is easy to get wrong: a large 1e16, a
  // small 0.000001, a negative and a NaN. NaN is unequal to itself, so the check compares texts,
  // not values.
  GeomPath path{21600, -0.5, false, true,
                {PathCmd::MoveTo{0, 1e16}, PathCmd::LineTo{1.5, nan},
                 PathCmd::ArcTo{50, 25, 180, -90}, PathCmd::QuadTo{1, 2, 3, 4},
                 PathCmd::CubicTo{1, 2, 3, 4, 5, 0.000001}, PathCmd::Close{}}};
  std::string theirs;
  write_geom_path_json(theirs, path);
  EXPECT_EQ(json::to_json(path), theirs);
  for (const PathCmd& c : path.commands) {
    // A fresh string for each command ties a mismatch to that one command.
    std::string one;
    write_path_cmd_json(one, c);
    EXPECT_EQ(json::to_json(c), one);
  }
}

}  // namespace
}  // namespace dravo
