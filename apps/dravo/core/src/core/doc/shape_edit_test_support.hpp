#pragma once
// Helpers of the shape, text, table and geometry command tests: decks
// written as JSON, requests through the core, and the check that an edit
// undoes to the same document byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core::testing {

inline std::string apply(std::string_view command) {
  return R"({"type":"apply","command":)" + std::string(command) + "}";
}
inline std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
inline std::string presentation_json(DocumentCore& core) {
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
// "err CODE: MESSAGE", or "" for a success.
inline std::string error_of(std::string_view reply) {
  const std::string s = summary(reply);
  return s.starts_with("err ") ? s : "";
}
inline std::string invalid(std::string_view message) {
  return "err invalid_command: invalid command: " + std::string(message);
}

// A rectangle (or another preset) as the JSON of a shape.
inline std::string rect(std::uint64_t id, std::string_view name, std::int64_t x, std::int64_t y, std::int64_t w,
                        std::int64_t h, std::string_view geometry = "rect") {
  return R"({"id":)" + std::to_string(id) + R"(,"name":")" + std::string(name) + R"(","transform":{"x":)" +
         std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"w":)" + std::to_string(w) + R"(,"h":)" +
         std::to_string(h) + R"(},"kind":{"kind":"auto","value":{"geometry":")" + std::string(geometry) + R"("}}})";
}
inline std::string group(std::uint64_t id, std::string_view name, std::int64_t x, std::int64_t y, std::int64_t w,
                         std::int64_t h, std::string_view children) {
  return R"({"id":)" + std::to_string(id) + R"(,"name":")" + std::string(name) + R"(","transform":{"x":)" +
         std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"w":)" + std::to_string(w) + R"(,"h":)" +
         std::to_string(h) + R"(},"kind":{"kind":"group","value":{"children":[)" + std::string(children) + "]}}}";
}
// Slide 1 (blank) holding the shapes; a second empty slide 100 when asked.
inline std::string deck(std::string_view shapes, bool second_slide = false) {
  return R"({"slides":[{"id":1,"layout":"blank","shapes":[)" + std::string(shapes) + "]}" +
         (second_slide ? R"(,{"id":100,"layout":"blank"})" : "") + "]}";
}

inline void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply << "\n" << presentation;
}

// Applies the command, which must succeed; undo must give back the document
// exactly and redo the edited one. The reply of the edit.
inline std::string apply_and_check_undo(DocumentCore& core, std::string_view command) {
  const std::string before = presentation_json(core);
  const std::string reply = request(core, apply(command));
  EXPECT_EQ(error_of(reply), "") << command << " -> " << reply;
  const std::string after = presentation_json(core);
  request(core, R"({"type":"undo"})");
  EXPECT_EQ(presentation_json(core), before) << "undo of " << command;
  request(core, R"({"type":"redo"})");
  EXPECT_EQ(presentation_json(core), after) << "redo of " << command;
  return reply;
}

// Applies the command, which must fail with `want` and change nothing.
inline void expect_refused(DocumentCore& core, std::string_view command, std::string_view want) {
  const std::string before = presentation_json(core);
  EXPECT_EQ(error_of(request(core, apply(command))), want) << command;
  EXPECT_EQ(presentation_json(core), before) << command;
}

inline const Shape& shape_of(DocumentCore& core, std::uint64_t id) {
  static const Shape kNone;
  const Shape* s = find_shape(core.document.presentation, id);
  EXPECT_NE(s, nullptr) << "shape " << id;
  return s ? *s : kNone;
}

// The names of a shape list, in order.
inline std::vector<std::string> names(const std::vector<Shape>& shapes) {
  std::vector<std::string> out;
  for (const Shape& s : shapes) out.push_back(s.name);
  return out;
}
inline std::vector<std::string> slide_names(DocumentCore& core, std::size_t slide = 0) {
  return names(core.document.presentation.slides.at(slide).shapes);
}

}  // namespace dravo::core::testing
