#include "shell/command/print_commands.hpp"

#include <gtest/gtest.h>

#include "shell/command/test_main.hpp"
#include "appcommon/session/recent.hpp"
#include "appcommon/session/test_dir.hpp"

namespace dravo::shell {
namespace {

using testing::TestMain;

// The window's page: prints when told to, PDFs written as text naming the
// paper.
class FakePage final : public PageOutput {
 public:
  std::vector<OutputDone> prints;
  std::vector<std::pair<std::filesystem::path, Paper>> pdfs;
  std::optional<std::string> pdf_failure;

  void print_page(const std::string&, OutputDone done) override { prints.push_back(std::move(done)); }
  void print_to_pdf(const std::string&, const std::filesystem::path& target, const Paper& paper,
                    OutputDone done) override {
    pdfs.emplace_back(target, paper);
    if (pdf_failure) return done(std::unexpected(*pdf_failure));
    session::testing::write_file(target, "%PDF-1.5");
    done({});
  }
  std::vector<MonitorGeometry> monitors() override { return {{"one", {0, 0, 1024, 768}, 1}}; }
  std::optional<std::pair<int, int>> primary_position() override { return std::pair{0, 0}; }
  bool has_window(const std::string&) override { return false; }
  std::optional<Rect> outer_frame(const std::string&) override { return std::nullopt; }
  bool is_maximized(const std::string&) override { return false; }
  void set_fullscreen(const std::string&, bool) override {}
  void set_maximized(const std::string&, bool) override {}
  void move_to(const std::string&, int, int) override {}
};

class PrintCommands : public ::testing::Test {
 protected:
  PrintCommands() {
    handler_.set_session_store(std::make_shared<session::SessionStore>(dir_ / "data"));
  }

  void answer_dialogs(std::vector<std::string> answers) {
    handler_.set_dialogs(std::make_shared<ScriptedDialogs>(std::move(answers)));
  }

  Answer call(const std::string& label, std::string_view command, std::string_view args) {
    std::optional<Answer> answer;
    int answers = 0;
    handler_.invoke(label, command, args, [&](Answer a) {
      ++answers;
      answer = std::move(a);
    });
    EXPECT_TRUE(main_.pump_until([&] { return answer.has_value(); })) << command << " never answered";
    EXPECT_EQ(answers, 1);
    return answer.value_or(Answer{false, "\"no answer\""});
  }

  static Answer refused(std::string_view text) { return Answer{false, json_text(text)}; }

