/*
 * Answers one request text with one reply text. The request is read into a variant, std::visit
 * picks the answer overload for its alternative, and that overload works on the shared
 * DocumentCore through the history, document and package functions. Results are written with
 * ReplyText, straight from the document, so an answer changes the document first and writes the
 * reply after. Failures come back as an error object in the same string form, and exceptions are
 * turned into one at the outermost level.
 */
#include "core/doc/document_core.hpp"

#include <exception>
#include <new>
#include <utility>

#include "model/design/builtin_designs.hpp"
#include "core/doc/core_error.hpp"
#include "core/doc/document_io.hpp"
#include "core/doc/history.hpp"
#include "core/doc/json_text.hpp"
#include "core/doc/shape_paths_reply.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"
#include "coremodel/media/base64.hpp"
#include "core/request/request_json.hpp"

namespace dravo::core {

// The index of the request's alternative is cast to RequestKind further down, so both lists must
// agree in length and order. This stops a list of the wrong length, but two swapped entries would
// still compile.
static_assert(static_cast<std::size_t>(RequestKind::peekPresentation) + 1 == kRequestKindCount);

OpenDocument new_default_document() { return OpenDocument{new_presentation(), std::nullopt, std::nullopt}; }

DocumentCore::DocumentCore() : DocumentCore(CoreServices{}) {}
// The services hold a plain pointer to the PackageIo, which the core does not own: it must outlive
// the core.
DocumentCore::DocumentCore(CoreServices s) : document(new_default_document()), services(s) {}
DocumentCore::~DocumentCore() = default;

std::string error_reply(std::string_view code, std::string_view message) {
  std::string out = "{\"err\":{\"code\":";
  json::append_string(out, code);
  out += ",\"message\":";
  json::append_string(out, message);
  out += "}}";
  return out;
}

namespace {

// One reply under construction: {"ok":{"type":TYPE then the members}}.
class ReplyText {
 public:
  // Opens two objects, which finish() closes with two braces. The type and the keys are written
  // without escaping, so they must be plain literals.
  explicit ReplyText(std::string_view type) {
    out_.reserve(128);
    json::put_text(out_, "{\"ok\":{\"type\":\"");
    json::put_text(out_, type);
    json::put_char(out_, '"');
  }
  // ,"KEY": — the value is written next into buffer().
  std::string& key(std::string_view k) {
    // The comma can go before every key because "type" is already the first member.
    json::put_text(out_, ",\"");
    json::put_text(out_, k);
    json::put_text(out_, "\":");
    return out_;
  }
  void boolean(std::string_view k, bool v) { json::put_text(key(k), v ? "true" : "false"); }
  void number(std::string_view k, std::uint64_t v) { json::append_u64(key(k), v); }
  void text(std::string_view k, std::string_view v) { json::append_string(key(k), v); }
  // An absent value is written as null and not left out, so the member is there in either case.
  void optional_text(std::string_view k, const std::optional<std::string>& v) {
    if (v)
      text(k, *v);
    else
      json::put_text(key(k), "null");
  }
  void envelope(const Envelope& e, const Presentation& p) { write_envelope_json(key("envelope"), e, p); }
  std::string& buffer() { return out_; }
  // Takes the text out of the builder, which must not be written to afterwards; hence
  // std::move(r).finish() at the call.
  std::string finish() && {
    json::put_text(out_, "}}");
    return std::move(out_);
  }

