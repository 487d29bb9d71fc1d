/*
 * Finds the index of a name read from JSON text or from a tree. The find_variant functions report
 * an absent name as names.size(), and the readers turn that into an unknown variant failure. An
 * enum name may be a plain string or the single key of an object whose value is a unit. An
 * identifier may be a string or, in a tree only, an index. On failure idx may already have been
 * written, so it counts only when the reader returns true.
 */
#include "json/detail/names.hpp"

namespace dravo::json::detail {

// Scans in order, so the first of equal names wins.
std::size_t find_variant(Names names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are short: compared in place rather than by a call.
    const std::string_view n = names[i];
    // Sizes are compared first, so the byte comparison never runs past the shorter name.
    if (n.size() == name.size() && same_short_bytes(n.data(), name.data(), n.size())) return i;
  }
  return names.size();
}

// A slot holds 1 + the name's index, and 0 marks it free. The table's size must be a power of two
// for the mask to wrap, and one slot must stay free, or the search for an absent name would never
// end.
std::size_t find_variant(Names names, NameTable table, std::string_view name) {
  const std::size_t n = names.size();
  if (table.empty()) [[unlikely]]
    return find_variant(names, name);
  // From the hash's place to the name or to a free slot.
  const std::size_t mask = table.size() - 1;
  // For 16 slots the shift is 32 - 4 = 28, so the top four bits of a 32-bit hash choose a start
  // from 0 to 15.
  const int shift = 32 - std::countr_zero(table.size());
  for (std::size_t at = name_hash(name) >> shift;; at = (at + 1) & mask) {
    const std::size_t s = table[at];
    if (s == 0) return n;
    const std::string_view c = names[s - 1];
    if (c.size() == name.size() && same_short_bytes(c.data(), name.data(), c.size())) return s - 1;
  }
}

namespace {

bool lookup_text(TextReader& r, Names names, NameTable table, std::string_view name, std::size_t& idx) {
  idx = find_variant(names, table, name);
  if (idx < names.size()) return true;
  return r.fail_here(msg::unknown_variant(name, names));
}

}  // namespace

bool read_name_tree(TreeReader& t, Names names, std::string_view name, std::size_t& idx, NameTable table) {
  idx = find_variant(names, table, name);
  if (idx < names.size()) return true;
  return t.fail(msg::unknown_variant(name, names));
}

// The caller must already have consumed the opening quotation mark.
bool read_name_string_text(TextReader& r, Names names, std::size_t& idx, NameTable table) {
  std::string_view s;
  return r.read_string(s) && lookup_text(r, names, table, s, idx);
}

// Expects the reader at the opening brace and, on success, leaves it just past the colon. An empty
// object is reported as "expected value".
bool read_name_key_text(TextReader& r, Names names, std::size_t& idx, NameTable table) {
  if (!r.open()) return false;
  int d = r.peek_ws();
  if (d != '"') {
    if (d == '}') return r.fail_peek("expected value");
    if (d < 0) return r.fail_peek("EOF while parsing a value");
    return r.fail_peek("key must be a string");
  }
  r.bump();
  return read_name_string_text(r, names, idx, table) && r.colon();
}

// Accepts only null. An empty object is refused here, though read_enum_name_tree can accept one.
bool read_unit_value_text(TextReader& r) {
  int v = r.peek_ws();
  if (v == 'n') {
    r.bump();
    return r.parse_ident("ull");
  }
  if (v < 0) return r.fail_peek("EOF while parsing a value");
  return r.invalid_type([] { return std::string("unit"); });
}

// A second member is refused at its comma: {"left":null,} fails at column 12, before that comma is
// consumed.
bool close_name_object_text(TextReader& r) {
  int e = r.peek_ws();
  if (e == '}') return r.close_object(true);
  if (e < 0) return r.fail_here("EOF while parsing an object");
  return r.fail_here("expected value");
}

bool not_a_name_text(TextReader& r, int c) {
  if (c < 0) return r.fail_peek("EOF while parsing a value");
  return r.fail_peek("expected value");
}

// The size check must come before members[0], as the object may be empty.
bool read_name_key_tree(TreeReader& t, const JsonValue& obj, Names names, std::size_t& idx, NameTable table) {
  const auto& members = obj.as_object();
  if (members.size() != 1) return t.fail(msg::invalid_value("map", "map with a single key"));
  return read_name_tree(t, names, members[0].key, idx, table);
}

// The && chain follows the order of the text: key, value, closing brace. The name is therefore
// judged before its value, and the first failure is the one reported.
bool read_enum_name_text(TextReader& r, Names names, std::size_t& idx, NameTable table) {
  int c = r.peek_ws();
  if (c == '"') {
    r.bump();
    return read_name_string_text(r, names, idx, table);
  }
  if (c == '{')
    return read_name_key_text(r, names, idx, table) && read_unit_value_text(r) && close_name_object_text(r);
  return not_a_name_text(r, c);
}

bool read_enum_name_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameTable table) {
  if (j.is_string()) return read_name_tree(t, names, j.as_string(), idx, table);
  if (j.is_object()) {
    if (!read_name_key_tree(t, j, names, idx, table)) return false;
    const JsonValue& v = j.as_object()[0].value;
    // Null is accepted in either mode, but an empty object only while null_unit_names() is off.
    if (v.is_null() || (!t.null_unit_names() && v.is_object() && v.as_object().empty())) return true;
    return t.fail(msg::invalid_type(describe(v), "unit"));
  }
  return t.fail(msg::invalid_type(describe(j), "string or map"));
}

// An integer is refused here, unlike in read_identifier_tree.
bool read_identifier_text(TextReader& r, Names names, std::size_t& idx, NameTable table) {
  int c = r.peek_ws();
  if (c == '"') {
    r.bump();
    return read_name_string_text(r, names, idx, table);
  }
  if (c < 0) return r.fail_peek("EOF while parsing a value");
  return r.invalid_type([] { return std::string("variant identifier"); });
}

bool read_identifier_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameTable table) {
  if (j.is_string()) return read_name_tree(t, names, j.as_string(), idx, table);
  if (j.kind() == JsonValue::Kind::UInt) {
    // The bound is checked on the full 64-bit value before the cast. With three names, 2 is
    // accepted and 3 fails.
    if (j.as_uint() < names.size()) {
      idx = static_cast<std::size_t>(j.as_uint());
      return true;
    }
    return t.fail(msg::variant_index(j.as_uint(), names.size()));
  }
  return t.fail(msg::invalid_type(describe(j), "variant identifier"));
}

}  // namespace dravo::json::detail
