/*
 * Defines the shape payloads and the JSON declarations that read and write them. Shapes already in
 * the presentation are named by unsigned 64-bit ids, and most payloads pair a list of such ids
 * with the one value to apply to them. The declarations fix three things at once: the keys of the
 * object form, the order of the array form, and which fields may be missing. The extern lines at
 * the end match the compile lines in the .cpp file.
 */
#pragma once
// Payloads of the commands that create, delete, move, restyle, hide and lock
// shapes. A new shape is boxed so that a command stays small.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/indirect.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/outline/line.hpp"
#include "model/patch/patches.hpp"
#include "model/shape/new_shape.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

struct AddShape {
  std::uint64_t slide = 0;
  Indirect<NewShape> shape;
  std::optional<std::uint32_t> index;  // none: on top
  friend bool operator==(const AddShape&, const AddShape&) = default;
};

struct DeleteShapes {
  // Unsigned, so a temporary id such as -1, which a new shape may carry, is refused here.
  std::vector<std::uint64_t> ids;
  friend bool operator==(const DeleteShapes&, const DeleteShapes&) = default;
};

struct SetTransform {
  // Each entry has its own transform and is a two-element array in JSON, such as
  // [5,{"x":0,"y":0,"w":10,"h":20}].
  std::vector<std::pair<std::uint64_t, Transform>> shapes;
  friend bool operator==(const SetTransform&, const SetTransform&) = default;
};

// "fill" and "line": absent keeps, null clears, a value sets.
struct SetShapeStyle {
  std::vector<std::uint64_t> shapes;
  // The default state is "keep", which is distinct from "clear"; equality tells the two apart.
  Clearable<Fill> fill;
  Clearable<Line> line;
  friend bool operator==(const SetShapeStyle&, const SetShapeStyle&) = default;
};

struct SetShapesHidden {
  std::vector<std::uint64_t> shapes;
  bool hidden = false;
  friend bool operator==(const SetShapesHidden&, const SetShapesHidden&) = default;
};

struct SetLockAspect {
  std::vector<std::uint64_t> shapes;
  bool locked = false;
  friend bool operator==(const SetLockAspect&, const SetLockAspect&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<AddShape>) {
  using json::field;
  // A missing index and a null one both read as none. It is written as "index":null, since the
  // field is not marked to be omitted.
  return json::compiled_apart(json::record<AddShape>("AddShape", field("slide", &AddShape::slide),
                                                     field("shape", &AddShape::shape),
                                                     field("index", &AddShape::index).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<DeleteShapes>) {
  return json::compiled_apart(json::record<DeleteShapes>("DeleteShapes", json::field("ids", &DeleteShapes::ids)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTransform>) {
  return json::compiled_apart(
      json::record<SetTransform>("SetTransform", json::field("shapes", &SetTransform::shapes)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetShapeStyle>) {
  using json::field;
  // Both marks are needed to keep three states apart. The default lets an absent key read as
  // "keep", and the omission stops "keep" from being written as null, which would read back as
  // "clear".
  return json::compiled_apart(json::record<SetShapeStyle>(
      "SetShapeStyle", field("shapes", &SetShapeStyle::shapes),
      field("fill", &SetShapeStyle::fill).defaulted().omit_if_default(),
      field("line", &SetShapeStyle::line).defaulted().omit_if_default()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetShapesHidden>) {
  using json::field;
  return json::compiled_apart(json::record<SetShapesHidden>(
      "SetShapesHidden", field("shapes", &SetShapesHidden::shapes), field("hidden", &SetShapesHidden::hidden)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetLockAspect>) {
  using json::field;
  return json::compiled_apart(json::record<SetLockAspect>(
      "SetLockAspect", field("shapes", &SetLockAspect::shapes), field("locked", &SetLockAspect::locked)));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::AddShape);
DRAVO_JSON_EXTERN(dravo::core::DeleteShapes);
DRAVO_JSON_EXTERN(dravo::core::SetTransform);
DRAVO_JSON_EXTERN(dravo::core::SetShapeStyle);
DRAVO_JSON_EXTERN(dravo::core::SetShapesHidden);
DRAVO_JSON_EXTERN(dravo::core::SetLockAspect);
