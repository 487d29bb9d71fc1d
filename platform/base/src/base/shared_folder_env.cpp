// Linked into the test programs that read the shared folder beside the
// clone (corpus, schemas, tools): without it, the program stops before its
// first test with one line naming the folder, instead of failing every test
// or crashing on what it could not read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

class SharedFolder : public testing::Environment {
 public:
  void SetUp() override {
    std::error_code ec;
    if (std::filesystem::is_directory(DRAVO_SHARED_DIR, ec)) return;
    std::fprintf(stderr, "missing folder %s: these tests read the shared corpus beside the clone\n",
                 std::filesystem::path(DRAVO_SHARED_DIR).lexically_normal().c_str());
    std::exit(1);
  }
};

[[maybe_unused]] testing::Environment* const kSharedFolder = testing::AddGlobalTestEnvironment(new SharedFolder);

}  // namespace
