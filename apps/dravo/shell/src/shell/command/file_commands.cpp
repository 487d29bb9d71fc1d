#include "shell/command/file_commands.hpp"

#include <sys/stat.h>

#include <array>
#include <exception>
#include <memory>
#include <new>

#include "shell/command/call.hpp"
#include "shell/command/file_records.hpp"
#include "shell/launch/launch_paths.hpp"
#include "coremodel/media/base64.hpp"
#include "appcommon/session/file_data.hpp"
#include "appcommon/session/path_text.hpp"
#include "appcommon/session/recent.hpp"
#include "appcommon/store/replace_file.hpp"
#include "json/writer.hpp"

namespace dravo::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 1> kDocumentExtensions{"pptx"};
constexpr std::string_view kDocumentExtension = "pptx";

// A blocking step that stops with a fault answers the call with DialogFailed.
void blocking_step(const ShellServices& s, const Call& call, std::function<void()> step) {
  ::dravo::shell::blocking_step(s, call, std::move(step), [](const Call& c, std::string_view what) { c.fail(dialog_failed(what)); });
}

std::string name_text(const fs::path& p) { return session::final_component_text(p).value_or(""); }

// Decode and write: BadBase64 before anything is written, FileIo after.
std::expected<void, ShellError> write_base64_file(const fs::path& path, std::string_view base64) {
  auto bytes = base64_decode_strict(base64);
  if (!bytes) return std::unexpected(ShellError{ShellError::Kind::bad_base64, base64_error_message(bytes.error())});
  auto written = store::replace_file_contents(path, as_text(*bytes));
  if (!written) return std::unexpected(file_io_error(written.error()));
  return {};
}

// A file the shell read and opened in the window's document core: its name
// and the core's reply to the open, as it stands ({"ok": …} or {"err": …}).
std::string opened_file_json(std::string_view name, std::string_view reply) {
  std::string out = R"({"name":)";
  json::append_string(out, name);
  out.reserve(out.size() + reply.size() + 12);
  out += R"(,"reply":)";
  out += reply;
  out += '}';
  return out;
}

// Hands a file the shell read to the window's document core, behind the
// document requests the window sent before it; the call is answered with
// what `answer` makes of the opened file's JSON. The file's bytes never
// pass through the page.
void open_in_core(const std::shared_ptr<SerialQueue>& queue, const Call& call, std::shared_ptr<DocSession> doc,
                  session::FileData data, std::function<std::string(std::string)> answer) {
  auto file = std::make_shared<session::FileData>(std::move(data));
  queue->submit([call, doc = std::move(doc), file, answer = std::move(answer)] {
    std::string reply;
    try {
      reply = doc->open_package(file->name, std::move(file->bytes_base64));
    } catch (const std::bad_alloc&) {
      // As a "dispatch" of the open answers it: the document is as it was.
      reply = R"({"err":{"code":"invalid_file","message":"file too large"}})";
    }
    call.ok(answer(opened_file_json(file->name, reply)));
  });
}

std::string as_is(std::string json) { return json; }

std::optional<fs::path> parent_folder(const std::optional<fs::path>& p) {
  if (!p || !p->has_parent_path()) return std::nullopt;
  return p->parent_path();
}

struct Context {
  explicit Context(const CommandCall& c)
      : sp(std::make_shared<const ShellServices>(c.s)), s(*sp), label(c.label), call(c.call) {}
  // A copy shared by the steps of the call: the handler may be gone before
  // the pools have run them.
  std::shared_ptr<const ShellServices> sp;
  const ShellServices& s;
  const std::string& label;
  Call call;

  // Set before the body runs (the row needs it).
  std::shared_ptr<session::SessionStore> store() const { return s.session_store; }
  std::shared_ptr<FileDialogs> dialogs() const { return s.dialogs; }
};

