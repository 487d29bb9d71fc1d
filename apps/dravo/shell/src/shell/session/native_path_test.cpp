#include "shell/session/native_path.hpp"

#include <gtest/gtest.h>

namespace dravo::shell {
namespace {

TEST(NativePath, ComponentEquality) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"/tmp/a.pptx", "/tmp/a.pptx", true},
      {"/tmp//a.pptx", "/tmp/a.pptx", true},
      {"/tmp/./a.pptx", "/tmp/a.pptx", true},
      // A backslash is a byte of a name, no separator.
      {"/tmp\\a.pptx", "/tmp/a.pptx", false},
      {"/tmp/A.pptx", "/tmp/a.pptx", false},
      {"tmp/a.pptx", "/tmp/a.pptx", false},
      {"/tmp/../tmp/a.pptx", "/tmp/a.pptx", false},
      // Bytes that are no UTF-8 stay themselves: Latin-1 "é" differs from UTF-8 "é".
      {"/tmp/caf\xe9.pptx", "/tmp/caf\xc3\xa9.pptx", false},
      {"/tmp/caf\xe9.pptx", "/tmp//caf\xe9.pptx", true},
  };
  for (const auto& c : cases) EXPECT_EQ(same_path_components(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace dravo::shell
