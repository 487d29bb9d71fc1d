#include "shell/launch/launch_paths.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "appcommon/session/file_data.hpp"
#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "pptx/read/read_pptx.hpp"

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

namespace {

// The ZIP records read here, and how much of them.
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::uint64_t kLongestComment = 0xFFFF;
constexpr std::uint64_t kLargestDirectoryRead = std::uint64_t{16} << 20;

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

bool read_at(std::ifstream& in, std::uint64_t at, std::uint64_t n, std::string& out) {
  out.assign(static_cast<std::size_t>(n), '\0');
  in.seekg(static_cast<std::streamoff>(at));
  in.read(out.data(), static_cast<std::streamsize>(n));
  return in.gcount() == static_cast<std::streamsize>(n);
}

// A package's main part is a presentation, or cannot be told from its
// content types and relationships (its read then says what is wrong).
bool names_a_presentation(std::ifstream& in, std::uint64_t size) {
  if (size > session::kMaxDocumentFile) return true;
  std::string bytes;
  if (!read_at(in, 0, size, bytes)) return true;
  return !pptx::refuse_non_presentation(as_bytes(bytes));
}

}  // namespace

bool may_be_presentation(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  if (size < kEndRecordSize) return false;
  const std::uint64_t tail_size = std::min<std::uint64_t>(size, kEndRecordSize + kLongestComment);
  std::string tail;
  if (!read_at(in, size - tail_size, tail_size, tail)) return true;
  // The end record: the last one whose comment ends with the file.
  std::optional<std::size_t> end;
  for (std::size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;)
    if (le(tail, i, 4) == kEndRecord && i + kEndRecordSize + le(tail, i + 20, 2) == tail.size()) {
      end = i;
      break;
    }
  if (!end) return false;
  const std::uint32_t entries = le(tail, *end + 10, 2);
  const std::uint64_t dir_size = le(tail, *end + 12, 4);
  const std::uint64_t dir_at = le(tail, *end + 16, 4);
  // A ZIP64 package keeps its directory's place elsewhere: its read decides.
  if (entries == 0xFFFF || dir_size == 0xFFFFFFFF || dir_at == 0xFFFFFFFF) return true;
  if (dir_at + dir_size > size - tail_size + *end) return false;
  if (dir_size > kLargestDirectoryRead) return true;
  std::string dir;
  if (!read_at(in, dir_at, dir_size, dir)) return true;
  constexpr std::string_view kContentTypes = "[Content_Types].xml";
  for (std::size_t at = 0; at + kDirectoryEntrySize <= dir.size();) {
    if (le(dir, at, 4) != kDirectoryEntry) return false;
    const std::size_t name = le(dir, at + 28, 2), extra = le(dir, at + 30, 2), comment = le(dir, at + 32, 2);
    if (at + kDirectoryEntrySize + name > dir.size()) return false;
    if (std::string_view(dir).substr(at + kDirectoryEntrySize, name) == kContentTypes) return names_a_presentation(in, size);
    at += kDirectoryEntrySize + name + extra + comment;
  }
  return false;
}

}  // namespace dravo::shell