 private:
  std::string out_;
};

// The patch names what changed; its slides and parts are written from the
// document, which must not have changed since the patch was made.
std::string patch_reply(const Envelope& e, const Presentation& p) {
  ReplyText r("patch");
  json::make_room(r.key("envelope"), patch_json_estimate(e.patch, p) + 256);
  write_envelope_json(r.buffer(), e, p);
  return std::move(r).finish();
}

// The document's JSON as the value of a member, in room made for it at once.
void write_presentation_member(ReplyText& r, std::string_view key, const Presentation& p) {
  std::string& out = r.key(key);
  json::make_room(out, presentation_json_estimate(p));
  json::write_json(out, p);
}

// The whole document goes along, so the envelope's patch is empty: it is there for the revision
// and the history flags.
std::string presentation_reply(const DocumentCore& core) {
  ReplyText r("presentation");
  write_presentation_member(r, "presentation", core.document.presentation);
  r.envelope(envelope_of(core, Patch{}), core.document.presentation);
  return std::move(r).finish();
}

void write_warnings(std::string& out, const std::vector<pptx::Warning>& warnings) {
  json::put_char(out, '[');
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    if (i) json::put_char(out, ',');
    pptx::append_warning_json(out, warnings[i]);
  }
  json::put_char(out, ']');
}

std::string document_state_reply(const DocumentStateReply& s) {
  ReplyText r("documentState");
  r.boolean("dirty", s.dirty);
  r.number("revision", s.revision);
  r.optional_text("name", s.name);
  return std::move(r).finish();
}

std::string saved_reply(const Bytes& bytes, std::string_view suggested_name) {
  ReplyText r("saved");
  std::string& out = r.key("bytesBase64");
  // Room for the whole reply at once: growing past a package's base64 text
  // would copy it into a block twice its size.
  json::make_room(out, (bytes.size() + 2) / 3 * 4 + 64 + 6 * suggested_name.size());
  // Base64 has no character that JSON escapes, so the text goes between bare quotes.
  json::put_char(out, '"');
  base64_encode_append(bytes, out);
  json::put_char(out, '"');
  r.text("suggestedName", suggested_name);
  return std::move(r).finish();
}

// The error side is already a complete reply text, which callers return as it is.
std::expected<Bytes, std::string> decode_package_text(std::string_view text) {
  auto bytes = base64_decode_strict(text);
  if (!bytes) return std::unexpected(error_reply("bad_request", "invalid base64: " + base64_error_message(bytes.error())));
  return std::move(*bytes);
}

std::string answer(DocumentCore& core, request::Apply& q) {
  auto done = apply_command(core, q.command);
  if (!done) return core_error_reply(done.error());
  return patch_reply(*done, core.document.presentation);
}

// A step has three outcomes: an error, an empty optional when there is nothing to undo or redo, or
// the envelope of the change. The empty one is still an "ok" reply, with an empty patch.
template <class Step>
std::string answer_history(DocumentCore& core, Step step) {
  auto done = step(core);
  if (!done) return core_error_reply(done.error());
  if (!*done) return patch_reply(envelope_of(core, Patch{}), core.document.presentation);
  return patch_reply(**done, core.document.presentation);
}

std::string answer(DocumentCore& core, request::Undo&) { return answer_history(core, undo_command); }
std::string answer(DocumentCore& core, request::Redo&) { return answer_history(core, redo_command); }

// The data is made into a document before the open one is replaced, so a refused load leaves the
// open document and its history alone.
std::string answer(DocumentCore& core, request::Load& q) {
  auto document = document_from_presentation(std::move(*q.presentation.data));
  if (!document) return core_error_reply(document.error());
  replace_document(core, std::move(*document));
  return presentation_reply(core);
}

std::string answer(DocumentCore& core, request::GetPresentation&) { return presentation_reply(core); }

std::string answer(DocumentCore& core, request::NewPresentation&) {
  replace_document(core, new_default_document());
  return presentation_reply(core);
}

std::string answer(DocumentCore& core, request::GetMedia& q) {
  const Media* media = core.document.presentation.media.get(q.id);
  if (!media) return core_error_reply(error::UnknownMedia{q.id});
  ReplyText r("media");
  r.text("contentType", media->content_type);
  std::string& out = r.key("bytesBase64");
  // Enough for any size: 4 bytes give 4 / 3 * 4 + 8 = 12, for 8 characters and two quotes.
  json::make_room(out, media->data.size() / 3 * 4 + 8);
  json::put_char(out, '"');
  base64_encode_append(media->data, out);
  json::put_char(out, '"');
  return std::move(r).finish();
}

std::string answer(DocumentCore& core, request::OpenPptx& q) {
  auto bytes = decode_package_text(q.bytes_base64);
  if (!bytes) return std::move(bytes).error();
  std::string().swap(q.bytes_base64);  // a package is held whole: one copy at a time
  auto opened = open_package_document(*core.services.package_io, *bytes, std::move(q.name));
  // Swapped with an empty value because clear() may keep the block. The package is gone before the
  // large reply is built.
  Bytes().swap(*bytes);
  if (!opened) return core_error_reply(opened.error());
  // Only the document is moved out of the result; its warnings are still needed for the reply.
  replace_document(core, std::move(opened->document));
  ReplyText r("opened");
  write_presentation_member(r, "presentation", core.document.presentation);
  write_warnings(r.key("warnings"), opened->warnings);
  r.envelope(envelope_of(core, Patch{}), core.document.presentation);
  return std::move(r).finish();
}

// Writing a theme does not save the document, so no write is noted for a later markSaved.
std::string answer(DocumentCore& core, request::SaveTheme&) {
  auto bytes = core.services.package_io->write_theme_package(core.document.presentation);
  if (!bytes) return error_reply("internal", bytes.error());
  return saved_reply(*bytes, suggested_theme_name(core.document.presentation.theme.name));
}

std::string answer(DocumentCore& core, request::SavePptx& q) {
  // The view values are not an edit: they stay written whatever follows.
  apply_save_view(core.document.presentation.view, q.last_view, q.view_state);
  // Built anew for each save, so that the date texts of this request do not stay in the document's
  // own package source.
  PackageSource source;
  if (core.document.package_source) {
    source.theme_xml = core.document.package_source->theme_xml;
    source.theme_read = core.document.package_source->theme_read;
  }
  if (q.date_texts) source.date_texts = date_texts_by_number(*q.date_texts);
  // The package is laid out in the reply itself, with room for its base64
  // text, and encoded where it stands: the archive and its text never take
  // two buffers at once.
  const std::string name = suggested_pptx_name(core.document.name);
  ReplyText r("saved");
  std::string& out = r.key("bytesBase64");
  json::put_char(out, '"');
  // Marks the first byte after the opening quote. The archive stands there as raw bytes until it
  // is encoded, so nothing may be appended between the write and the encoding.
  const std::size_t from = out.size();
  const zip::OutputRoom room{4, 64 + 6 * name.size()};
  if (auto written = core.services.package_io->write_pptx_into(core.document.presentation, source, out, room); !written)
    return core_error_reply(error::Internal{std::move(written).error()});
  base64_encode_in_place(out, from);
  json::put_char(out, '"');
  r.text("suggestedName", name);
  // Reached only when the write succeeded; a failed one returns above and leaves an earlier noted
  // write as it was.
  note_saved_written(core);
  return std::move(r).finish();
}

std::string answer(DocumentCore& core, request::RecoverySnapshot&) {
  // The document's JSON is written once, straight into the reply, and then
  // escaped where it stands into the text of the "json" member.
  ReplyText r("recoverySnapshot");
  std::string& out = r.key("json");
  // A quarter is added for the backslashes of the escaping: an estimate of 1000 makes room for
  // 1250.
  const std::size_t estimate = presentation_json_estimate(core.document.presentation);
  json::make_room(out, estimate + estimate / 4);
  json::put_char(out, '"');
  // Taken after the opening quote, which must not be escaped with the text.
  const std::size_t start = out.size();
  json::write_json(out, core.document.presentation);
  escape_json_in_place(out, start);
  json::put_char(out, '"');
  r.number("revision", core.revision);
  r.boolean("dirty", is_dirty(core));
  r.optional_text("name", core.document.name);
  return std::move(r).finish();
}

// Text that does not read gives "invalid_snapshot"; a presentation that reads but is refused gives
// the core's own error. Both return before the open document is touched.
std::string answer(DocumentCore& core, request::RestoreRecovery& q) {
  auto data = json::read_json_text<PresentationData>(q.json);
  if (!data) return error_reply("invalid_snapshot", data.error().text());
  std::string().swap(q.json);
  auto document = document_from_presentation(std::move(*data));
  if (!document) return core_error_reply(document.error());
  document->name = std::move(q.name);
  replace_document(core, std::move(*document));
  // Must follow replace_document, which counts the new document as saved. Recovered work is in no
  // file yet, so it has to show as dirty.
  core.saved_valid = false;
  return presentation_reply(core);
}

std::string answer(DocumentCore& core, request::DocumentState&) { return document_state_reply(document_state(core)); }

std::string answer(DocumentCore& core, request::MarkSaved& q) {
  return document_state_reply(mark_saved(core, std::move(q.name)));
}

// Uses the queries alone and not the core. The page matches entries to queries by position, so
// each query writes exactly one.
std::string answer(DocumentCore&, request::ShapePaths& q) {
  ReplyText r("shapePaths");
  std::string& out = r.key("shapes");
  json::put_char(out, '[');
  for (std::size_t i = 0; i < q.queries.size(); ++i) {
    if (i) json::put_char(out, ',');
    write_shape_paths_json(out, shape_paths_for_query(q.queries[i]));
  }
  json::put_char(out, ']');
  return std::move(r).finish();
}

std::string answer(DocumentCore&, request::GetThemes&) {
  ReplyText r("themes");
  json::write_json(r.key("themes"), builtin_design_list());
  return std::move(r).finish();
}

// Reads a package as openPptx does but never installs it: the open document, its history and the
// revision stay, so the reply has no envelope.
std::string answer(DocumentCore& core, request::PeekPresentation& q) {
  auto bytes = decode_package_text(q.bytes_base64);
  if (!bytes) return std::move(bytes).error();
  std::string().swap(q.bytes_base64);
  auto opened = open_package_document(*core.services.package_io, *bytes, std::string());
  Bytes().swap(*bytes);
  if (!opened) return core_error_reply(opened.error());
  ReplyText r("peeked");
  write_presentation_member(r, "presentation", opened->document.presentation);
  write_warnings(r.key("warnings"), opened->warnings);
  return std::move(r).finish();
}

// Takes a pointer that may be null, from which no string_view could be made.
std::string internal_reply(const char* what) {
  std::string out = "{\"err\":{\"code\":\"internal\",\"message\":";
  json::append_string(out, what ? what : "");
  out += "}}";
  return out;
}

}  // namespace

