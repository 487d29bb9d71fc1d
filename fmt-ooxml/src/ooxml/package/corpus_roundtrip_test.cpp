// Every real package of the shared corpus survives read -> write -> read,
// writes the same bytes twice, and the written archives pass the outside
// checkers (unzip, Python's zipfile, pptx-check) with no finding the input
// did not already have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "base/testing/run_command.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/package/write_package.hpp"

namespace dravo::ooxml {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

Bytes load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> corpus_files() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kCorpus))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

using dravo::testing::run_command;

void expect_same_package(const Package& a, const Package& b, const std::string& label) {
  ASSERT_EQ(a.parts.size(), b.parts.size()) << label;
  for (std::size_t i = 0; i < a.parts.size(); ++i) {
    EXPECT_EQ(a.parts[i].name, b.parts[i].name) << label;
    EXPECT_EQ(a.parts[i].content_type, b.parts[i].content_type) << label << " " << a.parts[i].name.str();
    EXPECT_TRUE(a.parts[i].data == b.parts[i].data) << label << " " << a.parts[i].name.str();
  }
  EXPECT_EQ(a.root_rels, b.root_rels) << label;
  EXPECT_EQ(a.part_rels, b.part_rels) << label;
}

class CorpusRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("dravo-package-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static inline fs::path dir_;
};

TEST_F(CorpusRoundTrip, ReadWriteReadKeepsEverything) {
  auto files = corpus_files();
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    std::string label = f.filename().string();
    auto first = read_package(load(f));
    ASSERT_TRUE(first) << label << ": " << package_error_message(first.error());
    auto written = write_package(*first);
    ASSERT_TRUE(written) << label << ": " << package_error_message(written.error());
    auto again = write_package(*first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(*again == *written) << label << ": two writes differ";
    auto second = read_package(*written);
    ASSERT_TRUE(second) << label << ": " << package_error_message(second.error());
    expect_same_package(*first, *second, label);
    std::ofstream(dir_ / "out" / f.filename(), std::ios::binary)
        .write(reinterpret_cast<const char*>(written->data()), static_cast<std::streamsize>(written->size()));
  }

  // unzip tests every entry's CRC.
  for (const auto& f : files) {
    auto [rc, out] = run_command("unzip -tqq '" + (dir_ / "out" / f.filename()).string() + "' 2>&1");
    EXPECT_EQ(rc, 0) << f.filename() << ": " << out;
  }

  // Python's zipfile reads every entry back.
  auto [py_rc, py_out] = run_command(
      "/usr/bin/python3 -c \"import sys, zipfile\n"
      "for f in sys.argv[1:]:\n"
      "    z = zipfile.ZipFile(f)\n"
      "    bad = z.testzip()\n"
      "    if bad: print(f, bad)\n\" " +
      (dir_ / "out").string() + "/* 2>&1");
  EXPECT_EQ(py_rc, 0) << py_out;
  EXPECT_EQ(py_out, "");

  // pptx-check: findings per package, input against output.
  auto findings = [](const std::string& report) {
    std::map<std::string, std::set<std::string>> by_file;
    std::string current;
    std::size_t pos = 0;
    while (pos < report.size()) {
      std::size_t nl = report.find('\n', pos);
      std::string line = report.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
      pos = nl == std::string::npos ? report.size() : nl + 1;
      if (line.starts_with("  ")) {
        by_file[current].insert(line);
      } else if (auto colon = line.find(": "); colon != std::string::npos) {
        current = fs::path(line.substr(0, colon)).filename().string();
        by_file[current];
      }
    }
    return by_file;
  };
  const std::string check = (fs::path(DRAVO_SHARED_DIR) / "tools" / "pptx-check").string();
  auto [in_rc, in_report] = run_command(check + " " + kCorpus.string() + "/* 2>&1");
  auto [out_rc, out_report] = run_command(check + " " + (dir_ / "out").string() + "/* 2>&1");
  ASSERT_NE(out_report.find("package(s) clean"), std::string::npos) << out_report;
  auto before = findings(in_report);
  auto after = findings(out_report);
  EXPECT_EQ(after.size(), files.size());
  for (const auto& [file, lines] : after)
    for (const auto& line : lines) EXPECT_TRUE(before[file].contains(line)) << file << ": new finding " << line;
}

}  // namespace
}  // namespace dravo::ooxml
