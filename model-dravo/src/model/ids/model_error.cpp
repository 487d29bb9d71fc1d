/*
 * Builds model errors through one factory per kind and turns them into display text. A factory
 * fills only the fields its kind uses and leaves the others at their defaults, so two errors made
 * from equal arguments compare equal. The message function reads those same fields, so a new kind
 * needs both a factory and a case in the switch.
 */
#include "model/ids/model_error.hpp"

#include <charconv>
#include <utility>

namespace dravo {
namespace {

void append_decimal(std::uint64_t v, std::string& out) {
  // The largest 64-bit value has 20 digits, so 24 bytes are enough and the conversion cannot run
  // out of room. to_chars writes no terminating zero, hence the append by range.
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace

ModelError ModelError::snapshot_json(json::JsonError e) {
  ModelError m;
  m.kind = Kind::SnapshotJson;
  m.json = std::move(e);
  return m;
}

ModelError ModelError::unknown_slide(NodeId slide) {
  ModelError m;
  m.kind = Kind::UnknownSlide;
  m.slide = slide;
  return m;
}

ModelError ModelError::invalid_slide(NodeId slide, std::string message) {
  ModelError m;
  m.kind = Kind::InvalidSlide;
  m.slide = slide;
  m.detail = std::move(message);
  return m;
}

ModelError ModelError::invalid_layouts(std::string message) {
  ModelError m;
  m.kind = Kind::InvalidLayouts;
  m.detail = std::move(message);
  return m;
}

ModelError ModelError::invalid_sections(std::string message) {
  ModelError m;
  m.kind = Kind::InvalidSections;
  m.detail = std::move(message);
  return m;
}

ModelError ModelError::slide_index_out_of_range(std::size_t index, std::size_t count) {
  ModelError m;
  m.kind = Kind::SlideIndexOutOfRange;
  m.index = index;
  m.count = count;
  return m;
}

std::string model_error_message(const ModelError& e) {
  std::string out;
  switch (e.kind) {
    case ModelError::Kind::SnapshotJson:
      out = "presentation snapshot JSON: ";
      out += e.json.text();
      break;
    case ModelError::Kind::UnknownSlide:
      out = "unknown slide ";
      node_id_debug_append(e.slide, out);
      break;
    case ModelError::Kind::InvalidSlide:
      out = "invalid slide ";
      node_id_debug_append(e.slide, out);
      out += ": ";
      out += e.detail;
      break;
    case ModelError::Kind::InvalidLayouts:
      out = "invalid layouts: ";
      out += e.detail;
      break;
    case ModelError::Kind::InvalidSections:
      out = "invalid sections: ";
      out += e.detail;
      break;
    case ModelError::Kind::SlideIndexOutOfRange:
      out = "slide index ";
      append_decimal(e.index, out);
      // The count is printed unchanged as the upper end: index 5 with 3 slides gives "(0..3)", and
      // an empty presentation gives "(0..0)".
      out += " out of range (0..";
      append_decimal(e.count, out);
      out += ')';
      break;
  }
  return out;
}

}  // namespace dravo
