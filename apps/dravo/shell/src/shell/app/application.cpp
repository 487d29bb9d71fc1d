/*
 * Joins the webview, the document windows, the command handler and the self-test in one shell
 * object that implements the interfaces they use to reach each other. Page calls go through invoke
 * to the handler; window events go to the close flow or the document record. Work that may block
 * runs on the blocking pool, and whatever touches windows is posted to the main thread. The stores
 * must be open before the windows are marked ready, and the start picture may need them even
 * earlier, so open_stores can be called from both places.
 */
#include "shell/app/application.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <future>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include "base/try.hpp"
#include "shell/app/data_directory.hpp"
#include "shell/app/file_dialogs.hpp"
#include "shell/app/start_page.hpp"
#include "shell/app/start_picture.hpp"
#include "appcommon/session/recovery.hpp"
#include "shell/command/command_table.hpp"
#include "shell/command/handler.hpp"
#include "shell/command/print_commands.hpp"
#include "shell/smoke/self_test.hpp"
#include "appcommon/connectors/secrets.hpp"
#include "shell/launch/launch_paths.hpp"
#include "shell/session/labels.hpp"
#include "appcommon/store/atomic_file.hpp"
#include "appcommon/store/replace_file.hpp"
#include "shell/windows/close_flow.hpp"

namespace dravo::shell {

namespace {

// The desktop's file dialogs, asked from the blocking pool: each is shown on
// the main thread while the asking thread waits for its answer.
class DesktopDialogs final : public FileDialogs {
 public:
  DesktopDialogs(webview::App& app, MainThread& main) : app_(app), main_(main) {}

  // Blocks until the dialog has an answer. It must not be called on the main thread, which would
  // then wait for a job that only it can run.
  std::expected<std::optional<std::filesystem::path>, ShellError> choose(const DialogRequest& request) override {
    // Completed once: by the dialog, or, when the main thread drops the job
    // unrun (the program ends), by the last holder going away.
    struct Wait {
      std::mutex mutex;
      std::condition_variable done;
      std::optional<webview::FileChoice> choice;
      void complete(webview::FileChoice c) {
        {
          std::lock_guard lock(mutex);
          // The first answer wins, so a later completion changes nothing.
          if (choice) return;
          choice = std::move(c);
        }
        done.notify_all();
      }
    };
    struct Holder {
      explicit Holder(std::shared_ptr<Wait> w) : wait(std::move(w)) {}
      Holder(const Holder&) = delete;
      Holder& operator=(const Holder&) = delete;
      std::shared_ptr<Wait> wait;
      // Does nothing after a real answer, because complete keeps the first one.
      ~Holder() { wait->complete({webview::FileChoice::Kind::failed, "the dialog was never shown"}); }
    };
    auto wait = std::make_shared<Wait>();
    webview::FileChooser chooser{request.kind == DialogKind::save,
                                 request.title,
                                 request.filter_name,
                                 extension_pattern(request.extension),
                                 request.suggested_name,
                                 request.start_folder ? std::optional<std::string>(request.start_folder->native())
                                                      : std::nullopt};
    {
      // The inner scope matters: this thread must give up its own reference before it waits.
      // Otherwise the holder would live as long as the wait, and a dropped job could not end it.
      auto holder = std::make_shared<Holder>(wait);
      webview::App* app = &app_;
      main_.post([app, holder, owner = request.owner, chooser] {
        // The callback shares the holder, so an open dialog keeps the wait pending; a callback
        // destroyed without being called ends it as failed.
        app->choose_file(owner, chooser, [holder](webview::FileChoice c) { holder->wait->complete(std::move(c)); });
      });
    }
    std::unique_lock lock(wait->mutex);
    // The condition covers an answer that came before the wait began, as well as spurious wakeups.
    wait->done.wait(lock, [&] { return wait->choice.has_value(); });
    const webview::FileChoice& c = *wait->choice;
    switch (c.kind) {
      // Cancelling is a success without a path, not an error; only the failed kind reaches the
      // return after the switch.
      case webview::FileChoice::Kind::cancelled: return std::nullopt;
      case webview::FileChoice::Kind::path: return std::filesystem::path(c.value);
      case webview::FileChoice::Kind::non_file: return std::unexpected(ShellError{ShellError::Kind::non_file_path, {}});
      case webview::FileChoice::Kind::failed: break;
    }
    return std::unexpected(dialog_failed(c.value));
  }

