// dravo-tool connector COMMAND [--window LABEL] [--data-dir DIR] [--ca-file FILE]:
// runs one storage-connector command with its JSON arguments read from
// stdin (so that passwords never stand in the process's arguments) and
// prints its JSON result; a failure goes to stderr as the page would get it.
#include <cstdio>
#include <memory>
#include <string>

#include "commands.hpp"
#include "appcommon/connectors/command_table.hpp"
#include "io.hpp"

namespace dravo::tool {

int cmd_connector(Args args) {
  if (args.empty() || args[0] == "--help")
    return fail(
        "usage: dravo-tool connector COMMAND [--window LABEL] [--data-dir DIR] [--ca-file FILE] < ARGS.json\n"
        "COMMAND is one of connector_list, connector_stat, connector_read, connector_write, connector_mkdir,\n"
        "connector_delete, connector_rename, connector_store_load, connector_store_save, connector_secret_get,\n"
        "connector_secret_set, connector_secret_delete");
  std::string window = "main", data_dir = ".", ca_file;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return fail("missing value after " + std::string(args[i]));
    if (args[i] == "--window") window = args[++i];
    else if (args[i] == "--data-dir") data_dir = args[++i];
    else if (args[i] == "--ca-file") ca_file = args[++i];
    else return fail("unknown option " + std::string(args[i]));
  }
  connectors::ConnectorState state(data_dir, std::make_shared<connectors::CredentialSecretStore>(), ca_file);
  // A save's arguments carry a whole file as base64: read once, and its
  // bytes decoded from where they stand.
  WholeInput input;
  if (!input.read(0)) return fail("out of memory while reading the arguments");
  const std::string_view text = input.text();
  auto r = connectors::invoke_connector_command(state, window, args[0], text.empty() ? "{}" : text);
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error().json.c_str());
    return 1;
  }
  write_stdout(*r);
  write_stdout("\n");
  return 0;
}

}  // namespace dravo::tool
