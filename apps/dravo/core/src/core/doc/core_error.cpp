#include "core/doc/core_error.hpp"

#include <charconv>

#include "core/doc/document_core.hpp"

namespace dravo::core {
namespace {

void put_number(std::string& out, std::uint64_t v) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

constexpr std::string_view kCodes[] = {"unknown_slide",   "unknown_shape",   "unknown_media",
                                       "bad_offset",      "invalid_command", "bad_request",
                                       "invalid_document", "invalid_file",    "internal"};
static_assert(std::size(kCodes) == std::variant_size_v<CoreError::variant>);

}  // namespace

std::string core_error_text(const CoreError& e) {
  std::string out;
  struct Visit {
    std::string& out;
    void operator()(const error::UnknownSlide& x) const {
      out = "unknown slide ";
      put_number(out, x.id);
    }
    void operator()(const error::UnknownShape& x) const {
      out = "unknown shape ";
      put_number(out, x.id);
    }
    void operator()(const error::UnknownMedia& x) const {
      out = "unknown media ";
      put_number(out, x.id);
    }
    void operator()(const error::BadOffset& x) const {
      out = "paragraph ";
      put_number(out, x.paragraph);
      out += " range ";
      put_number(out, x.from);
      out += "..";
      put_number(out, x.to);
      out += " out of range (length ";
      put_number(out, x.length);
      out += ") in shape ";
      put_number(out, x.shape);
    }
    void operator()(const error::InvalidCommand& x) const { out = "invalid command: " + x.text; }
    void operator()(const error::BadRequest& x) const { out = "bad request: " + x.text; }
    void operator()(const error::InvalidDocument& x) const { out = "invalid presentation: " + x.text; }
    void operator()(const error::InvalidFile& x) const { out = "cannot read .pptx: " + x.text; }
    void operator()(const error::Internal& x) const { out = "cannot write .pptx: " + x.text; }
  };
  std::visit(Visit{out}, static_cast<const CoreError::variant&>(e));
  return out;
}

std::string_view core_error_code(const CoreError& e) { return kCodes[e.index()]; }

std::string core_error_reply(const CoreError& e) { return error_reply(core_error_code(e), core_error_text(e)); }

}  // namespace dravo::core
