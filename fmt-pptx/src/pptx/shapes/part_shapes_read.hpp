#pragma once
// The shape tree of one part of a package, read on its own: the design is
// the default master with the standard layouts of the presentation's slide
// size, the layout the one of the kind the part's layout names. For the
// diagnostic tool, the tests and the fuzz target; the presentation reader
// reads trees in its own order.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "ooxml/package/package.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/warnings/warnings.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

struct PartShapes {
  std::vector<Shape> shapes;  // renumbered, links and connector ends resolved
  std::vector<Warning> warnings;
  Presentation presentation;  // with the media the shapes refer to
};

// Fails (with a message) when the part is missing, is not well-formed, or
// has no p:cSld/p:spTree.
std::expected<PartShapes, std::string> read_part_shapes(ooxml::Package package, std::string_view part);

// {"shapes":[…],"warnings":[…]}.
std::string part_shapes_json(const PartShapes& read);

// The JSON of shapes, and back (for tests).
std::string shapes_to_json(const std::vector<Shape>& shapes);
std::expected<std::vector<Shape>, std::string> shapes_from_json(std::string_view text);

}  // namespace dravo::pptx
