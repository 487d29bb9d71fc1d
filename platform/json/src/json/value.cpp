/*
 * Converts, searches, describes and prints parsed JSON values held in a variant. The switches pick
 * the accessor that matches the stored kind, since `std::get` throws on any other alternative.
 * Printing recurses through arrays and objects into one output string, so stack use grows with
 * nesting depth; describing a container never looks inside it.
 */
#include "json/value.hpp"

#include <charconv>
#include <cmath>

#include "json/messages.hpp"
#include "json/writer.hpp"

namespace dravo::json {

JsonValue JsonValue::integer(std::int64_t v) {
  if (v >= 0) return uinteger(static_cast<std::uint64_t>(v));
  // Adding 1 before negating keeps the smallest int64 from overflowing: -2^63 becomes 2^63 - 1,
  // and the final unsigned + 1 gives 2^63.
  return neg_integer(static_cast<std::uint64_t>(-(v + 1)) + 1);
}

double JsonValue::to_double() const {
  switch (kind()) {
    case Kind::UInt: return static_cast<double>(as_uint());
    // Negating after the conversion to double turns magnitude 0 into -0.0; negating the integer
    // would lose that sign.
    case Kind::NegInt: return -static_cast<double>(neg_magnitude());
    case Kind::Float: return as_float();
    case Kind::BigInt: {
      const std::string& d = big_digits();
      double v = 0;
      auto r = std::from_chars(d.data(), d.data() + d.size(), v);
      // Beyond the double range (never produced by the reader, which refuses
      // such numbers): the sign's infinity.
      if (r.ec != std::errc()) return d[0] == '-' ? -HUGE_VAL : HUGE_VAL;
      return v;
    }
    default: return 0;
  }
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (!is_object()) return nullptr;
  // A linear scan, so with repeated keys the earliest wins. The pointer refers into this object's
  // member list and dangles once that list reallocates or is destroyed.
  for (const auto& m : as_object())
    if (m.key == key) return &m.value;
  return nullptr;
}

std::string describe(const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Bool: return v.as_bool() ? "boolean `true`" : "boolean `false`";
    case JsonValue::Kind::UInt: return msg::unexpected_uint(v.as_uint());
    case JsonValue::Kind::NegInt: return msg::unexpected_neg(v.neg_magnitude());
    case JsonValue::Kind::BigInt: return "integer `" + v.big_digits() + "`";
    case JsonValue::Kind::Float: return msg::unexpected_float(v.as_float());
    case JsonValue::Kind::String: return msg::unexpected_string(v.as_string());
    case JsonValue::Kind::Array: return "sequence";
    case JsonValue::Kind::Object: return "map";
  }
  return "null";
}

void append_value(std::string& out, const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null: out.append("null"); return;
    case JsonValue::Kind::Bool: out.append(v.as_bool() ? "true" : "false"); return;
    case JsonValue::Kind::UInt: append_u64(out, v.as_uint()); return;
    case JsonValue::Kind::NegInt:
      // The sign is written apart from the magnitude, so 0 prints as "-0" and 5 as "-5".
      out.push_back('-');
      append_u64(out, v.neg_magnitude());
      return;
    // The digits already carry their "-" when negative.
    case JsonValue::Kind::BigInt: out.append(v.big_digits()); return;
    case JsonValue::Kind::Float: append_f64(out, v.as_float()); return;
    case JsonValue::Kind::String: append_string(out, v.as_string()); return;
    case JsonValue::Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& e : v.as_array()) {
        // The comma goes before each element but the first, so an empty array gives "[]".
        if (!first) out.push_back(',');
        first = false;
        append_value(out, e);
      }
      out.push_back(']');
      return;
    }
    case JsonValue::Kind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& m : v.as_object()) {
        if (!first) out.push_back(',');
        first = false;
        // Keys need the same quoting and escaping as string values.
        append_string(out, m.key);
        out.push_back(':');
        append_value(out, m.value);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace dravo::json
