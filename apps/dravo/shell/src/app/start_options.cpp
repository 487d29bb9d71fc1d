#include "app/start_options.hpp"

#include <system_error>

namespace dravo::shell {

StartOptions read_start_options(std::span<const std::string> args) {
  StartOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--smoke") {
      o.smoke = true;
    } else if (a == "--automation") {
      o.automation = true;
    } else if (a == "--command-mode") {
      o.command_mode = true;
    } else if (a == "--dialog-answers") {
      if (i + 1 == args.size()) {
        o.error = "--dialog-answers needs a file";
        break;
      }
      o.dialog_answers = std::filesystem::path(args[++i]);
    } else if (!a.empty() && a.front() != '-') {
      o.documents.push_back(a);
    }
  }
  return o;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a%20b" or "file://localhost/a" → "/a b"; none for other hosts
// or a broken escape.
std::optional<std::string> file_url_path(std::string_view url) {
  url.remove_prefix(7);
  if (url.starts_with("localhost/")) url.remove_prefix(9);
  if (!url.starts_with("/")) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '?' || url[i] == '#') break;
    if (url[i] != '%') {
      out += url[i];
      continue;
    }
    if (i + 2 >= url.size()) return std::nullopt;
    int hi = hex_digit(url[i + 1]), lo = hex_digit(url[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

}  // namespace

std::vector<std::filesystem::path> launch_documents(std::span<const std::string> documents,
                                                    const std::filesystem::path& cwd) {
  std::vector<std::filesystem::path> out;
  for (const auto& d : documents) {
    std::filesystem::path p;
    if (d.starts_with("file://")) {
      auto local = file_url_path(d);
      if (!local) continue;
      p = *local;
    } else {
      p = d;
      if (p.is_relative() && !cwd.empty()) p = cwd / p;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) out.push_back(std::move(p));
  }
  return out;
}

bool session_bus_available(const Environment& env) {
  auto address = env("DBUS_SESSION_BUS_ADDRESS");
  if (address && !address->empty()) return true;
  auto runtime = env("XDG_RUNTIME_DIR");
  if (!runtime || runtime->empty()) return false;
  std::error_code ec;
  return std::filesystem::is_socket(std::filesystem::path(*runtime) / "bus", ec);
}

}  // namespace dravo::shell
