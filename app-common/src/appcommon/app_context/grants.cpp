/*
 * Decides which window may call which framework command, refusing whatever is not listed. Constant
 * lists of command names are expanded once into a map from full command name to grants, and a
 * query looks the name up exactly, then tries the label against the patterns of each grant.
 * Document and audience windows share the core lists and the close command; the remaining lists go
 * to document windows alone.
 */
#include "appcommon/app_context/grants.hpp"

#include <array>

namespace dravo::app {
namespace {

// Holds only views, which stay valid because the arrays they refer to have static storage.
struct PluginCommands {
  std::string_view plugin;
  std::span<const std::string_view> commands;
};

// The framework's default set for every window, by plugin.
constexpr std::array<std::string_view, 8> kApp = {
    "bundle_type", "identifier", "name", "register_listener", "remove_listener",
    "supports_multiple_windows", "version", "framework_version"};
// The array sizes are written by hand: too many names do not compile, but too few would leave
// empty names at the end, and resolved() would grant "plugin:event|" with nothing after the bar.
// Change the count along with the list.
constexpr std::array<std::string_view, 4> kEvent = {"emit", "emit_to", "listen", "unlisten"};
// "from_path" would read any file the process can read into an image: left
// out, the page never calls it.
constexpr std::array<std::string_view, 4> kImage = {"from_bytes", "new", "rgba", "size"};
constexpr std::array<std::string_view, 22> kMenu = {
    "append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
    "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
    "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
    "set_checked", "set_enabled", "set_icon", "set_text", "text"};
// The path plugin (resolving the user's folders and joining paths) is left
// out as a whole: the page asks the shell's own commands for files.
constexpr std::array<std::string_view, 1> kResources = {"close"};
constexpr std::array<std::string_view, 12> kTray = {
    "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
    "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
    "set_title", "set_tooltip", "set_visible"};
constexpr std::array<std::string_view, 4> kWebview = {"get_all_webviews", "internal_toggle_devtools",
                                                      "webview_position", "webview_size"};
// Closing and retitling are not here; resolved() adds them separately, because retitling is for
// document windows only.
constexpr std::array<std::string_view, 28> kWindow = {
    "activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
    "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
    "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
    "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point",
    "outer_position", "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "theme",
    "title"};

// A plugin added here is granted to audience windows as well as document windows. The lists now
// hold 83 commands in all.
constexpr std::array kCoreDefault = {
    PluginCommands{"app", kApp},       PluginCommands{"event", kEvent},
    PluginCommands{"image", kImage},   PluginCommands{"menu", kMenu},
    PluginCommands{"resources", kResources}, PluginCommands{"tray", kTray},
    PluginCommands{"webview", kWebview}, PluginCommands{"window", kWindow},
};

// These are already full names, so they go into the table without full_name.
constexpr std::array<std::string_view, 3> kDocumentExtra = {
    "plugin:window|set_title", "plugin:webview|create_webview_window", "plugin:dialog|message"};
constexpr std::array<std::string_view, 2> kDocumentDialogs = {"plugin:dialog|open", "plugin:dialog|save"};
constexpr std::string_view kClose = "plugin:window|close";

// This list grants nothing by itself; a command added here also needs an entry in the lists above.
constexpr std::array<std::string_view, 9> kPageCommands = {
    "plugin:event|listen",          "plugin:event|unlisten",
    "plugin:event|emit",            "plugin:window|close",
    "plugin:window|set_title",      "plugin:window|current_monitor",
    "plugin:window|scale_factor",   "plugin:window|get_all_windows",
    "plugin:webview|create_webview_window",
};

// Gives for example "plugin:window|title" from "window" and "title". Lookup is exact, so this
// spelling must equal the one callers ask with.
std::string full_name(std::string_view plugin, std::string_view command) {
  std::string s = "plugin:";
  s.append(plugin).append("|").append(command);
  return s;
}

}  // namespace

GrantTable GrantTable::resolved() {
  GrantTable t;
  // The first grant of a name creates its entry and later ones append, so a core command ends up
  // with two grants and no entry has an empty list.
  auto grant = [&t](std::string name, const Grant& g) { t.commands_[std::move(name)].push_back(g); };
  // "main" has no star and matches only itself; "doc-*" covers the numbered windows such as
  // "doc-2".
  const Grant document{{"main", "doc-*"}};
  const Grant audience{{"audience", "audience-*"}};
  for (const Grant* g : {&document, &audience}) {
    for (const auto& p : kCoreDefault)
      for (auto c : p.commands) grant(full_name(p.plugin, c), *g);
    grant(std::string(kClose), *g);
  }
  for (auto c : kDocumentExtra) grant(std::string(c), document);
  for (auto c : kDocumentDialogs) grant(std::string(c), document);
  return t;
}

bool GrantTable::allowed(std::string_view command, std::string_view label, CallOrigin origin) const {
  // Checked before the lookup, so a remote page is refused whatever its window label is.
  if (origin != CallOrigin::local_asset) return false;
  // The map's transparent comparator lets a string_view be looked up without building a string.
  auto it = commands_.find(command);
  if (it == commands_.end()) return false;
  for (const Grant& g : it->second)
    for (const std::string& pattern : g.windows)
      if (label_matches(pattern, label)) return true;
  return false;
}

bool label_matches(std::string_view pattern, std::string_view label) {
  // Greedy matching with one remembered star: the classic linear-space glob.
  std::size_t p = 0, l = 0;
  // star is the index of the last "*" seen, resume the label position where the text after it was
  // last tried.
  std::size_t star = std::string_view::npos, resume = 0;
  while (l < label.size()) {
    // The star is tested before the literal comparison, so a "*" in the label cannot use up a
    // pattern star as an ordinary character.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = l;
    } else if (p < pattern.size() && pattern[p] == label[l]) {
      ++p;
      ++l;
    } else if (star != std::string_view::npos) {
      // Let the star take one more character and retry. For "a*b" on "abab" the first "b" matches
      // at 1 but leaves "ab" over, so the retries start at 2, then at 3, where "b" ends both.
      // Going back to an earlier star is never needed, as the last one can take the same
      // characters.
      p = star + 1;
      l = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may remain once the label is used up: "doc-*" accepts "doc-", while "main" refuses
  // "mai".
  return p == pattern.size();
}

std::span<const std::string_view> page_framework_commands() { return kPageCommands; }

}  // namespace dravo::app
