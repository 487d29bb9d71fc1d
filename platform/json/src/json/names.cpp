#include "json/detail/names.hpp"

namespace dravo::json::detail {

std::size_t find_variant(Names names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are short: compared in place rather than by a call.
    const std::string_view n = names[i];
    if (n.size() != name.size()) continue;
    std::size_t k = 0;
    while (k < n.size() && n[k] == name[k]) ++k;
    if (k == n.size()) return i;
  }
  return names.size();
}

std::size_t find_variant(Names names, NameOrder order, std::string_view name) {
  if (order.empty()) return find_variant(names, name);
  // The first place in the order whose name is not before `name`.
  std::size_t lo = 0, hi = order.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (name_before(names[order[mid]], name))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < order.size() && names[order[lo]] == name) return order[lo];
  return names.size();
}

namespace {

bool lookup_text(TextReader& r, Names names, NameOrder order, std::string_view name, std::size_t& idx) {
  idx = find_variant(names, order, name);
  if (idx < names.size()) return true;
  return r.fail_here(msg::unknown_variant(name, names));
}

bool lookup_tree(TreeReader& t, Names names, NameOrder order, std::string_view name, std::size_t& idx) {
  idx = find_variant(names, order, name);
  if (idx < names.size()) return true;
  return t.fail(msg::unknown_variant(name, names));
}

}  // namespace

bool read_enum_name_text(TextReader& r, Names names, std::size_t& idx, NameOrder order) {
  int c = r.peek_ws();
  if (c == '"') {
    r.bump();
    std::string_view s;
    return r.read_string(s) && lookup_text(r, names, order, s, idx);
  }
  if (c == '{') {
    if (!r.open()) return false;
    int d = r.peek_ws();
    if (d != '"') {
      if (d == '}') return r.fail_peek("expected value");
      if (d < 0) return r.fail_peek("EOF while parsing a value");
      return r.fail_peek("key must be a string");
    }
    r.bump();
    std::string_view s;
    if (!r.read_string(s) || !lookup_text(r, names, order, s, idx) || !r.colon()) return false;
    int v = r.peek_ws();
    if (v == 'n') {
      r.bump();
      if (!r.parse_ident("ull")) return false;
    } else if (v < 0) {
      return r.fail_peek("EOF while parsing a value");
    } else {
      return r.invalid_type([] { return std::string("unit"); });
    }
    int e = r.peek_ws();
    if (e == '}') return r.close_object(true);
    if (e < 0) return r.fail_here("EOF while parsing an object");
    return r.fail_here("expected value");
  }
  if (c < 0) return r.fail_peek("EOF while parsing a value");
  return r.fail_peek("expected value");
}

bool read_enum_name_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameOrder order) {
  if (j.is_string()) return lookup_tree(t, names, order, j.as_string(), idx);
  if (j.is_object()) {
    const auto& obj = j.as_object();
    if (obj.size() != 1) return t.fail(msg::invalid_value("map", "map with a single key"));
    if (!lookup_tree(t, names, order, obj[0].key, idx)) return false;
    const JsonValue& v = obj[0].value;
    if (v.is_null() || (!t.null_unit_names() && v.is_object() && v.as_object().empty())) return true;
    return t.fail(msg::invalid_type(describe(v), "unit"));
  }
  return t.fail(msg::invalid_type(describe(j), "string or map"));
}

bool read_identifier_text(TextReader& r, Names names, std::size_t& idx, NameOrder order) {
  int c = r.peek_ws();
  if (c == '"') {
    r.bump();
    std::string_view s;
    return r.read_string(s) && lookup_text(r, names, order, s, idx);
  }
  if (c < 0) return r.fail_peek("EOF while parsing a value");
  return r.invalid_type([] { return std::string("variant identifier"); });
}

bool read_identifier_tree(TreeReader& t, const JsonValue& j, Names names, std::size_t& idx, NameOrder order) {
  if (j.is_string()) return lookup_tree(t, names, order, j.as_string(), idx);
  if (j.kind() == JsonValue::Kind::UInt) {
    if (j.as_uint() < names.size()) {
      idx = static_cast<std::size_t>(j.as_uint());
      return true;
    }
    return t.fail(msg::variant_index(j.as_uint(), names.size()));
  }
  return t.fail(msg::invalid_type(describe(j), "variant identifier"));
}

}  // namespace dravo::json::detail
