#include "shell/command/handler.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "shell/command/command_table.hpp"
#include "shell/command/test_main.hpp"
#include "appcommon/session/recent.hpp"
#include "appcommon/session/test_dir.hpp"
#include "coremodel/media/base64.hpp"
#include "json/json.hpp"

namespace dravo::shell {

namespace {

using namespace std::chrono_literals;
using testing::TestMain;

class Handler : public ::testing::Test {
 protected:
  explicit Handler(bool headless = false)
      : handler_(ShellServices{main_, tasks_, blocking_, docs_, nullptr, headless}) {}

  Answer call(const std::string& label, std::string_view command, std::string_view args) {
    std::optional<Answer> answer;
    int answers = 0;
    const auto main_thread = std::this_thread::get_id();
    handler_.invoke(label, command, args, [&](Answer a) {
      EXPECT_EQ(std::this_thread::get_id(), main_thread) << "answered off the main thread";
      ++answers;
      answer = std::move(a);
    });
    EXPECT_TRUE(main_.pump_until([&] { return answer.has_value(); })) << command << " never answered";
    EXPECT_EQ(answers, 1);
    return answer.value_or(Answer{false, "\"no answer\""});
  }

  TestMain main_;
  Docs docs_;
  BlockingPool blocking_{4};
  TaskPool tasks_{3};
  CommandHandler handler_;
};

class HeadlessHandler : public Handler {
 protected:
  HeadlessHandler() : Handler(true) {}
};

TEST_F(Handler, PingAnswersTheProductAndVersion) {
  EXPECT_EQ(call("main", "ping", "{}"), (Answer{true, "\"Corvane Dravo 3.14159.0\""}));
}

TEST_F(Handler, NamesDifferingInCaseOrBlanksAreNotHandled) {
  EXPECT_EQ(call("main", "Ping", "{}"), (Answer{false, "\"command Ping not found\""}));
  EXPECT_EQ(call("main", "ping ", "{}"), (Answer{false, "\"command ping  not found\""}));
}

TEST_F(Handler, DocumentStateOfANewWindow) {
  EXPECT_EQ(call("main", "dispatch", R"({"request":"{\"type\":\"documentState\"}"})"),
            (Answer{true, R"("{\"ok\":{\"type\":\"documentState\",\"dirty\":false,\"revision\":0,\"name\":null}}")"}));
}

TEST_F(Handler, BadDispatchArgumentsAreRejectedBeforeAnySession) {
  struct Case {
    const char* args;
    const char* rejection;
  };
  const Case cases[] = {
      {"{}", "\"command dispatch missing required key request\""},
      {R"({"request":5})", "\"command dispatch: invalid value for request: invalid type: integer `5`, expected a string\""},
      {R"({"request":null})", "\"command dispatch: invalid value for request: invalid type: null, expected a string\""},
      {"[1]", "\"command dispatch: the arguments are not a JSON object\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("doc-5", "dispatch", c.args), (Answer{false, c.rejection})) << c.args;
    EXPECT_EQ(docs_.find_session("doc-5"), nullptr) << c.args;
  }
}

TEST_F(Handler, UnreadableRequestResolvesWithTheCoresError) {
  Answer a = call("main", "dispatch", R"({"request":"{\"type\":"})");
  EXPECT_TRUE(a.ok);
  EXPECT_TRUE(a.json.starts_with(R"("{\"err\":{\"code\":\"bad_request\")")) << a.json;
}

TEST_F(Handler, InternalKeysSentByThePageAreIgnored) {
  Answer a = call("main", "dispatch", R"({"doc":"doc-1","state":{},"request":"{\"type\":\"nope\"}"})");
  EXPECT_TRUE(a.ok);
  EXPECT_NE(docs_.find_session("main"), nullptr);
  EXPECT_EQ(docs_.find_session("doc-1"), nullptr);
}

TEST_F(Handler, WindowsOtherThanDocumentWindowsRunNoCommand) {
  for (const char* command : {"dispatch", "save_file", "connector_secret_get", "ping", "window_new"}) {
    Answer a = call("audience", command, R"({"request":"{}"})");
    EXPECT_EQ(a, (Answer{false, "\"command " + std::string(command) + " is not allowed in window audience\""}));
  }
  EXPECT_EQ(docs_.find_session("audience"), nullptr);
}

TEST_F(Handler, EveryCommandOfTheTableHasItsBody) {
  for (const CommandRow& c : command_table()) {
    Answer a = call("main", c.name, "{}");
    EXPECT_NE(a.json, "\"command " + std::string(c.name) + " not found\"") << c.name;
  }
  EXPECT_EQ(call("main", "take_launch_document", "{}"), (Answer{false, "\"not supported on this platform\""}));
}

// Each row's grant and needs, against what the dispatch does with a call of
// the row's name.
TEST_F(Handler, EachRowsGrantAndNeedsAreWhatTheDispatchUses) {
  for (const CommandRow& row : command_table()) {
    const std::string name(row.name);
    for (const char* label : {"main", "doc-4", "audience", "audience-main", "stranger", ""}) {
      EXPECT_EQ(window_may_call(label, name), grant_allows(row.grant, label)) << name << " " << label;
      const Answer refused{false, json_text("command " + name + " is not allowed in window " + label)};
      if (grant_allows(row.grant, label)) continue;
      // Refused before anything runs: answered before the call returns.
      std::optional<Answer> now;
      handler_.invoke(label, name, "{}", [&now](Answer a) { now = std::move(a); });
      EXPECT_EQ(now, refused) << name << " " << label;
    }
    EXPECT_TRUE(grant_allows(row.grant, "doc-4")) << name;
    const Answer not_ready{false, json_text(name + ": the data directory is not ready")};
    const Answer a = call("doc-4", name, "{}");
    if (row.needs == Needs::nothing)
      EXPECT_NE(a, not_ready) << name;
    else
      EXPECT_EQ(a, not_ready) << name;
  }
  EXPECT_EQ(docs_.find_session("audience"), nullptr);
  EXPECT_EQ(docs_.find_session("stranger"), nullptr);
}

TEST_F(HeadlessHandler, EachRowThatNeedsAWindowHasNone) {
  for (const CommandRow& row : command_table()) {
    const Answer no_window{false, json_text(std::string(row.name) + ": no window in command mode")};
    const Answer a = call("main", row.name, "{}");
    if (row.needs_window)
      EXPECT_EQ(a, no_window) << row.name;
    else
      EXPECT_NE(a, no_window) << row.name;
  }
}

TEST_F(Handler, RequestsOfOneWindowAnswerInOrder) {
  std::vector<int> order;
  constexpr int kCalls = 60;
  for (int i = 0; i < kCalls; ++i) {
    // Big and small requests mixed: a later small one must not overtake.
    std::string request = i % 3 == 0 ? R"({"type":"load","presentation":)" + std::string(200000, ' ') + "1}"
                                     : R"({"type":"documentState"})";
    std::string args = R"({"request":)" + json_text(request) + "}";
    handler_.invoke("main", "dispatch", args, [&order, i](Answer) { order.push_back(i); });
  }
  ASSERT_TRUE(main_.pump_until([&] { return order.size() == kCalls; }));
  for (int i = 0; i < kCalls; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(Handler, RequestQueuedBeforeItsWindowWentStillAnswers) {
  std::optional<Answer> answer;
  handler_.invoke("doc-2", "dispatch", R"({"request":"{\"type\":\"documentState\"}"})",
                  [&](Answer a) { answer = std::move(a); });
  handler_.window_destroyed("doc-2");
  ASSERT_TRUE(main_.pump_until([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(docs_.find_session("doc-2"), nullptr);
}

TEST_F(Handler, CloseGuardIsTheWindowsOwn) {
  EXPECT_EQ(call("doc-1", "set_close_guard", R"({"on":true})"), (Answer{true, "null"}));
  EXPECT_TRUE(docs_.find_session("doc-1")->close_guard());
  EXPECT_EQ(call("doc-1", "set_close_guard", R"({"on":"yes"})"),
            (Answer{false, "\"command set_close_guard: invalid value for on: invalid type: string \\\"yes\\\", expected a boolean\""}));
}

TEST_F(Handler, ConnectorCommandsWaitForTheDataDirectory) {
  EXPECT_EQ(call("main", "connector_store_load", "{}"),
            (Answer{false, "\"connector_store_load: the data directory is not ready\""}));
}

TEST_F(Handler, ClosedWindowsLoseTheirConnectionSecrets) {
  auto state = std::make_shared<connectors::ConnectorState>("/nonexistent-data", nullptr);
  handler_.set_connectors(state);
  state->session_secrets.remember("doc-1", "c-1", "pw");
  state->session_secrets.remember("main", "c-1", "other");
  handler_.window_destroyed("doc-1");
  EXPECT_EQ(state->session_secrets.find("doc-1", "c-1"), std::nullopt);
  EXPECT_EQ(state->session_secrets.find("main", "c-1"), "other");
}

// The connector commands read their arguments from the text (no tree of a
// save's whole file is built): the answers are those of a tree's reading.
TEST_F(Handler, ConnectorArgumentsAreReadFromTheirText) {
  session::testing::ScratchDir scratch;
  handler_.set_connectors(std::make_shared<connectors::ConnectorState>(scratch / "data", nullptr));
  const std::string not_json = R"({"json":)";
  const struct {
    std::string command, args;
    Answer answer;
  } cases[] = {
      {"connector_store_save", "[1]", {false, "\"command connector_store_save: the arguments are not a JSON object\""}},
      {"connector_store_save", not_json,
       {false, json_text("command connector_store_save: the arguments are not a JSON object: " +
                         json::parse_json(not_json).error().text())}},
      {"connector_store_save", R"({"json":5})",
       {false, "\"invalid args `json` for command `connector_store_save`: invalid type: integer `5`, expected a string\""}},
      {"connector_store_save", R"( {"json":"{\"version\":1}"} )", {true, "null"}},
      {"connector_store_load", "{}", {true, R"("{\n  \"version\": 1\n}")"}},
      {"connector_write",
       R"({"target":{"baseUrl":"https://127.0.0.1:1/dav","auth":{"kind":"none"}},"path":"/a","bytesBase64":"aGVsbG8","ifMatch":null,"ifNoneMatch":false})",
       {false, R"({"kind":"invalid","status":null,"message":"invalid base64: )" +
                   base64_error_message(base64_decode_strict("aGVsbG8").error()) + "\"}"}},
  };
  for (const auto& c : cases) EXPECT_EQ(call("main", c.command, c.args), c.answer) << c.command << " " << c.args;
}

TEST_F(Handler, SessionCommandsWaitForTheDataDirectory) {
  for (const char* command : {"recent_list", "recovery_list", "recovery_get"})
    EXPECT_EQ(call("main", command, R"({"id":"a"})"),
              (Answer{false, "\"" + std::string(command) + ": the data directory is not ready\""}));
}

class SessionHandler : public Handler {
 protected:
  SessionHandler() { handler_.set_session_store(std::make_shared<session::SessionStore>(scratch_ / "data")); }
  Answer put(const std::string& label, const std::string& id, int saved_at) {
    return call(label, "recovery_put",
                R"({"entry":{"id":")" + id + R"(","name":null,"savedAt":)" + std::to_string(saved_at) +
                    R"(,"revision":3,"json":"{}"}})");
  }
  session::testing::ScratchDir scratch_;
};

TEST_F(SessionHandler, ASnapshotIsOfferedOnlyOnceItsWindowIsGone) {
  EXPECT_EQ(put("doc-1", "a-doc", 1000), (Answer{true, "null"}));
  const std::string listing = R"([{"id":"a-doc","name":null,"savedAt":1000.0,"revision":3}])";
  EXPECT_EQ(call("doc-2", "recovery_list", "{}"), (Answer{true, "[]"}));
  EXPECT_EQ(call("doc-1", "recovery_list", "{}"), (Answer{true, listing}));
  handler_.window_destroyed("doc-1");
  EXPECT_EQ(call("doc-2", "recovery_list", "{}"), (Answer{true, listing}));
  EXPECT_EQ(call("doc-2", "recovery_get", R"({"id":"a-doc"})"),
            (Answer{true, R"({"id":"a-doc","name":null,"savedAt":1000.0,"revision":3,"json":"{}"})"}));
  EXPECT_EQ(call("doc-2", "recovery_remove", R"({"id":"a-doc"})"), (Answer{true, "null"}));
  EXPECT_EQ(call("doc-2", "recovery_get", R"({"id":"a-doc"})"), (Answer{true, "null"}));
  EXPECT_EQ(call("main", "recent_list", "{}"), (Answer{true, "[]"}));
}

TEST_F(SessionHandler, RecentClearEmptiesTheListForDocumentWindowsOnly) {
  session::SessionStore store(scratch_ / "data");
  ASSERT_TRUE(session::remember_recent(store, "/docs/a.pptx", "a.pptx").has_value());
  EXPECT_EQ(call("audience", "recent_clear", "{}"),
            (Answer{false, "\"command recent_clear is not allowed in window audience\""}));
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "data" / "recent.json"));
  EXPECT_EQ(call("main", "recent_clear", "{}"), (Answer{true, "null"}));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "data" / "recent.json"));
  EXPECT_EQ(call("doc-1", "recent_list", "{}"), (Answer{true, "[]"}));
  // No list at all is no error.
  EXPECT_EQ(call("doc-1", "recent_clear", "{}"), (Answer{true, "null"}));
}

TEST_F(SessionHandler, RecentClearReportsAListItCouldNotRemove) {
  // A folder where the list belongs cannot be removed as a file.
  std::filesystem::create_directories(scratch_ / "data" / "recent.json" / "inside");
  Answer a = call("main", "recent_clear", "{}");
  EXPECT_FALSE(a.ok) << a.json;
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "data" / "recent.json"));
}

TEST_F(SessionHandler, BadEntriesAndIdsAreRefusedAndWriteNothing) {
  EXPECT_EQ(call("main", "recovery_put", R"({"entry":{"id":"a","savedAt":1,"revision":-1,"json":""}})"),
            (Answer{false, "\"command recovery_put: invalid value for entry: invalid value: integer `-1`, expected u64\""}));
  EXPECT_EQ(docs_.recovery_ids("doc-1"), std::vector<std::string>{}) << "no holder for a refused entry";
  EXPECT_EQ(put("main", "a.b", 1), (Answer{false, R"("invalid document id \"a.b\"")"}));
  EXPECT_EQ(call("main", "recovery_get", R"({"id":""})"), (Answer{false, R"("invalid document id \"\"")"}));
  EXPECT_EQ(call("main", "recovery_remove", "{}"),
            (Answer{false, "\"command recovery_remove missing required key id\""}));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "data"));
}

// A row's thread: a command of the main thread answers its argument failure
// before the call returns, any other from the main thread's queue.
TEST_F(SessionHandler, EachRowsThreadDecidesWhenAnArgumentFailureIsAnswered) {
  int on_main = 0;
  int off_main = 0;
  for (const CommandRow& row : command_table()) {
    auto answer = std::make_shared<std::optional<Answer>>();
    handler_.invoke("main", row.name, "{}", [answer](Answer a) { *answer = std::move(a); });
    const bool at_once = answer->has_value();
    ASSERT_TRUE(main_.pump_until([&] { return answer->has_value(); })) << row.name;
    if (!(*answer)->json.starts_with("\"command " + std::string(row.name) + " missing required key ")) continue;
    EXPECT_EQ(at_once, row.runs == Runs::main) << row.name;
    ++(row.runs == Runs::main ? on_main : off_main);
  }
  EXPECT_GT(on_main, 0);
  EXPECT_GT(off_main, 0);
}

// Each form of argument record: the first member, in the order the command
// reads them, that is missing or of the wrong type names the command and
// the key, with the reader's own text.
TEST_F(SessionHandler, ArgumentRecordsRefuseMistypedMembersWithTheShellsTexts) {
  struct Case {
    const char* command;
    const char* args;
    const char* text;
  };
  const Case cases[] = {
      {"dispatch", R"({"request":{}})", "command dispatch: invalid value for request: invalid type: map, expected a string"},
      {"set_close_guard", R"({"on":null})",
       "command set_close_guard: invalid value for on: invalid type: null, expected a boolean"},
      {"recovery_get", R"({"id":[1]})", "command recovery_get: invalid value for id: invalid type: sequence, expected a string"},
      {"recovery_put", R"({"entry":5})",
       "command recovery_put: invalid value for entry: invalid type: integer `5`, expected struct RecoveryEntry"},
      {"recent_open", R"({"path":true})",
       "command recent_open: invalid value for path: invalid type: boolean `true`, expected a string"},
      {"open_file_dialog", R"({"dialog":"x"})",
       "command open_file_dialog: invalid value for dialog: invalid type: string \"x\", expected struct DialogText"},
      {"save_file", R"({"suggestedName":5,"bytesBase64":5,"saveAs":5,"dialog":5})",
       "command save_file: invalid value for suggestedName: invalid type: integer `5`, expected a string"},
      {"save_file", R"({"suggestedName":"a","bytesBase64":"","saveAs":"no"})",
       "command save_file: invalid value for saveAs: invalid type: string \"no\", expected a boolean"},
      {"save_file", R"({"saveAs":true,"suggestedName":"a"})", "command save_file missing required key bytesBase64"},
      {"export_file", R"({"suggestedName":"a","bytesBase64":"","filterName":"F"})",
       "command export_file missing required key extension"},
      {"take_launch_documents", R"({"open":1.5})",
       "command take_launch_documents: invalid value for open: invalid type: floating point `1.5`, expected a boolean"},
      {"menu_texts", R"({"texts":{"quit":3}})",
       "command menu_texts: invalid value for texts: invalid type: integer `3`, expected a string"},
      {"smoke_report", R"({"report":[1,2]})",
       "command smoke_report: invalid value for report: invalid length 2, expected struct Report with 3 elements"},
      {"export_pdf", R"({"suggestedName":"a","paper":{"widthMm":210}})",
       "command export_pdf: invalid value for paper: missing field `heightMm`"},
      {"save_document", R"({"suggestedName":"a","bytesBase64":"","saveAs":null})",
       "command save_document: invalid value for saveAs: invalid type: null, expected a boolean"},
      {"share_document", R"({"bytesBase64":""})", "command share_document missing required key suggestedName"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call("main", c.command, c.args), (Answer{false, json_text(c.text)})) << c.command << " " << c.args;
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "data")) << "nothing written";
}

TEST_F(Handler, MenuTextsTakeDefaultsForMissingLabelsAndRefuseBadOnes) {
  EXPECT_EQ(handler_.menu_texts(), std::nullopt);
  EXPECT_EQ(call("main", "menu_texts", R"({"texts":{}})"), (Answer{true, "null"}));
  EXPECT_EQ(handler_.menu_texts(), MenuTexts{});
  EXPECT_EQ(handler_.menu_texts()->quit, "Quit {app}");
  EXPECT_EQ(handler_.menu_texts()->bring_all_to_front, "Bring All to Front");
  EXPECT_EQ(call("main", "menu_texts", R"({"texts":{"quit":"Beenden","unknown":1}})"), (Answer{true, "null"}));
  MenuTexts german;
  german.quit = "Beenden";
  EXPECT_EQ(handler_.menu_texts(), german);
  EXPECT_EQ(call("main", "menu_texts", R"({"texts":["Über {app}","Dienste"]})"), (Answer{true, "null"}));
  EXPECT_EQ(handler_.menu_texts()->about, "Über {app}");
  EXPECT_EQ(handler_.menu_texts()->services, "Dienste");
  EXPECT_EQ(handler_.menu_texts()->hide, "Hide {app}");

  // Refused: the held labels stay.
  const char* bad[] = {
      R"({"texts":{"quit":null}})",
      R"({"texts":{"quit":3}})",
      R"({"texts":{"quit":"a","quit":"b"}})",
      R"({"texts":["1","2","3","4","5","6","7","8","9","10","11","12","13","14","15","16","17","18","19","20","21","22","23"]})",
      R"({"texts":"Quit"})",
  };
  for (const char* args : bad) {
    Answer a = call("main", "menu_texts", args);
    EXPECT_FALSE(a.ok) << args;
    EXPECT_TRUE(a.json.starts_with("\"command menu_texts: invalid value for texts: ")) << a.json;
  }
  EXPECT_EQ(handler_.menu_texts()->services, "Dienste");
  EXPECT_EQ(call("main", "menu_texts", "{}"), (Answer{false, "\"command menu_texts missing required key texts\""}));
}

TEST_F(Handler, CloseCancelledEndsOnlyTheQuitOfTheAskedWindow) {
  (void)docs_.begin_quit({{"main", true}, {"doc-1", true}});
  EXPECT_EQ(call("doc-1", "close_cancelled", "{}"), (Answer{true, "null"}));
  EXPECT_TRUE(docs_.quitting());
  EXPECT_EQ(call("main", "close_cancelled", "{}"), (Answer{true, "null"}));
  EXPECT_FALSE(docs_.quitting());
}

TEST_F(HeadlessHandler, CommandsOfARealWindowHaveNone) {
  for (const char* command : {"print_webview", "window_new", "show_monitors", "menu_texts"})
    EXPECT_EQ(call("main", command, "{}"),
              (Answer{false, "\"" + std::string(command) + ": no window in command mode\""}));
  EXPECT_EQ(call("main", "ping", "{}").ok, true);
  // The platform has no launch document to give, with windows or without.
  EXPECT_EQ(call("main", "take_launch_document", "{}"), (Answer{false, "\"not supported on this platform\""}));
}

}  // namespace
}  // namespace dravo::shell
