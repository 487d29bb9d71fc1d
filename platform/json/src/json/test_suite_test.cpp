// JSONTestSuite: every y_ file is accepted as a JsonValue and written back
// to text that reads as the same tree; every n_ file is refused; i_ files
// may go either way but never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "json/json.hpp"

namespace dravo::json {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JsonTestSuite, AcceptsAndRefusesAsRequired) {
  fs::path dir = fs::path(DRAVO_SHARED_DIR) / "corpus" / "json";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int accepted = 0, refused = 0, either = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() != ".json") continue;
    std::string text = slurp(e.path());
    auto v = parse_json(text);
    if (name.starts_with("y_")) {
      ASSERT_TRUE(v.has_value()) << name << ": " << v.error().text();
      auto again = parse_json(to_json(*v));
      ASSERT_TRUE(again.has_value()) << name;
      EXPECT_EQ(*again, *v) << name;
      ++accepted;
    } else if (name.starts_with("n_")) {
      EXPECT_FALSE(v.has_value()) << name << " was accepted";
      if (!v) {
        EXPECT_TRUE(v.error().has_position) << name;
      }
      ++refused;
    } else {
      ++either;
    }
    // Skipping the same text as an unknown member never crashes either.
    (void)read_json_text<std::map<std::string, JsonValue>>("{\"k\":" + text + "}");
  }
  EXPECT_GT(accepted, 90);
  EXPECT_GT(refused, 180);
  EXPECT_GT(either, 30);
}

}  // namespace
}  // namespace dravo::json
