// The TypeScript form of requests and edit commands, for the page's
// generated model types, from the declarations that read and write them.
#include <string>
#include <vector>

#include "command/command_ts.hpp"
#include "request/request.hpp"
#include "request/request_json.hpp"

namespace dravo::json {

std::string TsDescribe<core::DravoCommand>::type(TsTypes& ts) {
  constexpr std::string_view kName = "DravoCommand";
  if (!ts.begin(kName)) return std::string(kName);
  std::vector<std::string> kinds;
  core::describe_command_kinds_1(ts, kinds);
  core::describe_command_kinds_2(ts, kinds);
  core::describe_command_kinds_3(ts, kinds);
  core::describe_command_kinds_4(ts, kinds);
  std::string type;
  for (const auto& k : kinds) type += "\n  | " + k;
  ts.define(kName, type);
  return std::string(kName);
}

std::string TsDescribe<core::PayloadMedia>::type(TsTypes& ts) { return ts_type<MediaStore>(ts); }
std::string TsDescribe<core::RestoreMediaBytes>::type(TsTypes&) { return "string"; }

}  // namespace dravo::json

namespace dravo::core {

std::string describe_request(json::TsTypes& ts) { return json::ts_type<Request>(ts); }

}  // namespace dravo::core
