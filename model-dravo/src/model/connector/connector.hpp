#pragma once
// A connector's own data: its path kind and corner count, the two glue
// points and the two line ends, and named adjust values of its geometry. The
// frame and the outline belong to the shape that holds it. Reading checks
// only the JSON form: whether a glue point names a shape that can take it is
// the model's business (connector endpoint checks), and the drawn geometry
// comes from the geometry engine (connector_preset_name, connector_points).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/enums/shape.hpp"
#include "json/declare.hpp"

namespace dravo {

// A glue point: a shape and an index into its connection sites. An index
// past the last site stands for the last site.
struct Attach {
  std::uint64_t shape = 0;
  std::uint32_t site = 0;

  friend bool operator==(const Attach&, const Attach&);
};

// The decoration of one end of a line; kind "none" is the plain end.
struct ArrowEnd {
  ArrowKind kind = ArrowKind::none;
  ArrowSize width = ArrowSize::medium;
  ArrowSize length = ArrowSize::medium;

  bool is_plain() const { return kind == ArrowKind::none; }
  friend bool operator==(const ArrowEnd&, const ArrowEnd&);
};

struct Connector {
  ConnectorKind kind = ConnectorKind::straight;
  // Corners of an elbow or curved path; the geometry takes it as 1 to 4.
  // A straight connector ignores it.
  std::uint8_t bends = 2;
  std::optional<Attach> start;  // none: a free end
  std::optional<Attach> end;
  ArrowEnd head;  // at the first point, the end that `start` glues
  ArrowEnd tail;  // at the last point
  // "adj1".."adj3" in 100000ths of the frame; other names are carried as
  // they are. Ordered by name bytes.
  std::map<std::string, std::int64_t> adjust;

  friend bool operator==(const Connector&, const Connector&);
};

inline bool arrow_end_is_plain(const ArrowEnd& e) { return e.is_plain(); }

template <class = void>
constexpr auto json_declaration(json::For<Attach>) {
  using json::field;
  return json::compiled_apart(json::record<Attach>("Attach", field("shape", &Attach::shape), field("site", &Attach::site)));
}

template <class = void>
constexpr auto json_declaration(json::For<ArrowEnd>) {
  using json::field;
  return json::compiled_apart(json::record<ArrowEnd>("ArrowEnd", field("kind", &ArrowEnd::kind).defaulted(),
                                field("width", &ArrowEnd::width).defaulted(ArrowSize::medium),
                                field("length", &ArrowEnd::length).defaulted(ArrowSize::medium)));
}

template <class = void>
constexpr auto json_declaration(json::For<Connector>) {
  using json::field;
  return json::compiled_apart(json::record<Connector>(
      "Connector", field("kind", &Connector::kind).defaulted(),
      field("bends", &Connector::bends).defaulted(std::uint8_t{2}).omit_if(std::uint8_t{2}),
      field("start", &Connector::start).optional().omit_if_default(),
      field("end", &Connector::end).optional().omit_if_default(),
      field("head", &Connector::head).defaulted().omit_when(&arrow_end_is_plain),
      field("tail", &Connector::tail).defaulted().omit_when(&arrow_end_is_plain),
      field("adjust", &Connector::adjust).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Attach);
DRAVO_JSON_EXTERN(dravo::ArrowEnd);
DRAVO_JSON_EXTERN(dravo::Connector);
