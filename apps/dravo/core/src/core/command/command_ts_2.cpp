// Command kinds [25 to 50) as TypeScript (see command_ts.hpp).
#include "core/command/command_ts.hpp"

namespace dravo::core {

void describe_command_kinds_2(json::TsTypes& ts, std::vector<std::string>& out) {
  describe_command_kinds<25, 50>(ts, out);
}

}  // namespace dravo::core
