// dravo-tool assets list | get KEY | raw KEY: the page's files as the
// program embeds them. list: one line per key with its compressed and
// decoded sizes and its content type; get: the decoded bytes; raw: the
// stored brotli bytes.
#include <string>

#include "appcommon/assets/asset_provider.hpp"
#include "appcommon/assets/embedded.hpp"
#include "commands.hpp"
#include "io.hpp"

namespace dravo::tool {

int cmd_assets(Args args) {
  constexpr std::string_view kUsage = "usage: dravo-tool assets list | get KEY | raw KEY";
  if (args.empty()) return fail(kUsage);
  assets::AssetProvider provider(assets::embedded_asset_table());
  if (args[0] == "list" && args.size() == 1) {
    std::string out;
    for (const auto& e : provider.entries()) {
      out.append(e.key).append("\t").append(std::to_string(e.size)).append("\t");
      out.append(std::to_string(e.decoded_size)).append("\t").append(assets::content_type_for(e.key));
      out.append("\n");
    }
    write_stdout(out);
    return 0;
  }
  if ((args[0] == "get" || args[0] == "raw") && args.size() == 2) {
    const std::string key(args[1]);
    const assets::AssetEntry* e = provider.find(key);
    if (!e) return fail(key + ": no such asset");
    if (args[0] == "raw") {
      write_stdout(std::string_view(reinterpret_cast<const char*>(e->data), e->size));
      return 0;
    }
    auto bytes = provider.get(key);
    if (!bytes) return fail(key + ": does not decode");
    write_stdout(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return 0;
  }
  return fail(kUsage);
}

}  // namespace dravo::tool
