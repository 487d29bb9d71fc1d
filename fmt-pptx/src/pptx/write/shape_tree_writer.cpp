/*
 * Both functions ignore their arguments, write no XML and return success, so callers carry on.
 */
#include "pptx/write/part_writer.hpp"

#include "shape/shape.hpp"

namespace dravo::pptx {

std::expected<void, PptxError> write_shape(PartWriter&, const Shape&) { return {}; }

std::expected<void, PptxError> write_background(PartWriter&, const Background&) { return {}; }

}  // namespace dravo::pptx
