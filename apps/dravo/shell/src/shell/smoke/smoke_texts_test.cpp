#include "shell/smoke/smoke_texts.hpp"

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace dravo::shell {
namespace {

std::expected<SmokeReport, std::string> read(std::string_view text) {
  auto tree = json::parse_json(text);
  if (!tree) return std::unexpected(std::string("not JSON"));
  return read_smoke_report(*tree);
}

TEST(SmokeReportJson, Forms) {
  EXPECT_EQ(read(R"({"ping":"p","reply":null,"other":1})"), (SmokeReport{"p", std::nullopt, std::nullopt}));
  EXPECT_EQ(read("{}"), SmokeReport{});
  EXPECT_EQ(read(R"(["p","r","e"])"), (SmokeReport{"p", "r", "e"}));
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case refused[] = {
      {R"(["p","r"])", "invalid length 2, expected struct Report with 3 elements"},
      {R"(["p","r","e","x"])", "invalid length 4, expected fewer elements in array"},
      {"5", "expected struct Report"},
      {R"({"ping":1})", "invalid type"},
      {R"({"ping":"a","ping":"b"})", "duplicate field `ping`"},
  };
  for (const auto& c : refused) {
    auto r = read(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error().find(c.fragment), std::string::npos) << c.text << ": " << r.error();
  }
}

TEST(SmokeTexts, DebugForms) {
  EXPECT_EQ(quoted_text("a\"b\\c\nd\te\x01"), R"("a\"b\\c\nd\te\u{1}")");
  EXPECT_EQ(debug_optional_path(std::nullopt), "None");
  EXPECT_EQ(debug_optional_path(std::filesystem::path("/d/a \"b\".pptx")), R"(Some("/d/a \"b\".pptx"))");
  const std::string items[] = {"/a.pptx", "/b c.pptx"};
  EXPECT_EQ(debug_list(items), R"(["/a.pptx", "/b c.pptx"])");
  EXPECT_EQ(debug_list({}), "[]");
  const PlacedPath placed[] = {{"/b.pptx", {Placement::Kind::focus, "doc-1"}},
                               {"/c.pptx", {Placement::Kind::window, "main"}},
                               {"/d.pptx", {Placement::Kind::fresh, ""}}};
  EXPECT_EQ(debug_placements(placed), R"([("/b.pptx", Focus("doc-1")), ("/c.pptx", Window("main")), ("/d.pptx", New)])");
  auto tree = json::parse_json(R"({"z":1,"a":{"y":[{"b":2,"a":1}],"x":null}})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(sorted_compact_json(*tree), R"({"a":{"x":null,"y":[{"a":1,"b":2}]},"z":1})");
}

TEST(CheckOpenedDocument, EachTestInOrder) {
  const std::filesystem::path first = "/docs/deck.pptx";
  const std::string listed[] = {"/other.pptx", "/docs/deck.pptx"};
  EXPECT_TRUE(check_opened_document(first, "deck.pptx – Corvane Dravo", first, listed));
  struct Case {
    const char* title;
    std::optional<std::filesystem::path> bound;
    bool on_list;
    const char* message;
  };
  const Case cases[] = {
      {"Untitled – Corvane Dravo", first, true,
       R"(window title "Untitled – Corvane Dravo" lacks the opened file "deck.pptx")"},
      {"deck.pptx", std::nullopt, true, R"(document bound to None, expected "/docs/deck.pptx")"},
      {"deck.pptx", std::filesystem::path("/docs/other.pptx"), true,
       R"(document bound to Some("/docs/other.pptx"), expected "/docs/deck.pptx")"},
      {"deck.pptx", first, false, R"(/docs/deck.pptx is not on the recent list ["/other.pptx"])"},
  };
  for (const auto& c : cases) {
    auto r = check_opened_document(first, c.title, c.bound,
                                   c.on_list ? std::span<const std::string>(listed) : std::span(listed).first(1));
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error(), c.message);
  }
  // A path without a final component: every title holds its empty name.
  const std::string root[] = {"/"};
  EXPECT_TRUE(check_opened_document("/", "anything", std::filesystem::path("/"), root));
}

TEST(CheckReport, Cases) {
  const std::string clean = R"({"ok":{"type":"documentState","dirty":false,"revision":0,"name":null}})";
  const std::string ping = "Corvane Dravo 3.14159.0";
  EXPECT_EQ(smoke_verdict("Untitled – Corvane Dravo", SmokeReport{ping, clean, std::nullopt}),
            (SmokeVerdict{0, "ok Corvane Dravo 3.14159.0 | Untitled – Corvane Dravo"}));
  struct Case {
    SmokeReport report;
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {{ping, clean, "Error: the UI did not render within 60 s"}, "Corvane Dravo",
       "page script: Error: the UI did not render within 60 s"},
      {{std::nullopt, clean, std::nullopt}, "Corvane Dravo", "no ping reply"},
      {{"Corvane Dravo 1", clean, std::nullopt}, "Corvane Dravo",
       R"(ping answered "Corvane Dravo 1", expected "Corvane Dravo 3.14159.0")"},
      {{ping, std::nullopt, std::nullopt}, "Corvane Dravo", "no dispatch reply"},
      {{ping, R"({"err":{"message":"x","code":"bad"}})", std::nullopt}, "Corvane Dravo",
       R"(dispatch failed: {"err":{"code":"bad","message":"x"}})"},
      {{ping, "[1]", std::nullopt}, "Corvane Dravo", "dispatch failed: [1]"},
      {{ping, R"({"ok":{"dirty":true,"a":1}})", std::nullopt}, "Corvane Dravo",
       R"(unexpected documentState: {"a":1,"dirty":true})"},
      {{ping, R"({"ok":{"type":"documentState"}})", std::nullopt}, "Corvane Dravo",
       R"(unexpected documentState: {"type":"documentState"})"},
      {{ping, clean, std::nullopt}, "Untitled", R"(window title "Untitled" lacks "Corvane Dravo")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(smoke_verdict(c.title, c.report), (SmokeVerdict{1, std::string("smoke: FAIL ") + c.message}))
        << c.message;
  }
  auto not_json = smoke_verdict("Corvane Dravo", SmokeReport{ping, "{", std::nullopt});
  EXPECT_TRUE(not_json.line.starts_with("smoke: FAIL dispatch reply is not JSON: ")) << not_json.line;
  EXPECT_EQ(smoke_failure(2, "no report within 120 s"), (SmokeVerdict{2, "smoke: FAIL no report within 120 s"}));
}

}  // namespace
}  // namespace dravo::shell
