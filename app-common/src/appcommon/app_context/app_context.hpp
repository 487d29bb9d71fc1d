#pragma once
// The fixed description of the application that the shell builds once at
// start-up and hands to the window layer: identity and version, the one
// configured window, where the page comes from, the content policy, the
// framework-command grants and the embedded assets.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/app_context/grants.hpp"
#include "appcommon/assets/asset_provider.hpp"

namespace dravo::app {

inline constexpr std::string_view kProductName = "Corvane Dravo";
inline constexpr std::string_view kVersionText = "3.14159.0";
inline constexpr std::string_view kIdentifier = "dev.corvane.dravo";
inline constexpr std::string_view kPackageName = "app-dravo";
inline constexpr std::string_view kPackageDescription = "Corvane Dravo desktop app";
inline constexpr std::string_view kPackageAuthors = "";
inline constexpr std::string_view kFrontendDist = "../dist";
inline constexpr std::uint16_t kDevServerPort = 1420;
// The window icon's key in the asset table, and its larger renderings.
inline constexpr std::string_view kWindowIconKey = "/icons/32x32.png";

// The policy every page is served under: scripts, styles and fonts only from
// the application's own assets, no inline script, no eval, no remote load.
std::string_view content_security_policy();

struct Version {
  std::uint64_t major = 0, minor = 0, patch = 0;
  friend bool operator==(const Version&, const Version&) = default;
};
// A semantic version "MAJOR.MINOR.PATCH" of decimal numbers without leading
// zeros.
std::expected<Version, std::string> parse_version(std::string_view text);

struct WindowConfig {
  std::string label;
  std::string content;  // a path into the asset table
  std::string title;
  double width = 0, height = 0;          // logical pixels
  double min_width = 0, min_height = 0;  // logical pixels
};

struct DevServer {
  std::string host;
  std::uint16_t port = 0;
  std::string url() const;
};

struct AppContext {
  std::string product_name;
  Version version;
  std::string version_text;
  std::string identifier;
  std::string package_name, package_description, package_authors;
  std::string frontend_dist;
  // Only a development build (configured with DRAVO_UI_DEV) has one; every
  // other build serves the embedded assets and never contacts a server.
  std::optional<DevServer> dev_server;
  std::vector<WindowConfig> windows;  // exactly one: "main"
  std::string content_security_policy;
  // The window icon every window shows: a PNG rendered at build time from
  // the tab icon's vector image; none when the table has none (the program
  // goes on without).
  std::optional<std::vector<std::uint8_t>> default_window_icon_png;
  GrantTable grants;
  assets::AssetProvider assets;

  // The shell's identity text, "Corvane Dravo 3.14159.0".
  std::string identity() const { return product_name + " " + version_text; }
  // The configured window with `label` replaced: every further document
  // window is made from it.
  WindowConfig window_for(std::string_view label) const;
};

// Builds the context around the provider. Fails only on a value fixed at
// build time that does not parse (content path, version), or a table without
// the page the window shows.
std::expected<AppContext, std::string> build_app_context(assets::AssetProvider assets);

// Why the context thread gave no context: the thread could not be started
// (the system's error), or building the context failed in it (its error).
struct ContextThreadError {
  enum class Kind { thread, build };
  Kind kind = Kind::build;
  std::string text;
  friend bool operator==(const ContextThreadError&, const ContextThreadError&) = default;
};

// The same on a thread of its own with an 8 MiB stack, joined before it
// answers; a thread that cannot be started is a failure too.
inline constexpr std::size_t kContextThreadStack = std::size_t{8} << 20;
std::expected<AppContext, ContextThreadError> build_app_context_on_thread(assets::AssetProvider assets);

}  // namespace dravo::app
