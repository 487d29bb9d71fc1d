/*
 * Builds the application's fixed description from compile-time constants and the packed assets,
 * and reports bad constants or a missing page as error values. The build works on a local context
 * and returns it only once each fallible step has passed, so a caller gets a complete context or
 * an error text. The threaded variant runs the same build on a larger stack and sorts its failures
 * into starting the thread and building the context.
 */
#include "appcommon/app_context/app_context.hpp"

#include <pthread.h>

#include <charconv>
#include <cstring>

#include "base/try.hpp"

namespace dravo::app {
namespace {

// The directive must stand on a line of its own, so the semicolon follows separately; the included
// text has to be a string expression.
constexpr std::string_view kPolicy =
#include "content_policy.inc"
    ;

std::expected<std::uint64_t, std::string> parse_number(std::string_view part, std::string_view whole) {
  auto bad = [&] { return std::unexpected("not a version: \"" + std::string(whole) + "\""); };
  // A lone "0" passes while "01" does not, and an empty part, as in "1..3", stops here.
  if (part.empty() || (part.size() > 1 && part[0] == '0')) return bad();
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
  if (ec != std::errc{} || end != part.data() + part.size()) return bad();
  return v;
}

}  // namespace

std::string_view content_security_policy() { return kPolicy; }

std::expected<Version, std::string> parse_version(std::string_view text) {
  auto d1 = text.find('.');
  // Without a first dot the second search is skipped, because npos + 1 would wrap to 0.
  auto d2 = d1 == std::string_view::npos ? d1 : text.find('.', d1 + 1);
  if (d2 == std::string_view::npos) return std::unexpected("not a version: \"" + std::string(text) + "\"");
  Version v;
  v.major = TRY(parse_number(text.substr(0, d1), text));
  v.minor = TRY(parse_number(text.substr(d1 + 1, d2 - d1 - 1), text));
  v.patch = TRY(parse_number(text.substr(d2 + 1), text));
  return v;
}

std::string DevServer::url() const { return "http://" + host + ":" + std::to_string(port) + "/"; }

WindowConfig AppContext::window_for(std::string_view label) const {
  // Needs at least one window; build_app_context pushes one before it returns a context.
  WindowConfig w = windows.front();
  w.label = std::string(label);
  return w;
}

std::expected<AppContext, std::string> build_app_context(assets::AssetProvider assets) {
  AppContext c;
  c.product_name = std::string(kProductName);
  c.version_text = std::string(kVersionText);
  c.version = TRY(parse_version(kVersionText));
  c.identifier = std::string(kIdentifier);
  c.package_name = std::string(kPackageName);
  c.package_description = std::string(kPackageDescription);
  c.package_authors = std::string(kPackageAuthors);
  c.frontend_dist = std::string(kFrontendDist);
#ifdef DRAVO_UI_DEV
  c.dev_server = DevServer{"localhost", kDevServerPort};
#endif
  WindowConfig main{"main", "index.html", std::string(kProductName), 1200, 800, 800, 600};
  // Asset keys start with a slash but the window's content does not, so "index.html" is looked up
  // as "/index.html".
  if (!assets.find("/" + main.content))
    return std::unexpected("the embedded assets have no \"/" + main.content + "\"");
  c.windows.push_back(std::move(main));
  c.content_security_policy = std::string(kPolicy);
  // The icon has to be read before the provider is moved into the context below.
  c.default_window_icon_png = assets.get(kWindowIconKey);
  c.grants = GrantTable::resolved();
  c.assets = std::move(assets);
  return c;
}

namespace {

struct ContextJob {
  assets::AssetProvider assets;
  std::optional<std::expected<AppContext, std::string>> result;
};

void* run_context_job(void* p) {
  auto* job = static_cast<ContextJob*>(p);
  job->result.emplace(build_app_context(std::move(job->assets)));
  return nullptr;
}

}  // namespace

std::expected<AppContext, ContextThreadError> build_app_context_on_thread(assets::AssetProvider assets) {
  using Kind = ContextThreadError::Kind;
  // The job lives on this stack frame and the thread gets a bare pointer to it, so the join must
  // come before any return once the thread runs.
  ContextJob job{std::move(assets), std::nullopt};
  pthread_attr_t attr;
  if (int e = pthread_attr_init(&attr); e != 0) return std::unexpected(ContextThreadError{Kind::thread, std::strerror(e)});
  pthread_t thread;
  int e = pthread_attr_setstacksize(&attr, kContextThreadStack);
  // The pthread calls return their error code directly, so one variable carries the first failure
  // past the destroy call, which runs either way.
  if (e == 0) e = pthread_create(&thread, &attr, &run_context_job, &job);
  pthread_attr_destroy(&attr);
  if (e != 0) return std::unexpected(ContextThreadError{Kind::thread, std::strerror(e)});
  pthread_join(thread, nullptr);
  if (!job.result) return std::unexpected(ContextThreadError{Kind::build, "the context thread gave no context"});
  if (!*job.result) return std::unexpected(ContextThreadError{Kind::build, std::move(job.result->error())});
  // The first dereference opens the optional, the second the expected inside it; both were checked
  // above.
  return std::move(**job.result);
}

}  // namespace dravo::app
