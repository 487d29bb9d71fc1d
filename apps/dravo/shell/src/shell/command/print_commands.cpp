#include "shell/command/print_commands.hpp"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "shell/command/call.hpp"
#include "shell/command/file_records.hpp"
#include "shell/command/mobile_bridge.hpp"
#include "appcommon/session/path_text.hpp"
#include "shell/windows/monitors.hpp"

namespace dravo::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPdfFilterName = "PDF";
constexpr std::string_view kPdfExtension = "pdf";
constexpr std::string_view kNoOutput = "no window can print here";

// A blocking step that stops with a fault answers with the fault's text.
void blocking_step(const ShellServices& s, const Call& call, std::function<void()> step) {
  ::dravo::shell::blocking_step(s, call, std::move(step), [](const Call& c, std::string_view what) { c.fail_text(what); });
}

// The mobile commands: the page's arguments first, then the bridge on the
// blocking pool.
void print_or_share_pdf(CommandCall& c, PdfArgs& a, bool share) {
  const Call call = c.call;
  blocking_step(c.s, call, [call, share, name = std::move(a.suggested_name), paper = a.paper] {
    const std::string file = pdf_file_name(name);
    auto checked = check_paper(paper);
    if (!checked) return call.fail_text(checked.error().text());
    const MobileBridge bridge;
    auto done = share ? bridge.share_pdf(file, *checked) : bridge.print_pdf(file, *checked);
    if (!done) return call.fail_text(done.error().text());
    call.ok("null");
  });
}

// A document from the platform: the picker's, or the one it handed to the
// program at its start. A mobile platform answers one here; this one never
// does.
template <class Ask>
void platform_document(CommandCall& c, Ask ask) {
  const Call call = c.call;
  blocking_step(c.s, call, [call, ask] {
    auto file = ask(MobileBridge{});
    if (!file) return call.fail_text(file.error().text());
    call.ok("null");
  });
}

void export_or_share_document(CommandCall& c, DocumentArgs& a, bool share) {
  auto bytes = std::make_shared<const std::string>(std::move(a.bytes_base64));
  const Call call = c.call;
  blocking_step(c.s, call, [call, share, name = std::move(a.suggested_name), bytes] {
    const MobileBridge bridge;
    if (share) {
      auto shared = bridge.share_document(kPresentationFilter, name, *bytes);
      if (!shared) return call.fail_text(shared.error().text());
      return call.ok("null");
    }
    auto exported = bridge.export_document(kPresentationFilter, name, *bytes);
    if (!exported) return call.fail_text(exported.error().text());
    call.ok(*exported ? json_text(**exported) : std::string("null"));
  });
}

}  // namespace

void print_webview(CommandCall& c, NoArgs&) {
  if (!c.s.windows || !c.s.output) return c.call.fail_text(kNoOutput);
  const Call call = c.call;
  c.s.output->print_page(c.label, [call](std::expected<void, std::string> done) {
    if (!done) return call.fail_text(done.error());
    call.ok("null");
  });
}

void export_pdf(CommandCall& c, ExportPdfArgs& a) {
  const DialogText t = a.dialog.value_or(DialogText{});
  DialogRequest request{DialogKind::save,
                        c.label,
                        t.title,
                        t.filter_name.value_or(std::string(kPdfFilterName)),
                        std::string(kPdfExtension),
                        pdf_file_name(a.suggested_name),
                        std::nullopt};
  const Call call = c.call;
  MainThread* main = &c.s.main;
  PageOutput* output = c.s.output;
  blocking_step(c.s, call, [call, main, output, label = c.label, request, paper = a.paper, dialogs = c.s.dialogs] {
    if (!dialogs) return call.fail_text(dialog_failed("no file dialog can be shown here").text());
    auto chosen = dialogs->choose(request);
    if (!chosen) return call.fail_text(chosen.error().text());
    if (!*chosen) return call.ok("null");
    auto checked = check_paper(paper);
    if (!checked) return call.fail_text(checked.error().text());
    auto written = print_to_pdf_blocking(*main, output, label, **chosen, *checked);
    if (!written) return call.fail_text(written.error());
    call.ok(json_text(session::path_text(**chosen)));
  });
}

void show_monitors(CommandCall& c, NoArgs&) {
  if (!c.s.output) return c.call.fail_text(kNoOutput);
  auto infos = monitor_infos(c.s.output->monitors(), c.s.output->primary_position());
  c.call.ok(write_monitor_infos_json(infos));
}

void show_swap_displays(CommandCall& c, NoArgs&) {
  if (!c.s.output) return c.call.fail_text(kNoOutput);
  c.call.ok(swap_displays(*c.s.output, c.label) ? "true" : "false");
}

void print_pdf(CommandCall& c, PdfArgs& a) { print_or_share_pdf(c, a, false); }

void share_pdf(CommandCall& c, PdfArgs& a) { print_or_share_pdf(c, a, true); }

void open_document(CommandCall& c, NoArgs&) {
  platform_document(c, [](const MobileBridge& b) { return b.open_document(kPresentationFilter); });
}

void take_launch_document(CommandCall& c, NoArgs&) {
  platform_document(c, [](const MobileBridge& b) { return b.launch_document(); });
}

void save_document(CommandCall& c, SaveDocumentArgs& a) {
  std::optional<std::string> current;
  if (!a.save_as)
    if (auto bound = c.s.docs.session_for_label(c.label)->bound_path()) current = session::path_text(*bound);
  auto bytes = std::make_shared<const std::string>(std::move(a.bytes_base64));
  const Call call = c.call;
  blocking_step(c.s, call, [call, name = std::move(a.suggested_name), bytes, current] {
    const MobileBridge bridge;
    auto saved = bridge.save_document(kPresentationFilter, name, *bytes, current);
    if (!saved) return call.fail_text(saved.error().text());
    call.ok("null");
  });
}

void export_document(CommandCall& c, DocumentArgs& a) { export_or_share_document(c, a, false); }

void share_document(CommandCall& c, DocumentArgs& a) { export_or_share_document(c, a, true); }

std::expected<void, std::string> print_to_pdf_blocking(MainThread& main, PageOutput* output,
                                                       const std::string& label, const fs::path& target,
                                                       const Paper& paper) {
  if (!output) return std::unexpected(std::string(kNoOutput));
  struct Wait {
    std::mutex mutex;
    std::condition_variable cv;
    std::optional<std::expected<void, std::string>> result;
    void complete(std::expected<void, std::string> r) {
      {
        std::lock_guard lock(mutex);
        if (result) return;
        result = std::move(r);
      }
      cv.notify_all();
    }
  };
  // Completed by the rendering, or, when the main thread drops the job
  // unrun (the program ends), by the last holder going away.
  struct Holder {
    explicit Holder(std::shared_ptr<Wait> w) : wait(std::move(w)) {}
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { wait->complete(std::unexpected(std::string("the page was never printed"))); }
    std::shared_ptr<Wait> wait;
  };
  auto wait = std::make_shared<Wait>();
  {
    auto holder = std::make_shared<Holder>(wait);
    main.post([output, holder, label, target, paper] {
      output->print_to_pdf(label, target, paper,
                           [holder](std::expected<void, std::string> r) { holder->wait->complete(std::move(r)); });
    });
  }
  std::unique_lock lock(wait->mutex);
  wait->cv.wait(lock, [&] { return wait->result.has_value(); });
  return *wait->result;
}

}  // namespace dravo::shell
