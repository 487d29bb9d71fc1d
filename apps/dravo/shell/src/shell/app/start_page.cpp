/*
 * Serves a three-file start page from string constants compiled into the program. The page loads
 * its style and script by the same absolute paths that the lookup matches, so a renamed path must
 * change in both places. Once loaded, the script calls the native side and replaces the
 * placeholder line with the answer or an error.
 */
#include "shell/app/start_page.hpp"

namespace dravo::shell {

namespace {

constexpr std::string_view kIndex = R"HTML(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Corvane Dravo</title>
<link rel="stylesheet" href="/start.css">
<script src="/start.js" defer></script>
</head>
<body>
<main>
<h1>Corvane Dravo</h1>
<p id="version">Starting…</p>
</main>
</body>
</html>
)HTML";

constexpr std::string_view kStyle = R"CSS(html, body { height: 100%; margin: 0; }
body { display: flex; align-items: center; justify-content: center;
       font-family: sans-serif; background: #f4f5f7; color: #1d2330; }
h1 { font-weight: 600; font-size: 40px; margin: 0 0 8px; }
#version { color: #596275; font-size: 16px; text-align: center; }
)CSS";

// The page loads this with defer, so the version line exists when it runs. The third
// space-separated word of the ping answer is shown as the version.
constexpr std::string_view kScript = R"JS('use strict';
(function () {
  var line = document.getElementById('version');
  var bridge = window.__corvaneBridge;
  if (!bridge) { line.textContent = 'The native half is not reachable.'; return; }
  bridge.invoke('ping').then(function (answer) {
    var words = String(answer).split(' ');
    line.textContent = 'Version ' + words[2];
    document.body.dataset.ready = 'true';
  }, function (error) {
    line.textContent = 'The native half did not answer: ' + String(error);
  });
})();
)JS";

}  // namespace

// Paths match exactly, so "/" finds nothing. The views point at constants and stay valid for the
// whole run.
std::optional<PageAsset> start_page_asset(std::string_view path) {
  if (path == "/index.html") return PageAsset{"text/html", kIndex};
  if (path == "/start.css") return PageAsset{"text/css", kStyle};
  if (path == "/start.js") return PageAsset{"text/javascript", kScript};
  return std::nullopt;
}

}  // namespace dravo::shell
