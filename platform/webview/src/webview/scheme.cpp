#include "webview/gtk_app.hpp"

#include <libsoup/soup.h>

#include <optional>
#include <string>

#include "webview/rules.hpp"

namespace dravo::webview::gtk {

namespace {

// The desktop's default handler for the URI, without waiting for it.
void open_externally(const char* uri) {
  g_app_info_launch_default_for_uri_async(
      uri, nullptr, nullptr,
      [](GObject*, GAsyncResult* res, gpointer) {
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri_finish(res, &error) && error) {
          g_warning("cannot open a link outside the application: %s", error->message);
          g_error_free(error);
        }
      },
      nullptr);
}

}  // namespace

// The pages of the application; a request from a view of another context
// never reaches here.
void GtkApp::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<GtkApp*>(data);
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "/";
  if (path.empty() || path == "/") path = "/index.html";
  std::optional<Asset> asset;
  if (is_app_page(uri) && self->options_.assets) asset = self->options_.assets(path);
  std::string mime = asset ? asset->mime : std::string("text/plain");
  // The body's bytes are handed to the stream as they are, not copied:
  // the stream owns them and frees them with its last reference.
  auto* body = new std::string(asset ? std::move(asset->bytes) : std::string("not found"));
  const auto size = static_cast<gint64>(body->size());
  GBytes* gbytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                              [](gpointer held) { delete static_cast<std::string*>(held); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(gbytes);
  g_bytes_unref(gbytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  g_object_unref(stream);
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  if (!asset) webkit_uri_scheme_response_set_status(response, 404, "Not Found");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  std::string csp = self->options_.content_security_policy.empty() ? std::string(content_security_policy())
                                                                    : self->options_.content_security_policy;
  soup_message_headers_append(headers, "Content-Security-Policy", csp.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", std::string(kAppOrigin).c_str());
  soup_message_headers_append(headers, "Content-Type", mime.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  Navigation where = classify_navigation(uri ? uri : "");
  if (where == Navigation::external) open_externally(uri);
  if (where == Navigation::stay && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
    webkit_policy_decision_use(decision);
  else
    webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace dravo::webview::gtk