  session::testing::ScratchDir dir_;
  TestMain main_;
  Docs docs_;
  BlockingPool blocking_{4};
  TaskPool tasks_{3};
  FakePage page_;
  DocumentWindows windows_{docs_, nullptr, main_, tasks_};
  CommandHandler handler_{
      ShellServices{main_, tasks_, blocking_, docs_, nullptr, false, nullptr, &windows_, nullptr, &page_}};
};

TEST_F(PrintCommands, MobileCommandsCheckTheirArgumentsAndRefuse) {
  struct Case {
    const char* command;
    const char* args;
    const char* answer;
  };
  const Case cases[] = {
      {"print_pdf", R"({"suggestedName":"Deck","paper":{"widthMm":210,"heightMm":297}})",
       "not supported on this platform"},
      {"print_pdf", R"({"suggestedName":"Deck","paper":{"widthMm":6000,"heightMm":297}})",
       "invalid paper size 6000 \u00d7 297 mm"},
      {"share_pdf", R"({"suggestedName":"","paper":[210,297]})", "not supported on this platform"},
      {"share_pdf", R"({"suggestedName":"x","paper":[210,0.5,true]})", "invalid paper size 210 \u00d7 0.5 mm"},
      {"print_pdf", R"({"paper":[210,297]})", "command print_pdf missing required key suggestedName"},
      {"print_pdf", R"({"suggestedName":"x"})", "command print_pdf missing required key paper"},
      {"share_pdf", R"({"suggestedName":"x","paper":{"widthMm":210}})",
       "command share_pdf: invalid value for paper: missing field `heightMm`"},
      {"open_document", "{}", "not supported on this platform"},
      {"take_launch_document", "{}", "not supported on this platform"},
      {"save_document", R"({"suggestedName":"a.pptx","bytesBase64":"AAAA","saveAs":false})",
       "not supported on this platform"},
      {"save_document", R"({"suggestedName":"a.pptx","bytesBase64":"AAAA"})",
       "command save_document missing required key saveAs"},
      {"export_document", R"({"suggestedName":"a.pptx","bytesBase64":"AAAA"})", "not supported on this platform"},
      {"share_document", R"({"suggestedName":"a.pptx"})", "command share_document missing required key bytesBase64"},
      {"share_document", R"({"suggestedName":"a.pptx","bytesBase64":""})", "not supported on this platform"},
  };
  for (const auto& c : cases) EXPECT_EQ(call("main", c.command, c.args), refused(c.answer)) << c.command << c.args;
}

TEST_F(PrintCommands, MobileCommandsLeaveTheBindingAndTheRecentList) {
  const auto bound = dir_ / "bound.pptx";
  session::testing::write_file(bound, "x");
  docs_.session_for_label("main")->bind_saved_path(bound);
  EXPECT_EQ(call("main", "save_document", R"({"suggestedName":"a.pptx","bytesBase64":"AAAA","saveAs":false})"),
            refused("not supported on this platform"));
  EXPECT_EQ(call("main", "open_document", "{}"), refused("not supported on this platform"));
  EXPECT_EQ(docs_.session_for_label("main")->bound_path(), bound);
  EXPECT_EQ(call("main", "recent_list", "{}"), (Answer{true, "[]"}));
}

TEST_F(PrintCommands, PrintAnswersOnlyWhenThePrintHasEnded) {
  for (bool fails : {false, true}) {
    std::optional<Answer> answer;
    handler_.invoke("main", "print_webview", "{}", [&](Answer a) { answer = std::move(a); });
    ASSERT_TRUE(main_.pump_until([&] { return !page_.prints.empty(); }));
    // The dialog stays open: no answer yet.
    for (int i = 0; i < 5; ++i) main_.post([] {});
    main_.pump_until([] { return true; });
    EXPECT_FALSE(answer.has_value());
    auto done = std::move(page_.prints.back());
    page_.prints.clear();
    if (fails)
      done(std::unexpected(std::string("the printer is gone")));
    else
      done({});
    ASSERT_TRUE(main_.pump_until([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, fails ? refused("the printer is gone") : (Answer{true, "null"}));
  }
}

TEST_F(PrintCommands, ExportPdfAsksThenChecksThePaperThenWrites) {
  const auto target = dir_ / "out" / "deck.pdf";
  answer_dialogs({"cancel", target.string(), target.string(), "https://example.com/x.pdf"});
  const std::string args = R"({"suggestedName":" Q3/Q4 ","paper":[338.67,190.5,true],"dialog":{"title":"Export PDF"}})";
  EXPECT_EQ(call("main", "export_pdf", args), (Answer{true, "null"})) << "cancelled";
  EXPECT_TRUE(page_.pdfs.empty());
  EXPECT_EQ(call("main", "export_pdf", args), (Answer{true, json_text(target.string())}));
  ASSERT_EQ(page_.pdfs.size(), 1u);
  EXPECT_EQ(page_.pdfs[0], (std::pair{target, Paper{338.67, 190.5, true}}));
  EXPECT_EQ(session::testing::file_bytes(target), "%PDF-1.5");
  // The paper is checked once a place is chosen.
  EXPECT_EQ(call("main", "export_pdf", R"({"suggestedName":"a","paper":[1,297]})"),
            refused("invalid paper size 1 \u00d7 297 mm"));
  EXPECT_EQ(call("main", "export_pdf", R"({"suggestedName":"a","paper":[210,297]})"),
            refused("the dialog returned a non-file path"));
  EXPECT_EQ(page_.pdfs.size(), 1u);
}

TEST_F(PrintCommands, ExportPdfArgumentsInOrder) {
  struct Case {
    const char* args;
    const char* answer;
  };
  const Case cases[] = {
      {R"({"paper":[210,297]})", "command export_pdf missing required key suggestedName"},
      {R"({"suggestedName":"a"})", "command export_pdf missing required key paper"},
      {R"({"suggestedName":1,"paper":5})", "command export_pdf: invalid value for suggestedName: invalid type: integer `1`, expected a string"},
      {R"({"suggestedName":"a","paper":[210,297],"dialog":5})", "command export_pdf: invalid value for dialog: "},
  };
  for (const auto& c : cases) {
    Answer a = call("main", "export_pdf", c.args);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.json.starts_with(json_text(c.answer).substr(0, std::string_view(c.answer).size())))
        << c.args << ": " << a.json;
  }
}

TEST_F(PrintCommands, ExportPdfReportsTheRenderingsFailure) {
  answer_dialogs({(dir_ / "x.pdf").string()});
  page_.pdf_failure = "the page could not be printed";
  EXPECT_EQ(call("doc-2", "export_pdf", R"({"suggestedName":"a","paper":[210,297],"dialog":null})"),
            refused("the page could not be printed"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.pdf"));
}

TEST_F(PrintCommands, MonitorsOfThePage) {
  EXPECT_EQ(call("main", "show_monitors", "{}"),
            (Answer{true, R"([{"index":0,"name":"one","primary":true,"x":0.0,"y":0.0,"width":1024.0,"height":768.0}])"}));
  EXPECT_EQ(call("main", "show_swap_displays", "{}"), (Answer{true, "false"}));
}

}  // namespace
}  // namespace dravo::shell
