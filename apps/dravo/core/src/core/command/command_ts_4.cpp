// Command kinds [75 to kCommandKindCount) as TypeScript (see command_ts.hpp).
#include "core/command/command_ts.hpp"

namespace dravo::core {

void describe_command_kinds_4(json::TsTypes& ts, std::vector<std::string>& out) {
  describe_command_kinds<75, kCommandKindCount>(ts, out);
}

}  // namespace dravo::core
