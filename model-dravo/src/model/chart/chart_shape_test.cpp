/*
 * Tests how a chart shape and its grid are read from JSON and written back. Two readers are
 * exercised side by side, one that goes straight from text to the value and one that parses a JSON
 * tree first, and both must end in the same canonical text. The fixture tests feed that text in as
 * it is, with its keys reversed, and as positional arrays built by the template writer in the
 * first half of the code. The remaining tests use short inputs to pin defaults, accepted forms and
 * error messages.
 */
#include "model/chart/chart_shape.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// ---------------------------------------------------------------- array form
// Writes a value with every record (and every choice tagged among its own
// keys) in its array form: the members' values in declaration order, all of
// them, the tag first for a choice. Other forms are written as usual.

template <class T>
struct IsOptional : std::false_type {};
// The traits here match the exact type, so a const or reference type falls to the false primary
// template. Callers strip those qualifiers with remove_cvref_t where a declaration or an
// alternative is tested.
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class D>
struct IsRecord : std::false_type {};
template <class T, class... Fs>
struct IsRecord<json::Record<T, Fs...>> : std::true_type {};
template <class D>
struct IsTagged : std::false_type {};
template <class T, class... Vs>
struct IsTagged<json::Tagged<T, Vs...>> : std::true_type {};
template <class A>
struct IsBody : std::false_type {};
template <class... Fs>
struct IsBody<json::BodyAlt<Fs...>> : std::true_type {};

// Lets the compiler deduce the variant's alternatives from a class that derives from std::variant
// as well as from a plain one, which matching on the type itself would not do.
template <class... A>
const std::variant<A...>& base_variant(const std::variant<A...>& v) {
  // Returns a reference into the argument, so the result must not outlive it.
  return v;
}

// Declared ahead because members and alternatives recurse into it before its definition. For types
// such as std::string or double, argument-dependent lookup would not find it later.
template <class T>
void write_array_form(std::string& out, const T& v);

// Appends the members separated by commas, without brackets. Pass first as false when something
// already stands in the array, so that the first member gets a comma too.
template <class T, class Fields>
void write_members_array(std::string& out, const T& v, const Fields& fields, bool first) {
  // The fold over the comma operator runs left to right, so members come out in declaration order,
  // which is what gives each array position its meaning.
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              if (!first) out.push_back(',');
              first = false;
              write_array_form(out, v.*(f.member));
            }(),
            ...);
      },
      fields);
}

// The variant type behind a choice, used to count and name its alternatives. The call to
// base_variant is unevaluated.
template <class T>
using VariantOf = std::remove_cvref_t<decltype(base_variant(std::declval<const T&>()))>;

// One alternative of a choice tagged among its own keys: [tag, members...].
template <std::size_t I, class T, class Decl>
void write_alternative_array(std::string& out, const T& v, const Decl& decl) {
  using Alt = std::variant_alternative_t<I, VariantOf<T>>;
  // Relies on the declaration listing its alternatives in the same order as the variant, since one
  // index selects from both.
  const auto& ad = std::get<I>(decl.alts);
  out += "[\"";
  // The tag is copied without JSON escaping, so it must hold no quote or backslash.
  out += ad.name;
  out += '"';
  // An alternative without a body ends after its tag, as in ["pie"]. With a body, an empty field
  // list means that the members are taken from the alternative type's own declaration.
  if constexpr (IsBody<std::remove_cvref_t<decltype(ad)>>::value) {
    const Alt& alt = std::get<I>(base_variant(v));
    if constexpr (std::tuple_size_v<decltype(ad.fields)> == 0)
      write_members_array(out, alt, json::declaration_of<Alt>.fields, false);
    else
      write_members_array(out, alt, ad.fields, false);
  }
  out.push_back(']');
}

template <class T, class Decl, std::size_t... I>
void write_tagged_array(std::string& out, const T& v, const Decl& decl, std::index_sequence<I...>) {
  const std::size_t index = base_variant(v).index();
  ((index == I ? write_alternative_array<I>(out, v, decl) : void()), ...);
}

// Picks the form by type: optionals and vectors are unwrapped first, then declared records and
// tagged choices become arrays. Remaining types, declared or not, go through the ordinary writer.
template <class T>
void write_array_form(std::string& out, const T& v) {
  // An empty optional has to be written as null. Leaving it out would shift the later members of
  // the array to wrong positions.
  if constexpr (IsOptional<T>::value) {
    if (v)
      write_array_form(out, *v);
    else
      out += "null";
  } else if constexpr (IsVector<T>::value) {
    out.push_back('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out.push_back(',');
      write_array_form(out, v[i]);
    }
    out.push_back(']');
  } else if constexpr (json::Declared<T>) {
    constexpr const auto& decl = json::declaration_of<T>;
    using D = std::remove_cvref_t<decltype(decl)>;
    if constexpr (IsRecord<D>::value) {
      out.push_back('[');
      write_members_array(out, v, decl.fields, true);
      out.push_back(']');
    } else if constexpr (IsTagged<D>::value) {
      write_tagged_array(out, v, decl, std::make_index_sequence<std::variant_size_v<VariantOf<T>>>{});
    } else {
      json::write_json(out, v);
    }
  } else {
    json::write_json(out, v);
  }
}

