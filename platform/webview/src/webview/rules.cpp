#include "webview/rules.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/utf8.hpp"

namespace dravo::webview {

namespace {

std::string lower_scheme(std::string_view uri) {
  auto colon = uri.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  for (char& c : scheme) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
              c == '.';
    if (!ok) return {};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scheme;
}

// A JavaScript string literal of the text (JSON's escapes are JavaScript's,
// and U+2028/U+2029 are escaped too).
std::string js_string(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace

std::string_view content_security_policy() {
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; media-src 'self' data: blob:; font-src 'self' data: blob:; "
         "frame-src 'self' data: blob:; worker-src 'self' blob:; "
         "connect-src 'self' https: http://127.0.0.1:* http://localhost:* http://[::1]:* "
         "https://127.0.0.1:* https://localhost:* https://[::1]:*; "
         "object-src 'none'; base-uri 'none'; form-action 'none'";
}

Navigation classify_navigation(std::string_view uri) {
  std::string scheme = lower_scheme(uri);
  if (scheme == kAppScheme) {
    std::string normal = scheme + std::string(uri.substr(scheme.size()));
    return is_app_page(normal) ? Navigation::stay : Navigation::drop;
  }
  if (scheme == "about") return uri == "about:blank" || uri == "about:srcdoc" ? Navigation::stay : Navigation::drop;
  if (scheme == "data" || scheme == "blob") return Navigation::stay;
  if (scheme == "http" || scheme == "https" || scheme == "mailto") return Navigation::external;
  return Navigation::drop;
}

bool is_app_page(std::string_view uri) {
  return uri.starts_with(kAppOrigin) && (uri.size() == kAppOrigin.size() || uri[kAppOrigin.size()] == '/');
}

std::string bridge_script(std::string_view token) {
  std::string s = R"JS((function () {
  'use strict';
  if (window.top !== window || location.protocol !== 'corvane:' || location.host !== 'localhost') return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.corvane;
  if (!handler) return;
  var post = handler.postMessage.bind(handler);
  var token = TOKEN;
  var parse = JSON.parse, stringify = JSON.stringify, Promise_ = Promise;
  function call(command, args) {
    if (typeof command !== 'string' || command.indexOf('\n') >= 0)
      return Promise_.reject('the command name must be a string without line breaks');
    var text;
    try { text = stringify(args === undefined || args === null ? {} : args); }
    catch (e) { return Promise_.reject('the arguments cannot be sent: ' + String(e)); }
    if (typeof text !== 'string') text = '{}';
    return post(token + '\n' + command + '\n' + text).then(function (reply) {
      var answer = parse(reply);
      if (Object.prototype.hasOwnProperty.call(answer, 'ok')) return answer.ok;
      throw answer.err;
    }, function (e) {
      throw String(e && e.message !== undefined ? e.message : e);
    });
  }
  var listeners = new Map();
  window.addEventListener('corvane-host-event-' + token, function (event) {
    var detail = event.detail, list = listeners.get(detail.name);
    if (!list) return;
    list.slice().forEach(function (listener) {
      try { listener({ event: detail.name, payload: detail.payload }); } catch (e) { setTimeout(function () { throw e; }); }
    });
  });
  var events = Object.freeze({
    listen: function (name, listener) {
      if (typeof listener !== 'function') return Promise_.reject('the listener must be a function');
      var list = listeners.get(name) || [];
      list.push(listener);
      listeners.set(name, list);
      return Promise_.resolve(function () {
        var now = listeners.get(name) || [];
        var at = now.indexOf(listener);
        if (at >= 0) now.splice(at, 1);
      });
    }
  });
  var windows = Object.freeze({
    list: function () { return call('plugin:window|list', {}); },
    create: function (label, page, place) {
      var args = page === undefined ? { label: label } : { label: label, page: page };
      if (place) {
        if (place.x !== undefined) { args.x = place.x; args.y = place.y; args.fullscreen = place.fullscreen === true; }
        if (place.title !== undefined) args.title = place.title;
        if (place.width !== undefined) { args.width = place.width; args.height = place.height; }
      }
      return call('plugin:window|create', args);
    },
    close: function (label) { return call('plugin:window|close', label === undefined ? {} : { label: label }); }
  });
  var bridge = Object.freeze({
    invoke: function (command, args) { return call(command, args); },
    events: events,
    currentWindow: function () { return call('plugin:window|current', {}); },
    windows: windows
  });
  Object.defineProperty(window, '__corvaneBridge', { value: bridge, enumerable: false, configurable: false, writable: false });
})();
)JS";
  auto at = s.find("TOKEN");
  s.replace(at, 5, js_string(token));
  return s;
}

std::string bridge_answer(bool ok, std::string_view json) {
  const std::string_view head = ok ? R"({"ok":)" : R"({"err":)";
  const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  const std::size_t ascii = static_cast<std::size_t>(std::find_if(json.begin(), json.end(), high) - json.begin());
  // Each byte of a character written as its escape grows into at most three.
  const auto escaped = static_cast<std::size_t>(std::count_if(json.begin() + static_cast<std::ptrdiff_t>(ascii), json.end(), high));
  std::string out;
  out.reserve(head.size() + json.size() + 2 * escaped + 1);
  out += head;
  out += json.substr(0, ascii);
  static constexpr char hex[] = "0123456789abcdef";
  const auto unit = [&out](char32_t u) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
  };
  for (std::size_t i = ascii; i < json.size();) {
    const auto c = static_cast<unsigned char>(json[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const Utf8Char ch = decode_utf8(json, i);
    i += ch.length;
    if (ch.cp < 0x10000) {
      unit(ch.cp);
    } else {
      unit(0xD800 + ((ch.cp - 0x10000) >> 10));
      unit(0xDC00 + ((ch.cp - 0x10000) & 0x3FF));
    }
  }
  out += '}';
  return out;
}

std::optional<BridgeCall> read_bridge_call(std::string_view message, std::string_view token) {
  if (token.empty() || !message.starts_with(token) || message.size() <= token.size() ||
      message[token.size()] != '\n')
    return std::nullopt;
  message.remove_prefix(token.size() + 1);
  auto cut = message.find('\n');
  if (cut == std::string_view::npos) return std::nullopt;
  return BridgeCall{message.substr(0, cut), message.substr(cut + 1)};
}

std::string event_script(std::string_view token, std::string_view name, std::string_view payload_json) {
  return "window.dispatchEvent(new CustomEvent(" + js_string("corvane-host-event-" + std::string(token)) +
         ", {detail: {name: " + js_string(name) + ", payload: " + std::string(payload_json) + "}}));";
}

bool is_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool has_render_node(const std::filesystem::path& dri_folder) {
  std::error_code error;
  std::filesystem::directory_iterator it(dri_folder, error);
  if (error) return false;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) return false;
    if (it->path().filename().native().starts_with("renderD")) return true;
  }
  return false;
}

std::string_view mime_type_for(std::string_view path) {
  struct Entry {
    std::string_view ext, mime;
  };
  static constexpr std::array<Entry, 12> kTypes{{
      {".html", "text/html"}, {".js", "text/javascript"}, {".mjs", "text/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".svg", "image/svg+xml"}, {".png", "image/png"}, {".jpg", "image/jpeg"},
      {".woff2", "font/woff2"}, {".wasm", "application/wasm"}, {".ico", "image/x-icon"}, {".txt", "text/plain"},
  }};
  for (const auto& t : kTypes)
    if (path.ends_with(t.ext)) return t.mime;
  return "application/octet-stream";
}

}  // namespace dravo::webview
