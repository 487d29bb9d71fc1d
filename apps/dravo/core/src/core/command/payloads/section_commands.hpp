/*
 * Defines four plain value types and, for each, a declaration that ties JSON keys to its members.
 * Reading and writing are driven by those declarations, which are marked as compiled apart. A new
 * payload therefore needs its extern line at the end here and its compile lines in the .cpp file.
 */
#pragma once
// Payloads of the commands that add, rename, remove and move one section.

#include <cstdint>
#include <optional>
#include <string>

#include "json/declare.hpp"

namespace dravo::core {

struct AddSection {
  std::string name;
  // None: the section is added after the last one.
  std::optional<std::uint64_t> first_slide;
  friend bool operator==(const AddSection&, const AddSection&) = default;
};

struct RenameSection {
  std::uint32_t index = 0;
  std::string name;
  friend bool operator==(const RenameSection&, const RenameSection&) = default;
};

struct RemoveSection {
  std::uint32_t index = 0;
  // The initial value serves commands built in C++; the JSON field carries no default, so a
  // request has to state it.
  bool keep_slides = false;
  friend bool operator==(const RemoveSection&, const RemoveSection&) = default;
};

struct MoveSection {
  std::uint32_t index = 0;
  std::uint32_t to_index = 0;
  friend bool operator==(const MoveSection&, const MoveSection&) = default;
};

// The unused template parameter makes this a template, so its body is instantiated only where a
// codec needs it.
template <class = void>
constexpr auto json_declaration(json::For<AddSection>) {
  using json::field;
  return json::compiled_apart(json::record<AddSection>("AddSection", field("name", &AddSection::name),
                                                       field("firstSlide", &AddSection::first_slide).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<RenameSection>) {
  using json::field;
  return json::compiled_apart(json::record<RenameSection>("RenameSection", field("index", &RenameSection::index),
                                                          field("name", &RenameSection::name)));
}
template <class = void>
constexpr auto json_declaration(json::For<RemoveSection>) {
  using json::field;
  return json::compiled_apart(json::record<RemoveSection>("RemoveSection", field("index", &RemoveSection::index),
                                                          field("keepSlides", &RemoveSection::keep_slides)));
}
template <class = void>
constexpr auto json_declaration(json::For<MoveSection>) {
  using json::field;
  // Field order is also the order of the array form. Both members are integers of one type, so
  // swapping these lines would silently exchange source and target.
  return json::compiled_apart(json::record<MoveSection>("MoveSection", field("index", &MoveSection::index),
                                                        field("toIndex", &MoveSection::to_index)));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::AddSection);
DRAVO_JSON_EXTERN(dravo::core::RenameSection);
DRAVO_JSON_EXTERN(dravo::core::RemoveSection);
DRAVO_JSON_EXTERN(dravo::core::MoveSection);
