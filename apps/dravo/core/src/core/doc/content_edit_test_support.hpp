#pragma once
// Helpers of the tests of the picture, media, chart, slide-setup and
// animation commands: requests on a core, image headers, and a look at the
// inverse the history keeps.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "core/command/command_json.hpp"
#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core::content_test {

inline std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }

// The reply of applying the command.
inline std::string run(DocumentCore& core, std::string_view command) {
  return request(core, R"({"type":"apply","command":)" + std::string(command) + "}");
}
inline bool ok(std::string_view reply) { return reply.starts_with(R"({"ok")"); }
// "err CODE: MESSAGE", or "" for a success.
inline std::string error_of(std::string_view reply) {
  const std::string s = testing::summary(reply);
  return s.starts_with("err ") ? s : "";
}
inline std::string presentation_json(DocumentCore& core) {
  return testing::member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
inline void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  ASSERT_TRUE(ok(reply)) << reply;
}

// The JSON of the inverse of the last edit.
inline std::string last_inverse(const DocumentCore& core) {
  return core.undo.empty() ? std::string() : dravo_command_to_json(core.undo.back());
}
// The type names of the inverse: "restoreSlideContent", or
// "compound:restoreSlideContent,removeMedia".
std::string inverse_shape(const DocumentCore& core);

inline const Shape& shape_of(const DocumentCore& core, NodeId id) {
  const Shape* s = find_shape(core.document.presentation, id);
  EXPECT_NE(s, nullptr) << "shape " << id;
  static const Shape none;
  return s ? *s : none;
}

// The first bytes of a PNG file of the pixel size, as base64.
std::string png_base64(std::uint32_t width, std::uint32_t height);

}  // namespace dravo::core::content_test
