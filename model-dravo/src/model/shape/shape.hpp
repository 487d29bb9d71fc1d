#pragma once
// A shape on a slide, layout or master, or a member of a group: its id and
// name, its frame, what it is with that kind's content, its fill and
// outline, the placeholder it stands in, its alternative text and click
// action, two flags and its references into the theme's shape style.
//
// A shape owns everything it holds; a group owns its children, which are
// full shapes, so groups nest to any depth. Other records refer to a shape
// by its id only. Reading a placeholder reference neither resolves nor tests
// it. Reading from outside input is bounded in depth by the JSON reader, so
// the recursion through group children stays shallow.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/indirect.hpp"
#include "model/chart/chart_shape.hpp"
#include "model/clip/media_clip.hpp"
#include "model/connector/connector.hpp"
#include "model/enums/text.hpp"
#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/indirect.hpp"
#include "json/declare.hpp"
#include "model/link/hyperlink.hpp"
#include "model/outline/line.hpp"
#include "model/picture/picture_props.hpp"
#include "model/table/table.hpp"
#include "model/text/text_body.hpp"
#include "model/transform/transform.hpp"

namespace dravo {

struct Shape;

// An automatic shape: preset or custom geometry, values that replace the
// geometry's named adjust defaults (ordered by name bytes) and an optional
// text body.
struct ShapeAuto {
  Preset geometry;
  std::map<std::string, std::int64_t> adjust;
  std::optional<TextBody> text;

  friend bool operator==(const ShapeAuto&, const ShapeAuto&) = default;
};

// A picture: its bytes by media id (not looked up here) and its settings.
struct ShapePicture {
  std::uint32_t media = 0;
  PictureProps props;

  friend bool operator==(const ShapePicture&, const ShapePicture&) = default;
};

// The deepest the model nests groups: a group in a slide's (or a master's
// or layout's) own shape list lies at level 1, a group among its children
// at level 2. Each level costs four levels of JSON nesting, so that at this
// depth the richest shape (a table or a chart inside the innermost group)
// still fits a whole document's JSON, and a "load" request around it,
// within the readers' nesting limit of 127. Documents with deeper groups
// are refused when they are loaded; nothing that builds groups goes deeper.
inline constexpr std::size_t kMaxGroupDepth = 25;

struct ShapeGroup {
  std::vector<Shape> children;  // in the group's order

  friend bool operator==(const ShapeGroup&, const ShapeGroup&);  // beside Shape's
};

// A chart's payload is over fifteen times the size of any other kind's and
// few shapes are charts: it is boxed so that every shape stays small.
using ShapeChart = Indirect<ChartShape>;

// The kinds of a shape in their fixed order: auto, picture, group,
// connector, table, chart, media. A shape in the model and a shape still to
// be created differ in their group members and connectors only.
template <class GroupT, class ConnectorT>
using ShapeKindVariant = std::variant<ShapeAuto, ShapePicture, GroupT, ConnectorT, Table, ShapeChart, MediaClip>;

// What a shape is.
struct ShapeKind : ShapeKindVariant<ShapeGroup, Connector> {
  using variant::variant;
  using Auto = ShapeAuto;
  using Picture = ShapePicture;
  using Group = ShapeGroup;
  using Chart = ShapeChart;
};

struct Shape {
  std::uint64_t id = 0;  // unique in the document
  std::string name;
  Transform transform;
  ShapeKind kind;
  Fill fill;  // "none" unless set
  Line line;
  std::optional<PlaceholderKind> placeholder;  // the role of the placeholder it stands in
  std::optional<std::uint32_t> placeholder_idx;
  std::optional<std::string> alt;  // an empty text is present
  std::optional<Hyperlink> click_action;
  bool hidden = false;
  bool lock_aspect = false;
  std::optional<Color> text_color;  // the colour the shape's style gives its text
  std::uint8_t effect_ref = 0;      // theme effect style; 0: none

  friend bool operator==(const Shape&, const Shape&);
};

inline bool picture_props_are_default(const PictureProps& p) { return p == PictureProps{}; }

// The form of `ShapeKind` and of `NewShapeKind` (new_shape.hpp), which
// differ only in their group children and connectors: kind names in the
// fixed order, with the bodies of "auto", "picture" and "group".
template <class Kind>
constexpr auto shape_kind_declaration(std::string_view name) {
  using json::field;
  return json::kind_value<Kind>(
      name,
      json::body("auto", field("geometry", &ShapeAuto::geometry),
                 field("adjust", &ShapeAuto::adjust).defaulted().omit_if_default(),
                 field("text", &ShapeAuto::text).optional().omit_if_default()),
      json::body("picture", field("media", &ShapePicture::media),
                 field("props", &ShapePicture::props).defaulted().omit_when(&picture_props_are_default)),
      json::body("group", field("children", &Kind::Group::children)), json::value("connector"),
      json::value("table"), json::value("chart"), json::value("media"));
}

// The members `Shape` and `NewShape` share, in their order; `more` follow.
template <class S, class... More>
constexpr auto shape_record_declaration(std::string_view name, More... more) {
  using json::field;
  return json::record<S>(name, field("id", &S::id), field("name", &S::name).defaulted(),
                         field("transform", &S::transform), field("kind", &S::kind),
                         field("fill", &S::fill).defaulted(), field("line", &S::line).defaulted(),
                         field("placeholder", &S::placeholder).optional().omit_if_default(),
                         field("placeholderIdx", &S::placeholder_idx).optional().omit_if_default(),
                         field("alt", &S::alt).optional().omit_if_default(),
                         field("clickAction", &S::click_action).optional().omit_if_default(),
                         field("hidden", &S::hidden).defaulted().omit_if_default(),
                         field("lockAspect", &S::lock_aspect).defaulted().omit_if_default(),
                         field("textColor", &S::text_color).optional().omit_if_default(), more...);
}

template <class = void>
constexpr auto json_declaration(json::For<ShapeKind>) { return json::compiled_apart(shape_kind_declaration<ShapeKind>("ShapeKind")); }

template <class = void>
constexpr auto json_declaration(json::For<Shape>) {
  return json::compiled_apart(shape_record_declaration<Shape>("Shape",
                                         json::field("effectRef", &Shape::effect_ref).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ShapeKind);
DRAVO_JSON_EXTERN(dravo::Shape);
