#include "model/values/media_bytes.hpp"

#include "coremodel/media/base64.hpp"

namespace dravo::json {

// Base64 text never needs escaping, so it is appended straight into the
// output between quotes.
void Codec<MediaBytes>::write(std::string& out, const MediaBytes& v) {
  out.push_back('"');
  base64_encode_append(v, out);
  out.push_back('"');
}

// The text is decoded where it stands (in the input, or in the reader's
// scratch buffer when it holds an escape), not copied out first: a file's
// text is megabytes long.
bool Codec<MediaBytes>::read(TextReader& r, MediaBytes& out) {
  std::string_view text;
  if (!Codec<std::string>::read_view(r, text)) return false;
  if (auto ok = base64_decode_strict_into(text, out); !ok)
    return r.fail_here(base64_error_message(ok.error()));
  return true;
}

bool Codec<MediaBytes>::read(TreeReader& t, const JsonValue& j, MediaBytes& out) {
  if (!j.is_string()) {
    std::string ignored;
    return Codec<std::string>::read(t, j, ignored);  // fails with the type message
  }
  if (auto ok = base64_decode_strict_into(j.as_string(), out); !ok)
    return t.fail(base64_error_message(ok.error()));
  return true;
}

}  // namespace dravo::json
