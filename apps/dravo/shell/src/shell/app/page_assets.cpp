#include "shell/app/page_assets.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace dravo::shell {

std::vector<std::string> files_named_by_page(std::string_view html) {
  std::vector<std::string> out;
  constexpr std::string_view kSrc = "src=\"", kHref = "href=\"";
  for (std::size_t at = 0;;) {
    const std::size_t src = html.find(kSrc, at), href = html.find(kHref, at);
    const std::size_t next = std::min(src, href);
    if (next == std::string_view::npos) break;
    const std::size_t begin = next + (next == src ? kSrc : kHref).size();
    at = begin;
    // The attribute's name must stand alone ("data-src" is another).
    if (next == 0 || (html[next - 1] != ' ' && html[next - 1] != '\n' && html[next - 1] != '\t')) continue;
    const std::size_t end = html.find('"', begin);
    if (end == std::string_view::npos) break;
    std::string_view address = html.substr(begin, end - begin);
    if (address.starts_with("/assets/") && address.find_first_of("?#") == std::string_view::npos &&
        std::find(out.begin(), out.end(), address) == out.end())
      out.emplace_back(address);
  }
  return out;
}

PageAssets::PageAssets(std::shared_ptr<const assets::AssetProvider> assets, std::string page)
    : assets_(std::move(assets)), page_(std::move(page)) {
  ahead_.emplace(page_, std::nullopt);
  worker_ = std::jthread([this](std::stop_token stop) { decode_ahead(stop); });
}

PageAssets::~PageAssets() = default;  // the worker is asked to stop and joined

void PageAssets::decode_ahead(std::stop_token stop) {
  std::optional<std::string> page = assets_->get_string(page_);
  std::vector<std::string> files = page ? files_named_by_page(*page) : std::vector<std::string>{};
  {
    std::lock_guard lock(mutex_);
    ahead_[page_] = std::move(page);
    for (const auto& f : files)
      if (assets_->find(f)) ahead_.emplace(f, std::nullopt);
    listed_ = true;
  }
  ready_.notify_all();
  for (const auto& f : files) {
    if (stop.stop_requested()) return;
    if (!assets_->find(f)) continue;
    std::optional<std::string> bytes = assets_->get_string(f);
    {
      std::lock_guard lock(mutex_);
      auto it = ahead_.find(f);
      if (it != ahead_.end()) it->second = std::move(bytes);
    }
    ready_.notify_all();
  }
}

std::optional<PageFile> PageAssets::get(std::string_view path) {
  std::optional<std::string> bytes;
  bool taken = false;
  {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return listed_ || path == page_; });
    // Another request of the same file may take it first: then this one
    // decodes its own.
    auto it = ahead_.find(path);
    ready_.wait(lock, [&] {
      it = ahead_.find(path);
      return it == ahead_.end() || it->second.has_value();
    });
    if (it != ahead_.end()) {
      bytes = std::move(*it->second);
      ahead_.erase(it);
      taken = true;
    }
  }
  if (!taken) bytes = assets_->get_string(path);
  if (!bytes) return std::nullopt;
  return PageFile{std::string(assets::content_type_for(path)), std::move(*bytes)};
}

}  // namespace dravo::shell
