#pragma once
// Access to the test WebDAV server that app-common/tests/webdav-server.sh
// started: its port, its authorities and logs, and a folder of its own for
// each test.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "appcommon/connectors/commands.hpp"

namespace dravo::connectors::testing {

inline std::filesystem::path server_work() {
  const char* w = std::getenv("DRAVO_WEBDAV_WORK");
  return w ? std::filesystem::path(w) : std::filesystem::path();
}

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string server_port() {
  std::string p = read_text(server_work() / "port");
  while (!p.empty() && (p.back() == '\n' || p.back() == '\r')) p.pop_back();
  return p;
}

inline std::string server_origin(std::string_view address = "127.0.0.1") {
  return "https://" + std::string(address) + ":" + server_port();
}

// The output of a shell command (bounded by the command's own time-outs).
inline std::string run_command(const std::string& command) {
  std::string out;
  FILE* f = ::popen(command.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  ::pclose(f);
  return out;
}

inline std::string curl_command() {
  return "curl -s --max-time 20 --cacert '" + (server_work() / "ca.pem").string() + "' ";
}

}  // namespace dravo::connectors::testing
