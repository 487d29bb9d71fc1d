#pragma once
// The error of the fallible model operations (loading a presentation, slide
// and section edits). Its message is what reaches the user, wrapped by the
// document core.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/ids/node_id.hpp"
#include "json/error.hpp"

namespace dravo {

struct ModelError {
  enum class Kind : std::uint8_t {
    SnapshotJson,          // "presentation snapshot JSON: {json error}"
    UnknownSlide,          // "unknown slide NodeId(7)"
    InvalidSlide,          // "invalid slide NodeId(3): {message}"
    InvalidLayouts,        // "invalid layouts: {message}"
    InvalidSections,       // "invalid sections: {message}"
    SlideIndexOutOfRange,  // "slide index 5 out of range (0..3)"
  };
  Kind kind = Kind::SnapshotJson;
  json::JsonError json;     // SnapshotJson
  NodeId slide = 0;         // UnknownSlide, InvalidSlide
  std::string detail;       // InvalidSlide, InvalidLayouts, InvalidSections
  std::size_t index = 0;    // SlideIndexOutOfRange
  std::size_t count = 0;    // SlideIndexOutOfRange: the number of slides

  static ModelError snapshot_json(json::JsonError e);
  static ModelError unknown_slide(NodeId slide);
  static ModelError invalid_slide(NodeId slide, std::string message);
  static ModelError invalid_layouts(std::string message);
  static ModelError invalid_sections(std::string message);
  static ModelError slide_index_out_of_range(std::size_t index, std::size_t count);

  friend bool operator==(const ModelError&, const ModelError&) = default;
};

// The display text of the error.
std::string model_error_message(const ModelError& e);

}  // namespace dravo
