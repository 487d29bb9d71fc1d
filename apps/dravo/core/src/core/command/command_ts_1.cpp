// Command kinds [0 to 25) as TypeScript (see command_ts.hpp).
#include "core/command/command_ts.hpp"

namespace dravo::core {

void describe_command_kinds_1(json::TsTypes& ts, std::vector<std::string>& out) {
  describe_command_kinds<0, 25>(ts, out);
}

}  // namespace dravo::core
