/*
 * Checks read_file_data against real files in a scratch directory: an ordinary and an empty file
 * succeed, while a missing path, a directory and an oversized file fail with the exact text of
 * their error.
 */
#include "appcommon/session/file_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "appcommon/session/test_dir.hpp"

namespace dravo::session {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::write_file;

TEST(ReadFileData, PathNameAndBytes) {
  ScratchDir scratch;
  write_file(scratch / "a b.pptx", "abcd");
  write_file(scratch / "empty.pptx", "");
  auto a = read_file_data(scratch / "a b.pptx");
  ASSERT_TRUE(a) << a.error().text();
  // The four bytes cover padding: "abc" encodes as YWJj and the lone "d" as ZA==.
  EXPECT_EQ(*a, (FileData{(scratch / "a b.pptx").native(), "a b.pptx", "YWJjZA=="}));
  auto empty = read_file_data(scratch / "empty.pptx");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->bytes_base64, "");
  auto missing = read_file_data(scratch / "missing.pptx");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "i/o error: No such file or directory");
  // A directory can be opened read-only without an error, so this refusal comes from the check
  // after fstat.
  auto folder = read_file_data(scratch.root());
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().text(), "i/o error: Is a directory");
}

TEST(ReadFileData, LargerThanAnyPackageIsRefusedUnread) {
  ScratchDir scratch;
  write_file(scratch / "huge.pptx", "");
  // Sparse: no disk space is taken, and nothing is read.
  ASSERT_EQ(::truncate((scratch / "huge.pptx").c_str(), static_cast<off_t>(kMaxDocumentFile + 1)), 0);
  auto huge = read_file_data(scratch / "huge.pptx");
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().text(), "i/o error: File too large");
}

}  // namespace
}  // namespace dravo::session
