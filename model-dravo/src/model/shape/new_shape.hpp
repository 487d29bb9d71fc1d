#pragma once
// The description of a shape to be created by an edit command: a shape
// record whose id may be a temporary one (negative), whose group members
// are themselves new-shape descriptions and whose connector ends may name
// shapes by temporary id. Reading checks only the form; ids, media and glue
// targets are settled when the shape is built.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/shape/shape.hpp"

namespace dravo {

struct NewShape;

// A glued connector end: a shape id (negative: a shape of the same command)
// and a connection-site index.
struct NewAttach {
  std::int64_t shape = 0;
  std::uint32_t site = 0;

  friend bool operator==(const NewAttach&, const NewAttach&);
};

struct NewConnector {
  ConnectorKind kind = ConnectorKind::straight;
  std::uint8_t bends = 2;
  std::optional<NewAttach> start;
  std::optional<NewAttach> end;
  ArrowEnd head;
  ArrowEnd tail;
  std::map<std::string, std::int64_t> adjust;

  friend bool operator==(const NewConnector&, const NewConnector&);
};

struct NewShapeGroup {
  std::vector<NewShape> children;

  friend bool operator==(const NewShapeGroup&, const NewShapeGroup&);  // beside NewShape's
};

// The kinds of `ShapeKind` in the same order; "auto" and "picture" carry
// the same content.
struct NewShapeKind : ShapeKindVariant<NewShapeGroup, NewConnector> {
  using variant::variant;
  using Auto = ShapeAuto;
  using Picture = ShapePicture;
  using Group = NewShapeGroup;
  using Chart = ShapeChart;
};

struct NewShape {
  std::int64_t id = 0;  // negative: a temporary id of the command
  std::string name;
  Transform transform;
  NewShapeKind kind;
  Fill fill;
  Line line;
  std::optional<PlaceholderKind> placeholder;
  std::optional<std::uint32_t> placeholder_idx;
  std::optional<std::string> alt;
  std::optional<Hyperlink> click_action;
  bool hidden = false;
  bool lock_aspect = false;
  std::optional<Color> text_color;

  friend bool operator==(const NewShape&, const NewShape&);
};

template <class = void>
constexpr auto json_declaration(json::For<NewAttach>) {
  using json::field;
  return json::compiled_apart(json::record<NewAttach>("NewAttach", field("shape", &NewAttach::shape), field("site", &NewAttach::site)));
}

template <class = void>
constexpr auto json_declaration(json::For<NewConnector>) {
  using json::field;
  using C = NewConnector;
  return json::compiled_apart(json::record<C>("NewConnector", field("kind", &C::kind).defaulted(),
                         field("bends", &C::bends).defaulted(std::uint8_t{2}).omit_if(std::uint8_t{2}),
                         field("start", &C::start).optional().omit_if_default(),
                         field("end", &C::end).optional().omit_if_default(),
                         field("head", &C::head).defaulted().omit_when(&arrow_end_is_plain),
                         field("tail", &C::tail).defaulted().omit_when(&arrow_end_is_plain),
                         field("adjust", &C::adjust).defaulted().omit_if_default()));
}

// Read only in the system; written here in the same form as `ShapeKind`
// so that tools can show what was read.
template <class = void>
constexpr auto json_declaration(json::For<NewShapeKind>) {
  return json::compiled_apart(shape_kind_declaration<NewShapeKind>("NewShapeKind"));
}

template <class = void>
constexpr auto json_declaration(json::For<NewShape>) { return json::compiled_apart(shape_record_declaration<NewShape>("NewShape")); }

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::NewAttach);
DRAVO_JSON_EXTERN(dravo::NewConnector);
DRAVO_JSON_EXTERN(dravo::NewShapeKind);
DRAVO_JSON_EXTERN(dravo::NewShape);
