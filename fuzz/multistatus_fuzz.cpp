// The readers of what a WebDAV server and a connection's address hand us
// never crash, and keep their promises on any input: entries have normal
// paths inside the root folder, normalised paths normalise to themselves,
// a checked base URL has no user information.
#include <cstdlib>
#include <string>
#include <string_view>

#include "appcommon/connectors/multistatus.hpp"
#include "appcommon/connectors/paths.hpp"

namespace {

using namespace dravo::connectors;

bool is_normal(std::string_view p) {
  if (!p.starts_with('/')) return false;
  if (p == "/") return true;
  if (p.ends_with('/')) return false;
  return p.find("//") == std::string_view::npos && p.find("/./") == std::string_view::npos &&
         p.find("/../") == std::string_view::npos && !p.ends_with("/.") && !p.ends_with("/..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string text = utf8_lossy(in);
  if (auto responses = webdav_parse_multistatus(text)) {
    for (const auto& base : {std::string(), std::string("/dav"), std::string("/dav/Team%20Decks/")}) {
      for (const auto& e : webdav_entries_from_responses(*responses, base, std::string("/"))) {
        if (!is_normal(e.path) || e.path == "/") std::abort();
        if (e.kind == EntryKind::Folder && e.size) std::abort();
      }
    }
  } else if (responses.error().message.empty()) {
    std::abort();
  }
  (void)parse_http_date(in);
  (void)parse_decimal_f64(in);
  if (auto p = normalize_path(in)) {
    if (!is_normal(*p) || normalize_path(*p).value_or("") != *p) std::abort();
  }
  if (auto url = check_base_url(text, true)) {
    if (url->ends_with('/')) std::abort();
  } else if (const auto scheme = text.find("://"); scheme != std::string::npos) {
    // User information before the host never reaches a message.
    const std::string authority = text.substr(scheme + 3, text.find_first_of("/?#", scheme + 3) - scheme - 3);
    const auto at = authority.rfind('@');
    if (at != std::string::npos && at > 0 &&
        url.error().message.find(authority.substr(0, at)) != std::string::npos &&
        url.error().message.find("\xE2\x80\xA6@") == std::string::npos)
      std::abort();
  }
  const std::string decoded = percent_decode(in);
  (void)encode_path(decoded);
  return 0;
}
