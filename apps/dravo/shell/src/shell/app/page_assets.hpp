#pragma once
// The page's files as the window's requests take them. The files that the
// page's document names (its scripts, their preloads and its stylesheet),
// and the document itself, are decoded ahead on a thread of this object's
// own while the window and its web process start, so that the requests
// the page makes at once find them ready instead of decoding one after the
// other on the main thread. Each is handed over once, to its first
// request; any other request, and a later request of the same file,
// decodes its file then.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "appcommon/assets/asset_provider.hpp"

namespace dravo::shell {

struct PageFile {
  std::string mime;
  std::string bytes;
};

// The "/assets/…" addresses a page's document names in its src and href
// attributes, in the document's order, each once.
std::vector<std::string> files_named_by_page(std::string_view html);

class PageAssets {
 public:
  // `page` is the document's key ("/index.html"); decoding ahead starts at once.
  PageAssets(std::shared_ptr<const assets::AssetProvider> assets, std::string page);
  ~PageAssets();
  PageAssets(const PageAssets&) = delete;
  PageAssets& operator=(const PageAssets&) = delete;

  // The file at `path`, or nothing when it is not in the table or does not
  // decode. Safe from any thread.
  std::optional<PageFile> get(std::string_view path);

 private:
  void decode_ahead(std::stop_token stop);

  std::shared_ptr<const assets::AssetProvider> assets_;
  std::string page_;
  std::mutex mutex_;
  std::condition_variable ready_;
  // The files still to be handed over: nothing yet while being decoded.
  std::map<std::string, std::optional<std::optional<std::string>>, std::less<>> ahead_;
  bool listed_ = false;
  std::jthread worker_;
};

}  // namespace dravo::shell
