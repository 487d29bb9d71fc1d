// JSONTestSuite inside a request: each file's text as the value of an
// unknown key of "undo". Every y_ file reads, every n_ file fails with one
// of the parsing messages and its position, and nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/request/request_json.hpp"

namespace dravo::core {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::array<std::string_view, 20> kSyntaxMessages = {
    "EOF while parsing a list",
    "EOF while parsing an object",
    "EOF while parsing a string",
    "EOF while parsing a value",
    "expected `:`",
    "expected `,` or `]`",
    "expected `,` or `}`",
    "expected ident",
    "expected value",
    "invalid escape",
    "invalid number",
    "number out of range",
    "invalid unicode code point",
    "control character (\\u0000-\\u001F) found while parsing a string",
    "key must be a string",
    "lone leading surrogate in hex escape",
    "trailing comma",
    "trailing characters",
    "unexpected end of hex escape",
    "recursion limit exceeded",
};

TEST(RequestSuite, EveryFileInsideARequest) {
  fs::path dir = fs::path(DRAVO_SHARED_DIR) / "corpus" / "json";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    std::string name = e.path().filename().string();
    std::string text = R"({"type":"undo","x":)" + slurp(e.path()) + "}";
    auto r = read_request(text);
    if (name.starts_with("y_")) {
      EXPECT_TRUE(r.has_value()) << name << ": " << r.error().text();
    } else if (name.starts_with("n_")) {
      ASSERT_FALSE(r.has_value()) << name << " was accepted";
      EXPECT_TRUE(r.error().has_position) << name;
      EXPECT_NE(std::find(kSyntaxMessages.begin(), kSyntaxMessages.end(), r.error().message), kSyntaxMessages.end())
          << name << ": " << r.error().text();
    }
  }
}

}  // namespace
}  // namespace dravo::core
