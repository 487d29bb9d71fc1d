#pragma once
// The window layer's fixed rules, without any GTK: the app scheme, the
// content security policy of every response it serves, where a navigation
// may go, the bridge script put into our pages, the framing of one call
// from that script, and whether pages are painted with a GPU.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::webview {

// Pages of the application live at "corvane://localhost/...".
inline constexpr std::string_view kAppScheme = "corvane";
inline constexpr std::string_view kAppOrigin = "corvane://localhost";
// The script message handler the bridge posts to.
inline constexpr std::string_view kMessageHandler = "corvane";

// 'self' only: no inline script and no eval; images, media, fonts and
// frames also data: and blob:; inline styles; connections also https: and
// plain http on the loopback addresses; no plugins, no <base>, no forms.
std::string_view content_security_policy();

enum class Navigation {
  stay,      // the app scheme, or a frame's about:, data: or blob: content
  external,  // http, https, mailto: handed to the desktop's default handler
  drop,      // anything else: javascript:, file:, unknown schemes
};
Navigation classify_navigation(std::string_view uri);

// Whether a page at this URI is one of ours (the bridge works only there).
bool is_app_page(std::string_view uri);

// The document-start script of our top frames: defines
// window.__corvaneBridge with invoke, events, the current window and the
// window list, creation and closing. `token` marks its messages as its own.
std::string bridge_script(std::string_view token);

// One call as the bridge posts it: token, command name and argument JSON,
// separated by line feeds.
struct BridgeCall {
  std::string_view command;
  std::string_view args_json;
};
std::optional<BridgeCall> read_bridge_call(std::string_view message, std::string_view token);

// The text a call's answer crosses to the page as, the one copy of its JSON
// on this side: {"ok":JSON} or {"err":JSON}, every non-ASCII character of
// JSON written as its \u escape (JSON holds such characters only inside
// its strings, where the escape reads the same; a byte that starts no
// UTF-8 character as U+FFFD). All ASCII, the text stays one byte a
// character in the page's engine up to its parse: a single other character
// would make the whole text, often a whole document, two bytes a character.
std::string bridge_answer(bool ok, std::string_view json);

// The script that hands a host event to the page's listeners; `token` is
// the bridge's, so that only the bridge hears it.
std::string event_script(std::string_view token, std::string_view name, std::string_view payload_json);

// Whether a page may send a host event of this name: a non-empty text of
// ASCII letters, digits and the characters "-", "/", ":" and "_".
bool is_event_name(std::string_view name);

// Whether the machine has a GPU that pages can be painted with: a render
// node ("renderD128" and on) in the DRM device folder (normally /dev/dri).
// Without one, WebKit's GL painting runs on a software rasterizer, slower
// than its own CPU painting.
bool has_render_node(const std::filesystem::path& dri_folder);

// The MIME type of an asset by its file name's extension.
std::string_view mime_type_for(std::string_view path);

}  // namespace dravo::webview
