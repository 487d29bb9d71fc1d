// Command kinds [50 to 75) as TypeScript (see command_ts.hpp).
#include "core/command/command_ts.hpp"

namespace dravo::core {

void describe_command_kinds_3(json::TsTypes& ts, std::vector<std::string>& out) {
  describe_command_kinds<50, 75>(ts, out);
}

}  // namespace dravo::core
