#include "model/shape/json_types.hpp"

#include <vector>

#include "model/shape/new_shape.hpp"
#include "model/shape/shape.hpp"
#include "model/table/table.hpp"
#include "model/text/text_body.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::ShapeKind);
DRAVO_JSON_COMPILE(dravo::Shape);
DRAVO_JSON_COMPILE(dravo::NewAttach);
DRAVO_JSON_COMPILE(dravo::NewConnector);
DRAVO_JSON_COMPILE(dravo::NewShapeKind);
DRAVO_JSON_COMPILE(dravo::NewShape);

namespace dravo {

void register_shape_json_types(json::Registry& r) {
  r.add<TextBody>("TextBody");
  r.add<TextParagraph>("TextParagraph");
  r.add<TextRun>("TextRun");
  r.add<Table>("Table");
  r.add<RowSpec>("RowSpec");
  r.add<ColSpec>("ColSpec");
  r.add<TableLook>("TableLook");
  r.add<TableCell>("TableCell");
  r.add<CellBorders>("CellBorders");
  r.add<Shape>("Shape");
  r.add<ShapeKind>("ShapeKind");
  // A shape list, as slides, layouts, masters and groups hold one.
  r.add<std::vector<Shape>>("Shapes");
  r.add<NewShapeKind>("NewShapeKind");
  r.add<NewShape>("NewShape");
  r.add<NewConnector>("NewConnector");
  r.add<NewAttach>("NewAttach");
}

}  // namespace dravo

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Shape&, const Shape&) = default;
bool operator==(const ShapeGroup&, const ShapeGroup&) = default;
bool operator==(const NewAttach&, const NewAttach&) = default;
bool operator==(const NewConnector&, const NewConnector&) = default;
bool operator==(const NewShape&, const NewShape&) = default;
bool operator==(const NewShapeGroup&, const NewShapeGroup&) = default;

}  // namespace dravo