std::expected<std::optional<fs::path>, ShellError> choose(const std::shared_ptr<FileDialogs>& dialogs,
                                                          const DialogRequest& request) {
  if (!dialogs) return std::unexpected(dialog_failed("no file dialog can be shown here"));
  return dialogs->choose(request);
}

// After a successful save: the binding, the answer, the recent list.
void finish_save(const Call& call, const std::shared_ptr<DocSession>& doc,
                 const std::shared_ptr<session::SessionStore>& store, const fs::path& written) {
  doc->bind_saved_path(written);
  session::SavedFile saved = session::saved_file_from_path(written);
  (void)session::remember_recent_path(*store, written);
  call.ok(session::write_saved_file_json(saved));
}

}  // namespace

void open_file_dialog(CommandCall& cmd, DialogArgs& a) {
  const Context c(cmd);
  auto store = c.store();
  auto doc = c.s.docs.session_for_label(c.label);
  const DialogText t = a.dialog.value_or(DialogText{});
  DialogRequest request{DialogKind::open, c.label, t.title, t.filter_name.value_or(std::string(kDefaultFilterName)),
                        std::string(kDocumentExtension), std::nullopt, std::nullopt};
  auto sp = c.sp;
  const Call call = c.call;
  const std::string label = c.label;
  auto queue = request_queue(cmd);
  blocking_step(*sp, call, [sp, call, label, doc, store, queue, request, dialogs = c.dialogs()] {
    auto chosen = choose(dialogs, request);
    if (!chosen) return call.fail(chosen.error());
    if (!*chosen) return call.ok("null");
    const fs::path path = **chosen;
    const bool readable = may_be_presentation(path);
    sp->main.post([sp, call, label, doc, store, queue, path, readable] {
      if (!sp->windows || !sp->windows->route_opened_file(label, path, readable)) return call.ok("null");
      blocking_step(*sp, call, [call, doc, store, queue, path, readable] {
        auto data = session::read_file_data(path);
        if (!data) return call.fail_text(data.error().text());
        if (readable) {
          (void)session::remember_recent_path(*store, path);
          doc->remember_opened_file(path);
        }
        open_in_core(queue, call, doc, std::move(*data), as_is);
      });
    });
  });
}

void save_file(CommandCall& cmd, SaveFileArgs& a) {
  const Context c(cmd);
  auto store = c.store();
  auto doc = c.s.docs.session_for_label(c.label);
  auto bytes = std::make_shared<const std::string>(std::move(a.bytes_base64));
  const Call call = c.call;
  if (!a.save_as) {
    if (auto bound = doc->bound_path()) {
      return blocking_step(c.s, call, [call, doc, store, bytes, path = *bound] {
        if (auto written = write_base64_file(path, *bytes); !written) return call.fail(written.error());
        finish_save(call, doc, store, path);
      });
    }
  }
  const DialogText t = a.dialog.value_or(DialogText{});
  DialogRequest request{DialogKind::save,
                        c.label,
                        t.title,
                        t.filter_name.value_or(std::string(kDefaultFilterName)),
                        std::string(kDocumentExtension),
                        std::move(a.suggested_name),
                        parent_folder(doc->bound_path())};
  blocking_step(c.s, call, [call, doc, store, bytes, request, dialogs = c.dialogs()] {
    auto chosen = choose(dialogs, request);
    if (!chosen) return call.fail(chosen.error());
    if (!*chosen) return call.ok("null");
    if (auto written = write_base64_file(**chosen, *bytes); !written) return call.fail(written.error());
    finish_save(call, doc, store, **chosen);
  });
}

void export_file(CommandCall& cmd, ExportFileArgs& a) {
  const Context c(cmd);
  auto bytes = std::make_shared<const std::string>(std::move(a.bytes_base64));
  DialogRequest request{DialogKind::save,       c.label,
                        std::nullopt,           std::move(a.filter_name),
                        std::move(a.extension), std::move(a.suggested_name),
                        std::nullopt};
  const Call call = c.call;
  blocking_step(c.s, call, [call, bytes, request, dialogs = c.dialogs()] {
    auto chosen = choose(dialogs, request);
    if (!chosen) return call.fail(chosen.error());
    if (!*chosen) return call.ok("null");
    if (auto written = write_base64_file(**chosen, *bytes); !written) return call.fail(written.error());
    call.ok(json_text(name_text(**chosen)));
  });
}

