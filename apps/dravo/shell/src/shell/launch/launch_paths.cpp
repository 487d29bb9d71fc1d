#include "shell/launch/launch_paths.hpp"

#include <string>
#include <system_error>

#include "base/ascii.hpp"
#include "base/utf8.hpp"

namespace dravo::shell {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::filesystem::path> file_url_to_path(std::string_view text) {
  if (text.size() <= 6 || !(text.starts_with("file://") || text.starts_with("FILE://"))) return std::nullopt;
  std::string_view rest = text.substr(7);
  if (rest.empty()) return std::nullopt;
  if (rest.size() > 8 && rest.starts_with("localhost")) {
    rest.remove_prefix(9);
    if (rest.empty()) return std::nullopt;
  }
  if (!rest.starts_with("/")) return std::nullopt;
  std::string decoded;
  decoded.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      decoded += rest[i];
      continue;
    }
    if (rest.size() - i < 3) return std::nullopt;
    const int hi = hex_digit(rest[i + 1]), lo = hex_digit(rest[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    decoded += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // The system's calls end a path at its first NUL: "/a.pptx%00.txt" would
  // name another file than the one the URL shows.
  if (decoded.find('\0') != std::string::npos || !is_valid_utf8(decoded)) return std::nullopt;
  return std::filesystem::path(std::move(decoded));
}

std::optional<std::filesystem::path> launch_path_from_arg(std::string_view arg, const std::filesystem::path& base) {
  if (arg.empty() || arg.front() == '-') return std::nullopt;
  if (arg.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path path;
  if (auto local = file_url_to_path(arg))
    path = std::move(*local);
  else
    path = std::filesystem::path(std::string(arg));
  if (path.is_relative() && !base.empty()) path = base / path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::vector<std::filesystem::path> launch_paths_from_args(std::span<const std::string> args,
                                                          const std::filesystem::path& base) {
  std::vector<std::filesystem::path> out;
  for (const auto& a : args)
    if (auto p = launch_path_from_arg(a, base)) out.push_back(std::move(*p));
  return out;
}

bool is_supported_document(const std::filesystem::path& path) {
  const std::string& s = path.native();
  const auto slash = s.rfind('/');
  std::string_view name = slash == std::string::npos ? std::string_view(s) : std::string_view(s).substr(slash + 1);
  const auto dot = name.rfind('.');
  // "." and ".." and names that begin with their only dot have no extension.
  if (dot == std::string_view::npos || dot == 0 || name == "..") return false;
  std::string_view ext = name.substr(dot + 1);
  return ascii_iequals(ext, "pptx");
}

}  // namespace dravo::shell
