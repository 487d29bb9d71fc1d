/*
 * Checks the scripted dialogs through a real answers file: the order of answers, the error once
 * they run out, and the error for a file that cannot be opened.
 */
#include "app/file_dialogs.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

TEST(ScriptedDialogs, AnswersInOrderThenSaysNoneIsLeft) {
  fs::path file = fs::temp_directory_path() / ("dravo-dialogs-" + std::to_string(::getpid()));
  {
    std::ofstream out(file, std::ios::binary);
    // Covers a plain line, "cancel" ending in CR LF, an empty line that is skipped, and a last
    // line without newline whose byte 0xE9 is not valid UTF-8.
    out << "/docs/a.pptx\ncancel\r\n\n/docs/caf\xe9.pptx";
  }
  auto dialogs = ScriptedDialogs::from_file(file);
  // Removed before the first assertion, so a failing test leaves no file behind.
  fs::remove(file);
  ASSERT_TRUE(dialogs) << dialogs.error();
  EXPECT_EQ(dialogs->choose(DialogKind::open, "Open").value(), std::optional<fs::path>("/docs/a.pptx"));
  EXPECT_EQ(dialogs->choose(DialogKind::save, "Save").value(), std::optional<fs::path>());
  EXPECT_EQ(dialogs->choose(DialogKind::open, "Open")->value().native(), std::string("/docs/caf\xe9.pptx"));
  auto none = dialogs->choose(DialogKind::open, "Open");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "no dialog answer left for \"Open\"");
}

TEST(ScriptedDialogs, MissingFileIsAnError) {
  auto dialogs = ScriptedDialogs::from_file("/nonexistent/answers");
  ASSERT_FALSE(dialogs);
  EXPECT_EQ(dialogs.error(), "cannot read the dialog answers /nonexistent/answers");
}

}  // namespace
}  // namespace dravo::shell