void recent_open(CommandCall& cmd, PathArgs& a) {
  const Context c(cmd);
  auto store = c.store();
  auto doc = c.s.docs.session_for_label(c.label);
  auto sp = c.sp;
  const Call call = c.call;
  const std::string label = c.label;
  auto queue = request_queue(cmd);
  sp->tasks.submit([sp, call, label, doc, store, queue, text = std::move(a.path)] {
    bool listed = false;
    {
      auto lock = store->lock();
      auto list = session::load_recent_list(store->directory(lock));
      if (!list) return call.fail(ShellError{ShellError::Kind::store, list.error().text()});
      // Byte for byte: the page reopens only what the list holds.
      for (const auto& e : *list)
        if (e.path && *e.path == text) listed = true;
    }
    if (!listed) return call.fail(ShellError{ShellError::Kind::not_recent, text});
    const fs::path file{text};
    auto open = [call, doc, store, queue, text, file] {
      auto data = session::open_recent_entry(*store, text);
      if (!data) return call.fail_text(data.error());
      doc->remember_opened_file(file);
      open_in_core(queue, call, doc, std::move(*data), as_is);
    };
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return open();
    const bool readable = may_be_presentation(file);
    sp->main.post([sp, call, label, file, open, readable] {
      if (!sp->windows || !sp->windows->route_opened_file(label, file, readable)) return call.ok("null");
      sp->tasks.submit(open);
    });
  });
}

void window_new(CommandCall& cmd, NoArgs&) {
  const Context c(cmd);
  auto sp = c.sp;
  const Call call = c.call;
  sp->tasks.submit([sp, call] {
    sp->main.post([sp, call] {
      if (!sp->windows) return call.fail_text("no window in command mode");
      auto made = sp->windows->open_document_window({});
      if (!made) return call.fail_text(made.error());
      call.ok("null");
    });
  });
}

void take_launch_documents(CommandCall& cmd, LaunchDocumentsArgs& a) {
  const Context c(cmd);
  auto doc = c.s.docs.session_for_label(c.label);
  auto store = c.store();
  auto sp = c.sp;
  const Call call = c.call;
  auto queue = request_queue(cmd);
  sp->tasks.submit([sp, call, doc, store, queue, open = a.open] {
    auto drained = doc->drain_launch_files(kDocumentExtensions, open);
    LaunchDocuments answer;
    for (const auto& p : drained.not_opened) {
      (void)session::remember_recent_path(*store, p);
      answer.not_opened.push_back(name_text(p));
    }
    for (const auto& p : drained.unsupported) answer.unsupported.push_back(name_text(p));
    if (!drained.chosen) return call.ok(write_launch_documents_json(answer));
    blocking_step(*sp, call, [call, doc, store, queue, answer, chosen = *drained.chosen] {
      auto data = session::read_file_data(chosen);
      if (!data) return call.fail_text(data.error().text());
      // A file that cannot be a presentation is neither remembered nor bound.
      if (may_be_presentation(chosen)) {
        (void)session::remember_recent_path(*store, chosen);
        doc->remember_opened_file(chosen);
      }
      open_in_core(queue, call, doc, std::move(*data),
                   [answer](std::string opened) { return write_launch_documents_json(answer, opened); });
    });
  });
}

void launch_pending(CommandCall& c, NoArgs&) {
  auto doc = c.s.docs.session_for_label(c.label);
  c.call.ok(doc->first_launch_file(kDocumentExtensions) ? "true" : "false");
}

}  // namespace dravo::shell
