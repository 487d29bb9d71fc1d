#include "shell/session/native_path.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dravo::shell {

namespace {

// A leading separator is kept as a component of its own, so "/a" and "a"
// differ; "." components and empty ones between separators are dropped.
std::vector<std::string_view> components(const std::string& s) {
  std::vector<std::string_view> out;
  std::string_view rest(s);
  if (!rest.empty() && rest.front() == '/') out.push_back("/");
  while (!rest.empty()) {
    auto cut = rest.find('/');
    auto part = rest.substr(0, cut);
    if (!part.empty() && part != ".") out.push_back(part);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return out;
}

}  // namespace

bool same_path_components(const std::filesystem::path& a, const std::filesystem::path& b) {
  return components(a.native()) == components(b.native());
}

}  // namespace dravo::shell
