// dravo-tool json-read TYPE [--tree]: reads one value of a declared model
// type from stdin and prints its canonical JSON, or the reader's exact
// message. With --tree the text is first parsed into a JsonValue and the
// type is read from that tree, as requests and edit commands are (numbers
// classed as a request's tree classes them; JsonValue itself keeps integers
// as written).
#include <cstdio>
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "json_types.hpp"
#include "json/registry.hpp"
#include "json/text_reader.hpp"

namespace dravo::tool {
namespace {

int print_error(const json::JsonError& e) {
  std::string text = e.text() + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 1;
}

}  // namespace

int cmd_json_read(Args args) {
  bool tree = args.size() == 2 && args[1] == "--tree";
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !tree))
    return fail("usage: dravo-tool json-read TYPE [--tree]");
  json::Registry types = json_types(true);
  const auto* entry = types.find(args[0]);
  if (!entry) {
    std::string known;
    for (auto n : types.names()) known += (known.empty() ? "" : ", ") + std::string(n);
    return fail("unknown type `" + std::string(args[0]) + "` (known: " + known + ")");
  }
  std::string in = read_stdin();
  std::expected<std::string, json::JsonError> out;
  if (tree) {
    json::TextReader reader(in);
    reader.set_request_numbers(entry->name != "JsonValue");
    json::JsonValue value;
    if (!reader.parse_value(value) || !reader.finish()) return print_error(reader.take_error());
    out = entry->from_tree(value);
  } else {
    out = entry->from_text(in);
  }
  if (!out) return print_error(out.error());
  write_stdout(*out + "\n");
  return 0;
}

}  // namespace dravo::tool
