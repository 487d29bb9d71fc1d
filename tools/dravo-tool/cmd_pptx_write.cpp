// dravo-tool pptx roundtrip IN OUT: one document core opens IN ("openPptx")
// and saves it ("savePptx"), requests and base64 included, as the
// application does; the saved package goes to OUT.
// dravo-tool pptx write DOC.json OUT: the presentation JSON (checked as a
// load is) written as a package.
// dravo-tool pptx theme-package IN OUT.thmx: the design of IN (a .pptx read
// in full, or a .thmx) written as a theme package.
// On any error OUT is left untouched: the message, exit 1.
#include <string>
#include <string_view>
#include <utility>

#include "commands.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/core_error.hpp"
#include "core/doc/document_io.hpp"
#include "io.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"
#include "pptx/read/design_source.hpp"
#include "pptx/masters/master_write.hpp"
#include "pptx/write/write_pptx.hpp"

namespace dravo::tool {
namespace {

std::string_view text_of(const Bytes& b) { return as_text(b); }

// The text of the string member `key` of a reply, without parsing the whole
// reply (which can carry a medium of hundreds of megabytes as base64).
std::optional<std::string_view> reply_string(std::string_view reply, std::string_view key) {
  const std::string needle = "\"" + std::string(key) + "\":\"";
  const std::size_t at = reply.find(needle);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + needle.size();
  const std::size_t end = reply.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  return reply.substr(start, end - start);
}

// The message of an {"err":{…}} reply.
std::string error_text(std::string_view reply) {
  auto v = json::parse_json(reply);
  if (v)
    if (const json::JsonValue* err = v->find("err"))
      if (const json::JsonValue* m = err->find("message"); m && m->is_string()) return m->as_string();
  return std::string(reply.substr(0, 200));
}

bool is_ok(std::string_view reply, std::string_view type) {
  return reply.starts_with("{\"ok\":{\"type\":\"" + std::string(type) + "\"");
}

constexpr std::string_view kRequestEnd = "\",\"name\":\"roundtrip.pptx\"}";

int roundtrip(const std::string& in, const std::string& out) {
  std::string request;
  {
    auto bytes = read_file(in);
    if (!bytes) return fail(bytes.error());
    request = "{\"type\":\"openPptx\",\"bytesBase64\":\"";
    base64_encode_append(as_bytes(*bytes), request, kRequestEnd.size());
  }
  request += kRequestEnd;
  std::string reply;
  {
    // The core and its document are gone before the reply is decoded, as
    // when the application's core answers from a process of its own.
    core::DocumentCore doc;
    {
      std::string opened = core::handle_owned_request(doc, std::move(request)).reply;
      if (!is_ok(opened, "opened")) return fail(error_text(opened));
    }
    reply = core::handle_request(doc, R"({"type":"savePptx"})").reply;
  }
  if (!is_ok(reply, "saved")) return fail(error_text(reply));
  auto b64 = reply_string(reply, "bytesBase64");
  if (!b64) return fail("the save reply holds no bytes");
  auto bytes = base64_decode_strict(*b64);
  if (!bytes) return fail(base64_error_message(bytes.error()));
  if (auto r = write_file(out, text_of(*bytes)); !r) return fail(r.error());
  return 0;
}

int write_document(const std::string& in, const std::string& out) {
  auto text = read_file(in);
  if (!text) return fail(text.error());
  auto data = json::read_json_text_or_message<PresentationData>(*text);
  if (!data) return fail(data.error());
  auto doc = core::document_from_presentation(std::move(*data));
  if (!doc) return fail(core::core_error_text(doc.error()));
  auto bytes = pptx::write_pptx(doc->presentation, pptx::SaveOptions{});
  if (!bytes) return fail(pptx::fmt_pptx_error(bytes.error()));
  if (auto r = write_file(out, text_of(*bytes)); !r) return fail(r.error());
  return 0;
}

int theme_package(const std::string& in, const std::string& out) {
  auto file = read_file(in);
  if (!file) return fail(file.error());
  auto read = pptx::read_design_source(as_bytes(*file), 12192000, 6858000);
  if (!read) return fail(pptx::fmt_pptx_error(read.error()));
  auto bytes = pptx::write_theme_package(read->presentation);
  if (!bytes) return fail(pptx::fmt_pptx_error(bytes.error()));
  if (auto r = write_file(out, text_of(*bytes)); !r) return fail(r.error());
  return 0;
}

}  // namespace

int cmd_pptx_write(Args args) {
  if (args.size() == 3 && args[0] == "roundtrip") return roundtrip(std::string(args[1]), std::string(args[2]));
  if (args.size() == 3 && args[0] == "write") return write_document(std::string(args[1]), std::string(args[2]));
  if (args.size() == 3 && args[0] == "theme-package") return theme_package(std::string(args[1]), std::string(args[2]));
  return fail("usage: dravo-tool pptx roundtrip IN OUT | write DOC.json OUT | theme-package IN OUT.thmx");
}

}  // namespace dravo::tool
