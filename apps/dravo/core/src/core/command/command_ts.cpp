// The TypeScript form of requests and edit commands, for the page's
// generated model types, from the declarations that read and write them.
#include <string>
#include <vector>

#include "core/command/command_ts.hpp"
#include "core/request/request.hpp"
#include "core/request/request_json.hpp"

namespace dravo::json {

std::string TsDescribe<core::DravoCommand>::type(TsTypes& ts) {
  constexpr std::string_view kName = "DravoCommand";
  // Compound holds a vector of commands, so describing the kinds can lead back to this type. When
  // begin turns the name down, the name alone is returned, which ends that recursion and keeps the
  // union from being built twice.
  if (!ts.begin(kName)) return std::string(kName);
  std::vector<std::string> kinds;
  core::describe_command_kinds_1(ts, kinds);
  core::describe_command_kinds_2(ts, kinds);
  core::describe_command_kinds_3(ts, kinds);
  core::describe_command_kinds_4(ts, kinds);
  std::string type;
  // The first member gets its bar too, as TypeScript allows a leading one in a union.
  for (const auto& k : kinds) type += "\n  | " + k;
  ts.define(kName, type);
  return std::string(kName);
}

std::string TsDescribe<core::PayloadMedia>::type(TsTypes& ts) { return ts_type<MediaStore>(ts); }
std::string TsDescribe<core::RestoreMediaBytes>::type(TsTypes&) { return "string"; }

}  // namespace dravo::json

namespace dravo::core {

std::string describe_request(json::TsTypes& ts) { return json::ts_type<Request>(ts); }

std::string describe_command_builders(json::TsTypes& ts) {
  // The kinds again: the types are defined already, so this only names them.
  std::vector<std::string> kinds;
  describe_command_kinds_1(ts, kinds);
  describe_command_kinds_2(ts, kinds);
  describe_command_kinds_3(ts, kinds);
  describe_command_kinds_4(ts, kinds);
  std::string out =
      "/** One builder per edit command: the kind's fields in, the command out, checked by the compiler. */\n"
      "export const Cmd = {\n";
  constexpr std::string_view kPayload = "} & ";
  // kinds[k] belongs to kCommandKinds[k] only because the four calls above append the kinds in
  // index order from 0. Swapping two calls would pair builders with the tags of other kinds.
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const std::string tag = json::ts_detail::quoted(kCommandKinds[k].tag);
    // In { type: "setTransition"; } & X the mark is found at 25, so the type of the fields is the
    // rest from 29, X. A kind without payload keys has no mark, and its builder takes no argument.
    const std::size_t at = kinds[k].find(kPayload);
    out += "  " + std::string(kCommandKinds[k].tag) + ": ";
    if (at == std::string::npos)
      out += "(): " + kinds[k] + " => ({ type: " + tag + " }),\n";
    else
      out += "(fields: " + kinds[k].substr(at + kPayload.size()) + "): " + kinds[k] + " => ({ type: " + tag +
             ", ...fields }),\n";
  }
  out += "} as const;\n";
  return out;
}

}  // namespace dravo::core
