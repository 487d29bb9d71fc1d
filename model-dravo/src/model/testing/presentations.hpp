#pragma once
// Test helpers for whole presentations: a document loaded from its JSON text
// as a read record is converted, and a plain rectangle shape.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "json/json.hpp"
#include "model/presentation/presentation.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::testing {

inline Presentation load_presentation(std::string_view text) {
  auto data = json::read_json_text<PresentationData>(text);
  EXPECT_TRUE(data) << text << ": " << (data ? "" : data.error().text());
  return presentation_from_data(data ? std::move(*data) : PresentationData{});
}

inline Shape rect_shape(NodeId id) {
  Shape s = default_new_shape();
  s.id = id;
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, std::nullopt};
  return s;
}

}  // namespace dravo::testing
