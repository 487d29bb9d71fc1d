#include "appcommon/connectors/connection_store.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "appcommon/connectors/commands.hpp"
#include "appcommon/store/atomic_file.hpp"

namespace dravo::connectors {
namespace {

namespace fs = std::filesystem;

class ConnectionStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dravo-connections-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    state_ = std::make_unique<ConnectorState>(dir_ / "data", nullptr);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / "data" / "connections.json"; }
  std::string read_file() const {
    std::ifstream in(file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
  std::unique_ptr<ConnectorState> state_;
};

TEST_F(ConnectionStore, SavesWithoutSecretsSortedAndIndented) {
  const std::string page =
      R"({"version":1,"connections":[{"id":"c-1","kind":"webdav","name":"Team","baseUrl":"https://h/dav",)"
      R"("auth":{"kind":"basic","username":"ann","password":"s3cret"},"rootPath":"","allowHttp":false,)"
      R"("rememberPassword":true,"token":"t"}],"recent":[{"connectionId":"c-1","path":"/a.pptx","name":"a.pptx",)"
      R"("openedAt":1.5e12,"deep":[{"x":{"token":"t2","password":null,"keep":"ü\n"}}]}]})";
  ASSERT_TRUE(connector_store_save(*state_, page).has_value());
  const std::string text = read_file();
  EXPECT_EQ(text.find("\"password\""), std::string::npos);
  EXPECT_EQ(text.find("\"token\""), std::string::npos);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(text,
            "{\n"
            "  \"connections\": [\n"
            "    {\n"
            "      \"allowHttp\": false,\n"
            "      \"auth\": {\n"
            "        \"kind\": \"basic\",\n"
            "        \"username\": \"ann\"\n"
            "      },\n"
            "      \"baseUrl\": \"https://h/dav\",\n"
            "      \"id\": \"c-1\",\n"
            "      \"kind\": \"webdav\",\n"
            "      \"name\": \"Team\",\n"
            "      \"rememberPassword\": true,\n"
            "      \"rootPath\": \"\"\n"
            "    }\n"
            "  ],\n"
            "  \"recent\": [\n"
            "    {\n"
            "      \"connectionId\": \"c-1\",\n"
            "      \"deep\": [\n"
            "        {\n"
            "          \"x\": {\n"
            "            \"keep\": \"ü\\n\"\n"
            "          }\n"
            "        }\n"
            "      ],\n"
            "      \"name\": \"a.pptx\",\n"
            "      \"openedAt\": 1500000000000.0,\n"
            "      \"path\": \"/a.pptx\"\n"
            "    }\n"
            "  ],\n"
            "  \"version\": 1\n"
            "}");
  EXPECT_EQ(connector_store_load(*state_).value(), text);
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
  struct stat st{};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "the list is readable by its owner only";
}

TEST_F(ConnectionStore, KeysInByteOrderAndEmptyContainers) {
  ASSERT_TRUE(connector_store_save(*state_, R"({"b":{},"B":[],"a":[1,"x",null],"\u00e9":true})").has_value());
  EXPECT_EQ(read_file(), "{\n  \"B\": [],\n  \"a\": [\n    1,\n    \"x\",\n    null\n  ],\n  \"b\": {},\n  \"é\": true\n}");
}

TEST_F(ConnectionStore, NullOrBlankRemovesTheFile) {
  for (std::string_view text : {"null", "", "  \n\t", " null "}) {
    ASSERT_TRUE(connector_store_save(*state_, R"({"version":1})").has_value());
    ASSERT_TRUE(fs::exists(file()));
    ASSERT_TRUE(connector_store_save(*state_, text).has_value()) << text;
    EXPECT_FALSE(fs::exists(file())) << text;
    EXPECT_EQ(connector_store_load(*state_).value(), std::nullopt);
  }
  // Removing what is not there is no error.
  EXPECT_TRUE(connector_store_save(*state_, "null").has_value());
}

TEST_F(ConnectionStore, TextThatIsNotJsonKeepsTheFile) {
  ASSERT_TRUE(connector_store_save(*state_, R"({"version":1})").has_value());
  const std::string before = read_file();
  for (std::string_view text : {"{", "{\"a\":1} x", "nul", "[1,]"}) {
    auto r = connector_store_save(*state_, text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid);
    EXPECT_TRUE(r.error().message.starts_with("invalid records: ")) << r.error().message;
    EXPECT_EQ(read_file(), before);
  }
}

TEST_F(ConnectionStore, StorageFailuresAreKindStorage) {
  // The data directory's place is taken by a file.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "data") << "x";
  auto saved = connector_store_save(*state_, R"({"version":1})");
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().kind, ConnectorErrorKind::Storage);
  auto loaded = connector_store_load(*state_);
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().kind, ConnectorErrorKind::Storage);
}

TEST(AtomicFile, RefusesNamesOutsideTheDirectory) {
  const fs::path dir = fs::temp_directory_path() / ("dravo-store-" + std::to_string(::getpid()));
  for (std::string_view name : {"", ".", "..", "a/b", "../x"}) {
    EXPECT_FALSE(store::store_write_atomic(dir, name, "x").has_value()) << name;
    EXPECT_FALSE(store::store_read(dir, name).has_value()) << name;
  }
  ASSERT_TRUE(store::store_write_atomic(dir, "f.json", "one").has_value());
  ASSERT_TRUE(store::store_write_atomic(dir, "f.json", "two").has_value());
  EXPECT_EQ(store::store_read(dir, "f.json").value(), "two");
  ASSERT_TRUE(store::store_remove(dir, "f.json").has_value());
  EXPECT_EQ(store::store_read(dir, "f.json").value(), std::nullopt);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dravo::connectors
