#pragma once
// One slide: its node id, the layout it follows, its shapes, an optional
// background of its own, whether the show skips it, its notes, the
// transition into it, its animations, whether the master's and layout's
// shapes show on it, and the design it uses (none: the document's own).
// Reading checks the JSON form only; layout and design references and id
// uniqueness are checked when a whole document is loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/animation/animation.hpp"
#include "model/ids/node_id.hpp"
#include "json/declare.hpp"
#include "model/shape/shape.hpp"
#include "model/slide_background/slide_background.hpp"
#include "model/transition/transition.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

struct Slide {
  NodeId id = 0;
  LayoutKind layout;
  std::vector<Shape> shapes;
  std::optional<SlideBackground> background;  // read as a Background or a bare Fill
  bool hidden = false;
  std::optional<std::string> notes;  // an empty text is present
  std::optional<Transition> transition;
  std::vector<Animation> animations;
  bool show_master_shapes = true;
  std::optional<std::uint32_t> design;  // a Design's id

  friend bool operator==(const Slide&, const Slide&);
};

template <class = void>
constexpr auto json_declaration(json::For<Slide>) {
  using json::field;
  using S = Slide;
  return json::compiled_apart(json::record<S>("Slide", field("id", &S::id), field("layout", &S::layout),
                         field("shapes", &S::shapes).defaulted(),
                         field("background", &S::background).optional().omit_if_default(),
                         field("hidden", &S::hidden).defaulted().omit_if_default(),
                         field("notes", &S::notes).optional().omit_if_default(),
                         field("transition", &S::transition).optional().omit_if_default(),
                         field("animations", &S::animations).defaulted().omit_if_default(),
                         field("showMasterShapes", &S::show_master_shapes).defaulted(true).omit_if(true),
                         field("design", &S::design).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Slide);
