// The window start's peer: the program's own window layer (the same
// GtkApplication, web context, app scheme, content policy and window size)
// showing a static page with one heading instead of the editor.
//
//   bench-bare-page DATA_DIRECTORY
#include <cstdio>
#include <string>
#include <vector>

#include "webview/app.hpp"
#include "base/allocator.hpp"

namespace {

constexpr std::string_view kPage =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Corvane Dravo</title></head>"
    "<body><h1>Corvane Dravo</h1></body></html>";

// Calls nothing and opens nothing: the page makes no call.
class NoHost : public dravo::webview::Host {
 public:
  bool may_call(std::string_view, std::string_view) override { return false; }
  bool may_create(std::string_view) override { return false; }
  void invoke(const std::string&, std::string_view, std::string_view, dravo::webview::Reply reply) override {
    reply(false, "\"no commands\"");
  }
};

}  // namespace

int main(int argc, char** argv) {
  dravo::tune_allocator();
  if (argc != 2) {
    std::fputs("usage: bench-bare-page DATA_DIRECTORY\n", stderr);
    return 2;
  }
  dravo::webview::AppOptions options;
  options.application_id = "dev.corvane.dravo.bench.bare";
  options.title = "Corvane Dravo";
  options.data_directory = argv[1];
  options.assets = [](std::string_view path) -> std::optional<dravo::webview::Asset> {
    if (path != "/index.html") return std::nullopt;
    return dravo::webview::Asset{"text/html", std::string(kPage)};
  };
  NoHost host;
  auto app = dravo::webview::App::create(std::move(options), host);
  return app->run({argv[0]});
}
