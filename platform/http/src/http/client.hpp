#pragma once
// A thin HTTP/1.1 client over libcurl.
//
// One Client holds a libcurl share handle (pooled connections, resolved
// names and TLS sessions) and may be copied and used from any number of
// threads at once; each request gets an easy handle of its own for the time
// it runs. Bodies are held whole in memory both ways.
//
// Redirects are followed here, not by libcurl, under a strict rule: at most
// `max_urls` URLs are requested in one chain, the first one included, and
// each redirect target must have the scheme, host and port of the chain's
// first URL. A followed redirect sends the same method, headers and body
// again (a WebDAV folder's 301 must keep its PROPFIND). A redirect that is
// not followed is handed back as the response.
//
// No content coding is asked for, "Expect: 100-continue" is never sent, and
// the headers of a response are those after its last status line. Servers
// are always verified; a private certificate authority can only be named
// through ClientOptions::ca_file.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::http {

struct ClientOptions {
  std::string user_agent;
  long connect_timeout_ms = 15'000;
  long timeout_ms = 120'000;  // per request, each redirect hop on its own
  // A PEM file of the authorities to trust instead of the system's.
  std::string ca_file;
  std::size_t max_urls = 5;
};

struct Header {
  std::string name;
  std::string value;
};

struct BasicAuth {
  std::string username;
  std::string password;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;
  std::optional<BasicAuth> basic_auth;
  // A request body; the bytes must outlive the call of send().
  bool has_body = false;
  std::span<const std::uint8_t> body;
  // A response body larger than this fails the request.
  std::uint64_t max_body = std::uint64_t{64} << 20;
  // When set, the body of a 2xx response goes here, chunk by chunk, instead
  // of into Response::body (the bodies of other answers still go there):
  // `body_start` first, with the announced length when there is one, then
  // `body_chunk` per chunk; a chunk refused with false fails the request.
  // Of the other answers' bodies only the first 64 KiB are kept.
  std::function<void(std::optional<std::uint64_t> length)> body_start;
  std::function<bool(std::string_view chunk)> body_chunk;
};

struct Response {
  long status = 0;
  std::string url;  // the URL that gave this response (after redirects)
  std::vector<Header> headers;
  std::string body;

  // The first header of that name (ASCII case-insensitive), or nullptr.
  const std::string* header(std::string_view name) const;
};

// A transport failure: the description, then its causes from the outermost in.
struct Failure {
  std::string message;
  std::vector<std::string> causes;
};

class Client {
 public:
  static std::expected<Client, Failure> create(ClientOptions options);

  std::expected<Response, Failure> send(const Request& request) const;

  const ClientOptions& options() const;

  struct Shared;

 private:
  explicit Client(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<Shared> shared_;
};

// The scheme, host and port of an absolute URL in normalised form: lower-case
// scheme and host, the port left out when it is the scheme's default
// ("https://example.org", "http://127.0.0.1:8080"). None when libcurl cannot
// read the text as a URL with a host.
std::optional<std::string> url_origin(std::string_view url);

}  // namespace dravo::http
