#pragma once
// JsonValue: a parsed JSON value held in memory. Object members keep their
// order and repeated keys; integers keep their sign and width as written
// (an integer too wide for 64 bits keeps its digits); "-0" stays a negative
// zero integer. Requests, edit commands and buffered choices are read from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace dravo::json {

struct JsonMember;

class JsonValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, UInt, NegInt, BigInt, Float, String, Array, Object };
  // An integer beyond the 64-bit ranges, as its digits (with "-" when negative).
  struct BigInt {
    std::string digits;
    friend bool operator==(const BigInt&, const BigInt&) = default;
  };
  // A negative integer (or "-0"), kept as its magnitude.
  struct NegInt {
    std::uint64_t magnitude;
    friend bool operator==(const NegInt&, const NegInt&) = default;
  };
  using Array = std::vector<JsonValue>;
  using Object = std::vector<JsonMember>;

  // The constructors are defined below JsonMember: building, copying or
  // dropping a value touches the list of members, whose type must then be
  // complete.
  JsonValue();
  static JsonValue null();
  static JsonValue boolean(bool b);
  static JsonValue uinteger(std::uint64_t v);
  static JsonValue neg_integer(std::uint64_t magnitude);
  static JsonValue integer(std::int64_t v);
  static JsonValue big_integer(std::string digits);
  static JsonValue number(double v);
  static JsonValue string(std::string s);
  static JsonValue array();
  static JsonValue array(Array a);
  static JsonValue object();
  static JsonValue object(Object o);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_number() const {
    auto k = kind();
    return k == Kind::UInt || k == Kind::NegInt || k == Kind::BigInt || k == Kind::Float;
  }

  bool as_bool() const { return std::get<1>(v_); }
  std::uint64_t as_uint() const { return std::get<2>(v_); }
  std::uint64_t neg_magnitude() const { return std::get<3>(v_).magnitude; }
  const std::string& big_digits() const { return std::get<4>(v_).digits; }
  double as_float() const { return std::get<5>(v_); }
  const std::string& as_string() const { return std::get<6>(v_); }
  std::string& as_string() { return std::get<6>(v_); }
  const Array& as_array() const { return std::get<7>(v_); }
  Array& as_array() { return std::get<7>(v_); }
  const Object& as_object() const;
  Object& as_object();
  // Any number as a double (integers converted; "-0" gives -0.0).
  double to_double() const;

  // The first member with this key, or nullptr.
  const JsonValue* find(std::string_view key) const;

  friend bool operator==(const JsonValue&, const JsonValue&);

 private:
  using Storage =
      std::variant<std::monostate, bool, std::uint64_t, NegInt, BigInt, double, std::string, Array, Object>;
  explicit JsonValue(Storage s);
  Storage v_;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

inline const JsonValue::Object& JsonValue::as_object() const { return std::get<8>(v_); }
inline JsonValue::Object& JsonValue::as_object() { return std::get<8>(v_); }
inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(Storage s) : v_(std::move(s)) {}
inline JsonValue JsonValue::null() { return {}; }
inline JsonValue JsonValue::boolean(bool b) { return JsonValue(Storage(std::in_place_index<1>, b)); }
inline JsonValue JsonValue::uinteger(std::uint64_t v) { return JsonValue(Storage(std::in_place_index<2>, v)); }
inline JsonValue JsonValue::neg_integer(std::uint64_t magnitude) {
  return JsonValue(Storage(std::in_place_index<3>, NegInt{magnitude}));
}
inline JsonValue JsonValue::big_integer(std::string digits) {
  return JsonValue(Storage(std::in_place_index<4>, BigInt{std::move(digits)}));
}
inline JsonValue JsonValue::number(double v) { return JsonValue(Storage(std::in_place_index<5>, v)); }
inline JsonValue JsonValue::string(std::string s) { return JsonValue(Storage(std::in_place_index<6>, std::move(s))); }
inline JsonValue JsonValue::array() { return JsonValue(Storage(std::in_place_index<7>)); }
inline JsonValue JsonValue::array(Array a) { return JsonValue(Storage(std::in_place_index<7>, std::move(a))); }
inline JsonValue JsonValue::object() { return JsonValue(Storage(std::in_place_index<8>)); }
inline JsonValue JsonValue::object(Object o) { return JsonValue(Storage(std::in_place_index<8>, std::move(o))); }
inline bool operator==(const JsonValue& a, const JsonValue& b) { return a.v_ == b.v_; }

// The description of a value found, as it stands in "invalid type" and
// "invalid value" messages: "null", "boolean `true`", "integer `5`",
// "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe(const JsonValue& v);

// Appends the value compactly: members in order, integers as read, floats
// in the model's layout (null when not finite).
void append_value(std::string& out, const JsonValue& v);

}  // namespace dravo::json
