// dravo-tool model SUBCOMMAND ...: prints, as JSON, what the model's
// built-in defaults build: the default slide master and standard layouts of
// a slide size, the built-in table styles and the built-in designs; a new
// document, and the load check of a document file. Each subcommand is one
// entry of the table below.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands.hpp"
#include "model/design/builtin_designs.hpp"
#include "model/design/standard_records.hpp"
#include "io.hpp"
#include "json/json.hpp"
#include "model/presentation/presentation.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::tool {
namespace {

struct Sub {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int (*run)(Args args);
};

template <class T>
int print_json(const T& value) {
  write_stdout(json::to_json(value) + "\n");
  return 0;
}

int no_arguments(Args args, std::string_view usage, auto&& then) {
  if (!args.empty()) return fail("usage: dravo-tool " + std::string(usage));
  return then();
}

// A slide width and height in EMU: two positive decimal integers.
std::optional<std::pair<std::int64_t, std::int64_t>> slide_size(Args args) {
  if (args.size() != 2) return std::nullopt;
  std::int64_t v[2];
  for (int i = 0; i < 2; ++i) {
    std::string_view s = args[static_cast<std::size_t>(i)];
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v[i]);
    if (ec != std::errc{} || p != s.data() + s.size() || v[i] <= 0) return std::nullopt;
  }
  return std::pair{v[0], v[1]};
}

int print_default_master(Args args) {
  auto size = slide_size(args);
  if (!size) return fail("usage: dravo-tool model default-master WIDTH HEIGHT (positive EMU)");
  return print_json(default_master(size->first, size->second));
}

int layouts(Args args) {
  auto size = slide_size(args);
  if (!size) return fail("usage: dravo-tool model layouts WIDTH HEIGHT (positive EMU)");
  const auto [w, h] = *size;
  return print_json(standard_layouts(default_master(w, h), w, h));
}

int table_styles(Args args) {
  return no_arguments(args, "model table-styles", [] { return print_json(builtin_table_styles()); });
}

int designs(Args args) {
  return no_arguments(args, "model designs", [] { return print_json(builtin_design_list()); });
}

int new_document(Args args) {
  return no_arguments(args, "model new", [] { return print_json(new_presentation()); });
}

// Reads the file as a whole document (text reading), converts it and runs
// the check a document passes before it is opened: "ok" and 0, or the first
// fault and 1; input that cannot be read as a document gives the reader's
// message on stderr and 2.
int check_document(Args args) {
  auto unreadable = [](std::string_view message) {
    fail(message);
    return 2;
  };
  if (args.size() != 1) return unreadable("usage: dravo-tool model check FILE.json");
  auto text = read_file(std::string(args[0]));
  if (!text) return unreadable(text.error());
  auto data = json::read_json_text<PresentationData>(*text);
  if (!data) return unreadable(data.error().text());
  if (auto fault = check_loaded_presentation(presentation_from_data(std::move(*data)))) {
    write_stdout(*fault + "\n");
    return 1;
  }
  write_stdout("ok\n");
  return 0;
}

constexpr std::array kSubs = {
    Sub{"default-master", "model default-master W H", "the default slide master for a slide size", print_default_master},
    Sub{"layouts", "model layouts W H", "the standard layouts on the default master", layouts},
    Sub{"table-styles", "model table-styles", "the 74 built-in table styles", table_styles},
    Sub{"designs", "model designs", "the built-in designs with their themes and backgrounds", designs},
    Sub{"new", "model new", "a new presentation: one title slide", new_document},
    Sub{"check", "model check FILE.json", "the load check of a document: ok or its first fault", check_document},
};

int model_usage() {
  std::string text = "usage: dravo-tool model SUBCOMMAND\n\nsubcommands:\n";
  for (const Sub& s : kSubs) {
    std::string line = "  " + std::string(s.usage);
    line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
    text += line + std::string(s.summary) + "\n";
  }
  write_stdout(text);
  return 0;
}

}  // namespace

int cmd_model(Args args) {
  if (args.empty()) return fail("usage: dravo-tool model SUBCOMMAND (see dravo-tool model --help)");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return model_usage();
  for (const Sub& s : kSubs)
    if (s.name == args[0]) return s.run(args.subspan(1));
  return fail("unknown model subcommand `" + std::string(args[0]) + "` (see dravo-tool model --help)");
}

}  // namespace dravo::tool
