// dravo-tool ts-types: the TypeScript form of every registered model type,
// of the document core's requests and edit commands and of its reply
// envelope, as the page's src/platform/model/generated.ts holds it (make ts-types);
// with --reader-catalogue, the page's English texts of the PPTX reader's
// warnings ("reader." + code), as src/platform/i18n/reader.en.json holds them; with
// --preset-catalogue, the preset catalogue and shape gallery of
// src/render/geometry/preset_catalogue.ts; with --table-styles, the built-in
// table styles of src/render/scene/builtin_table_styles.ts; with --symbol-fonts,
// the characters of the symbol fonts of src/render/scene/symbol_fonts.ts.
#include <cstdint>
#include <string>

#include "commands.hpp"
#include "io.hpp"
#include "core/command/dravo_command.hpp"
#include "core/doc/reply_forms.hpp"
#include "json/describe.hpp"
#include "json_types.hpp"
#include "pptx/text/symbol_fonts.hpp"
#include "pptx/warnings/catalogue.hpp"
#include "core/request/request_json.hpp"
#include "model/ts_forms/ts_forms.hpp"

namespace dravo::tool {

namespace {

// One key a line, in the catalogue's order, as JSON.
int reader_catalogue() {
  std::string out = "{\n";
  bool first = true;
  for (const pptx::WarningTemplate& w : pptx::warning_catalogue()) {
    if (!first) out += ",\n";
    first = false;
    out += "  " + json::to_json(std::string("reader.") + std::string(w.code)) + ": " + json::to_json(std::string(w.text));
  }
  out += "\n}\n";
  write_stdout(out);
  return 0;
}

// The tables as code points, sixteen a line, from 0x20 up.
int symbol_fonts_ts() {
  std::string out =
      "// The characters the symbol fonts draw at the codes 0x20 to 0xFF (0: none), written by\n"
      "// `dravo-tool ts-types --symbol-fonts` from the reader's own table; do not edit.\n";
  const auto table = [&](std::string_view name, pptx::SymbolFont font) {
    out += "export const " + std::string(name) + ": readonly number[] = [\n";
    const pptx::SymbolFontTable& t = pptx::symbol_font_table(font);
    for (std::size_t i = 0; i < t.size(); ++i) {
      out += i % 16 == 0 ? "  " : " ";
      out += std::to_string(static_cast<std::uint32_t>(t[i])) + ",";
      if (i % 16 == 15 || i + 1 == t.size()) out += "\n";
    }
    out += "];\n";
  };
  table("SYMBOL", pptx::SymbolFont::symbol);
  table("WINGDINGS", pptx::SymbolFont::wingdings);
  table("WINGDINGS_2", pptx::SymbolFont::wingdings2);
  table("WINGDINGS_3", pptx::SymbolFont::wingdings3);
  table("WEBDINGS", pptx::SymbolFont::webdings);
  write_stdout(out);
  return 0;
}

}  // namespace

int cmd_ts_types(Args args) {
  if (args.size() == 1 && args[0] == "--reader-catalogue") return reader_catalogue();
  if (args.size() == 1 && args[0] == "--preset-catalogue") return preset_catalogue_ts();
  if (args.size() == 1 && args[0] == "--table-styles") return table_styles_ts();
  if (args.size() == 1 && args[0] == "--symbol-fonts") return symbol_fonts_ts();
  if (!args.empty())
    return fail("usage: dravo-tool ts-types [--reader-catalogue | --preset-catalogue | --table-styles | --symbol-fonts]");
  // Requests and commands reach every model type the page exchanges with
  // the core; each registered type must be among them.
  json::TsTypes ts;
  ts.alias("Request", core::describe_request(ts));
  ts.alias("DravoCommand", json::TsDescribe<core::DravoCommand>::type(ts));
  core::describe_replies(ts);
  describe_unreached_model_types(ts);
  std::string missing;
  const json::Registry registered = json_types(false);
  for (auto name : registered.names())
    if (!ts.defined(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty()) return fail("no TypeScript form for " + missing);
  // Every name must be a TypeScript identifier (declared names made for
  // messages, such as "variant Preset::Custom", need a ts_name).
  std::string bad;
  for (const auto& [name, type] : ts.definitions()) {
    bool ok = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!ok) bad += (bad.empty() ? "\"" : ", \"") + name + "\"";
  }
  if (!bad.empty()) return fail("not a TypeScript name: " + bad);
  if (!ts.clashes().empty()) {
    std::string names;
    for (const auto& n : ts.clashes()) names += (names.empty() ? "" : ", ") + n;
    return fail("two types declare the same name: " + names);
  }
  std::string out =
      "// The model's JSON form as TypeScript, written by `dravo-tool ts-types`\n"
      "// (make ts-types) from the native declarations; not edited by hand.\n"
      "/* eslint-disable */\n\n"
      "/** The document core's answer to one request. */\n"
      "export type CoreReply<T = unknown> = { ok: T } | { err: { code: string; message: string } };\n\n";
  out += ts.text();
  out += "\n" + core::describe_command_builders(ts);
  write_stdout(out);
  return 0;
}

}  // namespace dravo::tool
