/*
 * Covers the scripted dialogs from answers file to returned path, and the patterns built for file
 * extensions. The dialog test depends on order, as each call to choose takes the next answer.
 */
#include "shell/app/file_dialogs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

TEST(ScriptedDialogs, AnswersInOrderThenSaysNoneIsLeft) {
  fs::path file = fs::temp_directory_path() / ("dravo-dialogs-" + std::to_string(::getpid()));
  {
    std::ofstream out(file, std::ios::binary);
    // Six lines give five answers: the empty one is skipped, "cancel" loses its carriage return
    // and the last needs no line end. The byte \xe9 alone is not valid UTF-8 and must come through
    // unchanged.
    out << "/docs/a.pptx\ncancel\r\n\n/docs/caf\xe9.pptx\nfile:///docs/a%20b.pptx\nhttps://example.test/a.pptx";
  }
  auto dialogs = ScriptedDialogs::from_file(file);
  // The file can go before the first dialog, since from_file has already read all of it.
  fs::remove(file);
  ASSERT_TRUE(dialogs) << dialogs.error();
  DialogRequest open{DialogKind::open, "main", "Open", "Presentation", "pptx", {}, {}};
  EXPECT_EQ(dialogs->choose(open).value(), std::optional<fs::path>("/docs/a.pptx"));
  EXPECT_EQ(dialogs->choose(open).value(), std::optional<fs::path>());
  EXPECT_EQ(dialogs->choose(open)->value().native(), std::string("/docs/caf\xe9.pptx"));
  EXPECT_EQ(dialogs->choose(open).value(), std::optional<fs::path>("/docs/a b.pptx"));
  // A web address names no local file, so it gives an error and not a cancelled dialog.
  EXPECT_EQ(dialogs->choose(open).error().text(), "the dialog returned a non-file path");
  auto none = dialogs->choose(open);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().text(), "file dialog failed: no dialog answer left for \"Open\"");
}

TEST(ScriptedDialogs, MissingFileIsAnError) {
  auto dialogs = ScriptedDialogs::from_file("/nonexistent/answers");
  ASSERT_FALSE(dialogs);
  EXPECT_EQ(dialogs.error(), "cannot read the dialog answers /nonexistent/answers");
}

// Either case of input gives the lower-case letter first, digits get no brackets, and an empty
// extension leaves just "*.".
TEST(DialogFilter, PatternsMatchEveryLetterCase) {
  EXPECT_EQ(extension_pattern("pptx"), "*.[pP][pP][tT][xX]");
  EXPECT_EQ(extension_pattern("Md"), "*.[mM][dD]");
  EXPECT_EQ(extension_pattern("mp4"), "*.[mM][pP]4");
  EXPECT_EQ(extension_pattern(""), "*.");
}

}  // namespace
}  // namespace dravo::shell
