#include "shape/json_types.hpp"

#include <vector>

#include "shape/new_shape.hpp"
#include "shape/shape.hpp"
#include "table/table.hpp"
#include "text/text_body.hpp"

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
