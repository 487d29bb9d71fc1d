/*
 * Builds one shell object that serves as window host, main-thread poster and application at once,
 * then runs its webview loop. A page's call enters at invoke, goes to the command handler, and
 * comes back as an Answer unpacked into the webview's reply. Documents named at the start are
 * parked in the shared record by the constructor; setup marks the record ready and queues them for
 * the main session, after it has given the handler its connectors and session store.
 */
#include "app/application.hpp"

#include <algorithm>
#include <iostream>
#include <thread>

#include "app/data_directory.hpp"
#include "app/start_page.hpp"
#include "command/command_table.hpp"
#include "command/handler.hpp"
#include "connectors/secrets.hpp"
#include "session/labels.hpp"
#include "store/atomic_file.hpp"

namespace dravo::shell {

namespace {

class Shell final : public ShellApplication, public webview::Host, public MainThread {
 public:
  // The handler receives *this while app_ is still null, so nothing may be posted until the body
  // has assigned app_. hardware_concurrency may report 0; the clamp turns that into 2 workers, and
  // 64 cores into 8.
  Shell(ApplicationSetup setup, std::filesystem::path data_dir)
      : setup_(std::move(setup)),
        data_dir_(std::move(data_dir)),
        blocking_(32),
        tasks_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8)),
        handler_(ShellServices{*this, tasks_, blocking_, docs_, nullptr, false}) {
    // Not ready yet: the documents wait in the record until setup.
    (void)docs_.take_pending(setup_.documents);
    // A copy, since the source is moved into the options below while setup_ stays whole.
    webview::AssetSource assets = setup_.assets;
    if (!assets)
      assets = [](std::string_view path) -> std::optional<webview::Asset> {
        auto a = start_page_asset(path);
        if (!a) return std::nullopt;
        return webview::Asset{std::string(a->mime), std::string(a->bytes)};
      };
    app_ = webview::App::create(
        webview::AppOptions{std::string(kIdentifier), std::string(kProductName),
                            setup_.start.smoke || !session_bus_available(process_environment()), data_dir_,
                            std::move(assets), setup_.automation},
        *this);
  }

  webview::App& app() override { return *app_; }
  Docs& docs() override { return docs_; }
  const std::filesystem::path& data_directory() const override { return data_dir_; }

  // Window layer.
  bool may_call(std::string_view label, std::string_view name) override { return window_may_call(label, name); }
  bool may_create(std::string_view label) override { return is_window_label(label); }
  void invoke(const std::string& label, std::string_view command, std::string_view args_json,
              webview::Reply reply) override {
    handler_.invoke(label, command, args_json, [reply = std::move(reply)](Answer a) { reply(a.ok, std::move(a.json)); });
  }
  // The stores go to the handler before the record is marked ready, so documents are not released
  // to a session while the handler still lacks them.
  void setup() override {
    connectors_ = std::make_shared<connectors::ConnectorState>(data_dir_,
                                                               std::make_shared<connectors::CredentialSecretStore>());
    handler_.set_connectors(connectors_);
    handler_.set_session_store(std::make_shared<session::SessionStore>(data_dir_));
    // Until documents get windows of their own, the command line's wait
    // for the main window's page.
    auto waiting = docs_.mark_ready();
    // Nothing is queued when no document waited.
    if (!waiting.empty()) docs_.session_for_label("main")->enqueue_launch_files(waiting);
  }
  void window_focused(const std::string& label) override { docs_.set_focused(label); }
  void window_destroyed(const std::string& label) override { handler_.window_destroyed(label); }

  // Main thread.
  void post(Job job) override { app_->post(std::move(job)); }

 private:
  ApplicationSetup setup_;
  std::filesystem::path data_dir_;
  // Ends last: the threads below still post their answers to it while they
  // finish.
  std::unique_ptr<webview::App> app_;
  Docs docs_;
  BlockingPool blocking_;
  TaskPool tasks_;
  std::shared_ptr<connectors::ConnectorState> connectors_;
  // Declared after all it refers to: members are built in this order and destroyed in reverse, so
  // the handler goes first, while the pools and the documents still stand.
  CommandHandler handler_;
};

}  // namespace

std::expected<std::unique_ptr<ShellApplication>, std::string> ShellApplication::create(ApplicationSetup setup) {
  auto data_dir = resolve_data_directory(process_environment(), std::filesystem::temp_directory_path());
  if (!data_dir) return std::unexpected(data_dir.error());
  // Private before the web context makes its folders in it; a failure shows
  // again, as the store's error, at the first write.
  (void)store::store_make_private_directory(*data_dir);
  return std::make_unique<Shell>(std::move(setup), std::move(*data_dir));
}

int run_application(ApplicationSetup setup) {
  auto shell = ShellApplication::create(std::move(setup));
  if (!shell) {
    std::cerr << "corvane-dravo: " << shell.error() << "\n";
    return 1;
  }
  // The shell stays owned here until the loop returns; the loop's result is the exit status.
  return (*shell)->app().run();
}

}  // namespace dravo::shell
