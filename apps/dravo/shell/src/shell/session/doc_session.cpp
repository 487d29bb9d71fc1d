/*
 * Runs requests against one window's document core and keeps the file binding and the launch file
 * queue in step. A request runs under the core's mutex; once that is released, the reply's opening
 * text and the request's kind decide how the binding changes. A file read by the shell is first
 * remembered as pending and becomes the bound path only when an openPptx succeeds. Launch files
 * are queued without duplicates and later sorted by extension.
 */
#include "shell/session/doc_session.hpp"

#include <algorithm>

#include "core/doc/document_core.hpp"
#include "json/writer.hpp"
#include "shell/session/native_path.hpp"

namespace dravo::shell {

namespace {

// Works on bytes without a locale; bytes outside A to Z, such as those of UTF-8 sequences, pass
// through unchanged.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ascii_iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

DocSession::DocSession() : core_(std::make_unique<core::DocumentCore>()) {}
DocSession::~DocSession() = default;

std::string DocSession::run_request(std::string_view request_text) {
  core::HandledRequest handled;
  {
    std::lock_guard lock(core_mutex_);
    handled = core::handle_request(*core_, request_text);
  }
  note_document_replaced(handled.kind, handled.reply);
  return std::move(handled.reply);
}

std::string DocSession::open_package(std::string_view name, std::string bytes_base64) {
  std::string request = R"({"type":"openPptx","name":)";
  json::append_string(request, name);
  // The 20 spare bytes cover the 16 characters before the data and the 2 after it, so appending
  // does not reallocate.
  request.reserve(request.size() + bytes_base64.size() + 20);
  request += R"(,"bytesBase64":")";
  // Appended without escaping: the base64 alphabet has no character that JSON strings must escape.
  request += bytes_base64;
  // Swapping with an empty temporary gives the buffer back, which clear() need not do, so this
  // copy is gone before the core starts on the request.
  std::string().swap(bytes_base64);
  request += "\"}";
  core::HandledRequest handled;
  {
    std::lock_guard lock(core_mutex_);
    handled = core::handle_owned_request(*core_, std::move(request));
  }
  note_document_replaced(handled.kind, handled.reply);
  return std::move(handled.reply);
}

std::optional<std::filesystem::path> DocSession::bound_path() const {
  std::lock_guard lock(binding_mutex_);
  return binding_.path;
}

std::optional<std::filesystem::path> DocSession::bound_or_pending_path() const {
  std::lock_guard lock(binding_mutex_);
  return binding_.path ? binding_.path : binding_.pending_open;
}

FileBinding DocSession::binding() const {
  std::lock_guard lock(binding_mutex_);
  return binding_;
}

// Drops any pending file, so a later openPptx cannot bind to it; the opened flag stays as it was.
void DocSession::bind_saved_path(std::filesystem::path written) {
  std::lock_guard lock(binding_mutex_);
  binding_.path = std::move(written);
  binding_.pending_open.reset();
}

void DocSession::remember_opened_file(std::filesystem::path read) {
  std::lock_guard lock(binding_mutex_);
  binding_.pending_open = std::move(read);
}

void DocSession::note_document_replaced(std::optional<core::RequestKind> kind, std::string_view reply) {
  // The closing quote is part of the prefix, so {"okay":1} does not count as success.
  if (!kind || !reply.starts_with("{\"ok\"")) return;
  std::lock_guard lock(binding_mutex_);
  switch (*kind) {
    case core::RequestKind::load:
    case core::RequestKind::restoreRecovery:
      binding_ = FileBinding{std::nullopt, std::nullopt, true};
      break;
    case core::RequestKind::openPptx:
      // With nothing pending this clears the old path. A moved-from optional still holds a value,
      // so the reset on the next line is what empties it.
      binding_.path = std::move(binding_.pending_open);
      binding_.pending_open.reset();
      binding_.opened = true;
      break;
    case core::RequestKind::newPresentation:
      binding_ = FileBinding{};
      break;
    default:
      break;
  }
}

bool DocSession::enqueue_launch_files(std::span<const std::filesystem::path> paths) {
  std::lock_guard lock(launch_mutex_);
  bool grew = false;
  for (const auto& p : paths) {
    // Compares with the growing queue, so a path given twice in one call is also added once.
    bool queued = std::any_of(launch_files_.begin(), launch_files_.end(),
                              [&](const std::filesystem::path& q) { return same_path_components(p, q); });
    if (queued) continue;
    launch_files_.push_back(p);
    grew = true;
  }
  return grew;
}

namespace {

bool has_extension(const std::filesystem::path& p, std::span<const std::string_view> extensions) {
  std::string ext = p.extension().native();
  if (ext.empty()) return false;
  // The extension includes its dot, which is cut off here; a file named just "pptx" has no
  // extension and was refused above.
  std::string_view bare = std::string_view(ext).substr(1);
  return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return ascii_iequal(e, bare); });
}

}  // namespace

std::optional<std::filesystem::path> DocSession::first_launch_file(
    std::span<const std::string_view> extensions) const {
  std::lock_guard lock(launch_mutex_);
  for (const auto& p : launch_files_)
    if (has_extension(p, extensions)) return p;
  return std::nullopt;
}

DocSession::DrainedLaunchFiles DocSession::drain_launch_files(std::span<const std::string_view> extensions,
                                                              bool open) {
  std::deque<std::filesystem::path> taken;
  {
    std::lock_guard lock(launch_mutex_);
    // Takes the whole queue in one step and sorts it with the lock released; paths arriving
    // meanwhile wait for the next drain.
    taken.swap(launch_files_);
  }
  DrainedLaunchFiles out;
  // For a.txt, b.pptx, c.pptx with pptx supported and open set, a.txt is unsupported, b.pptx
  // chosen and c.pptx not opened. Without open, only a.txt is reported.
  for (auto& p : taken) {
    if (!has_extension(p, extensions))
      out.unsupported.push_back(std::move(p));
    else if (!open)
      continue;
    else if (!out.chosen)
      out.chosen = std::move(p);
    else
      out.not_opened.push_back(std::move(p));
  }
  return out;
}

bool DocSession::launch_files_empty() const {
  std::lock_guard lock(launch_mutex_);
  return launch_files_.empty();
}

}  // namespace dravo::shell
