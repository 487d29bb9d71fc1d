#include "http/client.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

#include "base/ascii.hpp"

namespace dravo::http {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// libcurl, loaded at the first use of the client: a start of the program
// that reaches no server does not pay for it and for the TLS, LDAP and SSH
// libraries it brings (about 20 ms before the program's own code runs).
struct Curl {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_share_init) share_init;
  decltype(&curl_share_setopt) share_setopt;
  decltype(&curl_share_cleanup) share_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
};

std::expected<Curl, std::string> load_curl() {
  // Never closed: the library's own set-up is process-wide.
  void* lib = ::dlopen(DRAVO_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    return std::unexpected(std::string(why ? why : "cannot load " DRAVO_CURL_SONAME));
  }
  std::string missing;  // the first name the library lacks
  auto symbol = [&]<class F>(F& out, const char* name) {
    out = reinterpret_cast<F>(::dlsym(lib, name));
    if (!out && missing.empty()) missing = name;
  };
  Curl c{};
  decltype(&curl_global_init) global_init = nullptr;
  symbol(global_init, "curl_global_init");
  symbol(c.easy_init, "curl_easy_init");
  symbol(c.easy_cleanup, "curl_easy_cleanup");
  symbol(c.easy_setopt, "curl_easy_setopt");
  symbol(c.easy_getinfo, "curl_easy_getinfo");
  symbol(c.easy_perform, "curl_easy_perform");
  symbol(c.easy_strerror, "curl_easy_strerror");
  symbol(c.share_init, "curl_share_init");
  symbol(c.share_setopt, "curl_share_setopt");
  symbol(c.share_cleanup, "curl_share_cleanup");
  symbol(c.slist_append, "curl_slist_append");
  symbol(c.slist_free_all, "curl_slist_free_all");
  symbol(c.url, "curl_url");
  symbol(c.url_set, "curl_url_set");
  symbol(c.url_get, "curl_url_get");
  symbol(c.url_cleanup, "curl_url_cleanup");
  symbol(c.free, "curl_free");
  if (!missing.empty()) return std::unexpected(DRAVO_CURL_SONAME " has no " + missing);
  if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
    return std::unexpected(std::string(c.easy_strerror(code)));
  return c;
}

// Loaded once, by the first caller; unchanged afterwards.
const std::expected<Curl, std::string>& curl_library() {
  static const std::expected<Curl, std::string> loaded = load_curl();
  return loaded;
}

// Only after curl_library() answered a library.
const Curl& api() { return *curl_library(); }

struct EasyDeleter {
  void operator()(CURL* c) const { api().easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { api().slist_free_all(l); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { api().url_cleanup(u); }
};

// Of a response whose 2xx body goes to a sink, the most kept of any other body.
constexpr std::size_t kKeptErrorBody = 64 * 1024;

// What one transfer collects.
struct Transfer {
  Response response;
  std::uint64_t max_body = 0;
  bool too_large = false;
  bool reserved = false;
  bool started = false;
  bool sink_refused = false;
  const Request* request = nullptr;
  std::uint64_t received = 0;
  CURL* easy = nullptr;
  std::span<const std::uint8_t> upload;
  std::size_t upload_pos = 0;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new status line (an interim 1xx answer came first): start afresh.
    t->response.headers.clear();
    return n;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return n;
  std::string_view name = line.substr(0, colon);
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  t->response.headers.push_back({std::string(name), std::string(value)});
  return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->received + n > t->max_body) {
    t->too_large = true;
    return 0;  // stops the transfer with a write error
  }
  t->received += n;
  if (t->request->body_chunk) {
    long status = 0;
    api().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299) {
      if (!t->started) {
        t->started = true;
        curl_off_t length = -1;
        std::optional<std::uint64_t> announced;
        if (api().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
          announced = static_cast<std::uint64_t>(length);
        if (t->request->body_start) t->request->body_start(announced);
      }
      if (!t->request->body_chunk(std::string_view(data, n))) {
        t->sink_refused = true;
        return 0;
      }
      return n;
    }
    // The body of an error or a redirect: only its start is kept.
    std::string& kept = t->response.body;
    kept.append(data, std::min(n, kKeptErrorBody - std::min(kKeptErrorBody, kept.size())));
    return n;
  }
  std::string& body = t->response.body;
  if (!t->reserved) {
    // Room for the whole announced body at once: a body grown by doubling
    // can take twice its size.
    t->reserved = true;
    curl_off_t length = -1;
    if (api().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
        static_cast<std::uint64_t>(length) <= t->max_body)
      body.reserve(static_cast<std::size_t>(length));
  }
  body.append(data, n);
  return n;
}

std::size_t on_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t room = size * count;
  const std::size_t left = t->upload.size() - t->upload_pos;
  const std::size_t n = std::min(room, left);
  if (n > 0) std::memcpy(buffer, t->upload.data() + t->upload_pos, n);
  t->upload_pos += n;
  return n;
}

