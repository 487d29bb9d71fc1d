// A boxed member or alternative reads and writes exactly as the plain one:
// each input goes through a plain type and its boxed twin, in both ways of
// reading, and the written text or the failure must be the same.
#include "json/indirect.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace dravo::json {
namespace {

// Gives one member of each reading kind: name must be present, values may be left out, and ref may
// be left out or null. The inputs below can then fail or default inside the box as well as around
// it.
struct Inner {
  std::string name;
  std::vector<std::int32_t> values;
  std::optional<std::uint32_t> ref;
  friend bool operator==(const Inner&, const Inner&) = default;
};

// Both values and ref may be missing from the input, but only ref carries omit_if_default.
constexpr auto json_declaration(For<Inner>) {
  return record<Inner>("Inner", field("name", &Inner::name), field("values", &Inner::values).defaulted(),
                       field("ref", &Inner::ref).optional().omit_if_default());
}

struct Plain {
  std::uint32_t id = 0;
  Inner inner;
  std::optional<Inner> extra;
  friend bool operator==(const Plain&, const Plain&) = default;
};

// Mirrors Plain member for member and in the same order, boxing Inner once directly and once
// inside an optional.
struct Boxed {
  std::uint32_t id = 0;
  Indirect<Inner> inner;
  std::optional<Indirect<Inner>> extra;
  friend bool operator==(const Boxed&, const Boxed&) = default;
};

// One template declares both holders, so their keys, order and rules cannot drift apart. R must
// have members id, inner and extra.
template <class R>
constexpr auto holder_fields(std::string_view name) {
  return record<R>(name, field("id", &R::id), field("inner", &R::inner).defaulted().omit_if_default(),
                   field("extra", &R::extra).optional().omit_if_default());
}
// Both types take the name "Holder" because a record's name appears in failure texts, and two
// names would make equal failures compare unequal.
constexpr auto json_declaration(For<Plain>) { return holder_fields<Plain>("Holder"); }
constexpr auto json_declaration(For<Boxed>) { return holder_fields<Boxed>("Holder"); }

struct Unit {
  friend bool operator==(Unit, Unit) = default;
};
// The alternatives stand in the order of the names declared below: Unit with "none", Inner with
// "inner".
struct PlainKind : std::variant<Unit, Inner> {
  using variant::variant;
};
struct BoxedKind : std::variant<Unit, Indirect<Inner>> {
  using variant::variant;
};
constexpr auto json_declaration(For<PlainKind>) { return kind_value<PlainKind>("Kind", unit("none"), value("inner")); }
constexpr auto json_declaration(For<BoxedKind>) { return kind_value<BoxedKind>("Kind", unit("none"), value("inner")); }

// The prefix keeps a success from matching a failure. The failure text includes line and column,
// so the twins must also stop at the same place.
template <class T>
std::string via_text(std::string_view text) {
  auto v = read_json_text<T>(text);
  return v ? "ok " + to_json(*v) : "err " + v.error().text();
}

// Text that is not valid JSON gets its own prefix, as it fails before T plays a part.
template <class T>
std::string via_tree(std::string_view text) {
  auto tree = parse_json(text);
  if (!tree) return "syntax " + tree.error().text();
  auto v = read_json_tree<T>(*tree);
  return v ? "ok " + to_json(*v) : "err " + v.error().text();
}

// The plain type's result is the expected side. Inputs that both types refuse are useful too, as
// their messages are compared.
template <class P, class B>
void expect_same(std::string_view text) {
  EXPECT_EQ(via_text<B>(text), via_text<P>(text)) << text;
  EXPECT_EQ(via_tree<B>(text), via_tree<P>(text)) << text;
}

TEST(IndirectJson, MemberReadsAndWritesAsThePlainValue) {
  for (std::string_view text : {
           R"({"id":1})",
           R"({"id":1,"inner":{"name":"a","values":[1,2],"ref":3}})",
           R"({"id":1,"inner":{"name":""}})",
           R"({"id":1,"inner":["a",[1],null],"extra":{"name":"b"}})",
           R"({"id":1,"extra":null})",
           R"({"id":1,"inner":{"values":[1]}})",
           R"({"id":1,"inner":{"name":"a","values":[1,"x"]}})",
           R"({"id":1,"inner":7})",
           R"({"id":1,"extra":[]})",
       }) {
    expect_same<Plain, Boxed>(text);
  }
  // The loop would also pass if both types went wrong alike, so this pins one result literally.
  EXPECT_EQ(via_text<Boxed>(R"({"id":1,"inner":{"name":"a","values":[1,2],"ref":3}})"),
            R"(ok {"id":1,"inner":{"name":"a","values":[1,2],"ref":3}})");
}

// Covers the value ahead of its kind, the array form, a missing value, and wrong types at the
// value and inside it.
TEST(IndirectJson, AlternativeReadsAndWritesAsThePlainValue) {
  for (std::string_view text : {
           R"({"kind":"none"})",
           R"({"kind":"inner","value":{"name":"a","ref":0}})",
           R"({"value":{"name":"a"},"kind":"inner"})",
           R"(["inner",["a",[],null]])",
           R"({"kind":"inner"})",
           R"({"kind":"inner","value":1})",
           R"({"kind":"inner","value":{"name":1}})",
       }) {
    expect_same<PlainKind, BoxedKind>(text);
  }
}

}  // namespace
}  // namespace dravo::json
