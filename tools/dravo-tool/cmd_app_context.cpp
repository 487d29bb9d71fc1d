// dravo-tool app-context: the application context as the shell builds it
// from the embedded assets, as JSON: identity, the configured window, the
// development server (null outside a development build), the content policy
// and, per framework command, the window-label patterns granted it.
#include <string>

#include "appcommon/app_context/app_context.hpp"
#include "appcommon/assets/embedded.hpp"
#include "commands.hpp"
#include "io.hpp"
#include "json/json.hpp"

namespace dravo::tool {
namespace {

std::string str(std::string_view s) { return json::to_json(std::string(s)); }

std::string num(double v) { return json::to_json(v); }

}  // namespace

int cmd_app_context(Args args) {
  if (!args.empty()) return fail("usage: dravo-tool app-context");
  auto c = app::build_app_context(assets::AssetProvider(assets::embedded_asset_table()));
  if (!c) return fail(c.error());
  std::string out = "{\"identity\":" + str(c->identity()) + ",\"productName\":" + str(c->product_name) +
                    ",\"version\":" + str(c->version_text) + ",\"identifier\":" + str(c->identifier) +
                    ",\"windows\":[";
  for (std::size_t i = 0; i < c->windows.size(); ++i) {
    const auto& w = c->windows[i];
    out += (i ? "," : "") + std::string("{\"label\":") + str(w.label) + ",\"content\":" + str(w.content) +
           ",\"title\":" + str(w.title) + ",\"width\":" + num(w.width) + ",\"height\":" + num(w.height) +
           ",\"minWidth\":" + num(w.min_width) + ",\"minHeight\":" + num(w.min_height) + "}";
  }
  out += "],\"devServer\":" + (c->dev_server ? str(c->dev_server->url()) : std::string("null"));
  out += ",\"contentSecurityPolicy\":" + str(c->content_security_policy) + ",\"allowed\":{";
  bool first = true;
  for (const auto& [name, grants] : c->grants.commands()) {
    out += (first ? "" : ",") + str(name) + ":[";
    first = false;
    bool first_pattern = true;
    for (const auto& g : grants)
      for (const auto& p : g.windows) {
        out += (first_pattern ? "" : ",") + str(p);
        first_pattern = false;
      }
    out += "]";
  }
  out += "}}\n";
  write_stdout(out);
  return 0;
}

}  // namespace dravo::tool