int on_seek(void* user, curl_off_t offset, int origin) {
  auto* t = static_cast<Transfer*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > t->upload.size())
    return CURL_SEEKFUNC_FAIL;
  t->upload_pos = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

}  // namespace

struct Client::Shared {
  ClientOptions options;
  CURLSH* share = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

  ~Shared() {
    if (share) api().share_cleanup(share);
  }

  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Shared*>(user)->locks[static_cast<std::size_t>(data)].lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<Shared*>(user)->locks[static_cast<std::size_t>(data)].unlock();
  }
};

const std::string* Response::header(std::string_view name) const {
  for (const auto& h : headers)
    if (ascii_iequals(h.name, name)) return &h.value;
  return nullptr;
}

const ClientOptions& Client::options() const { return shared_->options; }

std::expected<Client, Failure> Client::create(ClientOptions options) {
  if (const auto& lib = curl_library(); !lib)
    return std::unexpected(Failure{"the HTTP library could not start", {lib.error()}});
  auto shared = std::make_shared<Shared>();
  shared->options = std::move(options);
  shared->share = api().share_init();
  if (!shared->share) return std::unexpected(Failure{"the HTTP client could not be built", {}});
  CURLSH* sh = shared->share;
  bool ok = api().share_setopt(sh, CURLSHOPT_LOCKFUNC, &Shared::lock) == CURLSHE_OK &&
            api().share_setopt(sh, CURLSHOPT_UNLOCKFUNC, &Shared::unlock) == CURLSHE_OK &&
            api().share_setopt(sh, CURLSHOPT_USERDATA, shared.get()) == CURLSHE_OK &&
            api().share_setopt(sh, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) == CURLSHE_OK &&
            api().share_setopt(sh, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK &&
            api().share_setopt(sh, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
  if (!ok) return std::unexpected(Failure{"the HTTP client could not be built", {"connection sharing refused"}});
  return Client(std::move(shared));
}

std::optional<std::string> url_origin(std::string_view url) {
  if (!curl_library()) return std::nullopt;
  std::unique_ptr<CURLU, UrlDeleter> u(api().url());
  if (!u) return std::nullopt;
  const std::string text(url);
  if (api().url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  std::optional<std::string> out;
  if (api().url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      api().url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host) {
    std::string s = lower(scheme) + "://" + lower(host);
    // CURLUPART_PORT without CURLU_DEFAULT_PORT is empty when the port is
    // absent; an explicit port equal to the default is dropped by hand.
    if (api().url_get(u.get(), CURLUPART_PORT, &port, 0) == CURLUE_OK && port) {
      const std::string p = port;
      const bool is_default = (s.starts_with("https://") && p == "443") || (s.starts_with("http://") && p == "80");
      if (!is_default) s += ":" + p;
    }
    out = std::move(s);
  }
  api().free(scheme);
  api().free(host);
  api().free(port);
  return out;
}

namespace {

Failure failure_of(CURLcode code, const char* errbuf, const Transfer& t) {
  Failure f;
  if (t.too_large) {
    f.message = "the response body is larger than " + std::to_string(t.max_body) + " bytes";
    return f;
  }
  if (t.sink_refused) {
    f.message = "the response body was refused";
    return f;
  }
  f.message = api().easy_strerror(code);
  if (errbuf && *errbuf && f.message != errbuf) f.causes.emplace_back(errbuf);
  return f;
}

}  // namespace

std::expected<Response, Failure> Client::send(const Request& request) const {
  const ClientOptions& opt = shared_->options;
  for (const auto& h : request.headers)
    if ((h.name + h.value).find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
        h.name.find(':') != std::string::npos)
      return std::unexpected(Failure{"a request header holds a line break, a NUL or a colon in its name", {}});
  const std::optional<std::string> first_origin = url_origin(request.url);
  std::string url = request.url;
  for (std::size_t requested = 1;; ++requested) {
    std::unique_ptr<CURL, EasyDeleter> easy(api().easy_init());
    if (!easy) return std::unexpected(Failure{"the HTTP client could not start a request", {}});
    CURL* e = easy.get();
    Transfer t;
    t.easy = e;
    t.max_body = request.max_body;
    t.request = &request;
    t.upload = request.body;

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto add_header = [&](const std::string& line) {
      curl_slist* l = api().slist_append(headers.get(), line.c_str());
      if (l) {
        (void)headers.release();
        headers.reset(l);
      }
      return l != nullptr;
    };
    bool ok = add_header("Expect:");
    for (const auto& h : request.headers) ok = ok && add_header(h.name + ": " + h.value);
    if (!ok) return std::unexpected(Failure{"out of memory while building a request", {}});

    char errbuf[CURL_ERROR_SIZE] = {};
    api().easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    api().easy_setopt(e, CURLOPT_SHARE, shared_->share);
    api().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    api().easy_setopt(e, CURLOPT_URL, url.c_str());
    api().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    api().easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    api().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    api().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opt.connect_timeout_ms);
    api().easy_setopt(e, CURLOPT_TIMEOUT_MS, opt.timeout_ms);
    api().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    api().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opt.ca_file.empty()) api().easy_setopt(e, CURLOPT_CAINFO, opt.ca_file.c_str());
    if (!opt.user_agent.empty()) api().easy_setopt(e, CURLOPT_USERAGENT, opt.user_agent.c_str());
    api().easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    api().easy_setopt(e, CURLOPT_HEADERFUNCTION, &on_header);
    api().easy_setopt(e, CURLOPT_HEADERDATA, &t);
    api().easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    api().easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Fewer, larger chunks for large bodies.
    api().easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    api().easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    if (request.basic_auth) {
      api().easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
      api().easy_setopt(e, CURLOPT_USERNAME, request.basic_auth->username.c_str());
      api().easy_setopt(e, CURLOPT_PASSWORD, request.basic_auth->password.c_str());
    }
    if (request.has_body) {
      api().easy_setopt(e, CURLOPT_UPLOAD, 1L);
      api().easy_setopt(e, CURLOPT_READFUNCTION, &on_upload);
      api().easy_setopt(e, CURLOPT_READDATA, &t);
      api().easy_setopt(e, CURLOPT_SEEKFUNCTION, &on_seek);
      api().easy_setopt(e, CURLOPT_SEEKDATA, &t);
      api().easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      api().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "GET") {
      api().easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
      api().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = api().easy_perform(e);
    if (code != CURLE_OK) return std::unexpected(failure_of(code, errbuf, t));

    long status = 0;
    api().easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = status;
    t.response.url = url;

    if (status >= 300 && status <= 399 && requested < opt.max_urls) {
      char* location = nullptr;
      if (api().easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        const std::optional<std::string> next_origin = url_origin(location);
        if (first_origin && next_origin && *first_origin == *next_origin) {
          url = location;
          continue;
        }
      }
    }
    return std::move(t.response);
  }
}

}  // namespace dravo::http
