#pragma once
// The built-in start page, served until the front end brings its own
// assets: the product's name and the version the native half answers.

#include <optional>
#include <string>
#include <string_view>

namespace dravo::shell {

struct PageAsset {
  std::string_view mime;
  std::string_view bytes;
};

std::optional<PageAsset> start_page_asset(std::string_view path);

}  // namespace dravo::shell