namespace {

// Reads the request from `request_text`, which `release` may then let go.
template <class Release>
HandledRequest handle(DocumentCore& core, std::string_view request_text, Release release) {
  // Declared outside the try block so that the handlers below can report it; it stays empty until
  // the request has been read.
  std::optional<RequestKind> kind;
  // bad_alloc is caught ahead of std::exception, its base class, or it would never get its own
  // error code.
  try {
    auto request = read_request(request_text);
    // From here on request_text may point at freed memory, so nothing below may use it.
    release();
    if (!request) return {error_reply("bad_request", request.error().text()), std::nullopt};
    // Set before the answer runs, so that a request whose answer fails or throws still reports its
    // kind.
    kind = static_cast<RequestKind>(request->index());
    // The request is passed as a mutable reference, which lets an answer move out of its members
    // or free them early.
    std::string reply = std::visit([&](auto& q) { return answer(core, q); },
                                   static_cast<Request::variant&>(*request));
    return {std::move(reply), kind};
  } catch (const std::bad_alloc&) {
    // Memory runs out only on what a request brings (a package, a picture):
    // the document is left as it was.
    return {error_reply("invalid_file", "file too large"), kind};
  } catch (const std::exception& e) {
    return {internal_reply(e.what()), kind};
  } catch (...) {
    return {internal_reply("unexpected failure"), kind};
  }
}

}  // namespace

HandledRequest handle_request(DocumentCore& core, std::string_view request_text) {
  return handle(core, request_text, [] {});
}

HandledRequest handle_owned_request(DocumentCore& core, std::string request_text) {
  // The lambda captures the parameter itself, the string that the view passed to handle points
  // into.
  return handle(core, request_text, [&] { std::string().swap(request_text); });
}

}  // namespace dravo::core