 private:
  webview::App& app_;
  MainThread& main_;
};

// A file of its own in the temporary folder for the webview's PDF, removed
// when the holder goes.
class TemporaryPdf {
 public:
  // mkstemps replaces the X's in place and creates the file in the same step, so no other process
  // can take the name in between. The 4 is the length of ".pdf", the part after the X's. On
  // failure the path stays empty, which callers must check.
  TemporaryPdf() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-dravo-XXXXXX.pdf").native();
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return;
    ::close(fd);
    path_ = pattern;
  }
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;
  ~TemporaryPdf() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::expected<std::string, int> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The error is an errno value; EIO stands in when a failed open left errno at 0.
  if (!in) return std::unexpected(errno ? errno : EIO);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(EIO);
  return bytes;
}

class Shell final : public ShellApplication,
                    public webview::Host,
                    public MainThread,
                    public WindowLayer,
                    public PageOutput,
                    public SelfTest,
                    public SmokeWindows {
 public:
  // Members are built in the order of their declarations, not of this list. app_ stays null until
  // the body creates it, so nothing may be posted before then.
  Shell(ApplicationSetup setup, std::filesystem::path data_dir)
      : setup_(std::move(setup)),
        data_dir_(std::move(data_dir)),
        windows_(docs_, this, *this, tasks_),
        blocking_(32),
        tasks_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8)),
        handler_(ShellServices{*this, tasks_, blocking_, docs_, nullptr, false, nullptr, &windows_, nullptr, this, this}),
        flow_(docs_, *this, windows_, [this](const std::string& label) { return handler_.window_destroyed(label); }) {
    // Not ready yet: the documents wait in the record until setup.
    (void)docs_.take_pending(setup_.documents);
    webview::AssetSource assets = setup_.assets;
    if (!assets)
      assets = [](std::string_view path) -> std::optional<webview::Asset> {
        auto a = start_page_asset(path);
        if (!a) return std::nullopt;
        return webview::Asset{std::string(a->mime), std::string(a->bytes)};
      };
    webview::AppOptions options{std::string(kIdentifier), std::string(kProductName),
                                setup_.start.smoke || !session_bus_available(process_environment()), data_dir_,
                                std::move(assets), setup_.automation};
    options.page_pdf = true;
    options.start_picture_bound = setup_.start_picture_bound;
    // Offered only with assets supplied by the setup, because main_window_picture calls
    // setup_.assets directly and has no fallback to the start page.
    if (setup_.assets) options.start_picture = [this](const webview::ShownView& view) { return main_window_picture(view); };
    if (setup_.context) {
      // The first configured window sets the sizes, so a context must hold at least one.
      const app::WindowConfig& w = setup_.context->windows.front();
      options.content_security_policy = setup_.context->content_security_policy;
      options.width = static_cast<int>(w.width);
      options.height = static_cast<int>(w.height);
      options.min_width = static_cast<int>(w.min_width);
      options.min_height = static_cast<int>(w.min_height);
    }
    app_ = webview::App::create(std::move(options), *this);
    // Set here and not in the list above, as the dialogs need the finished app_; the handler holds
    // none until now.
    handler_.set_dialogs(std::make_shared<DesktopDialogs>(*app_, *this));
  }

  // Runs before any member is destroyed, so app_ can still close the dialogs and thereby release
  // the pool threads waiting in choose.
  ~Shell() override {
    // A dialog still open would keep its pool thread waiting for ever.
    if (app_) app_->close_dialogs();
  }

  webview::App& app() override { return *app_; }
  Docs& docs() override { return docs_; }
  PageOutput& output() override { return *this; }
  const std::filesystem::path& data_directory() const override { return data_dir_; }

  // Window layer.
  bool may_call(std::string_view label, std::string_view name) override { return window_may_call(label, name); }
  bool may_create(std::string_view label) override { return is_window_label(label); }
  void invoke(const std::string& label, std::string_view command, std::string_view args_json,
              webview::Reply reply) override {
    handler_.invoke(label, command, args_json, [reply = std::move(reply)](Answer a) { reply(a.ok, std::move(a.json)); });
  }
  void setup() override {
    // Opened first, so that a window which gets a waiting document finds the session store in
    // place.
    open_stores();
    // The documents that arrived before now find their windows.
    windows_.mark_ready();
  }
  // Once, before the main window is shown or at its setup.
  void open_stores() {
    // The session store doubles as the mark that this has run: whichever of setup and
    // main_window_picture comes first does the work, and the other call returns here.
    if (session_store_) return;
    // What writes cut short by a crash or a power cut left behind.
    store::store_remove_leftovers(data_dir_);
    connectors_ = std::make_shared<connectors::ConnectorState>(data_dir_,
                                                               std::make_shared<connectors::CredentialSecretStore>());
    handler_.set_connectors(connectors_);
    session_store_ = std::make_shared<session::SessionStore>(data_dir_);
    handler_.set_session_store(session_store_);
  }
  void command_line(const std::vector<std::string>& args, const std::string& cwd) override {
    std::span<const std::string> rest(args);
    // The first argument is the program's name: {"prog", "a.pptx"} leaves {"a.pptx"}. An empty
    // list is kept as it is, since subspan(1) needs at least one element.
    if (!rest.empty()) rest = rest.subspan(1);
    auto paths = launch_paths_from_args(rest, cwd);
    // A start without documents just brings a window forward or opens one.
    if (paths.empty()) return windows_.reveal_or_open_window();
    // The empty editor's picture never stands over a document.
    start_picture_.touched();
    app_->drop_start_picture("main", true);
    windows_.open_documents_in_windows(paths, std::nullopt);
  }
  void window_focused(const std::string& label) override { docs_.set_focused(label); }
  void page_loaded(const std::string& label) override {
    // Self-test mode: the main page's first load starts the run.
    if (label != "main" || !smoke_.take_script_turn()) return;
    // The watchdog captures nothing of the shell, so the detached thread can outlive it.
    std::thread([] {
      std::this_thread::sleep_for(kSmokeWatchdog);
      smoke_end(smoke_failure(2, "no report within " + std::to_string(kSmokeWatchdog.count()) + " s"));
    }).detach();
    (void)app_->evaluate("main", smoke_page_script());
  }
  // The close flow gets the event first and reaches the handler through the callback it was given
  // in the constructor.
  void window_destroyed(const std::string& label) override { flow_.window_destroyed(label); }
  bool close_requested(const std::string& label) override { return flow_.close_requested(label); }
  void menu_event(const std::string& item) override { flow_.menu_event(item); }

  // Main thread.
  void post(Job job) override { app_->post(std::move(job)); }

  // The windows as the document windows see them.
  std::vector<std::string> window_labels() const override { return app_->window_labels(); }
  // Looks through a fresh list of labels on each call, so the answer holds only for that moment.
  bool window_exists(std::string_view label) const override {
    auto labels = app_->window_labels();
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  }
  void bring_to_front(const std::string& label) override { app_->present_window(label); }
  void emit(const std::string& label, std::string_view event) override { app_->emit(label, event, "null"); }
  void request_close(const std::string& label) override { (void)app_->request_close(label); }
  void destroy_window(const std::string& label) override { (void)app_->close_window(label); }
  void exit_program() override { app_->quit(); }
  // The self-test's checks, on the blocking pool: they wait for windows.
  bool enabled() const override { return smoke_.enabled(); }
  // The checks call back into labels, title and the like, which wait for the main thread; run on
  // that thread they would block themselves. held_answer is read by nobody here: the job captures
  // it just to keep it alive until the job is gone.
  void checks(const std::string& label, SmokeReport report, std::shared_ptr<void> held_answer) override {
    blocking_.submit([this, label, report = std::move(report), held_answer]() mutable {
      SmokeContext c{*this, docs_, session_store_, [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); },
                     [](const char* name) -> std::optional<std::string> {
                       const char* v = std::getenv(name);
                       return v ? std::optional<std::string>(v) : std::nullopt;
                     }};
      smoke_end(run_smoke_checks(c, smoke_, label, std::move(report)));
    });
  }
  std::vector<std::string> labels() override {
    return on_main<std::vector<std::string>>([this] { return app_->window_labels(); }, {});
  }
  std::string title(const std::string& label) override {
    // An unknown window gives an empty title, so the caller cannot tell it from a window that has
    // none.
    return on_main<std::string>([this, label] { return app_->window_title(label).value_or(""); }, "");
  }
  std::expected<void, std::string> ask_to_close(const std::string& label) override {
    using R = std::expected<void, std::string>;
    return on_main<R>(
        [this, label]() -> R {
          if (!app_->request_close(label)) return std::unexpected("no window labelled " + label);
          return {};
        },
        std::unexpected(std::string("the program is ending")));
  }
  std::vector<PlacedPath> open_documents(std::span<const std::filesystem::path> paths,
                                         const std::string& target) override {
    // The job gets paths of its own, as a span owns nothing.
    std::vector<std::filesystem::path> copy(paths.begin(), paths.end());
    return on_main<std::vector<PlacedPath>>(
        [this, copy, target] { return windows_.open_documents_in_windows(copy, target); }, {});
  }
  std::expected<void, std::string> write_pdf(const std::string& label, const std::filesystem::path& target,
                                             const Paper& paper) override {
    return print_to_pdf_blocking(*this, this, label, target, paper);
  }

  // Runs the job on the main thread and waits for its value; the fallback
  // when the main thread drops it unrun.
  template <class R, class F>
  R on_main(F job, R fallback) {
    auto promise = std::make_shared<std::promise<R>>();
    auto future = promise->get_future();
    post([promise, job = std::move(job)]() mutable { promise->set_value(job()); });
    try {
      return future.get();
    } catch (const std::future_error&) {
      return fallback;
    }
  }

  // Printing and monitors.
  void print_page(const std::string& label, OutputDone done) override {
    // The dialog runs a loop of its own: started from the main loop, not
    // from inside the page's call.
    post([this, label, done = std::move(done)]() mutable {
      app_->print_page(label, [done = std::move(done)](std::optional<std::string> failure) {
        // The webview reports success as no value, while the caller's callback expects an empty
        // success or the failure's text.
        if (failure) return done(std::unexpected(std::move(*failure)));
        done({});
      });
    });
  }
  // Goes from the webview's temporary file through memory to the target. The target is touched
  // only in the last step, so a failure in printing or reading leaves the old document as it was.
  void print_to_pdf(const std::string& label, const std::filesystem::path& target, const Paper& paper,
                    OutputDone done) override {
    // The webview writes a file of its own; the document's place then gets
    // it as documents are written, whole or not at all.
    auto temporary = std::make_shared<TemporaryPdf>();
    if (temporary->path().empty()) return done(std::unexpected(file_io_error(errno).text()));
    app_->print_to_pdf(label, temporary->path().native(), paper.width_mm, paper.height_mm,
                       [temporary, target, done = std::move(done)](std::optional<std::string> failure) {
                         if (failure) return done(std::unexpected(std::move(*failure)));
                         auto bytes = read_whole_file(temporary->path());
                         if (!bytes) return done(std::unexpected(file_io_error(bytes.error()).text()));
                         // An empty result counts as a failure, so it cannot replace a good
                         // document with an empty one.
                         if (bytes->empty()) return done(std::unexpected(std::string("the page printed nothing")));
                         auto written = store::replace_file_contents(target, *bytes);
                         if (!written) return done(std::unexpected(file_io_error(written.error()).text()));
                         done({});
                       });
  }
  // The webview gives logical coordinates; the callers get them multiplied by the scale. A monitor
  // at x 1920 with width 1280 and scale 2 becomes x 3840 and width 2560.
  std::vector<MonitorGeometry> monitors() override {
    std::vector<MonitorGeometry> out;
    for (const auto& m : app_->monitors()) {
      const int s = m.scale;
      out.push_back(MonitorGeometry{m.name, Rect{m.logical.x * s, m.logical.y * s, m.logical.width * s,
                                                 m.logical.height * s},
                                    static_cast<double>(s)});
    }
    return out;
  }
  std::optional<std::pair<int, int>> primary_position() override {
    // Scaled as in monitors, so both positions can be compared; none when no monitor is marked
    // primary.
    for (const auto& m : app_->monitors())
      if (m.primary) return std::pair{m.logical.x * m.scale, m.logical.y * m.scale};
    return std::nullopt;
  }
  bool has_window(const std::string& label) override { return window_exists(std::string_view(label)); }
  std::optional<Rect> outer_frame(const std::string& label) override {
    auto f = app_->outer_frame(label);
    if (!f) return std::nullopt;
    return Rect{f->x, f->y, f->width, f->height};
  }
  bool is_maximized(const std::string& label) override { return app_->is_maximized(label); }
  void set_fullscreen(const std::string& label, bool on) override { app_->set_fullscreen(label, on); }
  void set_maximized(const std::string& label, bool on) override { app_->set_maximized(label, on); }
  void move_to(const std::string& label, int x, int y) override { app_->move_window(label, x, y); }

  // The start picture: the main window shows the picture of the last
  // plain start from its first frame when it matches; the page's first
  // full frame of a plain start is kept for the next one.
  std::optional<webview::ViewPicture> main_window_picture(const webview::ShownView& view) {
    if (view.label != "main" || start_picture_.decided()) return std::nullopt;
    auto html = setup_.assets("/index.html");
    // Without an index page page_build_ stays empty, and start_frame_drawn then takes no capture
    // either.
    if (!html) return std::nullopt;
    page_build_ = page_build_of(html->bytes);
    // Must come before the facts are gathered: without a session store recovery_offered answers
    // true, and every start would look like one with something to recover.
    open_stores();
    StartFacts facts{!setup_.documents.empty(), recovery_offered()};
    // The look joins size, scale, page build and languages, so a picture kept under other
    // conditions can be told apart.
    auto png = start_picture_.window_picture(facts, StartLook{view.width, view.height, view.scale, page_build_, languages_});
    if (!png) return std::nullopt;
    return webview::ViewPicture{view.width, view.height, view.scale, std::move(*png)};
  }
  bool recovery_offered() {
    // Doubt counts as an offer: with no store or an unreadable list the start is not treated as
    // plain.
    if (!session_store_) return true;
    // Held through the listing, since the directory is handed out against this lock.
    auto lock = session_store_->lock();
    auto list = session::list_recovery_summaries(session_store_->directory(lock));
    return !list || !list->empty();
  }
  bool start_picture_matches(const std::string& label, const std::string& page_look) override {
    // The label is tested first, so other windows never consult the start picture. On a mismatch
    // the picture is dropped before the page gets its answer.
    const bool matches = label == "main" && start_picture_.shown_with(page_look_of(page_look));
    if (!matches) app_->drop_start_picture(label, true);
    return matches;
  }
  void start_failed(const std::string& label) override { app_->drop_start_picture(label, true); }
  void start_frame_drawn(const std::string& label, const std::string& page_look,
                         std::function<void(bool kept)> done) override {
    app_->drop_start_picture(label, false);
    // The capture turn is asked for last, so a call refused for its label or a missing page build
    // does not spend it. done is then called at once, within this call.
    if (label != "main" || page_build_.empty() || !start_picture_.take_capture_turn()) return done(false);
    app_->take_view_picture(label, [this, done, digest = page_look_of(page_look)](
                                       std::expected<webview::ViewPicture, std::string> picture) {
      if (!picture) return done(false);
      // Built from the size and scale of the captured picture, not those asked for at the start,
      // as the window may have changed since.
      StartLook look{picture->width, picture->height, picture->scale, page_build_, languages_};
      // Writing the file goes to the pool to keep the main thread free; the outcome is posted
      // back, so done runs on the main thread. A failed write only reports that nothing was kept.
      blocking_.submit([this, look = std::move(look), digest, png = std::move(picture->png), done] {
        const bool kept = store_start_picture(data_dir_, look, digest, png).has_value();
        post([done, kept] { done(kept); });
      });
    });
  }

  // With a window to cascade from, the new frame is worked out from that window's frame and, where
  // known, its monitor. If the frame cannot be had, the window opens as if no origin was given.
  std::expected<void, std::string> open_document_window(const std::string& label,
                                                        const std::optional<std::string>& cascade_from) override {
    if (cascade_from) {
      if (auto origin = app_->window_frame(*cascade_from)) {
        std::optional<Rect> monitor;
        if (auto m = app_->monitor_frame(*cascade_from)) monitor = Rect{m->x, m->y, m->width, m->height};
        Rect f = cascade_frame(Rect{origin->x, origin->y, origin->width, origin->height}, monitor);
        return app_->open_window_at(label, "/index.html", webview::Frame{f.x, f.y, f.width, f.height});
      }
    }
    return app_->open_window(label, "/index.html");
  }

 private:
  ApplicationSetup setup_;
  std::filesystem::path data_dir_;
  // Ends last: the threads below still post their answers to it while they
  // finish.
  std::unique_ptr<webview::App> app_;
  Docs docs_;
  DocumentWindows windows_;
  BlockingPool blocking_;
  TaskPool tasks_;
  std::shared_ptr<connectors::ConnectorState> connectors_;
  std::shared_ptr<session::SessionStore> session_store_;
  // Both initialisers read setup_, which therefore has to stay declared above.
  SmokeState smoke_{setup_.documents, setup_.self_test};
  StartPicture start_picture_{data_dir_};
  // Empty until main_window_picture has read the index page; start_frame_drawn takes empty as a
  // reason not to capture.
  std::string page_build_;
  // Read once, so the picture looked up and the picture stored in one run carry the same
  // languages.
  const std::string languages_ = interface_languages_of(process_environment());
  CommandHandler handler_;
  // Declared after the handler because its callback calls into it: the flow is destroyed first and
  // cannot outlive what it calls.
  CloseFlow flow_;
};

}  // namespace

std::expected<std::unique_ptr<ShellApplication>, std::string> ShellApplication::create(ApplicationSetup setup) {
  auto data_dir = TRY(resolve_data_directory(process_environment(), std::filesystem::temp_directory_path()));
  // Private before the web context makes its folders in it; a failure shows
  // again, as the store's error, at the first write.
  (void)store::store_make_private_directory(data_dir);
  return std::make_unique<Shell>(std::move(setup), std::move(data_dir));
}

int run_application(ApplicationSetup setup) {
  // Copied before the setup is moved away, as the loop needs the arguments afterwards.
  std::vector<std::string> args = setup.arguments;
  auto shell = ShellApplication::create(std::move(setup));
  if (!shell) {
    // One value gives both the line to print and the exit status, so the two agree.
    auto failure = application_start_failure(shell.error());
    std::cerr << failure.line << "\n";
    return failure.status;
  }
  return (*shell)->app().run(args);
}

}  // namespace dravo::shell
