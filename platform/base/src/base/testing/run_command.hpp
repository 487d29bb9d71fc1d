#pragma once
// For tests that check written files with outside tools: runs a shell
// command and gives back its exit status and standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace dravo::testing {

inline std::pair<int, std::string> run_command(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, out};
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace dravo::testing
