/*
 * Holds seven plain payload structs and, for each, a constexpr declaration that ties JSON keys to
 * members. A declaration fixes both forms of a payload: the keys of its object and, by the order
 * of its fields, the places in its array. The codecs are not built where this header is included;
 * compiled_apart and the extern lines at the end leave that to the matching source file. A new
 * payload therefore needs its struct, its declaration, an extern line here and a compile line
 * there.
 */
#pragma once
// Payloads of the commands that name, stack, line up, space out, group and
// ungroup shapes, and set a shape's alternative text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums/command.hpp"
#include "json/declare.hpp"

namespace dravo::core {

struct SetName {
  std::uint64_t shape = 0;
  std::string name;
  friend bool operator==(const SetName&, const SetName&) = default;
};

struct ZOrder {
  std::vector<std::uint64_t> shapes;
  // The braces give a fresh payload a definite value. They do not make the key optional, as its
  // field is declared without optional().
  ZOrderOp op{};
  friend bool operator==(const ZOrder&, const ZOrder&) = default;
};

struct Align {
  std::vector<std::uint64_t> shapes;
  AlignMode mode{};
  AlignRelativeTo to{};
  friend bool operator==(const Align&, const Align&) = default;
};

struct Distribute {
  std::vector<std::uint64_t> shapes;
  DistributeAxis axis{};
  friend bool operator==(const Distribute&, const Distribute&) = default;
};

struct Group {
  std::vector<std::uint64_t> shapes;
  // Spelled newId in JSON, and required there: a group without it is refused.
  std::int64_t new_id = 0;  // negative: a temporary id
  friend bool operator==(const Group&, const Group&) = default;
};

struct Ungroup {
  std::uint64_t group = 0;
  friend bool operator==(const Ungroup&, const Ungroup&) = default;
};

struct SetAltText {
  std::uint64_t shape = 0;
  std::optional<std::string> alt;  // none: no alternative text
  friend bool operator==(const SetAltText&, const SetAltText&) = default;
};

// As a template, though its parameter goes unused, this is instantiated where something calls it,
// and its auto return type is worked out then. It has to stay in this namespace so that
// argument-dependent lookup can reach it through For<SetName>.
template <class = void>
constexpr auto json_declaration(json::For<SetName>) {
  using json::field;
  // Field order is array order: ["setName",5,"x"] puts 5 in shape and x in name, so swapping two
  // fields changes what such arrays mean.
  return json::compiled_apart(
      json::record<SetName>("SetName", field("shape", &SetName::shape), field("name", &SetName::name)));
}
template <class = void>
constexpr auto json_declaration(json::For<ZOrder>) {
  using json::field;
  return json::compiled_apart(json::record<ZOrder>("ZOrder", field("shapes", &ZOrder::shapes), field("op", &ZOrder::op)));
}
template <class = void>
constexpr auto json_declaration(json::For<Align>) {
  using json::field;
  return json::compiled_apart(json::record<Align>("Align", field("shapes", &Align::shapes),
                                                  field("mode", &Align::mode), field("to", &Align::to)));
}
template <class = void>
constexpr auto json_declaration(json::For<Distribute>) {
  using json::field;
  return json::compiled_apart(
      json::record<Distribute>("Distribute", field("shapes", &Distribute::shapes), field("axis", &Distribute::axis)));
}
template <class = void>
constexpr auto json_declaration(json::For<Group>) {
  using json::field;
  return json::compiled_apart(
      json::record<Group>("Group", field("shapes", &Group::shapes), field("newId", &Group::new_id)));
}
template <class = void>
constexpr auto json_declaration(json::For<Ungroup>) {
  return json::compiled_apart(json::record<Ungroup>("Ungroup", json::field("group", &Ungroup::group)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetAltText>) {
  using json::field;
  // Just alt may be missing or null, and either way it holds no value: ["setAltText",5] reads, and
  // is written back with alt as null.
  return json::compiled_apart(json::record<SetAltText>("SetAltText", field("shape", &SetAltText::shape),
                                                       field("alt", &SetAltText::alt).optional()));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::SetName);
DRAVO_JSON_EXTERN(dravo::core::ZOrder);
DRAVO_JSON_EXTERN(dravo::core::Align);
DRAVO_JSON_EXTERN(dravo::core::Distribute);
DRAVO_JSON_EXTERN(dravo::core::Group);
DRAVO_JSON_EXTERN(dravo::core::Ungroup);
DRAVO_JSON_EXTERN(dravo::core::SetAltText);
