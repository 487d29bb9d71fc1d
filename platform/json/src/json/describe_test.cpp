/*
 * Checks the TypeScript text made by ts_type and TsTypes for built-in forms, declared types,
 * recursion, name clashes, renames and aliases. Each test describes types into a TsTypes of its
 * own, then compares the returned reference, the recorded clashes or a definition cut out of the
 * full text.
 */
#include "json/describe.hpp"

#include <gtest/gtest.h>

#include "json/sample/sample_types.hpp"

namespace dravo::json {
namespace {

// Has neither a declaration nor a TsDescribe, so ts_type falls through to its last branch.
struct Opaque {};

struct Tree {
  std::string name;
  std::vector<Tree> children;
  friend bool operator==(const Tree&, const Tree&) = default;
};
// children is defaulted, so its key may be absent when read and must come out as "children?".
constexpr auto json_declaration(For<Tree>) {
  return record<Tree>("Tree", field("name", &Tree::name), field("children", &Tree::children).defaulted());
}

struct Described {};

}  // namespace

// A specialisation has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after.
template <>
struct TsDescribe<Described> {
  static std::string type(TsTypes&) { return "\"fixed\""; }
};

namespace {

// Returns the text between "export type NAME = " and the next ";\n". Members inside an object end
// in "; ", so the first ";\n" is the end of the definition.
std::string definition(const TsTypes& ts, std::string_view name) {
  std::string text = ts.text();
  std::string head = "export type " + std::string(name) + " = ";
  auto at = text.find(head);
  if (at == std::string::npos) return "<none>";
  auto end = text.find(";\n", at);
  return text.substr(at + head.size(), end - at - head.size());
}

TEST(Describe, BuiltInFormsInPlace) {
  TsTypes ts;
  EXPECT_EQ(ts_type<bool>(ts), "boolean");
  EXPECT_EQ(ts_type<std::int64_t>(ts), "number");
  EXPECT_EQ(ts_type<double>(ts), "number");
  EXPECT_EQ(ts_type<std::string>(ts), "string");
  EXPECT_EQ(ts_type<std::optional<std::string>>(ts), "string | null");
  // The element type contains a space and so gets parentheses; without them the list would bind to
  // null alone.
  EXPECT_EQ(ts_type<std::vector<std::optional<double>>>(ts), "(number | null)[]");
  EXPECT_EQ(ts_type<std::vector<std::vector<int>>>(ts), "number[][]");
  EXPECT_EQ((ts_type<std::pair<std::uint32_t, std::string>>(ts)), "[number, string]");
  EXPECT_EQ((ts_type<std::map<std::string, bool>>(ts)), "{ [key: string]: boolean }");
  EXPECT_EQ(ts_type<JsonValue>(ts), "unknown");
  EXPECT_EQ(ts_type<Opaque>(ts), "unknown");
  EXPECT_EQ(ts_type<Described>(ts), "\"fixed\"");
  // Only declared types and aliases enter names into TsTypes, so after all these forms the text is
  // still empty.
  EXPECT_EQ(ts.text(), "");
}

TEST(Describe, ARecordWithItsReadingRules) {
  TsTypes ts;
  EXPECT_EQ(ts_type<sample::Size>(ts), "Size");
  EXPECT_EQ(definition(ts, "Size"),
            "{ cx: number; cy: number; name?: string | null; anchor?: Anchor; zoom?: number; }");
  EXPECT_EQ(definition(ts, "Anchor"), "\"top\" | \"middle\" | \"bottom\"");
}

TEST(Describe, Choices) {
  TsTypes ts;
  // Describing Sample also defines the declared types reached through its members, which is why
  // the others can be looked up below.
  ts_type<sample::Sample>(ts);
  EXPECT_EQ(definition(ts, "Color"),
            "{ kind: \"auto\"; } | { kind: \"rgb\"; value: Rgb; } | "
            "{ kind: \"theme\"; value: { slot: Anchor; tint: number; }; }");
  EXPECT_EQ(definition(ts, "Rgb"), "string");
  EXPECT_EQ(definition(ts, "Fill"), "{ kind: \"none\"; } | { kind: \"solid\"; value: Color; }");
  EXPECT_EQ(definition(ts, "ColorMod"),
            "{ kind: \"tint\"; value: number; } | { kind: \"shade\"; value: number; }");
  // moveTo lists its members, so they stand beside the tag; lineTo lists none and its type has a
  // record of its own, so the tag is intersected with that name.
  EXPECT_EQ(definition(ts, "PathCmd"),
            "{ kind: \"close\"; } | { kind: \"moveTo\"; x: number; y: number; } | "
            "{ kind: \"lineTo\"; } & PathLine");
  EXPECT_EQ(definition(ts, "PathLine"), "{ x: number; y: number; }");
  EXPECT_EQ(definition(ts, "Either"), "Fill | Color");
  std::string sample = definition(ts, "Sample");
  EXPECT_NE(sample.find(" title: string;"), std::string::npos) << sample;
  EXPECT_NE(sample.find(" flag?: boolean;"), std::string::npos) << sample;
  EXPECT_NE(sample.find(" fill?: Fill | null;"), std::string::npos) << sample;
  EXPECT_NE(sample.find(" box?: number[];"), std::string::npos) << sample;
  EXPECT_NE(sample.find(" either?: Either | null;"), std::string::npos) << sample;
}

TEST(Describe, ARequestFormAndAMemberHeldChoice) {
  TsTypes ts;
  EXPECT_EQ(ts_type<sample::Request>(ts), "Request");
  EXPECT_EQ(definition(ts, "Request"), "{ type: \"load\"; } & Load | { type: \"undo\"; }");
  EXPECT_EQ(definition(ts, "Load"), "{ size: Size; colors?: Color[]; }");
  ts_type<sample::Mark>(ts);
  EXPECT_EQ(definition(ts, "Mark"), "{ kind: \"dot\"; } | { kind: \"ring\"; value: number; }");
}

TEST(Describe, RecursiveTypesByName) {
  TsTypes ts;
  EXPECT_EQ(ts_type<Tree>(ts), "Tree");
  // begin() enters the name before the members are described, so the inner Tree is answered by
  // name and the recursion ends.
  EXPECT_EQ(definition(ts, "Tree"), "{ name: string; children?: Tree[]; }");
}

// Two types declared under one name: only one can be described.
struct OtherSize {
  std::int64_t w = 0;
  friend bool operator==(const OtherSize&, const OtherSize&) = default;
};
constexpr auto json_declaration(For<OtherSize>) { return record<OtherSize>("Size", field("w", &OtherSize::w)); }

TEST(Describe, TwoTypesUnderOneNameAreAClash) {
  TsTypes ts;
  ts_type<sample::Size>(ts);
  // The second call brings the same type key for the name, so it is no clash.
  ts_type<sample::Size>(ts);
  EXPECT_TRUE(ts.clashes().empty());
  ts_type<OtherSize>(ts);
  EXPECT_EQ(ts.clashes(), (std::set<std::string, std::less<>>{"Size"}));
}

struct RenamedSize {
  std::int64_t h = 0;
  friend bool operator==(const RenamedSize&, const RenamedSize&) = default;
};
constexpr auto json_declaration(For<RenamedSize>) { return record<RenamedSize>("Size", field("h", &RenamedSize::h)); }
// Replaces the declared name before begin() is called, so "Size" is never claimed a second time.
constexpr std::string_view ts_name(For<RenamedSize>) { return "RenamedSize"; }

TEST(Describe, ATypeNamedApartForTypeScript) {
  TsTypes ts;
  ts_type<sample::Size>(ts);
  EXPECT_EQ(ts_type<RenamedSize>(ts), "RenamedSize");
  EXPECT_TRUE(ts.clashes().empty());
  EXPECT_EQ(definition(ts, "RenamedSize"), "{ h: number; }");
}

TEST(Describe, AliasesAndSortedText) {
  TsTypes ts;
  ts.alias("SampleSize", ts_type<sample::Size>(ts));
  // Equal names are ignored, so the definition of Size is not replaced by a reference to itself.
  ts.alias("Size", "Size");
  std::string text = ts.text();
  // Definitions come out in the map's key order: Anchor, SampleSize, Size.
  EXPECT_LT(text.find("export type Anchor ="), text.find("export type SampleSize = Size;"));
  EXPECT_LT(text.find("export type SampleSize = Size;"), text.find("export type Size ="));
  EXPECT_EQ(text.find("export type Size = Size;"), std::string::npos);
}

}  // namespace
}  // namespace dravo::json