// ---------------------------------------------------------------- key order
// Reverses the members of every object, at every depth.
void reverse_keys(json::JsonValue& v) {
  // Arrays keep their element order, because it carries meaning, but objects inside them are still
  // reversed. For example {"a":1,"b":[{"c":2,"d":3}]} becomes {"b":[{"d":3,"c":2}],"a":1}.
  if (v.is_array()) {
    for (auto& e : v.as_array()) reverse_keys(e);
  } else if (v.is_object()) {
    auto& members = v.as_object();
    std::reverse(members.begin(), members.end());
    for (auto& m : members) reverse_keys(m.value);
  }
}

// Opened in binary so that line endings are not translated, and trailing line breaks are cut
// because the text is compared with writer output that has none. A file that cannot be opened
// yields an empty string.
std::string read_fixture(const char* name) {
  std::ifstream in(std::string(DRAVO_SOURCE_DIR) + "/model-dravo/src/model/chart/testdata/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

template <class T>
std::string canonical_text(std::string_view text) {
  auto v = json::read_json_text<T>(text);
  if (!v) return "err " + v.error().text();
  return json::to_json(*v);
}

// The "syntax" prefix marks text that is not JSON at all, while "err" marks a well-formed tree
// that does not fit T.
template <class T>
std::string canonical_tree(std::string_view text) {
  auto tree = json::parse_json(text);
  if (!tree) return "syntax " + tree.error().text();
  auto v = json::read_json_tree<T>(*tree);
  if (!v) return "err " + v.error().text();
  return json::to_json(*v);
}

// A chart shape that sets every member of every chart record at least once.
TEST(ChartShapeFixture, WrittenCanonicallyInBothModes) {
  const std::string full = read_fixture("chart_shape_full.json");
  // A fixture that failed to load would be empty, so stop here with a clear cause.
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(canonical_text<ChartShape>(full), full);
  EXPECT_EQ(canonical_tree<ChartShape>(full), full);

  // Compares values as well as text: writing the shape and reading it again must give an equal
  // record.
  auto shape = json::read_json_text<ChartShape>(full);
  ASSERT_TRUE(shape.has_value());
  auto again = json::read_json_text<ChartShape>(json::to_json(*shape));
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(*again == *shape);
}

TEST(ChartShapeFixture, ShuffledKeysNormalise) {
  const std::string full = read_fixture("chart_shape_full.json");
  auto tree = json::parse_json(full);
  ASSERT_TRUE(tree.has_value());
  reverse_keys(*tree);
  std::string reversed = json::to_json(*tree);
  // Without this check the test would prove nothing if the reversal left the text unchanged.
  ASSERT_NE(reversed, full);
  EXPECT_EQ(canonical_text<ChartShape>(reversed), full);
  EXPECT_EQ(canonical_tree<ChartShape>(reversed), full);
}

TEST(ChartShapeFixture, ArrayFormNormalises) {
  const std::string full = read_fixture("chart_shape_full.json");
  auto shape = json::read_json_text<ChartShape>(full);
  ASSERT_TRUE(shape.has_value());
  std::string arrays;
  write_array_form(arrays, *shape);
  // The two brackets are those of the shape and of its first member, the chart. An opening brace
  // would mean that a record had slipped through in object form.
  ASSERT_TRUE(arrays.starts_with("[[")) << arrays.substr(0, 40);
  EXPECT_EQ(canonical_text<ChartShape>(arrays), full);
  EXPECT_EQ(canonical_tree<ChartShape>(arrays), full);
}

TEST(ChartShapeJson, Forms) {
  // The input charts give only a kind, yet series and axes are expected in the output, since they
  // are written even when they hold their defaults.
  const std::string chart = R"({"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}})";
  const std::string empty_grid = R"({"categories":[],"series":[]})";
  const std::string shape = "{\"chart\":" + chart + ",\"data\":" + empty_grid + "}";
  // The workbook may be null, absent, or left off the end of the array, so two elements are enough
  // but one is not. A repeated key fails before its second value matters, as the null chart shows.
  // 4294967296 is one more than a u32 can hold.
  check_cases<ChartShape>({
      {R"({"chart":{"kind":{"type":"pie"}},"data":{"categories":[],"series":[]}})", "ok " + shape},
      {R"({"chart":{"kind":["pie"]},"data":[[],[]],"workbook":null})", "ok " + shape},
      {R"({"title":{"x":[1]},"chart":{"kind":{"type":"pie"}},"data":{"series":[],"categories":[]}})", "ok " + shape},
      {R"({"workbook":7,"data":{"categories":[],"series":[]},"chart":{"kind":{"type":"pie"}}})",
       "ok {\"chart\":" + chart + ",\"data\":" + empty_grid + ",\"workbook\":7}"},
      {R"([{"kind":{"type":"pie"}},{"categories":[],"series":[]}])", "ok " + shape},
      {R"({"data":{"categories":[],"series":[]}})", "err missing field `chart`"},
      {R"({"chart":{"kind":{"type":"pie"}}})", "err missing field `data`"},
      {R"({"chart":{"kind":{"type":"pie"}},"data":{"categories":[],"series":[]},"workbook":1,"workbook":2})",
       "err duplicate field `workbook`"},
      {R"({"chart":{"kind":{"type":"pie"}},"chart":null,"data":{"categories":[],"series":[]}})",
       "err duplicate field `chart`"},
      {R"([{"kind":{"type":"pie"}}])", "err invalid length 1, expected struct ChartShape with 3 elements"},
      {"[]", "err invalid length 0, expected struct ChartShape with 3 elements"},
      {R"([{"kind":{"type":"pie"}},{"categories":[],"series":[]},1,2])", "err trailing characters",
       "err invalid length 4, expected 3 elements in sequence"},
      {R"({"chart":{"kind":{"type":"pie"}},"data":{"categories":[],"series":[]},"workbook":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"chart":{},"data":{"categories":[],"series":[]}})", "err missing field `kind`"},
      {"true", "err invalid type: boolean `true`, expected struct ChartShape"},
  });
}

