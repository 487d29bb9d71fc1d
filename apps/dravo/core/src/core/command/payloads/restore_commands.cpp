/*
 * Holds the code of the restore payloads that the header only declares, and the compile lines for
 * their JSON codecs. The central type is RestoreMediaBytes, which has two forms: base64 text as it
 * came from JSON, or held bytes shared through a pointer. Comparison and writing look at the held
 * bytes first and fall back to the text, while reading fills the text and drops held bytes.
 */
#include "core/command/payloads/restore_commands.hpp"

#include "core/command/dravo_command.hpp"
#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::core {

// Defined here because the header only forward-declares DravoCommand, and comparing the vector
// needs the complete type. The order of the commands counts.
bool operator==(const Compound& a, const Compound& b) { return a.commands == b.commands; }

namespace {

// Text that does not decode equals no bytes, not even an empty buffer.
bool text_stands_for(std::string_view text, const Bytes& bytes) {
  auto decoded = base64_decode_strict(text);
  return decoded && *decoded == bytes;
}

}  // namespace

bool operator==(const RestoreMediaBytes& a, const RestoreMediaBytes& b) {
  // Copies of a command share one buffer, so the pointer test spares comparing large media byte by
  // byte.
  if (a.held && b.held) return a.held == b.held || *a.held == *b.held;
  if (a.held) return text_stands_for(b.text, *a.held);
  if (b.held) return text_stands_for(a.text, *b.held);
  // Two texts are compared as they stand, without decoding either.
  return a.text == b.text;
}

}  // namespace dravo::core

namespace dravo::json {

void Codec<core::RestoreMediaBytes>::write(std::string& out, const core::RestoreMediaBytes& v) {
  if (!v.held) return append_string(out, v.text);
  out += '"';  // base64 text needs no escapes
  base64_encode_append(*v.held, out);
  out += '"';
}
bool Codec<core::RestoreMediaBytes>::read(TextReader& r, core::RestoreMediaBytes& out) {
  // Held bytes win over text in write and in ==, so bytes left from an earlier use of the object
  // would hide the text read here.
  out.held.reset();
  return Codec<std::string>::read(r, out.text);
}
bool Codec<core::RestoreMediaBytes>::read(TreeReader& t, const JsonValue& j, core::RestoreMediaBytes& out) {
  out.held.reset();
  return Codec<std::string>::read(t, j, out.text);
}

}  // namespace dravo::json

DRAVO_JSON_COMPILE(dravo::core::Compound);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlides);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlideContent);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlideSize);
DRAVO_JSON_COMPILE(dravo::core::RestoreDesign);
DRAVO_JSON_COMPILE(dravo::core::RestoreSections);
DRAVO_JSON_COMPILE(dravo::core::RemoveMedia);
DRAVO_JSON_COMPILE(dravo::core::RestoreMedia);
DRAVO_JSON_COMPILE(dravo::core::ImportDesign);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::ImportDesign);
DRAVO_CORE_PAYLOAD(dravo::core::Compound);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlides);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlideContent);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlideSize);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreDesign);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSections);
DRAVO_CORE_PAYLOAD(dravo::core::RemoveMedia);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreMedia);
