/*
 * Fills the caller's JSON registry with the slide-part types, so that each can be found by a name.
 * One function does it in a single run of add calls, and the string given to each call is the name
 * its type is entered under.
 */
#include "model/shape_parts/json_types.hpp"

#include <optional>

#include "model/connector/connector.hpp"
#include "model/link/hyperlink.hpp"
#include "model/picture/picture_props.hpp"
#include "model/slide_background/slide_background.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"

namespace dravo {

void register_shape_parts_json_types(json::Registry& r) {
  r.add<Connector>("Connector");
  r.add<Attach>("Attach");
  r.add<ArrowEnd>("ArrowEnd");
  r.add<Hyperlink>("Hyperlink");
  r.add<PictureProps>("PictureProps");
  r.add<Crop>("Crop");
  r.add<Shadow>("Shadow");
  // As a slide holds it: null is no background, printed as null.
  r.add<std::optional<SlideBackground>>("SlideBackground");
  r.add<BodyProps>("BodyProps");
  r.add<Insets>("Insets");
  r.add<RunProperties>("RunProperties");
  r.add<TextParagraphProps>("TextParagraphProps");
}

}  // namespace dravo
