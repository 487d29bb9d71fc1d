// dravo-tool package list FILE | rewrite IN OUT: the OPC package layer on
// real files. A package that cannot be read prints its error and exits 1.
#include <charconv>
#include <string>

#include "base/try.hpp"
#include "commands.hpp"
#include "io.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/package/write_package.hpp"

namespace dravo::tool {
namespace {

constexpr std::string_view kUsage = "usage: dravo-tool package list FILE | rewrite IN OUT";

std::expected<ooxml::Package, std::string> load(std::string_view path) {
  auto bytes = TRY(read_file(std::string(path)));
  auto pkg = ooxml::read_package(as_bytes(bytes));
  if (!pkg) return std::unexpected(ooxml::package_error_message(pkg.error()));
  return std::move(*pkg);
}

// One line per part: name, content type and size in bytes, tab-separated.
int list(std::string_view path) {
  auto pkg = load(path);
  if (!pkg) return fail(pkg.error());
  std::string out;
  for (const auto& p : pkg->parts) {
    char size[24];
    auto r = std::to_chars(size, size + sizeof size, p.data.size());
    out += p.name.view();
    out += '\t';
    out += p.content_type;
    out += '\t';
    out.append(size, r.ptr);
    out += '\n';
  }
  write_stdout(out);
  return 0;
}

int rewrite(std::string_view in, std::string_view out) {
  auto pkg = load(in);
  if (!pkg) return fail(pkg.error());
  auto bytes = ooxml::write_package(*pkg);
  if (!bytes) return fail(ooxml::package_error_message(bytes.error()));
  if (auto w = write_file(std::string(out), as_text(*bytes)); !w) return fail(w.error());
  return 0;
}

}  // namespace

int cmd_package(Args args) {
  if (args.size() == 2 && args[0] == "list") return list(args[1]);
  if (args.size() == 3 && args[0] == "rewrite") return rewrite(args[1], args[2]);
  return fail(kUsage);
}

}  // namespace dravo::tool
