#include "shell/launch/launch_paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "zip/zip_writer.hpp"

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

TEST(FileUrlToPath, Cases) {
  struct Case {
    std::string url;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///tmp/a%20b.pptx", "/tmp/a b.pptx"},
      {"FILE:///x", "/x"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"file:///tmp/%c3%a9%C3%A9.pptx", "/tmp/\xc3\xa9\xc3\xa9.pptx"},
      // No drive letters on this system: the path stays as the URL has it.
      {"file:///C:/x.pptx", "/C:/x.pptx"},
      {"file:///a?b#c", "/a?b#c"},
      {"File:///x", std::nullopt},
      {"file://localhost", std::nullopt},
      {"file://", std::nullopt},
      {"file:/", std::nullopt},
      {"file://elsewhere/x.pptx", std::nullopt},
      {"file://localhostx/y", std::nullopt},
      {"file:///50%", std::nullopt},
      {"file:///50%2", std::nullopt},
      {"file:///50%zz", std::nullopt},
      {"file:///caf%FF.pptx", std::nullopt},
      {"file:///caf%E9.pptx", std::nullopt},
      {"file:///a.pptx%00.txt", std::nullopt},
      {"/tmp/x", std::nullopt},
      {"https://example.test/x", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = file_url_to_path(c.url);
    if (c.path)
      EXPECT_EQ(got, std::optional<fs::path>(*c.path)) << c.url;
    else
      EXPECT_EQ(got, std::nullopt) << c.url << " gave " << got->native();
  }
}

class LaunchPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dravo-launch-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "folder");
    for (const std::string& name : {std::string("a b.pptx"), latin1_, std::string("notes.txt")})
      std::ofstream(dir_ / name) << "x";
    fs::create_symlink(dir_ / "a b.pptx", dir_ / "link.pptx");
    fs::create_symlink(dir_ / "folder", dir_ / "folder-link");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  const std::string latin1_ = "caf\xe9.pptx";
};

TEST_F(LaunchPaths, ArgumentCases) {
  struct Case {
    std::string arg;
    std::optional<fs::path> path;
  };
  const Case cases[] = {
      {"a b.pptx", dir_ / "a b.pptx"},
      {latin1_, dir_ / latin1_},  // not UTF-8: kept as the bytes it is
      {"notes.txt", dir_ / "notes.txt"},
      {"./a b.pptx", dir_ / "./a b.pptx"},
      {"link.pptx", dir_ / "link.pptx"},
      {(dir_ / "a b.pptx").native(), dir_ / "a b.pptx"},
      {"file://" + (dir_ / "a%20b.pptx").native(), dir_ / "a b.pptx"},
      {"file://localhost" + (dir_ / "notes.txt").native(), dir_ / "notes.txt"},
      {"--smoke", std::nullopt},
      {"-x", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"folder", std::nullopt},
      {"folder-link", std::nullopt},
      {"missing.pptx", std::nullopt},
      {"file://elsewhere/x.pptx", std::nullopt},
      // A Latin-1 escape is no URL: the text stays a name, which names nothing.
      {"file://" + (dir_ / "caf%E9.pptx").native(), std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = launch_path_from_arg(c.arg, dir_);
    EXPECT_EQ(got, c.path) << c.arg;
    if (got && c.path) {
      EXPECT_EQ(got->native(), c.path->native()) << c.arg;
    }
  }
}

TEST_F(LaunchPaths, RelativeNamesFollowTheBase) {
  // From another directory the same name names nothing.
  EXPECT_EQ(launch_path_from_arg("a b.pptx", dir_ / "folder"), std::nullopt);
  EXPECT_EQ(launch_path_from_arg("../a b.pptx", dir_ / "folder"), dir_ / "folder/../a b.pptx");
  // Without a base the name is taken against the process's own directory.
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(launch_path_from_arg("notes.txt", {}), fs::path("notes.txt"));
  fs::current_path(before);
}

TEST_F(LaunchPaths, ListKeepsOrderAndRepeats) {
  const std::vector<std::string> args{"a b.pptx", "--smoke", "notes.txt", "a b.pptx", "missing"};
  EXPECT_EQ(launch_paths_from_args(args, dir_),
            (std::vector<fs::path>{dir_ / "a b.pptx", dir_ / "notes.txt", dir_ / "a b.pptx"}));
}

TEST(SupportedDocument, ExtensionInAnyCase) {
  for (const char* yes : {"/a/b.pptx", "b.PPTX", "/a/c.PpTx", "/a.b/c.d.pptx"})
    EXPECT_TRUE(is_supported_document(yes)) << yes;
  for (const char* no : {"/a/b.ppt", "/a/pptx", "/a/.pptx", "/a/b.pptx/", "/a.pptx/b", "/a/b.pptxx", "/a/b.txt", ""})
    EXPECT_FALSE(is_supported_document(no)) << no;
}

// Only a package whose directory names its content types can be a
// presentation; a text file named .pptx, a cut one or another package cannot.
TEST_F(LaunchPaths, WhatMayBeAPresentation) {
  auto package = [](std::vector<std::string> names) {
    zip::ZipWriter w;
    for (auto& n : names) EXPECT_TRUE(w.add(std::move(n), Bytes{'<', 'x', '/', '>'}));
    auto bytes = w.finish();
    EXPECT_TRUE(bytes);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  };
  const std::string deck = package({"[Content_Types].xml", "ppt/presentation.xml"});
  struct Case {
    std::string name, bytes;
    bool may;
  };
  const Case cases[] = {
      {"deck.pptx", deck, true},
      {"later.pptx", package({"_rels/.rels", "[Content_Types].xml"}), true},
      {"other.pptx", package({"word/document.xml", "[Content_Types].xml.bak"}), false},
      {"text.pptx", "not a deck at all, only words", false},
      {"half.pptx", deck.substr(0, deck.size() / 2), false},
      {"short.pptx", deck.substr(0, deck.size() - 1), false},
      {"empty.pptx", "", false},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.name, std::ios::binary) << c.bytes;
    EXPECT_EQ(may_be_presentation(dir_ / c.name), c.may) << c.name;
  }
  // What cannot be examined is left to the read, which says what is wrong.
  EXPECT_TRUE(may_be_presentation(dir_ / "missing.pptx"));
}

}  // namespace
}  // namespace dravo::shell