TEST(ChartDataJson, GridKeptAsGiven) {
  // Values are doubles, so an input of 1 is written as 1.0. A null formatCode equals an absent one
  // and disappears, whereas categories and series are both required and refuse null.
  check_cases<ChartData>({
      // Three values under two categories stay three; an empty cell is null.
      {R"({"categories":["a","b"],"series":[{"name":"S","values":[1,null,2.5]}]})",
       R"(ok {"categories":["a","b"],"series":[{"name":"S","values":[1.0,null,2.5]}]})"},
      {R"({"series":[["S",[],"General"]],"categories":[]})",
       R"(ok {"categories":[],"series":[{"name":"S","values":[],"formatCode":"General"}]})"},
      {R"({"categories":[],"series":[{"name":"S","values":[],"formatCode":null}]})",
       R"(ok {"categories":[],"series":[{"name":"S","values":[]}]})"},
      {R"({"categories":[]})", "err missing field `series`"},
      {R"({"series":[]})", "err missing field `categories`"},
      {"[]", "err invalid length 0, expected struct ChartData with 2 elements"},
      {"[[]]", "err invalid length 1, expected struct ChartData with 2 elements"},
      {R"({"categories":[1],"series":[]})", "err invalid type: integer `1`, expected a string"},
      {R"({"categories":null,"series":[]})", "err invalid type: null, expected a sequence"},
      {"null", "err invalid type: null, expected struct ChartData"},
  });
  // Only the format code may be left out of the array form, yet the message counts all three
  // members. Cells are not converted from strings or booleans.
  check_cases<ChartSeriesData>({
      {R"({"values":[]})", "err missing field `name`"},
      {R"({"name":"S"})", "err missing field `values`"},
      {R"(["S"])", "err invalid length 1, expected struct ChartSeriesData with 3 elements"},
      {R"({"name":"S","values":["1"]})", "err invalid type: string \"1\", expected f64"},
      {R"({"name":"S","values":[true]})", "err invalid type: boolean `true`, expected f64"},
      {R"({"name":"S","values":[],"name":"T"})", "err duplicate field `name`"},
      {R"({"name":5,"values":[]})", "err invalid type: integer `5`, expected a string"},
  });
}

TEST(ChartDataJson, ValueThatIsNotFiniteIsWrittenAsEmptyCell) {
  // JSON has no notation for infinity or NaN, so both become null beside the cell that really is
  // empty. Reading the text back would give three empty cells, so such a grid does not survive a
  // round trip.
  ChartSeriesData s{"S", {1.0, std::numeric_limits<double>::infinity(), std::nullopt,
                          std::numeric_limits<double>::quiet_NaN()}, std::nullopt};
  EXPECT_EQ(json::to_json(s), R"({"name":"S","values":[1.0,null,null,null]})");
}

}  // namespace
}  // namespace dravo
