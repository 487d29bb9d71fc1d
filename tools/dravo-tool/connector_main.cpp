// dravo-tool-connector: the body of `dravo-tool connector`, a program of its
// own so that the HTTP and secret-service libraries it needs are loaded only
// by the command that uses them (dravo-tool runs it in its own place).
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "base/allocator.hpp"

int main(int argc, char** argv) {
  dravo::tune_allocator();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return dravo::tool::cmd_connector(dravo::tool::Args(args));
}
