// dravo-tool connector: replaces this process with dravo-tool-connector from
// the same folder, handing it the command's arguments, standard input and
// output unchanged.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commands.hpp"
#include "io.hpp"

namespace dravo::tool {

int run_connector(Args args) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return fail("cannot find where dravo-tool lives: " + ec.message());
  const std::string program = (self.parent_path() / "dravo-tool-connector").string();
  std::vector<std::string> words{program};
  for (std::string_view a : args) words.emplace_back(a);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  return fail("cannot run " + program + ": " + std::strerror(errno));
}

}  // namespace dravo::tool
